// Initial patch rows of a sphere: arc rows at the offset radius both ways.
#include "KQglbArcRow.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77730, "KQglbNInPcSph"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbNInPcSph(RsPool* pool, ysrfSP* srf, int32_t OfsDir,
                                           double OfsVal, double* tolA, double*, double,
                                           double plytol, pcRec* pc) {
    kq::Frame f(kDsc);
    if (!pool || !pc || !srf || !srf->bsrf_p || !srf->bsrf_p->data || !srf->prmA || !tolA)
        return f.ret(NINPC_ARG);
    const auto* d = static_cast<const FkSphDat*>(srf->bsrf_p->data);
    const double* a = srf->prmA;
    const double r = d->rad + (OfsDir != 0 ? OfsVal : 0.0);

    // U: the arc of radius r over [us, ue]
    kq::ArcDef arc = kq::frameArc(d->org, d->xax, d->yax, r, a[0], a[1]);
    if (int32_t st = kq::arcRow(pool, arc, tolA, plytol, &pc->uprmSP, &pc->unum); st != 0)
        return f.ret(st);

    // V: an arc of the same radius in the same plane over [vs, ve]; a
    // meridian has the equator's curvature, so it needs the same density
    arc = kq::frameArc(d->org, d->xax, d->yax, r, a[2], a[3]);
    if (int32_t st = kq::arcRow(pool, arc, tolA, plytol, &pc->vprmSP, &pc->vnum); st != 0)
        return f.ret(st);

    pc->udvtyp = pc->vdvtyp = 2;
    pc->Utyp = pc->Vtyp = 1;
    pc->Urdia = pc->Vrdia = r;
    return f.ret(NINPC_OK);
}
