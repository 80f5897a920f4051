// Initial patch rows of a cylinder: the arc row at the offset radius round
// the axis, and the two end parameters along it.
#include "KQglbArcRow.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77726, "KQglbNInPcCyl"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbNInPcCyl(RsPool* pool, ysrfSP* srf, int32_t OfsDir,
                                           double OfsVal, double* tolA, double*, double,
                                           double plytol, pcRec* pc) {
    kq::Frame f(kDsc);
    if (!pool || !pc || !srf || !srf->bsrf_p || !srf->bsrf_p->data || !srf->prmA || !tolA)
        return f.ret(NINPC_ARG);
    const auto* d = static_cast<const FkCylDat*>(srf->bsrf_p->data);
    const double* a = srf->prmA;
    const double r = d->rad + (OfsDir != 0 ? OfsVal : 0.0);

    // U: the arc of radius r over [us, ue]
    kq::ArcDef arc = kq::frameArc(d->org, d->xax, d->yax, r, a[0], a[1]);
    if (int32_t st = kq::arcRow(pool, arc, tolA, plytol, &pc->uprmSP, &pc->unum); st != 0)
        return f.ret(st);
    pc->Utyp = 1;
    pc->Urdia = r;

    // V: straight, its two ends
    pc->vprmSP = kq::poolRow(pool, a + 2, 2);
    if (!pc->vprmSP) return f.ret(NINPC_NOMEM);
    pc->vnum = 1;
    pc->udvtyp = pc->vdvtyp = 2;
    return f.ret(NINPC_OK);
}
