#include <algorithm>
#include <vector>

#include "fk_int.h"

using namespace fkint;

// Statuses beside kOk: kErrArg bad arguments, kErrKind a broken curve,
// kFcrvDegen a curve without extent, kErrMem no memory.
namespace {

constexpr int32_t kFcrvDegen = -4;

// A degree-1 B-spline over [lo, hi] through the line's points there keeps
// the line's parameter exactly.
ycrvSP* glbLineBsp(const FkCrvDef* def, double lo, double hi) {
    V3 p0, p1;
    crvEval(def, lo, &p0, nullptr);
    crvEval(def, hi, &p1, nullptr);
    const double cp[6] = {p0.x, p0.y, p0.z, p1.x, p1.y, p1.z};
    const double knt[4] = {lo, lo, hi, hi};
    return newBspCrv(1, 2, cp, 0, knt);
}

// Rational quadratic segments of at most 90° over [lo, hi]: an exact conic
// whose knots are the source's angles, so the two agree at every knot.
ycrvSP* glbConicBsp(const FkCrvDef* def, double lo, double hi) {
    V3 c, x, y;
    double r1, r2;
    if (def->kind == FK_CRV_CIRCLE) {
        const auto* d = static_cast<const FkCirDat*>(def->data);
        c = v3(d->cen), x = v3(d->xax), y = v3(d->yax), r1 = r2 = d->rad;
    } else {
        const auto* d = static_cast<const FkElpDat*>(def->data);
        c = v3(d->cen), x = v3(d->xax), y = v3(d->yax), r1 = d->rad1, r2 = d->rad2;
    }
    const int nseg = std::max(1, static_cast<int>(std::ceil((hi - lo) / (0.5 * kPi) - 1e-9)));
    const double step = (hi - lo) / nseg, w = std::cos(0.5 * step);
    const int ncp = 2 * nseg + 1;
    std::vector<double> cp(static_cast<size_t>(ncp) * 4), knt(static_cast<size_t>(ncp) + 3);
    auto at = [&](double ang, double scale, int k, double wt) {
        const V3 p = c + (r1 * scale * std::cos(ang)) * x + (r2 * scale * std::sin(ang)) * y;
        cp[4 * k] = p.x, cp[4 * k + 1] = p.y, cp[4 * k + 2] = p.z, cp[4 * k + 3] = wt;
    };
    for (int s = 0; s < nseg; ++s) {
        const double a0 = lo + s * step;
        at(a0, 1.0, 2 * s, 1.0);
        at(a0 + 0.5 * step, 1.0 / w, 2 * s + 1, w);
    }
    at(hi, 1.0, ncp - 1, 1.0);
    knt[0] = knt[1] = knt[2] = lo;
    for (int s = 1; s < nseg; ++s) knt[2 * s + 1] = knt[2 * s + 2] = lo + s * step;
    knt[ncp] = knt[ncp + 1] = knt[ncp + 2] = hi;
    return newBspCrv(2, ncp, cp.data(), 1, knt.data());
}

}  // namespace

extern "C" int32_t FkFcrvApx(intptr_t kind, const ycrvSP* crv, int32_t flg, const double tol[2],
                             ycrvSP** out) {
    (void)kind;
    (void)flg;
    (void)tol;
    int32_t sts = 0;
    if (out) *out = nullptr;
    if (PfFault("FkFcrvApx", 0, &sts)) return sts;
    if (!crv || !out) return kErrArg;
    const FkCrvDef* def = crvDef(crv);
    if (!def || !def->data) return kErrKind;
    // A free-form curve is copied as it is.
    if (def->kind == FK_CRV_BSPL) {
        ycrvSP* cp = copyCrv(crv);
        if (!cp) return kErrMem;
        *out = cp;
        return kOk;
    }
    // The range in curve order; the copy spans it ascending and keeps the
    // direction in its trim type.
    double ts, te;
    crvTrimRange(crv, &ts, &te);
    const double lo = std::min(ts, te), hi = std::max(ts, te);
    if (!(hi > lo)) return kFcrvDegen;
    if (def->kind == FK_CRV_LINE && static_cast<const FkLinDat*>(def->data)->len <= 0.0) return kFcrvDegen;
    ycrvSP* res = def->kind == FK_CRV_LINE ? glbLineBsp(def, lo, hi) : glbConicBsp(def, lo, hi);
    if (!res) return kErrMem;
    res->trm_p->type = te < ts ? FK_TRM_REVERSED : FK_TRM_WHOLE;
    *out = res;
    return kOk;
}
