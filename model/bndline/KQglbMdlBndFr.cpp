// Thinning of a finished boundary line: points closer than the distance
// tolerance to a neighbour and on the line through their neighbours go.
#include <cmath>
#include <cstring>

#include "KQglbBnd.h"
#include "KQglbBndSjis.h"
#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {75647, "KQglbMdlBndFr"};

bool glbNrmTurns(const double* a, const double* b) {
    for (int k = 0; k < 3; ++k)
        if (std::fabs(a[k] - b[k]) > 1e-8) return true;
    return false;
}

// Whether cur may go between prev and next.
bool glbDrop(const bndlinPnt& pv, const bndlinPnt& cu, const bndlinPnt& nx, double ts) {
    // A section's first or last point carries its state; dropping it would
    // lose the section or run it on to the line's end.
    if (kq::bnd::secEnd(cu.outflg)) return false;
    if (kq::bnd::distSq3(cu.pntA, pv.pntA) > ts && kq::bnd::distSq3(cu.pntA, nx.pntA) > ts) return false;
    double a[3], b[3], c[3];
    kq::bnd::sub3(cu.pntA, pv.pntA, a);
    kq::bnd::sub3(nx.pntA, pv.pntA, b);
    kq::bnd::cross3(a, b, c);
    double bb = kq::bnd::dot3(b, b);
    double off = bb > 1e-300 ? kq::bnd::dot3(c, c) / bb : kq::bnd::dot3(a, a);
    if (off > ts) return false;
    if (pv.lsflg == 1 && cu.lsflg == 1 && nx.lsflg == 1 && glbNrmTurns(pv.lsnrmA, cu.lsnrmA)) return false;
    if (pv.rsflg == 1 && cu.rsflg == 1 && nx.rsflg == 1 && glbNrmTurns(pv.rsnrmA, cu.rsnrmA)) return false;
    return true;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMdlBndFr(bndlinSP* bndP, double* tolA) {
    kq::Frame frame(kDsc);
    int32_t n = bndP->npnt;
    if (n < 2) return frame.ret(MDLBNDFR_FEW);
    if (n <= 3) return frame.ret(MDLBNDFR_OK);
    kq::bnd::glbBndPntLst(kq::bndsjis::kOrgCnt, bndP);

    // Keep marks.
    auto keep = kq::rsAlloc<uint8_t>(kDsc.trcno, static_cast<size_t>(n), true);
    if (!keep) return frame.ret(MDLBNDFR_NOMEM);
    std::memset(keep.get(), 1, static_cast<size_t>(n));

    // Walk the line; a removed point leaves prev where it was.
    double ts = tolA[0] * tolA[0];
    const bndlinPnt* p = bndP->pntSP;
    int32_t prev = 0, removed = 0;
    for (int32_t cur = 1; cur + 1 < n; ++cur) {
        if (glbDrop(p[prev], p[cur], p[cur + 1], ts)) {
            keep.get()[cur] = 0;
            ++removed;
        } else {
            prev = cur;
        }
    }
    if (n - removed == 2) {
        keep.get()[n / 2] = 1;
        --removed;
    }

    // The kept points in a new array.
    if (removed > 0) {
        int32_t m = n - removed;
        auto arr = kq::rsAlloc<bndlinPnt>(kDsc.trcno, static_cast<size_t>(m) + 1, true);
        if (!arr) return frame.ret(MDLBNDFR_NOMEM);
        int32_t j = 0;
        for (int32_t i = 0; i < n; ++i)
            if (keep.get()[i]) arr.get()[j++] = p[i];
        kq::bnd::relink(arr.get(), m);
        RsMemFree(bndP->pntSP);
        bndP->pntSP = arr.release();
        bndP->npnt = m;
    }
    kq::bnd::glbBndPntLst(kq::bndsjis::kThinCnt, bndP);
    return frame.ret(MDLBNDFR_OK);
}
