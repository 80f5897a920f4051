// Parameter tolerances of a surface: the parameter steps that move a
// point by the space tolerance on the offset surface, from the radii of
// the kinds that have one.
#include <algorithm>

#include "KQglbArcRow.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77736, "KQglbNPrTolEx"};

// The radius of a circle, or the larger of an ellipse's (its tighter
// parameter step), of a conic curve; 0 for the other kinds.
double glbConicRad(const ycrvSP* crv) {
    if (!crv || !crv->def || !crv->def->data) return 0.0;
    if (crv->def->kind == FK_CRV_CIRCLE) return static_cast<const FkCirDat*>(crv->def->data)->rad;
    if (crv->def->kind == FK_CRV_ELLIPSE) {
        const auto* e = static_cast<const FkElpDat*>(crv->def->data);
        return std::max(e->rad1, e->rad2);
    }
    return 0.0;
}

// ptol / r; a radius that is not positive gives no angular step and the
// tolerance stays as it is.
void glbStep(double ptol, double r, double& tol) {
    if (r > 0.0) tol = ptol / r;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbNPrTolEx(ysrfSP* srf, double* tolA, double ptol, int32_t OfsDir,
                                           double OfsVal, double* prmtolA) {
    kq::Frame f(kDsc);
    kq::dbgLine("ofsdir:%d ofsval:%f\n", OfsDir, OfsVal);
    kq::dbgLine("ptol:%f\n", ptol);
    if (!prmtolA) return f.ret(NPRTOLEX_KIND);
    prmtolA[0] = prmtolA[1] = ptol;
    if (!srf || !srf->bsrf_p || !srf->bsrf_p->data || !tolA) return f.ret(NPRTOLEX_KIND);
    const double ofs = OfsDir != 0 ? OfsVal : 0.0;
    const FkSrfDef* def = srf->bsrf_p;

    // By the kind's radius
    double tol[2] = {ptol, ptol};
    switch (def->kind) {
        case FK_SRF_PLANE:
        case FK_SRF_BSPL: break;
        case FK_SRF_TABCYL: {
            double r = glbConicRad(static_cast<const FkTbcDat*>(def->data)->crv);
            if (r > 0.0) {
                kq::dumpD("rdia(U)", r + ofs);
                glbStep(ptol, r + ofs, tol[0]);
            }
            break;
        }
        case FK_SRF_REVOL: {
            const auto* d = static_cast<const FkRvlDat*>(def->data);
            double far[3], foot[3], R = 0.0;
            int32_t st = kq::rvlFarPt(d->prof, d->org, d->zax, tolA, 0, far, foot, &R);
            if (st < 0) return f.ret(NPRTOLEX_PROFILE);
            if (st == 0) {
                kq::dumpD("rdia(U)", R + ofs);
                glbStep(ptol, R + ofs, tol[0]);
            }
            double r = glbConicRad(d->prof);
            if (r > 0.0) {
                kq::dumpD("rdia(V)", r + ofs);
                glbStep(ptol, r + ofs, tol[1]);
            }
            break;
        }
        case FK_SRF_CYL:
        case FK_SRF_CONE: {
            double r = static_cast<const FkCylDat*>(def->data)->rad + ofs;
            kq::dumpD("rdia(U)", r);
            glbStep(ptol, r, tol[0]);
            break;
        }
        case FK_SRF_SPHERE: {
            double r = static_cast<const FkSphDat*>(def->data)->rad + ofs;
            kq::dumpD("rdia(U,V)", r);
            glbStep(ptol, r, tol[0]);
            glbStep(ptol, r, tol[1]);
            break;
        }
        default: return f.ret(NPRTOLEX_KIND);
    }

    prmtolA[0] = tol[0];
    prmtolA[1] = tol[1];
    kq::dumpD("prmtolA =", prmtolA, 2, 2, "%12.10F");
    return f.ret(NPRTOLEX_OK);
}
