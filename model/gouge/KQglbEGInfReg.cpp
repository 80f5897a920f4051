// Append of one gouge-information record, linked into the chain.
#include <cstring>

#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77813, "KQglbEGInfReg"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbEGInfReg(RsPool* pool, egauHdr* inf, int32_t ref, int32_t side,
                                           int32_t* newno, egauInf** newrec) {
    kq::Frame f(kDsc);
    if (newno) *newno = 0;
    if (newrec) *newrec = nullptr;
    if (!pool || !inf) return f.ret(EGINFREG_NOMEM);
    // The reference must be a record of the array; 0 only starts an
    // empty chain.
    if (ref < 0 || ref > inf->infnum || (ref == 0 && inf->infnum != 0)) return f.ret(EGINFREG_REF);

    // Room: 100 records more whenever the array is full.
    int32_t sts = EGINFREG_OK;
    if (inf->infnum >= inf->infmax) {
        const int32_t cap = inf->infmax + 100;
        auto* blk = static_cast<egauInf*>(RsPoolCAlloc(pool, sizeof(egauInf) * static_cast<size_t>(cap)));
        if (!blk) return f.ret(EGINFREG_NOMEM);
        if (inf->infSP && inf->infnum > 0)
            std::memcpy(blk, inf->infSP, sizeof(egauInf) * static_cast<size_t>(inf->infnum));
        RsPoolFree(inf->infSP);
        inf->infSP = blk;
        inf->infmax = cap;
        sts = EGINFREG_MOVED;
    }

    // The new record, zeroed, and its links.
    const int32_t k = inf->infnum + 1;
    egauInf* r = &inf->infSP[k - 1];
    std::memset(r, 0, sizeof *r);
    inf->infnum = k;
    if (ref == 0) {
        inf->sinfno = inf->einfno = k;
    } else if (side == 1) {
        egauInf& a = inf->infSP[ref - 1];
        r->prvno = ref;
        r->nxtno = a.nxtno;
        if (a.nxtno)
            inf->infSP[a.nxtno - 1].prvno = k;
        else
            inf->einfno = k;
        a.nxtno = k;
    } else {
        egauInf& b = inf->infSP[ref - 1];
        r->nxtno = ref;
        r->prvno = b.prvno;
        if (b.prvno)
            inf->infSP[b.prvno - 1].nxtno = k;
        else
            inf->sinfno = k;
        b.prvno = k;
    }
    if (newno) *newno = k;
    if (newrec) *newrec = r;
    return f.ret(sts);
}
