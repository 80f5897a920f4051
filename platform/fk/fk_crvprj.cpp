// Foot of a point on a trimmed curve: a sampled start (or the caller's
// start parameter), then a golden-section refinement of the squared
// distance on the bracket around it.
#include <algorithm>
#include <cfloat>

#include "fk_int.h"

namespace fkint {

namespace {

struct CrvRange {
    const FkCrvDef* def;
    double lo, hi;
};

bool glbRange(const void* crv, CrvRange& r) {
    r.def = crvDef(crv);
    if (!r.def) return false;
    double ts = 0.0, te = 0.0;
    if (isCrvDef(crv))
        crvNatRange(r.def, &ts, &te);
    else
        crvTrimRange(static_cast<const ycrvSP*>(crv), &ts, &te);
    r.lo = std::min(ts, te);
    r.hi = std::max(ts, te);
    return std::isfinite(r.lo) && std::isfinite(r.hi);
}

// Squared distance at t, or DBL_MAX where the curve has no point.
double glbD2(const FkCrvDef* def, V3 p, double t) {
    V3 c;
    if (crvEval(def, t, &c, nullptr) != kOk) return DBL_MAX;
    const V3 d = c - p;
    return dot(d, d);
}

double glbGolden(const FkCrvDef* def, V3 p, double a, double b) {
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    double x1 = b - g * (b - a), x2 = a + g * (b - a);
    double f1 = glbD2(def, p, x1), f2 = glbD2(def, p, x2);
    for (int it = 0; it < 200 && b - a > 1e-15 * std::max(1.0, std::fabs(a) + std::fabs(b)); ++it) {
        if (f1 <= f2) {
            b = x2, x2 = x1, f2 = f1;
            x1 = b - g * (b - a), f1 = glbD2(def, p, x1);
        } else {
            a = x1, x1 = x2, f1 = f2;
            x2 = a + g * (b - a), f2 = glbD2(def, p, x2);
        }
    }
    return 0.5 * (a + b);
}

// (C(t) - p)·C'(t): zero at a foot, rising through it at a minimum.
double glbSlope(const FkCrvDef* def, V3 p, double t, bool* ok) {
    V3 c, dc;
    *ok = crvEval(def, t, &c, &dc) == kOk;
    return *ok ? dot(c - p, dc) : 0.0;
}

// The foot condition g(t) = 0 on a bracket where g changes sign, by the
// Illinois form of regula falsi: superlinear, and never leaves the
// bracket. False when g does not change sign there.
bool glbRoot(const FkCrvDef* def, V3 p, double a, double b, double* t) {
    bool oka, okb;
    double ga = glbSlope(def, p, a, &oka), gb = glbSlope(def, p, b, &okb);
    if (!oka || !okb || !(ga <= 0.0 && gb >= 0.0)) return false;
    if (ga == 0.0) return *t = a, true;
    if (gb == 0.0) return *t = b, true;
    int side = 0;
    for (int it = 0; it < 100; ++it) {
        double m = (a * gb - b * ga) / (gb - ga);
        if (!(m > a && m < b)) m = 0.5 * (a + b);
        if (!(m > a && m < b)) break;
        bool ok;
        const double gm = glbSlope(def, p, m, &ok);
        if (!ok) return false;
        if (gm == 0.0) return *t = m, true;
        if (gm < 0.0) {
            a = m, ga = gm;
            if (side == -1) gb *= 0.5;
            side = -1;
        } else {
            b = m, gb = gm;
            if (side == 1) ga *= 0.5;
            side = 1;
        }
        if (b - a <= 4e-16 * std::max(1.0, std::fabs(a) + std::fabs(b))) break;
    }
    *t = std::fabs(ga) < std::fabs(gb) ? a : b;
    return true;
}

// Number of samples over the range: enough for every polynomial piece of
// a B-spline and for a full turn of a conic.
int32_t glbSamples(const FkCrvDef* def) {
    if (def->kind == FK_CRV_BSPL) {
        const auto* b = static_cast<const FkBspCrvDat*>(def->data);
        return std::clamp(8 * std::max(1, b->ncp), 64, 4096);
    }
    return def->kind == FK_CRV_LINE ? 2 : 128;
}

}  // namespace

int32_t prjCrv(const void* crv, const double pnt[3], const double* start, const double tol[2],
               double* prm, double foot[3]) {
    if (prm) *prm = 0.0;
    if (foot) foot[0] = foot[1] = foot[2] = 0.0;
    if (!crv || !finite3(pnt) || !prm) return kErrArg;
    CrvRange r;
    if (!glbRange(crv, r)) return kErrKind;
    const V3 p = v3(pnt);
    const int32_t ns = glbSamples(r.def);
    const double step = (r.hi - r.lo) / ns;
    // The bracket: around the start parameter when one is given and it
    // lies on the range, else around the best sample.
    double a = r.lo, b = r.hi;
    if (step > 0.0) {
        int32_t best = -1;
        double bestd = DBL_MAX;
        if (start && std::isfinite(*start) && *start >= r.lo && *start <= r.hi) {
            // Walk downhill from the start in sample steps.
            double t = *start, d = glbD2(r.def, p, t);
            for (int32_t dir = -1; dir <= 1; dir += 2) {
                for (;;) {
                    const double tn = std::clamp(t + dir * step, r.lo, r.hi);
                    const double dn = glbD2(r.def, p, tn);
                    if (tn == t || !(dn < d)) break;
                    t = tn, d = dn;
                }
            }
            a = std::max(r.lo, t - step), b = std::min(r.hi, t + step);
        } else {
            for (int32_t i = 0; i <= ns; ++i) {
                const double d = glbD2(r.def, p, r.lo + i * step);
                if (d < bestd) bestd = d, best = i;
            }
            if (best < 0) return kErrKind;
            a = r.lo + std::max(0, best - 1) * step;
            b = r.lo + std::min(ns, best + 1) * step;
        }
    }
    // The foot where the slope changes sign; else the minimum at an end
    // (or one the sampling stepped over) by the golden section.
    double t = 0.0;
    if (!glbRoot(r.def, p, a, b, &t)) t = glbGolden(r.def, p, a, b);
    V3 c, dc;
    if (crvEval(r.def, t, &c, &dc) != kOk) return kErrKind;
    // A foot at an end of the range where the point lies beyond that end
    // is no foot: the distance is not square to the curve there.
    const double dtol = tol && tol[0] > 0.0 ? tol[0] : 1e-6;
    const V3 d = p - c;
    const double sp = norm(dc);
    const bool atEnd = t - r.lo <= 1e-9 * std::max(1.0, r.hi - r.lo) ||
                       r.hi - t <= 1e-9 * std::max(1.0, r.hi - r.lo);
    if (atEnd && norm(d) > dtol && sp > 0.0 && std::fabs(dot(d, (1.0 / sp) * dc)) > dtol) return 1;
    *prm = t;
    if (foot) put(c, foot);
    return kOk;
}

}  // namespace fkint
