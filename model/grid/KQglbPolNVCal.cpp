// Normal of the nearest regular point beside a singular or near-singular
// point of a kernel surface.
#include <cstring>

#include "KQglbMdl.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77768, "KQglbPolNVCal"};

// A point this close to a pole (squared distance) is taken to be on it.
constexpr double kPoleD2 = 0.1;
// Steps tried before the search settles for the last normal it has.
constexpr int32_t kMaxStep = 30;
constexpr double kSmallDer = 1e-4;

double glbDot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The degeneracy record behind the definition, for the kinds that keep one.
const dgnInf* glbDgnOf(const ysrfSP* srf) {
    const FkSrfDef* d = srf->bsrf_p;
    if (!d || !d->data) return nullptr;
    switch (d->kind) {
        case FK_SRF_REVOL: return static_cast<const FkRvlDat*>(d->data)->dgn;
        case FK_SRF_CONE: return static_cast<const FkConDat*>(d->data)->dgn;
        case FK_SRF_SPHERE: return static_cast<const FkSphDat*>(d->data)->dgn;
        case FK_SRF_BSPL: return d->bsp ? d->bsp->dgn : nullptr;
        default: return nullptr;
    }
}

bool glbRegular(int32_t st, const FkSrfEvl& e) {
    if (st != 0) return false;
    double a = glbDot(e.su, e.su), b = glbDot(e.sv, e.sv);
    if (!(a > kSmallDer && b > kSmallDer)) return false;
    double c[3] = {e.su[1] * e.sv[2] - e.su[2] * e.sv[1], e.su[2] * e.sv[0] - e.su[0] * e.sv[2],
                   e.su[0] * e.sv[1] - e.su[1] * e.sv[0]};
    return glbDot(c, c) / (a * b) > kSmallDer;
}

// Steps from uv by (du, dv) until a regular point answers, at most
// kMaxStep evaluations; the normal of the last evaluation that gave one.
bool glbStepNrm(const ysrfSP* srf, double u, double v, double du, double dv, double nrm[3]) {
    bool have = false;
    for (int32_t i = 0; i < kMaxStep; ++i, u += du, v += dv) {
        const double uv[2] = {u, v};
        FkSrfEvl e{};
        double n[3] = {0, 0, 0};
        int32_t st = FkSrfEval(srf->bsrf_p, uv, 1, &e, n);
        if (st == 0 || st == 1 || st == 3) {
            std::memcpy(nrm, n, sizeof n);
            have = true;
        }
        if (glbRegular(st, e)) break;
    }
    return have;
}

// The side of a pole the point lies on: the point moves onto the pole and
// the start and step of the walk off it are set. False when no pole is near.
bool glbPoleSide(const dgnInf& g, const double* uv, double du, double dv, double pnt[3],
                 double st[2], double stp[2]) {
    auto near = [pnt](const double* pole) {
        double d[3] = {pnt[0] - pole[0], pnt[1] - pole[1], pnt[2] - pole[2]};
        return glbDot(d, d) < kPoleD2;
    };
    struct Side {
        bool on;
        const double* pole;
        double su, sv;
    } sides[4] = {
        {g.ucode == DGN_START || g.ucode == DGN_BOTH, g.upolS, du, 0},
        {g.ucode == DGN_END || g.ucode == DGN_BOTH, g.upolE, -du, 0},
        {g.vcode == DGN_START || g.vcode == DGN_BOTH, g.vpolS, 0, dv},
        {g.vcode == DGN_END || g.vcode == DGN_BOTH, g.vpolE, 0, -dv},
    };
    for (const Side& s : sides) {
        if (!s.on || !near(s.pole)) continue;
        std::memcpy(pnt, s.pole, sizeof(double) * 3);
        stp[0] = s.su;
        stp[1] = s.sv;
        st[0] = uv[0] + s.su;
        st[1] = uv[1] + s.sv;
        return true;
    }
    return false;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbPolNVCal(ysrfSP* srf, double* uv, double* pnt, double* tolA,
                                           double* nrm) {
    kq::Frame f(kDsc);
    if (uv) kq::dumpD("prmA", uv, 2, 2);
    if (pnt) kq::dumpD("pntA", pnt, 3, 3);
    if (tolA) kq::dumpD("tolA", tolA, 2, 2);
    if (!srf || !srf->bsrf_p || !uv || !pnt || !tolA || !nrm) return f.ret(POLNVCAL_NOSTEP, "stat");

    // Parameter steps of the tolerance
    double du = 0.0, dv = 0.0;
    if (FkSrfPrmStp(srf, tolA, &du, &dv) != 0) return f.ret(POLNVCAL_NOSTEP, "stat");

    // Off the pole the point lies on, or else towards the middle of the area
    double p[3], st[2], stp[2];
    std::memcpy(p, pnt, sizeof p);
    const dgnInf* g = glbDgnOf(srf);
    if (!g || !glbPoleSide(*g, uv, du, dv, p, st, stp)) {
        const double* a = srf->prmA;
        stp[0] = a && (a[0] + a[1]) / 2 > uv[0] ? du : -du;
        stp[1] = a && (a[2] + a[3]) / 2 > uv[1] ? dv : -dv;
        st[0] = uv[0] + stp[0];
        st[1] = uv[1] + stp[1];
    }

    // Walk to the first regular point
    double n[3];
    if (!glbStepNrm(srf, st[0], st[1], stp[0], stp[1], n)) return f.ret(POLNVCAL_NOEVAL, "stat");
    std::memcpy(nrm, n, sizeof n);
    std::memcpy(pnt, p, sizeof p);
    kq::dumpD("nrmA", nrm, 3, 3);
    return f.ret(POLNVCAL_OK, "stat");
}
