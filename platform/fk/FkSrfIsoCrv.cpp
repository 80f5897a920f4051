/*
 * Builds the curve on a surface along which one parameter stays fixed, as an exact line, circle,
 * moved profile or B-spline instead of a fitted one. The entry point checks its arguments,
 * resolves the surface and its parameter area, and hands over to a switch on the surface kind.
 * Each case works out the geometry at the fixed value and passes it to a helper that builds the
 * curve and limits it to the area's range in the running direction. Results travel back as a curve
 * paired with a status, so a collapsed curve or a value without a point is told apart from a lack
 * of memory.
 */
#include <algorithm>
#include <vector>

#include "fk_int.h"

using namespace fkint;

// Statuses beside kOk: kIsoNone no point at that parameter, kIsoDegen the
// iso curve collapses to a point (apex, pole, profile end on the axis),
// kErrArg / kErrKind failures, kErrMem no memory.
namespace {

constexpr int32_t kIsoNone = 2;
constexpr int32_t kIsoDegen = 4;

// crv is non-null exactly when st is kOk, and the curve then belongs to whoever receives the Iso.
struct Iso {
    ycrvSP* crv = nullptr;
    int32_t st = kOk;
};

Iso glbFail(int32_t st) { return {nullptr, st}; }
Iso glbMade(ycrvSP* c) { return c ? Iso{c, kOk} : glbFail(kErrMem); }

// A straight iso curve S = base + s·vel: the line's length parameter is
// s·|vel|, so for unit speed it is the surface parameter itself.
Iso glbIsoLine(V3 base, V3 vel, double lo, double hi) {
    // With |vel| = 2 and the range [1, 3], the end point lies at base + 3·vel, len is 6 and the
    // trim runs from 2 to 6.
    const double speed = norm(vel);
    if (speed == 0.0) return glbFail(kIsoDegen);
    ycrvSP* crv = newLin(base, base + hi * vel);
    if (!crv) return glbFail(kErrMem);
    auto* d = static_cast<FkLinDat*>(crv->def->data);
    // The direction is taken from vel, not from the two end points: with hi negative the end lies
    // behind base, and a direction from start to end would reverse the parameter.
    put((1.0 / speed) * vel, d->dir);
    d->len = std::fabs(hi) * speed;
    // A range starting at 0 with a positive end is already the whole line from base to its end
    // point; other ranges need an explicit trim.
    if (lo != 0.0 || hi <= 0.0) {
        crv->trm_p->type = FK_TRM_RANGE;
        crv->trm_p->tsprm = lo * speed;
        crv->trm_p->teprm = hi * speed;
    }
    return {crv, kOk};
}

// Circle C + rad(cos s·X + sin s·Y) over [lo, hi]; a negative radius is
// the circle with X and Y turned half round.
Iso glbIsoCircle(V3 c, V3 x, V3 y, double rad, double lo, double hi) {
    // The limit grows with the centre's distance from the origin, as the rounding error of the
    // coordinates does. It is tested on the absolute value, before the sign is turned.
    if (std::fabs(rad) <= 1e-12 * (1.0 + norm(c))) return glbFail(kIsoDegen);
    // A cone beyond its apex gets here: radius 2 with slope 1 at val = -5 gives -3. Turning both
    // axes and using 3 keeps each angle at the same space point.
    if (rad < 0.0) x = -x, y = -y, rad = -rad;
    return glbMade(newCir(c, x, y, rad, lo, hi));
}

// Every point and vector of a curve mapped by a rigid motion.
template <class PntFn, class VecFn>
void glbMoveCrv(ycrvSP* crv, PntFn pf, VecFn vf) {
    // The curve is changed in place, so it must be a private copy and never the surface's own
    // profile. Points go through pf and directions through vf, because a shift moves points but
    // leaves directions alone.
    void* data = crv->def->data;
    switch (crv->def->kind) {
        case FK_CRV_LINE: {
            auto* d = static_cast<FkLinDat*>(data);
            put(pf(v3(d->spnt)), d->spnt);
            put(pf(v3(d->epnt)), d->epnt);
            put(vf(v3(d->dir)), d->dir);
            break;
        }
        case FK_CRV_CIRCLE: {
            auto* d = static_cast<FkCirDat*>(data);
            put(pf(v3(d->cen)), d->cen);
            put(vf(v3(d->xax)), d->xax);
            put(vf(v3(d->yax)), d->yax);
            break;
        }
        case FK_CRV_ELLIPSE: {
            auto* d = static_cast<FkElpDat*>(data);
            put(pf(v3(d->cen)), d->cen);
            put(vf(v3(d->xax)), d->xax);
            put(vf(v3(d->yax)), d->yax);
            break;
        }
        default: {
            auto* b = static_cast<FkBspCrvDat*>(data);
            // A rational net holds four doubles per point, x, y, z and weight. The coordinates are
            // not multiplied by the weight, so they can be moved directly while the weight stays
            // as it is.
            const int32_t stride = b->wflg == 1 ? 4 : 3;
            for (int32_t i = 0; i < b->ncp; ++i) {
                double* p = b->cpA + static_cast<size_t>(i) * stride;
                put(pf(v3(p)), p);
            }
            break;
        }
    }
}

// The trim of a moved copy: [lo, hi] of its own parameter.
void glbSetTrim(ycrvSP* crv, double lo, double hi) {
    double ns, ne;
    crvNatRange(crv->def, &ns, &ne);
    // The comparison is exact on purpose of the flag: with a natural range of 0 to 1, a trim of 0
    // to 1 counts as whole and 0.2 to 1 as a range. The ends are stored in both cases.
    const bool whole = crvClosedAngle(crv->def) || (lo == ns && hi == ne);
    crv->trm_p->type = whole ? FK_TRM_WHOLE : FK_TRM_RANGE;
    crv->trm_p->tsprm = lo;
    crv->trm_p->teprm = hi;
}

// The exact iso B-spline of a free-form surface: the other direction's
// basis folds each column (or row) of the net into one control point.
Iso glbIsoBsp(const FkBspSrfDat* b, double val, bool alongU, double lo, double hi) {
    // Names ending in F belong to the direction held fixed; deg, ncp and knt belong to the one the
    // curve runs along.
    const int32_t degF = alongU ? b->degV : b->degU, ncpF = alongU ? b->ncpV : b->ncpU;
    const double* kF = alongU ? b->kntV : b->kntU;
    const int32_t deg = alongU ? b->degU : b->degV, ncp = alongU ? b->ncpU : b->ncpV;
    const double* knt = alongU ? b->kntU : b->kntV;
    // The basis is complete only between these two knots. For degree 2, four control points and
    // knots 0 0 0 1 2 2 2 the range is kF[2] = 0 to kF[4] = 2. A value past an end by no more than
    // the slack is pulled back to it, one further out gives kIsoNone.
    const double f0 = kF[degF], f1 = kF[ncpF];
    const double slack = 1e-9 * std::max(1.0, f1 - f0);
    if (val < f0 - slack || val > f1 + slack) return glbFail(kIsoNone);
    val = std::clamp(val, f0, f1);
    const int32_t span = findSpan(ncpF, degF, val, kF);
    double N[kMaxDeg + 1];
    basisDers(span, val, degF, kF, N, nullptr);
    const int32_t stride = b->wflg == 1 ? 4 : 3;
    std::vector<double> cp(static_cast<size_t>(ncp) * stride);
    for (int32_t i = 0; i < ncp; ++i) {
        double h[4] = {0, 0, 0, 0};
        for (int32_t s = 0; s <= degF; ++s) {
            // Only degF + 1 basis functions differ from zero on a span, so just these rows or
            // columns contribute.
            const int32_t k = span - degF + s;
            const int32_t iu = alongU ? i : k, jv = alongU ? k : i;
            // The net is stored with u running fastest: with ncpU = 4, the point iu = 1, jv = 2 is
            // number 9.
            const double* p = b->cpA + (static_cast<size_t>(jv) * b->ncpU + iu) * stride;
            const double w = stride == 4 ? p[3] : 1.0;
            // Sums are weighted and divided by the summed weight afterwards. Weights 1 and 3 with
            // basis values of 0.5 each give h[3] = 2, so the new point is 0.25 of the first plus
            // 0.75 of the second, with weight 2.
            for (int c = 0; c < 3; ++c) h[c] += N[s] * w * p[c];
            h[3] += N[s] * w;
        }
        double* q = &cp[static_cast<size_t>(i) * stride];
        for (int c = 0; c < 3; ++c) q[c] = h[c] / h[3];
        if (stride == 4) q[3] = h[3];
    }
    ycrvSP* crv = newBspCrv(deg, ncp, cp.data(), b->wflg, knt);
    if (!crv) return glbFail(kErrMem);
    glbSetTrim(crv, std::max(lo, knt[deg]), std::min(hi, knt[ncp]));
    return {crv, kOk};
}

// val is the fixed parameter, v when alongU is set and u otherwise; lo and hi bound the other one.
// val itself is not compared with the area.
Iso glbIso(const FkSrfDef* def, const double a[4], double val, bool alongU) {
    const double lo = alongU ? a[0] : a[2], hi = alongU ? a[1] : a[3];
    switch (def->kind) {
        case FK_SRF_PLANE: {
            const auto* d = static_cast<const FkPlnDat*>(def->data);
            const V3 o = v3(d->org), d1 = v3(d->d1), d2 = v3(d->d2);
            return alongU ? glbIsoLine(o + val * d2, d1, lo, hi) : glbIsoLine(o + val * d1, d2, lo, hi);
        }
        case FK_SRF_CYL: {
            const auto* d = static_cast<const FkCylDat*>(def->data);
            const V3 o = v3(d->org), x = v3(d->xax), y = v3(d->yax), z = frameZ(d->sense, d->zax);
            if (alongU) return glbIsoCircle(o + val * z, x, y, d->rad, lo, hi);
            return glbIsoLine(o + d->rad * (std::cos(val) * x + std::sin(val) * y), z, lo, hi);
        }
        case FK_SRF_CONE: {
            const auto* d = static_cast<const FkConDat*>(def->data);
            const V3 o = v3(d->org), x = v3(d->xax), y = v3(d->yax), z = frameZ(d->sense, d->zax);
            const double t = std::tan(d->ang);
            if (alongU) return glbIsoCircle(o + val * z, x, y, d->rad + val * t, lo, hi);
            const V3 er = std::cos(val) * x + std::sin(val) * y;
            // The slanted direction t·er + z is longer than 1 unless t is 0, so the line's
            // parameter is not v itself: with t = 0.75 the speed is 1.25, and v from 0 to 4
            // becomes 0 to 5.
            return glbIsoLine(o + d->rad * er, t * er + z, lo, hi);
        }
        case FK_SRF_SPHERE: {
            const auto* d = static_cast<const FkSphDat*>(def->data);
            const V3 o = v3(d->org), x = v3(d->xax), y = v3(d->yax), z = frameZ(d->sense, d->zax);
            // At a pole the cosine leaves a radius of practically zero, which glbIsoCircle reports
            // as kIsoDegen.
            if (alongU) return glbIsoCircle(o + (d->rad * std::sin(val)) * z, x, y, d->rad * std::cos(val), lo, hi);
            return glbIsoCircle(o, std::cos(val) * x + std::sin(val) * y, z, d->rad, lo, hi);
        }
        case FK_SRF_TABCYL: {
            const auto* d = static_cast<const FkTbcDat*>(def->data);
            const V3 dir = v3(d->dir);
            if (!alongU) {
                V3 c;
                if (crvEval(d->crv->def, val, &c, nullptr) != kOk) return glbFail(kIsoNone);
                return glbIsoLine(c, dir, lo, hi);
            }
            ycrvSP* crv = copyCrv(d->crv);
            if (!crv) return glbFail(kErrMem);
            const V3 sh = val * dir;
            glbMoveCrv(crv, [&](V3 p) { return p + sh; }, [](V3 w) { return w; });
            glbSetTrim(crv, lo, hi);
            return {crv, kOk};
        }
        case FK_SRF_REVOL: {
            const auto* d = static_cast<const FkRvlDat*>(def->data);
            const V3 o = v3(d->org), z = frameZ(d->sense, d->zax);
            if (alongU) {
                V3 p;
                if (crvEval(d->prof->def, val, &p, nullptr) != kOk) return glbFail(kIsoNone);
                const double ax = dot(p - o, z);
                const V3 rr = (p - o) - ax * z;
                const double rad = norm(rr);
                // This must come before the division by rad below; a profile point on the axis has
                // no radial direction.
                if (rad <= 1e-12 * (1.0 + norm(p - o))) return glbFail(kIsoDegen);
                // The x axis points at the profile point, so angle 0 of the circle lies on the
                // unturned profile.
                const V3 x = (1.0 / rad) * rr;
                return glbIsoCircle(o + ax * z, x, cross(z, x), rad, lo, hi);
            }
            // The profile turned by val about the axis.
            ycrvSP* crv = copyCrv(d->prof);
            if (!crv) return glbFail(kErrMem);
            const double c = std::cos(val), s = std::sin(val);
            // The part along the axis stays and the rest turns: with z = (0, 0, 1) and val a
            // quarter turn, (1, 0, 0) becomes (0, 1, 0).
            auto rot = [&](V3 w) {
                const V3 az = dot(w, z) * z;
                return az + c * (w - az) + s * cross(z, w);
            };
            // Points are turned relative to o, which lies on the axis, while directions are turned
            // without an origin.
            glbMoveCrv(crv, [&](V3 p) { return o + rot(p - o); }, rot);
            glbSetTrim(crv, lo, hi);
            return {crv, kOk};
        }
        case FK_SRF_BSPL: {
            const FkBspSrfDat* b = def->bsp ? def->bsp : static_cast<const FkBspSrfDat*>(def->data);
            return glbIsoBsp(b, val, alongU, lo, hi);
        }
        default: return glbFail(kErrKind);
    }
}

}  // namespace

extern "C" int32_t FkSrfIsoCrv(const ysrfSP* srf, double val, int32_t dir, const double tol[2],
                               ycrvSP** out) {
    (void)tol;
    int32_t sts = 0;
    // Cleared before any check, so the caller finds null after every failure, including an early
    // return from PfFault.
    if (out) *out = nullptr;
    if (PfFault("FkSrfIsoCrv", 0, &sts)) return sts;
    if (!srf || !out || (dir != 0 && dir != 1) || !std::isfinite(val)) return kErrArg;
    const SrfRef r = srfRef(srf);
    if (!r.def) return kErrKind;
    // glbIso follows these curve pointers without testing them, so a surface lacking its profile
    // has to be turned away here.
    if ((r.def->kind == FK_SRF_TABCYL && !static_cast<const FkTbcDat*>(r.def->data)->crv) ||
        (r.def->kind == FK_SRF_REVOL && !static_cast<const FkRvlDat*>(r.def->data)->prof))
        return kErrKind;
    // The exact curve over the area's range in its direction.
    double a[4];
    srfArea(r, a);
    const Iso iso = glbIso(r.def, a, val, dir == 1);
    if (iso.st != kOk) return iso.st;
    *out = iso.crv;
    return kOk;
}
