// Initial patch rows of a surface of revolution: the arc row of the
// profile's farthest point round the axis, and along the profile by its
// kind.
#include "KQglbArcRow.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77729, "KQglbNInPcRvl"};

// A profile within this many distance tolerances of the axis has no
// radius to turn.
constexpr double kOnAxis = 10.0;

int32_t glbRvlFarPt(const ycrvSP* prof, const double org[3], const double zax[3],
                    const double tolA[2], double far[3], double foot[3], double* dist) {
    return kq::rvlFarPt(prof, org, zax, tolA, kDsc.trcno, far, foot, dist);
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbNInPcRvl(RsPool* pool, ysrfSP* srf, int32_t OfsDir,
                                           double OfsVal, double* tolA, double*, double,
                                           double plytol, pcRec* pc) {
    kq::Frame f(kDsc);
    if (!pool || !pc || !srf || !srf->bsrf_p || !srf->bsrf_p->data || !srf->prmA || !tolA)
        return f.ret(NINPC_ARG);
    const auto* d = static_cast<const FkRvlDat*>(srf->bsrf_p->data);
    const double* a = srf->prmA;
    const double ofs = OfsDir != 0 ? OfsVal : 0.0;
    double zax[3];
    kq::senseAxis(d->sense, d->zax, zax);

    // Far point of the profile
    double far[3], foot[3], dist = 0.0;
    if (glbRvlFarPt(d->prof, d->org, zax, tolA, far, foot, &dist) != 0) return f.ret(NINPC_FARPT);
    if (dist < kOnAxis * tolA[0]) return f.ret(NINPC_ONAXIS);

    // U: the arc of the far point round the axis, centred on its foot
    kq::ArcDef arc{};
    arc.kind = FK_CRV_CIRCLE;
    for (int k = 0; k < 3; ++k) {
        arc.cen[k] = foot[k];
        arc.xax[k] = (far[k] - foot[k]) / dist;
        arc.nrm[k] = zax[k];
    }
    arc.r1 = arc.r2 = dist + ofs;
    arc.a = arc.fa = a[0];
    arc.b = arc.fb = a[1];
    if (int32_t st = kq::arcRow(pool, arc, tolA, plytol, &pc->uprmSP, &pc->unum); st != 0)
        return f.ret(st);
    pc->udvtyp = 2;
    pc->Utyp = 1;
    pc->Urdia = arc.r1;

    // V by the profile
    const ycrvSP* prof = d->prof;
    pc->vdvtyp = 2;
    switch (prof->def->kind) {
        case FK_CRV_LINE: {
            double rng[2];
            kq::trimRange(prof, &rng[0], &rng[1]);
            pc->vprmSP = kq::poolRow(pool, rng, 2);
            if (!pc->vprmSP) return f.ret(NINPC_NOMEM);
            pc->vnum = 1;
            break;
        }
        case FK_CRV_CIRCLE:
        case FK_CRV_ELLIPSE: {
            if (!kq::conicArc(prof, ofs, a[2], a[3], &arc)) return f.ret(NINPC_ARG);
            if (int32_t st = kq::arcRow(pool, arc, tolA, plytol, &pc->vprmSP, &pc->vnum); st != 0)
                return f.ret(st);
            pc->Vtyp = 1;
            pc->Vrdia = arc.r1;
            break;
        }
        case FK_CRV_BSPL: {
            const auto* b = static_cast<const FkBspCrvDat*>(prof->def->data);
            if (!b || !b->brkA || b->sgm < 1) return f.ret(NINPC_ARG);
            pc->vprmSP = kq::poolRow(pool, b->brkA, b->sgm + 1);
            if (!pc->vprmSP) return f.ret(NINPC_NOMEM);
            pc->vnum = b->sgm;
            pc->vdvtyp = 1;
            break;
        }
        default: break;  // no row that way
    }
    return f.ret(NINPC_OK);
}
