// Reversal of a boundary line for a loop that runs its edge backwards.
#include <cstring>

#include "KQglbBnd.h"
#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {75646, "KQglbMdlBndRv"};

// Start and end codes change places; inner codes read the same both ways.
uint8_t glbRvSec(uint8_t c) {
    using namespace kq::bnd;
    switch (c) {
    case SEC3_FIRST: return SEC3_LAST;
    case SEC3_LAST: return SEC3_FIRST;
    case SECO_FIRST: return SECO_LAST;
    case SECO_LAST: return SECO_FIRST;
    case SEC3_TO_O: return SECO_TO_3;
    case SECO_TO_3: return SEC3_TO_O;
    default: return c;
    }
}

void glbRvPnt(const bndlinPnt& o, double p0pN, bndlinPnt& q) {
    q.prm = p0pN - o.prm;
    std::memcpy(q.pntA, o.pntA, sizeof q.pntA);
    for (int k = 0; k < 3; ++k) q.tanA[k] = -o.tanA[k];
    q.lsflg = o.rsflg;
    q.rsflg = o.lsflg;
    q.lnrmflg = o.rnrmflg;
    q.rnrmflg = o.lnrmflg;
    std::memcpy(q.lsnrmA, o.rsnrmA, sizeof q.lsnrmA);
    std::memcpy(q.rsnrmA, o.lsnrmA, sizeof q.rsnrmA);
    std::memcpy(q.lsprm, o.rsprm, sizeof q.lsprm);
    std::memcpy(q.rsprm, o.lsprm, sizeof q.rsprm);
    q.insflg = o.insflg;
    q.rsv = o.rsv;
    q.nearflg = o.nearflg;
    q.zflg = o.zflg;
    q.vecflg = o.vecflg;
    q.outflg = glbRvSec(o.outflg);
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMdlBndRv(bndlinSP* bndP, double* tolA) {
    kq::Frame frame(kDsc);
    kq::dumpD("tolA", tolA, 2, 2);
    int32_t n = bndP->npnt;
    if (n < 2) return frame.ret(MDLBNDRV_FEW);

    // New array.
    auto arr = kq::rsAlloc<bndlinPnt>(kDsc.trcno, static_cast<size_t>(n) + 1, true);
    if (!arr) return frame.ret(MDLBNDRV_NOMEM);

    // Ends of the parameter range, along the links.
    bndlinPnt* last = bndP->pntSP;
    for (int32_t i = 1; i < n && last->next; ++i) last = last->next;
    double p0pN = bndP->pntSP->prm + last->prm;

    // Points from the last back to the first.
    const bndlinPnt* o = last;
    for (int32_t k = 0; k < n && o; ++k, o = o->prev) glbRvPnt(*o, p0pN, arr.get()[k]);
    kq::bnd::relink(arr.get(), n);

    // Hand over.
    RsMemFree(bndP->pntSP);
    bndP->pntSP = arr.release();
    return frame.ret(MDLBNDRV_OK);
}
