// Initial patch rows of a cone: the arc row round the axis at the offset
// radius of the area's widest circle, and the two end parameters along it.
#include <cmath>

#include "KQglbArcRow.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77724, "KQglbNInPcCon"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbNInPcCon(RsPool* pool, ysrfSP* srf, int32_t OfsDir,
                                           double OfsVal, double* tolA, double*, double,
                                           double plytol, pcRec* pc) {
    kq::Frame f(kDsc);
    if (!pool || !pc || !srf || !srf->bsrf_p || !srf->bsrf_p->data || !srf->prmA || !tolA)
        return f.ret(NINPC_ARG);
    const auto* d = static_cast<const FkConDat*>(srf->bsrf_p->data);
    const double* a = srf->prmA;
    // The row must meet the chord tolerance on the widest circle of the
    // area, not on the reference circle at v = 0: a face reaching beyond
    // it would otherwise leave the grid farther from the surface than the
    // tolerance allows.
    const double t = std::tan(d->ang);
    const double rmax = std::fmax(std::fabs(d->rad + a[2] * t), std::fabs(d->rad + a[3] * t));
    const double r = rmax + (OfsDir != 0 ? OfsVal : 0.0);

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
