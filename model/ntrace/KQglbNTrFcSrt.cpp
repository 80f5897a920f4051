// Boundary points and sorted passage records of the older passage tree.
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77740, "KQglbNTrFcSrt"};

// Vertex ids noted on the collapsed sides of one direction: at most two
// entries, a new id only when it differs from the first entry's.
struct Poles {
    int32_t num = 0;
    double prm[2] = {0, 0};
    int32_t id[2] = {0, 0};
    void add(double x, int32_t vid) {
        if (num >= 2 || (num > 0 && id[0] == vid)) return;
        prm[num] = x;
        id[num] = vid;
        ++num;
    }
    // The id of the first entry within step of x, else keep.
    int32_t at(double x, double step, int32_t keep) const {
        for (int32_t i = 0; i < num; ++i)
            if (std::fabs(prm[i] - x) < step) return id[i];
        return keep;
    }
};

struct Blocks {
    mdlBpt* bpt = nullptr;
    mdlTrc* trc = nullptr;
    int32_t* start = nullptr;  // working: first slot of each face
    ~Blocks() {
        RsPoolFree(bpt);
        RsPoolFree(trc);
        RsPoolFree(start);
    }
};

}  // namespace

extern "C" KQGLB_API int32_t KQglbNTrFcSrt(RsPool* pool, ysrfSP* srf, mshRec* mesh, ntmpPly* ply3,
                                           fcTrcLst* flst, double* tolA, int32_t* bptnum,
                                           mdlBpt** bptA, int32_t* trcnum, mdlTrc** trcA) {
    kq::Frame f(kDsc);
    if (bptnum) *bptnum = 0;
    if (bptA) *bptA = nullptr;
    if (trcnum) *trcnum = 0;
    if (trcA) *trcA = nullptr;
    if (!pool || !srf || !mesh || !ply3 || !flst || !tolA || !bptnum || !bptA || !trcnum || !trcA ||
        !mesh->facflgSP || ply3->pntnum < 0 || flst->trcnum < 0 ||
        (ply3->pntnum > 0 && !ply3->tpntSP) || (flst->trcnum > 0 && !flst->ftrcSP))
        return f.ret(NTRFCSRT_NOMEM);
    const int32_t np = ply3->pntnum, nt = flst->trcnum;

    // Both result blocks, zeroed.
    Blocks b;
    b.bpt = static_cast<mdlBpt*>(RsPoolCAlloc(pool, sizeof(mdlBpt) * size_t(np)));
    b.trc = static_cast<mdlTrc*>(RsPoolCAlloc(pool, sizeof(mdlTrc) * size_t(nt)));
    if (!b.bpt || !b.trc) return f.ret(NTRFCSRT_NOMEM);

    // Passages by face, in list order within a face (a counting sort);
    // only faces of the grid are taken, and each one named is crossed.
    const int32_t nfac = 2 * mesh->unum * mesh->vnum;
    b.start = static_cast<int32_t*>(RsPoolCAlloc(pool, sizeof(int32_t) * (size_t(nfac) + 2)));
    if (!b.start) return f.ret(NTRFCSRT_NOMEM);
    int32_t* start = b.start;
    for (int32_t i = 0; i < nt; ++i) {
        const int32_t fno = flst->ftrcSP[i].fno;
        if (fno >= 1 && fno <= nfac) start[size_t(fno) + 1]++;
    }
    for (int32_t fno = 1; fno <= nfac + 1; ++fno) start[size_t(fno)] += start[size_t(fno) - 1];
    const int32_t ntrc = start[size_t(nfac) + 1];
    for (int32_t i = 0; i < nt; ++i) {
        const mdlTrc& r = flst->ftrcSP[i];
        if (r.fno < 1 || r.fno > nfac) continue;
        mdlTrc& d = b.trc[start[size_t(r.fno)]++];
        d.fno = r.fno;
        d.rsv = 0;
        d.spno = r.spno;
        d.epno = r.epno;
        mesh->facflgSP[r.fno - 1] = FAC_CROSSED;
    }

    // Parameter steps of the distance tolerance.
    double du = 0.0, dv = 0.0;
    if (FkSrfPrmStp(srf, tolA, &du, &dv) != 0) return f.ret(NTRFCSRT_EVAL);

    // Vertex ids of the points noted on collapsed sides.
    Poles up, vp;
    const ntmpPnt* p3 = ply3->tpntSP;
    if (mesh->US == 1 || mesh->UE == 1 || mesh->VS == 1 || mesh->VE == 1) {
        for (int32_t i = 0; i < np; ++i) {
            const ntmpPnt& p = p3[i];
            if (p.vtxid == 0) continue;
            const double u = p.uvA[0], v = p.uvA[1];
            if ((mesh->US == 1 && std::fabs(mesh->usprm - u) < du) ||
                (mesh->UE == 1 && std::fabs(mesh->ueprm - u) < du))
                up.add(u, p.vtxid);
            else if ((mesh->VS == 1 && std::fabs(mesh->vsprm - v) < dv) ||
                     (mesh->VE == 1 && std::fabs(mesh->veprm - v) < dv))
                vp.add(v, p.vtxid);
        }
        kq::dumpI("upolnum", up.num);
        kq::dumpD("upoluvA", up.prm, up.num, 2);
        kq::dumpI("upolidA", up.id, up.num, 2);
        kq::dumpI("vpolnum", vp.num);
        kq::dumpD("vpoluvA", vp.prm, vp.num, 2);
        kq::dumpI("vpolidA", vp.id, vp.num, 2);
    }

    // One boundary point per polyline-3 point, on the surface.
    for (int32_t i = 0; i < np; ++i) {
        const ntmpPnt& p = p3[i];
        mdlBpt& q = b.bpt[i];
        q.bndid = p.bndid;
        // A loop's closing point is its first point again: the vertex id
        // of its own loop's first point.
        q.vtxid = p.vtxid;
        if (p.seflg == 2 && p.seno >= 1 && p.seno <= np) q.vtxid = p3[p.seno - 1].vtxid;
        q.seflg = p.seflg;
        q.seno = p.seno;
        double uv[2] = {p.uvA[0], p.uvA[1]};
        const int32_t st = KQglbCSfPtNrm(srf, uv, 1, tolA, q.pntA, q.nrmA);
        if (st < 0) return f.ret(NTRFCSRT_EVAL);
        if (st == CSFPTNRM_POLE) {
            q.vtxid = up.at(uv[0], du, q.vtxid);
            q.vtxid = vp.at(uv[1], dv, q.vtxid);
        }
    }

    // Published only now.
    *bptnum = np;
    *bptA = b.bpt;
    *trcnum = ntrc;
    *trcA = b.trc;
    b.bpt = nullptr;
    b.trc = nullptr;
    return f.ret(NTRFCSRT_OK);
}
