// Append of one point to a working polyline.
#include "KQglbEPrjGeo.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"
#include "KQglbWPlyGrow.h"

namespace {
const RsTrcDsc kDsc = {77799, "KQglbETmpPyRg"};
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

    // A full array moves to a larger block; a failure leaves the polyline
    // usable.
    const int32_t room = kq::wply::room(pool, ply, ply->pntnum);
    if (room == kq::wply::ROOM_FAILED) return f.ret(ETMPPYRG_NOMEM);
    const int32_t st = room == kq::wply::ROOM_MOVED ? ETMPPYRG_MOVED : ETMPPYRG_OK;

    // The point at the end.
    p.pntno = ply->pntnum + 1;
    etmpPnt* slot = &ply->tpntSP[ply->pntnum];
    *slot = p;
    ply->pntnum++;
    if (newP) *newP = slot;
    return f.ret(st);
}
