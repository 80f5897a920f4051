// Initial patch rows of a tabulated cylinder: along the directrix by its
// kind, and the two end parameters along the sweep.
#include "KQglbArcRow.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77731, "KQglbNInPcTbc"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbNInPcTbc(RsPool* pool, ysrfSP* srf, int32_t OfsDir,
                                           double OfsVal, double* tolA, double*, double,
                                           double plytol, pcRec* pc) {
    kq::Frame f(kDsc);
    if (!pool || !pc || !srf || !srf->bsrf_p || !srf->bsrf_p->data || !srf->prmA || !tolA)
        return f.ret(NINPC_ARG);
    const ycrvSP* crv = static_cast<const FkTbcDat*>(srf->bsrf_p->data)->crv;
    if (!crv || !crv->def) return f.ret(NINPC_ARG);
    const double* a = srf->prmA;
    const double ofs = OfsDir != 0 ? OfsVal : 0.0;
    pc->udvtyp = 2;

    // U by the directrix. A conic's row is fitted onto the directrix's own
    // range: the arc made for it counts its angle from its start point,
    // while the surface's u is the directrix parameter.
    switch (crv->def->kind) {
        case FK_CRV_LINE: {
            double rng[2];
            kq::trimRange(crv, &rng[0], &rng[1]);
            pc->uprmSP = kq::poolRow(pool, rng, 2);
            if (!pc->uprmSP) return f.ret(NINPC_NOMEM);
            pc->unum = 1;
            break;
        }
        case FK_CRV_CIRCLE:
        case FK_CRV_ELLIPSE: {
            kq::ArcDef arc{};
            if (!kq::conicArc(crv, ofs, 0.0, 0.0, &arc)) return f.ret(NINPC_ARG);
            arc.fa = arc.a;
            arc.fb = arc.b;
            if (int32_t st = kq::arcRow(pool, arc, tolA, plytol, &pc->uprmSP, &pc->unum); st != 0)
                return f.ret(st);
            pc->Utyp = 1;
            pc->Urdia = arc.r1;
            break;
        }
        case FK_CRV_BSPL: {
            const auto* b = static_cast<const FkBspCrvDat*>(crv->def->data);
            if (!b || !b->brkA || b->sgm < 1) return f.ret(NINPC_ARG);
            pc->uprmSP = kq::poolRow(pool, b->brkA, b->sgm + 1);
            if (!pc->uprmSP) return f.ret(NINPC_NOMEM);
            pc->unum = b->sgm;
            pc->udvtyp = 1;
            break;
        }
        default: break;  // no row that way
    }

    // V: straight, its two ends
    pc->vprmSP = kq::poolRow(pool, a + 2, 2);
    if (!pc->vprmSP) return f.ret(NINPC_NOMEM);
    pc->vnum = 1;
    pc->vdvtyp = 2;
    return f.ret(NINPC_OK);
}
