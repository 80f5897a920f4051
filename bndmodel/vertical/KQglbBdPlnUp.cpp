// Vertical strip: two vertex rows along the base polyline, one of them
// moved by a height or onto a Z level; a finished kind-2 model.
#include <cstdlib>

#include "KQglbBdMdlBlk.h"

namespace {
// Copies each base point into both rows of a 2 by n vertex grid, changes Z in one row only, adds a
// boundary point per base point, then builds the faces and hands the model to the caller.
const RsTrcDsc kDsc = {78419, "KQglbBdPlnUp"};
}

extern "C" int32_t KQglbBdPlnUp(bndlinSP* line, plylinSP* base, int32_t position, double prdval,
                                mdlSP** bndmdlSPP) {
    using namespace kq::bd;
    kq::Frame frm(kDsc);
    kq::dumpD("prdval", prdval);
    // Cleared before the checks, so an early return leaves the caller with null.
    if (bndmdlSPP) *bndmdlSPP = nullptr;
    if (!line || !base || !bndmdlSPP || base->npnt < 2) return frm.ret(BDPLNUP_NOMEM);
    KQglbBdPlySnp("##### plylinSP_IN [KQglbBdPlnUp] #####", BD_LIN_PLY, base);
    const int32_t n = base->npnt, a = std::abs(position);
    Kind2 k2;
    if (!k2.alloc(n, 2, n)) return frm.ret(BDPLNUP_NOMEM);
    const int32_t moved = position >= 1 ? 0 : 1;
    const plyPnt* p = base->spntSP;
    for (int32_t i = 0; i < n && p; ++i, p = p->next) {
        for (int32_t r = 0; r < 2; ++r) {
            mdlVtx& v = k2.vtx[r * n + i];
            copy3(p->pntA, v.pntA);
            // The size of position picks the meaning of prdval: with base Z 5 and prdval 20,
            // position 1 gives 25, position 2 gives 20.
            if (r == moved) v.pntA[2] = a <= 1 ? v.pntA[2] + prdval : prdval;
        }
        kq::dumpI("outflg", p->outflg);
        k2.bptFrom(i, p, 0);
    }
    k2.faces();
    mdlSP* m = k2.take(line->bndid, line->lsfid, line->rsfid, line->svtxid, line->evtxid);
    KQglbNMdlSnp("##### bndmdlSPP_OUT [KQglbfBdPlnUp] #####", m);
    *bndmdlSPP = m;
    return frm.ret(BDPLNUP_OK);
}
