// Append of one point to a working polyline.
#include <algorithm>
#include <climits>
#include <cstring>

#include "KQglbEPrjGeo.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77799, "KQglbETmpPyRg"};

// Growth of a full point array: at least this many points, and at least
// doubling, so that appending stays linear in the points.
constexpr int32_t kGrow = 1000;
}  // namespace

extern "C" KQGLB_API int32_t KQglbETmpPyRg(RsPool* pool, int32_t bndno, double prm, double* uvA,
                                           double* pntA, double* nrmA, uint8_t seflg,
                                           uint8_t orgflg, uint8_t outflg, uint8_t dgnflg,
                                           uint8_t toptyp, int32_t seno, int32_t bptno,
                                           int32_t bndid, int32_t vtxid, int32_t topid,
                                           etmpPnt** newP, etmpPly* ply) {
    kq::Frame f(kDsc);
    if (newP) *newP = nullptr;
    if (!ply || !uvA || !pntA || !nrmA || ply->pntnum < 0) return f.ret(ETMPPYRG_NOMEM);

    // The values first: they may live in the array that is about to move.
    etmpPnt p{};
    p.bndno = bndno;
    p.prm = prm;
    p.uvA[0] = uvA[0];
    p.uvA[1] = uvA[1];
    kq::geo::copy3(pntA, p.pntA);
    kq::geo::copy3(nrmA, p.nrmA);
    p.seflg = seflg;
    p.orgflg = orgflg;
    p.dgnflg = dgnflg;
    p.toptyp = toptyp;
    p.seno = seno;
    p.bndid = bndid;
    p.vtxid = vtxid;
    p.topid = topid;
    p.bptno = bptno;
    p.outflg = outflg;

    // A full array moves to a larger block; the capacity is raised only
    // once the block exists, so a failure leaves the polyline usable.
    int32_t st = ETMPPYRG_OK;
    if (ply->pntnum >= ply->pntmax || !ply->tpntSP) {
        const int64_t have = ply->tpntSP ? ply->pntmax : 0;
        const int64_t want = std::max<int64_t>(have + kGrow, 2 * have);
        if (want > INT32_MAX / int64_t(sizeof(etmpPnt))) return f.ret(ETMPPYRG_NOMEM);
        const int32_t cap = int32_t(want);
        auto* blk = static_cast<etmpPnt*>(RsPoolCAlloc(pool, sizeof(etmpPnt) * size_t(cap)));
        if (!blk) return f.ret(ETMPPYRG_NOMEM);
        if (ply->tpntSP && ply->pntnum > 0)
            RsMemCopy(blk, ply->tpntSP, sizeof(etmpPnt) * size_t(ply->pntnum));
        RsPoolFree(ply->tpntSP);
        ply->tpntSP = blk;
        ply->pntmax = cap;
        st = ETMPPYRG_MOVED;
    }

    // The point at the end.
    p.pntno = ply->pntnum + 1;
    etmpPnt* slot = &ply->tpntSP[ply->pntnum];
    *slot = p;
    ply->pntnum++;
    if (newP) *newP = slot;
    return f.ret(st);
}
