// Evaluation cores of curves and surfaces, and the degeneracy record.
#include <algorithm>
#include <cmath>
#include <vector>

#include "fk_int.h"

namespace fkint {

// ---- references -------------------------------------------------------------

SrfRef srfRef(const void* p) {
    // The pointer may be a bare definition or a whole surface record, so it is tested as a
    // definition first and only then read as a record.
    if (!p) return {nullptr, nullptr};
    // A bare definition has no record of its own, so srf stays null and srfArea later takes the
    // area from the definition. Its data pointer is not tested here; srfEval and srfNatArea do
    // that themselves.
    if (isSrfDef(p)) return {static_cast<const FkSrfDef*>(p), nullptr};
    const auto* srf = static_cast<const ysrfSP*>(p);
    // A surface record counts only with a recognised definition that has data. Otherwise both
    // members are null, so testing def alone is enough for a caller.
    if (!srf->bsrf_p || !isSrfDef(srf->bsrf_p) || !srf->bsrf_p->data) return {nullptr, nullptr};
    return {srf->bsrf_p, srf};
}

// Takes a curve definition or a curve record, as srfRef does for surfaces, and gives null when
// neither leads to a definition. The data pointer is left to crvEval to test.
const FkCrvDef* crvDef(const void* p) {
    if (!p) return nullptr;
    if (isCrvDef(p)) return static_cast<const FkCrvDef*>(p);
    const auto* crv = static_cast<const ycrvSP*>(p);
    if (!crv->def || !isCrvDef(crv->def)) return nullptr;
    return crv->def;
}

// Only sense 2 turns the axis round; any other value leaves it as stored. The x and y axes are
// never touched, so a turned z changes the handedness of the frame and with it the side the normal
// points to.
V3 frameZ(int32_t sense, const double* zax) {
    V3 z = v3(zax);
    return sense == 2 ? -z : z;
}

// ---- curves -------------------------------------------------------------------

namespace {

// Slack on knot-range ends: parameters that rounding pushed just outside.
double glbRangeSlack(double t0, double t1) { return 1e-9 * std::max(1.0, std::fabs(t1 - t0)); }

// Sums the weighted control points and their derivatives in homogeneous form, then divides by the
// weight sum. Returns 2 for a parameter off the knot range and kErrKind for a record that cannot
// be evaluated. Either output may be null.
int32_t glbBspCrvEval(const FkBspCrvDat* b, double t, V3* pnt, V3* der) {
    // The degree limit protects the fixed arrays N and D below, and ncp > deg makes sure that at
    // least one span exists.
    if (!b->cpA || !b->kntA || b->deg < 1 || b->deg > kMaxDeg || b->ncp <= b->deg) return kErrKind;
    // The curve lives between knots deg and ncp. For a cubic with 4 control points and knots 0 0 0
    // 0 1 1 1 1 these are kntA[3] = 0 and kntA[4] = 1.
    const double t0 = b->kntA[b->deg], t1 = b->kntA[b->ncp];
    const double slack = glbRangeSlack(t0, t1);
    if (t < t0 - slack || t > t1 + slack) return 2;
    // A value let through by the slack is pulled back onto the range, so the span search and the
    // basis functions see no parameter outside it.
    t = std::clamp(t, t0, t1);
    const int32_t stride = b->wflg == 1 ? 4 : 3;
    const int32_t span = findSpan(b->ncp, b->deg, t, b->kntA);
    double N[kMaxDeg + 1], D[kMaxDeg + 1];
    basisDers(span, t, b->deg, b->kntA, N, der ? D : nullptr);
    double a[4] = {0, 0, 0, 0}, d[4] = {0, 0, 0, 0};
    for (int32_t r = 0; r <= b->deg; ++r) {
        // Only deg + 1 control points act on a span: with degree 3 and span 5 they are points 2 to
        // 5. The stride steps over the weight where one is stored.
        const double* cp = b->cpA + static_cast<size_t>(span - b->deg + r) * stride;
        const double w = stride == 4 ? cp[3] : 1.0;
        for (int k = 0; k < 3; ++k) {
            a[k] += N[r] * w * cp[k];
            if (der) d[k] += D[r] * w * cp[k];
        }
        a[3] += N[r] * w;
        if (der) d[3] += D[r] * w;
    }
    // A zero weight sum leaves nothing to divide by, so there is no point.
    if (a[3] == 0.0) return kErrKind;
    V3 c = (1.0 / a[3]) * V3{a[0], a[1], a[2]};
    if (pnt) *pnt = c;
    // The quotient rule for C = A / w gives C' = (A' - w' C) / w. It needs the divided point c,
    // which is why c is formed even when pnt is null. Without weights w' is zero up to rounding.
    if (der) *der = (1.0 / a[3]) * (V3{d[0], d[1], d[2]} - d[3] * c);
    return kOk;
}

}  // namespace

// Evaluates a curve at its own parameter without regard to any trim. Lines, circles and ellipses
// accept every t; only a B-spline can answer 2 for a parameter off its range. pnt and der are each
// optional.
int32_t crvEval(const FkCrvDef* def, double t, V3* pnt, V3* der) {
    if (!def || !def->data) return kErrKind;
    switch (def->kind) {
        case FK_CRV_LINE: {
            const auto* d = static_cast<const FkLinDat*>(def->data);
            // With the unit direction that newLin stores, t is the distance from the start point.
            // The line carries on past its end.
            if (pnt) *pnt = v3(d->spnt) + t * v3(d->dir);
            if (der) *der = v3(d->dir);
            return kOk;
        }
        case FK_CRV_CIRCLE: {
            const auto* d = static_cast<const FkCirDat*>(def->data);
            const double c = std::cos(t), s = std::sin(t);
            if (pnt) *pnt = v3(d->cen) + d->rad * (c * v3(d->xax) + s * v3(d->yax));
            if (der) *der = d->rad * (c * v3(d->yax) - s * v3(d->xax));
            return kOk;
        }
        case FK_CRV_ELLIPSE: {
            const auto* d = static_cast<const FkElpDat*>(def->data);
            const double c = std::cos(t), s = std::sin(t);
            // Here t is the ellipse's parameter angle, not the polar angle of the point: with
            // radii 4 and 2, t = pi/4 gives about 2.83 along x and 1.41 along y.
            if (pnt) *pnt = v3(d->cen) + (d->rad1 * c) * v3(d->xax) + (d->rad2 * s) * v3(d->yax);
            if (der) *der = (d->rad2 * c) * v3(d->yax) - (d->rad1 * s) * v3(d->xax);
            return kOk;
        }
        case FK_CRV_BSPL: return glbBspCrvEval(static_cast<const FkBspCrvDat*>(def->data), t, pnt, der);
        default: return kErrKind;
    }
}

// Gives the range the definition itself carries. A missing definition gives 0..0, and a circle or
// ellipse without a trim gives the full turn.
void crvNatRange(const FkCrvDef* def, double* ts, double* te) {
    *ts = 0.0;
    *te = 0.0;
    if (!def || !def->data) return;
    if (def->kind == FK_CRV_LINE) {
        *te = static_cast<const FkLinDat*>(def->data)->len;
    } else if (def->kind == FK_CRV_BSPL) {
        const auto* b = static_cast<const FkBspCrvDat*>(def->data);
        *ts = b->kntA[b->deg];
        *te = b->kntA[b->ncp];
    } else if (def->trm) {
        *ts = std::min(def->trm->tsprm, def->trm->teprm);
        *te = std::max(def->trm->tsprm, def->trm->teprm);
    } else {
        *te = kTwoPi;
    }
}

// Says whether the kind is parameterised by an angle, hence repeats every 2 pi. It does not say
// whether the trimmed curve closes.
bool crvClosedAngle(const FkCrvDef* def) {
    return def && (def->kind == FK_CRV_CIRCLE || def->kind == FK_CRV_ELLIPSE);
}

// Gives start and end in the direction of travel, so ts may be greater than te. Callers that want
// an interval sort the two, as srfNatArea does.
void crvTrimRange(const ycrvSP* crv, double* ts, double* te) {
    const FkCrvDef* def = crv->def;
    // The trim of the curve record goes before that of the definition; with neither, the natural
    // range serves.
    const FkTrim* trm = crv->trm_p ? crv->trm_p : (def ? def->trm : nullptr);
    if (!trm) {
        crvNatRange(def, ts, te);
        return;
    }
    switch (trm->type) {
        // A reversed curve starts at its stored end: a trim from 0 to 5 gives ts = 5 and te = 0.
        case FK_TRM_REVERSED:
            *ts = trm->teprm;
            *te = trm->tsprm;
            break;
        // One turn is added to the end so that the range rises again: on a circle, 5 to 1 becomes
        // 5 to about 7.28.
        case FK_TRM_RANGE:
            *ts = trm->tsprm;
            *te = trm->teprm;
            // On an angle-parameterised curve a falling range crosses the seam.
            if (*te < *ts && crvClosedAngle(def)) *te += kTwoPi;
            break;
        default:
            *ts = trm->tsprm;
            *te = trm->teprm;
            break;
    }
}

// ---- surfaces -------------------------------------------------------------------

namespace {

// The surface form of glbBspCrvEval, with the same limits, slack and clamping in each direction.
// Each control row in reach is summed over u first, and these row sums are then combined over v.
int32_t glbBspSrfEval(const FkBspSrfDat* b, double u, double v, V3& S, V3& Su, V3& Sv) {
    if (!b->cpA || !b->kntU || !b->kntV || b->degU < 1 || b->degV < 1 || b->degU > kMaxDeg ||
        b->degV > kMaxDeg || b->ncpU <= b->degU || b->ncpV <= b->degV)
        return kErrKind;
    const double u0 = b->kntU[b->degU], u1 = b->kntU[b->ncpU];
    const double v0 = b->kntV[b->degV], v1 = b->kntV[b->ncpV];
    const double su = glbRangeSlack(u0, u1), sv = glbRangeSlack(v0, v1);
    // One parameter off its range is enough to refuse the point; the other is not tried alone.
    if (u < u0 - su || u > u1 + su || v < v0 - sv || v > v1 + sv) return 2;
    u = std::clamp(u, u0, u1);
    v = std::clamp(v, v0, v1);
    const int32_t spU = findSpan(b->ncpU, b->degU, u, b->kntU);
    const int32_t spV = findSpan(b->ncpV, b->degV, v, b->kntV);
    double Nu[kMaxDeg + 1], Du[kMaxDeg + 1], Nv[kMaxDeg + 1], Dv[kMaxDeg + 1];
    basisDers(spU, u, b->degU, b->kntU, Nu, Du);
    basisDers(spV, v, b->degV, b->kntV, Nv, Dv);
    double a[4] = {0, 0, 0, 0}, au[4] = {0, 0, 0, 0}, av[4] = {0, 0, 0, 0};
    for (int32_t s = 0; s <= b->degV; ++s) {
        double r[4] = {0, 0, 0, 0}, ru[4] = {0, 0, 0, 0};
        // Of all control rows only the degV + 1 that end at spV act here: with degree 2 and spV =
        // 4 they are rows 2, 3 and 4.
        bspSumU(b, spV - b->degV + s, spU, Nu, Du, r, ru);
        bspAddV(Nv[s], Dv[s], r, ru, a, au, av);
    }
    return bspPoint(a, au, av, S, Su, Sv) ? kOk : kErrKind;
}

// What a column of a turning kind keeps for every row, formed as the
// single-point evaluation forms it: a cylinder's point at v = 0
// (origin plus the radial vector), a cone's and a sphere's radial
// direction. Nothing for a surface of revolution.
void glbTurnCols(const FkSrfDef* def, const std::vector<double>& cu, const std::vector<double>& su,
                 std::vector<V3>& cp) {
    // The two axes are picked by kind because cone and sphere use the same radial formula from
    // different records.
    const double *xa = nullptr, *ya = nullptr;
    if (def->kind == FK_SRF_CYL) {
        const auto* d = static_cast<const FkCylDat*>(def->data);
        cp.resize(cu.size());
        // The axial part v * z is left for the row and added last, as in glbSrfRaw. Another order
        // of additions could change the last bits of the point.
        for (size_t i = 0; i < cu.size(); ++i)
            cp[i] = v3(d->org) + d->rad * (cu[i] * v3(d->xax) + su[i] * v3(d->yax));
        return;
    }
    if (def->kind == FK_SRF_CONE)
        xa = static_cast<const FkConDat*>(def->data)->xax, ya = static_cast<const FkConDat*>(def->data)->yax;
    else if (def->kind == FK_SRF_SPHERE)
        xa = static_cast<const FkSphDat*>(def->data)->xax, ya = static_cast<const FkSphDat*>(def->data)->yax;
    else
        return;
    cp.resize(cu.size());
    for (size_t i = 0; i < cu.size(); ++i) cp[i] = cu[i] * v3(xa) + su[i] * v3(ya);
}

// Rows of free-form points are worked from column sums only up to this
// many control rows (4 doubles a row and column).
constexpr int32_t kRowMaxSums = 64;

// The column sums of the row points: for each u whose point exists, the
// homogeneous sums over u of every control row, as glbBspSrfEval forms
// them. Nothing (the points go singly) for a record it would refuse or too
// many control rows; cok[i] 0 where u is off the knot range.
void glbBspRowPrep(const FkBspSrfDat* b, const double* us, int nu, std::vector<char>& cok,
                   std::vector<double>& sums) {
    // An early return leaves both vectors empty, and the empty sums are the sign by which
    // SrfRowPts::row takes the points singly.
    if (!b->cpA || !b->kntU || !b->kntV || b->degU < 1 || b->degV < 1 || b->degU > kMaxDeg ||
        b->degV > kMaxDeg || b->ncpU <= b->degU || b->ncpV <= b->degV || b->ncpV > kRowMaxSums)
        return;
    const size_t n = static_cast<size_t>(nu), rows = static_cast<size_t>(b->ncpV);
    cok.assign(n, 0);
    // Every column keeps all control rows, since the v of later rows is not known yet. At the
    // limit of 64 rows that is 64 * 4 doubles, 2048 bytes a column.
    sums.assign(n * rows * 4, 0.0);
    const double u0 = b->kntU[b->degU], u1 = b->kntU[b->ncpU];
    const double su = glbRangeSlack(u0, u1);
    for (size_t i = 0; i < n; ++i) {
        double u = us[i];
        // The zeros stay in the sums of this column; cok keeps glbBspRow from reading them as a
        // point.
        if (u < u0 - su || u > u1 + su) continue;
        u = std::clamp(u, u0, u1);
        const int32_t spU = findSpan(b->ncpU, b->degU, u, b->kntU);
        double Nu[kMaxDeg + 1], Du[kMaxDeg + 1];
        basisDers(spU, u, b->degU, b->kntU, Nu, Du);
        for (size_t j = 0; j < rows; ++j) {
            double r[4] = {0, 0, 0, 0}, ru[4] = {0, 0, 0, 0};
            bspSumU(b, static_cast<int32_t>(j), spU, Nu, Du, r, ru);
            // Columns lie one after another, and within a column the control rows. With 5 rows,
            // column 2 and row 3 start at (2 * 5 + 3) * 4 = 52. glbBspRow relies on this layout.
            std::copy_n(r, 4, &sums[(i * rows + j) * 4]);
        }
        cok[i] = 1;
    }
}

// The points of one row from the column sums, each the one glbBspSrfEval
// gives: the same sums over v in the same order (its partials are not
// needed and change nothing in the point).
void glbBspRow(const FkBspSrfDat* b, double v, int nu, const std::vector<char>& cok,
               const std::vector<double>& sums, V3* pts, char* ok) {
    const double v0 = b->kntV[b->degV], v1 = b->kntV[b->ncpV];
    const double sv = glbRangeSlack(v0, v1);
    // Off the v range the whole row has no points. The flags need no writing, because row has
    // already cleared them.
    if (v < v0 - sv || v > v1 + sv) return;
    v = std::clamp(v, v0, v1);
    const int32_t spV = findSpan(b->ncpV, b->degV, v, b->kntV);
    double Nv[kMaxDeg + 1], Dv[kMaxDeg + 1];
    basisDers(spV, v, b->degV, b->kntV, Nv, Dv);
    const size_t rows = static_cast<size_t>(b->ncpV);
    for (int i = 0; i < nu; ++i) {
        if (!cok[i]) continue;
        const double* c = &sums[static_cast<size_t>(i) * rows * 4];
        double a[4] = {0, 0, 0, 0};
        for (int32_t s = 0; s <= b->degV; ++s) {
            // Picks the same degV + 1 control rows as glbBspSrfEval, but reads their ready sums
            // instead of summing over u again.
            const double* r = c + static_cast<size_t>(spV - b->degV + s) * 4;
            for (int k = 0; k < 4; ++k) a[k] += Nv[s] * r[k];
        }
        if (a[3] == 0.0) continue;
        const double iw = 1.0 / a[3];
        pts[i] = iw * V3{a[0], a[1], a[2]};
        ok[i] = 1;
    }
}

// Point and partials; 0, 2 or negative.
int32_t glbSrfRaw(const FkSrfDef* def, double u, double v, V3& S, V3& Su, V3& Sv) {
    // The data pointer is read without a test here, so callers have to make sure of it, as srfEval
    // and SrfRowPts::row do.
    const void* data = def->data;
    switch (def->kind) {
        case FK_SRF_PLANE: {
            const auto* d = static_cast<const FkPlnDat*>(data);
            // The stored directions are the partials as they stand. If they are not unit vectors,
            // u and v count multiples of them, not lengths.
            Su = v3(d->d1);
            Sv = v3(d->d2);
            S = v3(d->org) + u * Su + v * Sv;
            return kOk;
        }
        case FK_SRF_TABCYL: {
            const auto* d = static_cast<const FkTbcDat*>(data);
            if (!d->crv) return kErrKind;
            V3 c, dc;
            // u is the parameter of the curve, taken from its definition without the trim. Off the
            // range of a B-spline the status 2 is passed on.
            int32_t st = crvEval(d->crv->def, u, &c, &dc);
            if (st != kOk) return st;
            Su = dc;
            Sv = v3(d->dir);
            // v counts whole lengths of dir, so v = 0 to 1 sweeps the curve once along it. This is
            // the extent srfNatArea gives.
            S = c + v * Sv;
            return kOk;
        }
        case FK_SRF_REVOL: {
            const auto* d = static_cast<const FkRvlDat*>(data);
            if (!d->prof) return kErrKind;
            V3 p, dp;
            // The profile is run by v and the turn by u, so a failing profile parameter fails at
            // every angle.
            int32_t st = crvEval(d->prof->def, v, &p, &dp);
            if (st != kOk) return st;
            const V3 o = v3(d->org), z = frameZ(d->sense, d->zax);
            const double c = std::cos(u), s = std::sin(u);
            const V3 rel = p - o;
            const double a = dot(rel, z);
            // The profile point is split into its part along the axis and a radial rest, and only
            // the rest is turned. For the point (2,0,5) about the z axis, a = 5, rr = (2,0,0) and
            // ww = (0,2,0), so a quarter turn gives (0,2,5).
            const V3 rr = rel - a * z, ww = cross(z, rr);
            const double ad = dot(dp, z);
            // The profile tangent is split and turned in the same way, which gives the partial in
            // v.
            const V3 rd = dp - ad * z, wd = cross(z, rd);
            S = o + a * z + c * rr + s * ww;
            Su = c * ww - s * rr;
            Sv = ad * z + c * rd + s * wd;
            return kOk;
        }
        case FK_SRF_CYL: {
            const auto* d = static_cast<const FkCylDat*>(data);
            const double c = std::cos(u), s = std::sin(u);
            // Sense enters through z alone. Turning it reverses the direction of v and also the
            // normal Su x Sv, while the circle is run the same way as before.
            const V3 x = v3(d->xax), y = v3(d->yax), z = frameZ(d->sense, d->zax);
            S = v3(d->org) + d->rad * (c * x + s * y) + v * z;
            Su = d->rad * (c * y - s * x);
            Sv = z;
            return kOk;
        }
        case FK_SRF_CONE: {
            const auto* d = static_cast<const FkConDat*>(data);
            const double c = std::cos(u), s = std::sin(u), t = std::tan(d->ang);
            const V3 x = v3(d->xax), y = v3(d->yax), z = frameZ(d->sense, d->zax);
            const V3 er = c * x + s * y, eu = c * y - s * x;
            // v is measured along the axis, not along the slope. With rad = 2 and a tangent of 0.5
            // the radius is 0 at v = -4, the apex; there Su vanishes, and beyond it rho is
            // negative.
            const double rho = d->rad + v * t;
            S = v3(d->org) + rho * er + v * z;
            Su = rho * eu;
            Sv = t * er + z;
            return kOk;
        }
        case FK_SRF_SPHERE: {
            const auto* d = static_cast<const FkSphDat*>(data);
            const double cu = std::cos(u), su = std::sin(u), cv = std::cos(v), sv = std::sin(v);
            const V3 x = v3(d->xax), y = v3(d->yax), z = frameZ(d->sense, d->zax);
            const V3 er = cu * x + su * y, eu = cu * y - su * x;
            S = v3(d->org) + (d->rad * cv) * er + (d->rad * sv) * z;
            // v is the latitude. At v = +-pi/2 the cosine is practically zero and Su with it, so
            // srfEval treats the poles as singular.
            Su = (d->rad * cv) * eu;
            Sv = (d->rad * cv) * z - (d->rad * sv) * er;
            return kOk;
        }
        case FK_SRF_BSPL: {
            // A B-spline record in bsp goes before the one in data; the other functions here
            // choose in the same way.
            const FkBspSrfDat* b = def->bsp ? def->bsp : static_cast<const FkBspSrfDat*>(data);
            return glbBspSrfEval(b, u, v, S, Su, Sv);
        }
        default: return kErrKind;
    }
}

// Catches a vanished partial as well as two parallel ones. The test is relative to the longer
// partial, so the size of the model does not matter: partials of length 1 and 1e-11 at a right
// angle count as singular, both 1e-11 long do not.
bool glbSingular(V3 su, V3 sv, V3 cr) {
    const double l = std::max(norm(su), norm(sv));
    return l == 0.0 || norm(cr) <= 1e-10 * l * l;
}

// The limit normal at a singular point: the normal a small step towards the
// middle of the area, extrapolated to the point (Richardson, error O(h²)).
V3 glbLimitNormal(const FkSrfDef* def, double u, double v, V3 su, V3 sv, const double* area) {
    // The area is needed only for the direction and length of the step. Without a given or a
    // natural one, -1..1 in both directions serves.
    double a[4];
    if (area)
        std::memcpy(a, area, sizeof a);
    else if (!srfNatArea(def, a))
        a[0] = -1, a[1] = 1, a[2] = -1, a[3] = 1;
    double du = 0.0, dv = 0.0;
    // The floor keeps the step from becoming zero when the area has no width in that direction.
    const double eu = std::max(std::fabs(a[1] - a[0]), 1e-6);
    const double ev = std::max(std::fabs(a[3] - a[2]), 1e-6);
    const double mu = 0.5 * (a[0] + a[1]), mv = 0.5 * (a[2] + a[3]);
    // A vanishing Su means that u no longer moves the point, so the step has to go along v, and
    // the other way round. With equal lengths neither is preferred and both are stepped.
    const bool moveV = norm(su) <= norm(sv);
    // The step is 1e-5 of the width, towards the middle. From an edge of the area both samples
    // then lie inside it, where a B-spline can still be evaluated.
    if (moveV || norm(sv) == norm(su)) dv = (mv >= v ? 1.0 : -1.0) * 1e-5 * ev;
    if (!moveV || norm(sv) == norm(su)) du = (mu >= u ? 1.0 : -1.0) * 1e-5 * eu;
    V3 n[2];
    for (int k = 0; k < 2; ++k) {
        V3 S, Su, Sv;
        const double f = k + 1.0;
        // Without both samples there is no limit, and the zero vector stands for no normal.
        if (glbSrfRaw(def, u + f * du, v + f * dv, S, Su, Sv) != kOk) return {0, 0, 0};
        n[k] = unit(cross(Su, Sv));
    }
    // Twice the near normal less the far one cancels the linear term: n0 + h c and n0 + 2h c give
    // 2(n0 + h c) - (n0 + 2h c) = n0.
    return unit(2.0 * n[0] - n[1]);
}

V3 glbSingularNormal(const FkSrfDef* def, double u, double v, V3 S, V3 su, V3 sv,
                     const double* area) {
    // A sphere needs no limit, since its normal lies along the radius. The handedness of the frame
    // sets the sign, so that the pole agrees with Su x Sv at the points around it.
    if (def->kind == FK_SRF_SPHERE) {
        const auto* d = static_cast<const FkSphDat*>(def->data);
        const double hand = dot(cross(v3(d->xax), v3(d->yax)), frameZ(d->sense, d->zax));
        return (hand >= 0.0 ? 1.0 : -1.0) * unit(S - v3(d->org));
    }
    if (def->kind == FK_SRF_CONE) {
        const auto* d = static_cast<const FkConDat*>(def->data);
        const double c = std::cos(u), s = std::sin(u), t = std::tan(d->ang);
        const V3 x = v3(d->xax), y = v3(d->yax), z = frameZ(d->sense, d->zax);
        const V3 er = c * x + s * y, eu = c * y - s * x;
        // The nappe the area lies on decides the side.
        double side = 1.0;
        // Su carries the factor rho, so its sign turns the normal beyond the apex. With rad = 2
        // and t = 0.5, an area -4..0 has rho = 1 at its middle and gives 1; an area -10..-4 has
        // -1.5 and gives -1.
        if (area) side = d->rad + 0.5 * (area[2] + area[3]) * t >= 0.0 ? 1.0 : -1.0;
        // This is Su x Sv with the factor rho left out, so it keeps its direction even at the
        // apex, where rho is zero.
        return side * unit(cross(eu, t * er + z));
    }
    return glbLimitNormal(def, u, v, su, sv, area);
}

}  // namespace

// Gives point, partials and unit normal. The result 3 is not a failure: point and partials are
// filled, and the normal comes from the singular rules. On other nonzero results nothing is
// written. res, nrm and area may be null.
int32_t srfEval(const FkSrfDef* def, double u, double v, FkSrfEvl* res, double* nrm,
                const double* area) {
    if (!def || !def->data) return kErrKind;
    V3 S, Su, Sv;
    int32_t st = glbSrfRaw(def, u, v, S, Su, Sv);
    if (st != kOk) return st;
    if (res) {
        put(S, res->pnt);
        put(Su, res->su);
        put(Sv, res->sv);
    }
    const V3 cr = cross(Su, Sv);
    const bool sing = glbSingular(Su, Sv, cr);
    if (nrm) put(sing ? glbSingularNormal(def, u, v, S, Su, Sv, area) : unit(cr), nrm);
    return sing ? 3 : kOk;
}

// Does the work that depends on u alone once, so that row can be called for many v. The us array
// itself is kept by pointer and read again for kinds taken singly, so it has to outlive the
// object.
SrfRowPts::SrfRowPts(const FkSrfDef* def, const double* us, int nu) : def_(def), us_(us), nu_(nu) {
    if (!def || !def->data) return;
    const size_t n = static_cast<size_t>(nu);
    if (def->kind == FK_SRF_REVOL || def->kind == FK_SRF_CYL || def->kind == FK_SRF_CONE ||
        def->kind == FK_SRF_SPHERE) {
        cu_.resize(n);
        su_.resize(n);
        for (size_t i = 0; i < n; ++i) cu_[i] = std::cos(us[i]), su_[i] = std::sin(us[i]);
        glbTurnCols(def, cu_, su_, cp_);
    } else if (def->kind == FK_SRF_BSPL) {
        glbBspRowPrep(def->bsp ? def->bsp : static_cast<const FkBspSrfDat*>(def->data), us, nu,
                      cok_, sums_);
    } else if (def->kind == FK_SRF_TABCYL) {
        const auto* d = static_cast<const FkTbcDat*>(def->data);
        cp_.resize(n);
        cok_.assign(n, 0);
        // Without a curve the loop does not run, and the flags stay 0 for every column.
        for (size_t i = 0; d->crv && i < n; ++i) {
            V3 dc;
            cok_[i] = crvEval(d->crv->def, us[i], &cp_[i], &dc) == kOk;
        }
    }
}

// The same expressions as glbSrfRaw, so that every point is the one
// srfEval gives.
void SrfRowPts::row(double v, V3* pts, char* ok) const {
    // All flags are cleared first, so each early return below means a row without points. Where a
    // flag stays 0, the entry in pts is not written.
    std::fill(ok, ok + nu_, 0);
    if (!def_ || !def_->data) return;
    switch (def_->kind) {
        case FK_SRF_TABCYL: {
            const auto* d = static_cast<const FkTbcDat*>(def_->data);
            const V3 Sv = v3(d->dir);
            for (int i = 0; i < nu_; ++i)
                if (cok_[i]) pts[i] = cp_[i] + v * Sv, ok[i] = 1;
            return;
        }
        case FK_SRF_REVOL: {
            const auto* d = static_cast<const FkRvlDat*>(def_->data);
            V3 p, dp;
            // One evaluation of the profile serves the whole row, and its failure empties the
            // whole row.
            if (!d->prof || crvEval(d->prof->def, v, &p, &dp) != kOk) return;
            const V3 o = v3(d->org), z = frameZ(d->sense, d->zax);
            const V3 rel = p - o;
            const double a = dot(rel, z);
            const V3 rr = rel - a * z, ww = cross(z, rr);
            for (int i = 0; i < nu_; ++i) pts[i] = o + a * z + cu_[i] * rr + su_[i] * ww, ok[i] = 1;
            return;
        }
        case FK_SRF_CYL: {
            const auto* d = static_cast<const FkCylDat*>(def_->data);
            const V3 z = frameZ(d->sense, d->zax);
            for (int i = 0; i < nu_; ++i) pts[i] = cp_[i] + v * z, ok[i] = 1;
            return;
        }
        case FK_SRF_CONE: {
            const auto* d = static_cast<const FkConDat*>(def_->data);
            const double t = std::tan(d->ang);
            const V3 z = frameZ(d->sense, d->zax);
            const double rho = d->rad + v * t;
            for (int i = 0; i < nu_; ++i) pts[i] = v3(d->org) + rho * cp_[i] + v * z, ok[i] = 1;
            return;
        }
        case FK_SRF_SPHERE: {
            const auto* d = static_cast<const FkSphDat*>(def_->data);
            const V3 z = frameZ(d->sense, d->zax);
            const double cv = std::cos(v), sv = std::sin(v);
            for (int i = 0; i < nu_; ++i)
                pts[i] = v3(d->org) + (d->rad * cv) * cp_[i] + (d->rad * sv) * z, ok[i] = 1;
            return;
        }
        case FK_SRF_BSPL:
            // Empty sums mean that glbBspRowPrep declined the record, for example one with more
            // than 64 control rows; its points then go through the single evaluation.
            if (!sums_.empty()) {
                glbBspRow(def_->bsp ? def_->bsp : static_cast<const FkBspSrfDat*>(def_->data), v,
                          nu_, cok_, sums_, pts, ok);
                return;
            }
            [[fallthrough]];
        default:
            // Planes come here too, having nothing worth keeping per column. An unknown kind fails
            // at each point and leaves the flags at 0.
            for (int i = 0; i < nu_; ++i) {
                V3 S, Su, Sv;
                if (glbSrfRaw(def_, us_[i], v, S, Su, Sv) != kOk) continue;
                pts[i] = S, ok[i] = 1;
            }
            return;
    }
}

// Gives the area as u start, u end, v start, v end, rising in both directions. It is false for
// kinds without an extent of their own, such as planes and cylinders, and area is then left
// unwritten.
bool srfNatArea(const FkSrfDef* def, double area[4]) {
    if (!def || !def->data) return false;
    switch (def->kind) {
        case FK_SRF_TABCYL: {
            const auto* d = static_cast<const FkTbcDat*>(def->data);
            if (!d->crv) return false;
            double ts, te;
            crvTrimRange(d->crv, &ts, &te);
            // A reversed curve gives a falling range, so the two ends are sorted.
            area[0] = std::min(ts, te), area[1] = std::max(ts, te), area[2] = 0.0, area[3] = 1.0;
            return true;
        }
        case FK_SRF_REVOL: {
            const auto* d = static_cast<const FkRvlDat*>(def->data);
            if (!d->prof) return false;
            double ts, te;
            crvTrimRange(d->prof, &ts, &te);
            area[0] = 0.0, area[1] = kTwoPi, area[2] = std::min(ts, te), area[3] = std::max(ts, te);
            return true;
        }
        case FK_SRF_CONE: {
            // From the apex to the reference circle.
            const auto* d = static_cast<const FkConDat*>(def->data);
            const double t = std::tan(d->ang);
            // With a zero angle there is no apex, and with a zero radius the apex lies on the
            // reference plane and the range would be empty.
            if (t == 0.0 || d->rad == 0.0) return false;
            // The radius rad + v t is zero at this v: rad = 2 and t = 0.5 give -4 and the area
            // -4..0, while t = -0.5 gives 0..4.
            const double va = -d->rad / t;
            area[0] = 0.0, area[1] = kTwoPi, area[2] = std::min(va, 0.0), area[3] = std::max(va, 0.0);
            return true;
        }
        case FK_SRF_SPHERE:
            area[0] = 0.0, area[1] = kTwoPi, area[2] = -0.5 * kPi, area[3] = 0.5 * kPi;
            return true;
        case FK_SRF_BSPL: {
            const FkBspSrfDat* b = def->bsp ? def->bsp : static_cast<const FkBspSrfDat*>(def->data);
            if (!b->kntU || !b->kntV) return false;
            area[0] = b->kntU[b->degU], area[1] = b->kntU[b->ncpU];
            area[2] = b->kntV[b->degV], area[3] = b->kntV[b->ncpV];
            return true;
        }
        default: return false;
    }
}

// Always fills the area: from the surface record if it has one, else from the definition, else
// -1..1 both ways, the same stand-by glbLimitNormal uses.
void srfArea(const SrfRef& r, double area[4]) {
    if (r.srf && r.srf->prmA) {
        std::memcpy(area, r.srf->prmA, 4 * sizeof(double));
        return;
    }
    if (srfNatArea(r.def, area)) return;
    area[0] = -1.0, area[1] = 1.0, area[2] = -1.0, area[3] = 1.0;
}

// Zero means not periodic. A swept curve passes its own period on to u, so only a circle or an
// ellipse makes such a surface periodic. B-spline surfaces give 0.
double srfPeriodU(const FkSrfDef* def) {
    if (!def) return 0.0;
    switch (def->kind) {
        case FK_SRF_REVOL:
        case FK_SRF_CYL:
        case FK_SRF_CONE:
        case FK_SRF_SPHERE: return kTwoPi;
        case FK_SRF_TABCYL: {
            const auto* d = static_cast<const FkTbcDat*>(def->data);
            return d->crv && crvClosedAngle(d->crv->def) ? kTwoPi : 0.0;
        }
        default: return 0.0;
    }
}

// ---- degeneracy record -------------------------------------------------------------

namespace {

// With 17 samples the steps are sixteenths, which are exact in binary, and the last sample falls
// on the end of the row.
constexpr int kDgnSamples = 17;

int32_t glbCode(bool s, bool e) { return s && e ? DGN_BOTH : s ? DGN_START : e ? DGN_END : DGN_NONE; }

// Whether the iso row at fixed (alongU: v = val, else u = val) collapses
// to one point, and that point.
bool glbRowCollapses(const FkSrfDef* def, const double a[4], bool alongU, double val, double tol,
                     V3& pole) {
    V3 first{0, 0, 0};
    for (int k = 0; k < kDgnSamples; ++k) {
        const double f = static_cast<double>(k) / (kDgnSamples - 1);
        const double u = alongU ? a[0] + f * (a[1] - a[0]) : val;
        const double v = alongU ? val : a[2] + f * (a[3] - a[2]);
        V3 S, Su, Sv;
        // A row that cannot be evaluated in full is not taken as collapsed.
        if (glbSrfRaw(def, u, v, S, Su, Sv) != kOk) return false;
        if (k == 0)
            first = S;
        else if (norm(S - first) > tol)
            return false;
    }
    pole = first;
    return true;
}

// Gives the longest side of the box round a 5 by 5 grid of points. Points that fail are skipped;
// if all fail, the result is 0 and makeDgn falls back on its smallest tolerance.
double glbSrfScale(const FkSrfDef* def, const double a[4]) {
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            V3 S, Su, Sv;
            if (glbSrfRaw(def, a[0] + i * 0.25 * (a[1] - a[0]), a[2] + j * 0.25 * (a[3] - a[2]), S,
                          Su, Sv) != kOk)
                continue;
            const double p[3] = {S.x, S.y, S.z};
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
        }
    double s = 0.0;
    for (int k = 0; k < 3; ++k) s = std::max(s, hi[k] - lo[k]);
    return s;
}

}  // namespace

// Records which edges of the area shrink to a point, and that point. Cones and spheres are judged
// by formula, surfaces of revolution and B-splines by samples. Poles of edges that do not collapse
// stay zero, so the codes have to be read first.
void makeDgn(const FkSrfDef* def, const double a[4], dgnInf* dgn) {
    std::memset(dgn, 0, sizeof *dgn);
    dgn->uprmS = a[0], dgn->uprmE = a[1], dgn->vprmS = a[2], dgn->vprmE = a[3];
    bool vs = false, ve = false, us = false, ue = false;
    V3 pvs{0, 0, 0}, pve{0, 0, 0}, pus{0, 0, 0}, pue{0, 0, 0};
    if (def->kind == FK_SRF_CONE) {
        const auto* d = static_cast<const FkConDat*>(def->data);
        const double t = std::tan(d->ang);
        if (t != 0.0) {
            const double va = -d->rad / t;
            const V3 apex = v3(d->org) + va * frameZ(d->sense, d->zax);
            // The tolerance follows the distance of the apex. For va = -4 it is 4e-9, and an area
            // -4..0 gets its start marked and not its end.
            const double eps = 1e-9 * std::max(1.0, std::fabs(va));
            if (std::fabs(a[2] - va) <= eps) vs = true, pvs = apex;
            if (std::fabs(a[3] - va) <= eps) ve = true, pve = apex;
        }
    } else if (def->kind == FK_SRF_SPHERE) {
        const auto* d = static_cast<const FkSphDat*>(def->data);
        const V3 o = v3(d->org), z = frameZ(d->sense, d->zax);
        // An area that reaches past a pole is marked as well. The pole follows the turned axis, as
        // the evaluation does, so sense 2 exchanges the two points.
        if (a[2] <= -0.5 * kPi + 1e-9) vs = true, pvs = o - d->rad * z;
        if (a[3] >= 0.5 * kPi - 1e-9) ve = true, pve = o + d->rad * z;
    } else if (def->kind == FK_SRF_REVOL || def->kind == FK_SRF_BSPL) {
        // The tolerance grows with the size of the surface, but is at least 1e-9.
        const double tol = 1e-9 * std::max(1.0, glbSrfScale(def, a));
        vs = glbRowCollapses(def, a, true, a[2], tol, pvs);
        ve = glbRowCollapses(def, a, true, a[3], tol, pve);
        // Only a B-spline is also tested along its u edges; on the other kinds here a collapse can
        // occur only at an end of v.
        if (def->kind == FK_SRF_BSPL) {
            us = glbRowCollapses(def, a, false, a[0], tol, pus);
            ue = glbRowCollapses(def, a, false, a[1], tol, pue);
        }
        if (def->kind == FK_SRF_REVOL) {
            // The pole of a profile end on the axis is its foot on the axis.
            const auto* d = static_cast<const FkRvlDat*>(def->data);
            const V3 o = v3(d->org), z = frameZ(d->sense, d->zax);
            // The sampled point may lie off the axis by a rounding error; its projection lies on
            // it.
            if (vs) pvs = o + dot(pvs - o, z) * z;
            if (ve) pve = o + dot(pve - o, z) * z;
        }
    }
    dgn->ucode = glbCode(us, ue);
    dgn->vcode = glbCode(vs, ve);
    put(pus, dgn->upolS), put(pue, dgn->upolE), put(pvs, dgn->vpolS), put(pve, dgn->vpolE);
}

}  // namespace fkint
