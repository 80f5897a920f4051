// The older boundary insertion: a face's loops traced through the grid in
// parameter space, spikes corrected, boundary points and passages made.
#include "KQglbMdl.h"
#include "KQglbNTrTxt.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77751, "KQglbNTrIfCre"};

// The working polylines and passage lists of one call; the arrays held
// at the end go back to the pool on every path.
struct Work {
    ntmpPly p1{}, p2{}, p3{};
    mhTrcLst mh{};
    fcTrcLst fc{};
    ~Work() {
        RsPoolFree(p1.tpntSP);
        RsPoolFree(p2.tpntSP);
        RsPoolFree(p3.tpntSP);
        RsPoolFree(mh.mtrcSP);
        RsPoolFree(fc.ftrcSP);
    }
};

bool glbMeshOk(const mshRec* m) {
    return m->unum >= 1 && m->vnum >= 1 && m->uprmSP && m->vprmSP && m->facflgSP;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbNTrIfCre(RsPool* pool, int32_t srfid, ysrfSP* srf, plopSP* loops,
                                           mshRec* mesh, int32_t OfsDir, double ofsval,
                                           double* tolA, double* ptolA, int32_t* bptnum,
                                           mdlBpt** bptA, int32_t* trcnum, mdlTrc** trcA) {
    kq::Frame f(kDsc);
    if (!pool || !srf || !loops || !mesh || !tolA || !ptolA || !glbMeshOk(mesh) ||
        loops->nlop < 0 || (loops->nlop > 0 && !loops->lopSP))
        return f.ret(NTRIFCRE_PLY1);
    if (!bptnum || !bptA || !trcnum || !trcA) return f.ret(NTRIFCRE_TABLES);

    Work w;
    for (int32_t i = 0; i < loops->nlop; ++i) {
        // Polyline 1 of the loop.
        w.p1.pntnum = 0;
        if (KQglbNTmpPly(pool, srfid, mesh, &loops->lopSP[i], i, tolA, ptolA, &w.p1) != 0)
            return f.ret(NTRIFCRE_PLY1);
        w.p1.lpno = i + 1;
        w.p2.pntnum = 0;
        w.mh.trcnum = 0;

        // Its mesh trace, once more after a correction when it fails. A
        // trace that ran out of memory is no fault of the loop: correcting
        // or skipping it would hand out a face without that loop as done.
        const int32_t mc = KQglbNTrMhCre(pool, &w.p1, tolA, ptolA, mesh, &w.p2, &w.mh);
        if (mc == NTRMHCRE_APPEND || mc == NTRMHCRE_RECORD) return f.ret(NTRIFCRE_RETRACE);
        if (mc != 0) {
            const int32_t as = KQglbNTmpPyAs(pool, &w.p1, ptolA);
            const bool outer = w.p1.lpno == 1;
            if (as == NTMPPYAS_OK) {
                w.p2.pntnum = 0;
                w.mh.trcnum = 0;
                if (KQglbNTrMhCre(pool, &w.p1, tolA, ptolA, mesh, &w.p2, &w.mh) != 0)
                    return f.ret(NTRIFCRE_RETRACE);
            } else if (as == NTMPPYAS_NONE) {
                if (outer) return f.ret(NTRIFCRE_NOFIX);
                continue;
            } else if (as == NTMPPYAS_FEW) {
                if (outer) return f.ret(NTRIFCRE_SMALL);
                continue;
            } else {
                return f.ret(NTRIFCRE_CORRECT);
            }
        }

        // Its face passages, appended to polyline 3.
        if (KQglbNTrFcCre(pool, srf, &w.mh, &w.p2, OfsDir, ofsval, tolA, ptolA, mesh, &w.p3, &w.fc) != 0)
            return f.ret(NTRIFCRE_FACE);
    }
    KQglbNTPlySnp(kq::ntxt::kPly3, &w.p3);

    // Boundary points and sorted passages, handed out only on success.
    int32_t nb = 0, nt = 0;
    mdlBpt* b = nullptr;
    mdlTrc* t = nullptr;
    if (KQglbNTrFcSrt(pool, srf, mesh, &w.p3, &w.fc, tolA, &nb, &b, &nt, &t) != 0)
        return f.ret(NTRIFCRE_TABLES);
    KQglbNTrcSnp(kq::ntxt::kTrcTtl, nt, t);
    KQglbNBptSnp(kq::ntxt::kBptTtl, nb, b);
    *bptnum = nb;
    *bptA = b;
    *trcnum = nt;
    *trcA = t;
    return f.ret(NTRIFCRE_OK);
}
