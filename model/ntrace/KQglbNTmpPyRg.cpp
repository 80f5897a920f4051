// Append of one point to a working polyline of the older passage tree.
#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77738, "KQglbNTmpPyRg"};

// Growth of a full point array, in points.
constexpr int32_t kGrow = 1000;
}  // namespace

extern "C" KQGLB_API int32_t KQglbNTmpPyRg(RsPool* pool, uint8_t seflg, int32_t seno,
                                           int32_t bndno, double prm, double* uvA, int32_t bndid,
                                           int32_t vtxid, ntmpPnt** newP, ntmpPly* ply) {
    kq::Frame f(kDsc);
    if (newP) *newP = nullptr;
    if (!pool || !ply || !uvA || ply->pntnum < 0) return f.ret(NTMPPYRG_NOMEM);

    // The values first: uvA may lie in the array that is about to move.
    ntmpPnt p{};
    p.bndno = bndno;
    p.prm = prm;
    p.uvA[0] = uvA[0];
    p.uvA[1] = uvA[1];
    p.seflg = seflg;
    p.seno = seno;
    p.bndid = bndid;
    p.vtxid = vtxid;

    // Room; a failure leaves the polyline as it was.
    const int32_t g = kq::ntr::growPool(pool, ply->tpntSP, ply->pntmax, ply->pntnum, kGrow);
    if (g < 0) return f.ret(NTMPPYRG_NOMEM);

    // The point at the end.
    p.pntno = ply->pntnum + 1;
    ntmpPnt* slot = &ply->tpntSP[ply->pntnum];
    *slot = p;
    ply->pntnum++;
    if (newP) *newP = slot;
    return f.ret(g > 0 ? NTMPPYRG_MOVED : NTMPPYRG_OK);
}
