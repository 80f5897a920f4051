// One boundary-line point at a curve parameter: the point and tangent on
// the edge curve, and on each face beside the edge its parameters, unit
// normal and singularity flag.
#include <cmath>
#include <cstring>

#include "KQglbBnd.h"
#include "KQglbBndSjis.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"
#include "entsup.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {75645, "KQglbPlyDiv"};

using kq::kTwoPi;

// Failing steps, as the trace names them.
enum {
    ERR_CURVE = 10,
    ERR_PRJST = 1,   // + 10 left, + 20 right
    ERR_PRJ = 2,
    ERR_SRFNRM = 6
};

// Brings one periodic parameter back into [lo, hi]. A value just outside
// snaps to the end; farther out it moves by one period. When that period
// overshoots a partial range, the end nearer along the circle is taken:
// going on to the clamp would put it on the far end of the face.
double glbPeriodic(double x, double lo, double hi, double t) {
    if (x < lo) {
        if (lo - x <= t) return lo;
        double y = x + kTwoPi;
        if (y <= hi) return y;
        return (y - hi) < (lo - x) ? hi : lo;
    }
    if (x > hi) {
        if (x - hi <= t) return hi;
        double y = x - kTwoPi;
        if (y >= lo) return y;
        return (lo - y) < (x - hi) ? lo : hi;
    }
    return x;
}

// Kind of the generating curve of a surface of revolution (its profile)
// or of a tabulated cylinder (its directrix); 0 when unknown.
int32_t glbGenKind(const ysrfSP* srf) {
    const FkSrfDef* def = srf->bsrf_p;
    const ycrvSP* c = nullptr;
    if (def->kind == FK_SRF_REVOL && def->data) c = static_cast<const FkRvlDat*>(def->data)->prof;
    if (def->kind == FK_SRF_TABCYL && def->data) c = static_cast<const FkTbcDat*>(def->data)->crv;
    return c && c->def ? c->def->kind : 0;
}

// Corrects a projected (u, v) in the surface's periodic directions.
// u is the angle of revolutions, cylinders, cones and spheres, and runs
// along the directrix of a tabulated cylinder, which is periodic when that
// is a circle or an ellipse; v runs along the profile of a revolution,
// periodic for a circular or elliptic profile. 1 when nothing applies.
int32_t glbPlyDivUVRg(const ysrfSP* srf, const double* uv, const double* tolA, double* nuv) {
    nuv[0] = uv[0];
    nuv[1] = uv[1];
    int32_t kind = srf->bsrf_p->kind;
    if (kind == FK_SRF_BSPL || kind == FK_SRF_PLANE || !srf->prmA) return 1;
    const double* a = srf->prmA;
    double t = tolA[0];
    int32_t gk = glbGenKind(srf);
    bool curved = gk != FK_CRV_LINE && gk != FK_CRV_BSPL;
    bool uper = kind == FK_SRF_REVOL || kind == FK_SRF_CYL || kind == FK_SRF_CONE ||
                kind == FK_SRF_SPHERE || (kind == FK_SRF_TABCYL && curved);
    bool vper = kind == FK_SRF_REVOL && curved;
    if (uper) nuv[0] = glbPeriodic(uv[0], a[0], a[1], t);
    if (vper) nuv[1] = glbPeriodic(uv[1], a[2], a[3], t);
    kq::dumpD("nuvA", nuv, 2, 2);
    return 0;
}

// Projects the curve point onto one face and evaluates the face there.
// base 10 for the left face, 20 for the right; the failing step's code
// in *errtyp.
int32_t glbFace(ysrfSP* srf, const double* P, int32_t uvflg, const double* uvA, double* tolA,
                int32_t base, double* uvOut, double* nrm, int32_t* nrmflg, int32_t* errtyp,
                int32_t* rtnv, const char* distLabel) {
    double uv[2] = {0.0, 0.0};
    int32_t r = 1;
    if (uvflg == 1) {
        r = FkPntPrjSrfSt(srf->bsrf_p, P, uvA, tolA, uv, nullptr);
        if (r < 0) {
            *errtyp = base + ERR_PRJST;
            *rtnv = r;
            return PLYDIV_EVAL;
        }
    }
    if (r > 0) {
        r = FkPntPrjSrf(srf->bsrf_p, P, tolA, uv);
        if (r < 0) {
            *errtyp = base + ERR_PRJ;
            *rtnv = r;
            return PLYDIV_EVAL;
        }
    }
    glbPlyDivUVRg(srf, uv, tolA, uv);
    if (srf->prmA) {
        uv[0] = std::fmin(std::fmax(uv[0], srf->prmA[0]), srf->prmA[1]);
        uv[1] = std::fmin(std::fmax(uv[1], srf->prmA[2]), srf->prmA[3]);
    }
    double sp[3];
    r = KQglbCSfPtNrm(srf, uv, 1, tolA, sp, nrm);
    if (r < 0) {
        *errtyp = base + ERR_SRFNRM;
        *rtnv = r;
        return PLYDIV_EVAL;
    }
    kq::dumpD(distLabel, std::sqrt(kq::bnd::distSq3(P, sp)));
    *nrmflg = r == CSFPTNRM_POLE ? 2 : 0;
    uvOut[0] = uv[0];
    uvOut[1] = uv[1];
    return 0;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbPlyDiv(double prm, ycrvSP* crv, int32_t lrflg, ysrfSP* lysfSP,
                                         ysrfSP* rysfSP, int32_t luvflg, double* luvA,
                                         int32_t ruvflg, double* ruvA, int32_t insflg,
                                         double* tolA, double* lprmtolA, double* rprmtolA,
                                         bndlinPnt* pnt) {
    kq::Frame frame(kDsc);
    (void)lprmtolA;
    (void)rprmtolA;
    bool left = lrflg == BNDFACE_LEFT || lrflg == BNDFACE_BOTH;
    bool right = lrflg == BNDFACE_RIGHT || lrflg == BNDFACE_BOTH;
    if ((left && !lysfSP) || (right && !rysfSP)) return frame.ret(PLYDIV_NOSURF);
    kq::dumpD("prm", prm);
    if (kq::dbgOn()) EsDspCrv(kDsc.trcno, kq::bndsjis::kPlyDivCrv, crv);

    int32_t errtyp = 0, rtnv = 0, st = 0;
    auto failed = [&]() {
        kq::dumpI("errtyp", errtyp);
        kq::dumpI("rtnv", rtnv);
        return frame.ret(PLYDIV_EVAL);
    };

    // Point and tangent on the curve.
    double P[3], D[3];
    rtnv = FkCrvEval(crv->def, prm, 1, P, D);
    if (rtnv != 0) {
        errtyp = ERR_CURVE;
        return failed();
    }
    pnt->prm = prm;
    std::memcpy(pnt->pntA, P, sizeof P);
    if (kq::bnd::dot3(D, D) < 1e-6) {
        std::memset(pnt->tanA, 0, sizeof pnt->tanA);
        pnt->vecflg = 1;
    } else {
        kq::bnd::unit3(D, pnt->tanA);
        pnt->vecflg = 0;
    }

    // Left face.
    if (left) {
        st = glbFace(lysfSP, P, luvflg, luvA, tolA, 10, pnt->lsprm, pnt->lsnrmA, &pnt->lnrmflg,
                     &errtyp, &rtnv, kq::bndsjis::kDistL);
        if (st != 0) return failed();
        pnt->lsflg = 1;
        if (!right) pnt->rsflg = 2;
    }

    // Right face.
    if (right) {
        st = glbFace(rysfSP, P, ruvflg, ruvA, tolA, 20, pnt->rsprm, pnt->rsnrmA, &pnt->rnrmflg,
                     &errtyp, &rtnv, kq::bndsjis::kDistR);
        if (st != 0) return failed();
        pnt->rsflg = 1;
        if (!left) pnt->lsflg = 2;
    }

    // Marks of an evaluated point.
    pnt->insflg = insflg;
    pnt->rsv = 1;
    pnt->nearflg = 0;
    pnt->outflg = SEC_OUT;
    return frame.ret(PLYDIV_OK);
}
