// Polyline 2: polyline 1.5 with every crossing of its segments with the
// mesh edges inserted, so that consecutive points share a triangle.
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77796, "KQglbEPrjPly"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbEPrjPly(RsPool* pool, mshRec* mesh, etmpPly* ply15,
                                          double* prjtolA, double pnttol, etmpPly* ply2) {
    kq::Frame f(kDsc);
    if (!mesh || !ply15 || !ply2 || !prjtolA || (ply15->pntnum > 0 && !ply15->tpntSP))
        return f.ret(EPRJPLY_WALK);
    ply2->lpno = ply15->lpno;
    ply2->bndnum = ply15->bndnum;
    ply2->pntnum = 0;

    int32_t own = 0;
    for (int32_t i = 0; i < ply15->pntnum; ++i) {
        // The crossings from the previous point to this one.
        if (i > 0 && KQglbEPrjLnFc(pool, mesh, nullptr, &ply15->tpntSP[i - 1],
                                   &ply15->tpntSP[i], prjtolA, pnttol, ply2) != 0)
            return f.ret(EPRJPLY_WALK);

        // The point itself, and the parameters of what was inserted before.
        etmpPnt P = ply15->tpntSP[i];
        etmpPnt* np = nullptr;
        if (KQglbETmpPyRg(pool, P.bndno, P.prm, P.uvA, P.pntA, P.nrmA, P.seflg, P.orgflg,
                          P.outflg, P.dgnflg, P.toptyp, P.seno, P.bptno, P.bndid, P.vtxid,
                          P.topid, &np, ply2) < 0)
            return f.ret(EPRJPLY_APPEND);
        int32_t j = np->pntno;
        if (i > 0 && KQglbEPlyPrm(own, j, ply2) != 0) return f.ret(EPRJPLY_PRM);
        own = j;
    }

    if (kq::dbgOn()) {
        KQglbETPlySnp(kq::txt::kTxtPly2, ply2);
        KQglbEWPlySnp(kq::txt::kTxtPly2, ply2);
    }
    return f.ret(EPRJPLY_OK);
}
