#include <algorithm>
#include <vector>

#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg bad arguments, kErrKind a curve that does not
// evaluate over its range, kErrMem no memory for the list.
//
// Nearest points of pnt on the trimmed curve: every local minimum of the
// distance found on dense samples of each stretch, refined by a golden-
// section search between its neighbouring samples. The list holds those
// within tol[0] of the nearest, nearest first; dist is the nearest
// distance. The end flag is 1 when the nearest point is an end of the
// trimmed curve and pnt lies beyond it by more than tol[0] along the
// curve's direction there.
namespace {

constexpr int32_t kPosStart = 1;
constexpr int32_t kPosEnd = 2;
constexpr int32_t kPosInside = 3;
constexpr int kSamples = 256;

struct Hit {
    double t, d;
    V3 p;
};

double glbDist(const FkCrvDef* def, V3 q, double t, V3* p) {
    V3 c;
    if (crvEval(def, t, &c, nullptr) != kOk) return 1e300;
    if (p) *p = c;
    return norm(c - q);
}

// Slope of the half squared distance along the curve: (C(t) - q) · C'(t).
bool glbSlope(const FkCrvDef* def, V3 q, double t, double* g) {
    V3 c, d;
    if (crvEval(def, t, &c, &d) != kOk) return false;
    *g = dot(c - q, d);
    return true;
}

// The minimum on [a, b] around a sampled one: the root of the slope by
// safeguarded false position where it changes sign, else the end where
// the distance is smaller.
Hit glbRefine(const FkCrvDef* def, V3 q, double a, double b) {
    Hit best;
    best.t = a;
    best.d = glbDist(def, q, a, &best.p);
    {
        V3 p;
        const double d = glbDist(def, q, b, &p);
        if (d < best.d) best = {b, d, p};
    }
    double ga, gb;
    if (!glbSlope(def, q, a, &ga) || !glbSlope(def, q, b, &gb) || !(ga < 0.0 && gb > 0.0))
        return best;
    int side = 0;
    for (int i = 0; i < 200 && b - a > 1e-16 * std::max(1.0, std::fabs(a)); ++i) {
        double t = (a * gb - b * ga) / (gb - ga);
        if (!(t > a && t < b) || i % 8 == 7) t = 0.5 * (a + b);
        double g;
        if (!glbSlope(def, q, t, &g)) break;
        if (g == 0.0) {
            a = b = t;
            break;
        }
        if (g < 0.0) {
            a = t, ga = g;
            if (side == -1) gb *= 0.5;
            side = -1;
        } else {
            b = t, gb = g;
            if (side == 1) ga *= 0.5;
            side = 1;
        }
    }
    Hit h;
    h.t = 0.5 * (a + b);
    h.d = glbDist(def, q, h.t, &h.p);
    return h.d < best.d ? h : best;
}

// Minima of one stretch [a, b].
bool glbStretch(const FkCrvDef* def, V3 q, double a, double b, std::vector<Hit>& hits) {
    double dv[kSamples + 1], tv[kSamples + 1];
    bool any = false;
    for (int i = 0; i <= kSamples; ++i) {
        tv[i] = a + (b - a) * i / kSamples;
        dv[i] = glbDist(def, q, tv[i], nullptr);
        any = any || dv[i] < 1e300;
    }
    if (!any) return false;
    for (int i = 0; i <= kSamples; ++i) {
        const double l = i > 0 ? dv[i - 1] : 1e300, r = i < kSamples ? dv[i + 1] : 1e300;
        if (!(dv[i] <= l && dv[i] <= r)) continue;
        hits.push_back(glbRefine(def, q, tv[std::max(i - 1, 0)], tv[std::min(i + 1, kSamples)]));
    }
    return true;
}

}  // namespace

extern "C" KQPLAT_API int32_t FkPntNeaCrvLst(int32_t dim, const double pnt[3], const ycrvSP* crv,
                                             const double tol[2], double* dist, int32_t* endflg,
                                             FkNeaLst** lst) {
    int32_t sts = 0;
    if (lst) *lst = nullptr;
    if (dist) *dist = 0.0;
    if (endflg) *endflg = 0;
    if (PfFault("FkPntNeaCrvLst", 0, &sts)) return sts;
    if (dim != 3 || !finite3(pnt) || !crv || !crv->def || !crv->def->data || !tol || !lst)
        return kErrArg;
    const FkCrvDef* def = crv->def;
    const V3 q = v3(pnt);

    // Minima over the stretches of the trimmed range, in curve order.
    double span[2][2];
    const int32_t nspan = crvSpans(crv, span);
    double ts, te;
    crvTrimRange(crv, &ts, &te);
    std::vector<Hit> hits;
    bool any = false;
    for (int s = 0; s < nspan; ++s) any = glbStretch(def, q, span[s][0], span[s][1], hits) || any;
    if (!any || hits.empty()) return kErrKind;
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.d < y.d; });

    // Keep the minima within tol[0] of the nearest, one per place.
    const double dtol = std::max(tol[0], 0.0);
    std::vector<Hit> keep;
    for (const Hit& h : hits) {
        if (h.d > hits[0].d + dtol) break;
        bool dup = false;
        for (const Hit& k : keep) dup = dup || norm(k.p - h.p) <= 1e-9 * std::max(1.0, norm(h.p));
        if (!dup) keep.push_back(h);
    }

    // Position against the ends of the trimmed curve and the end flag.
    V3 ps, pe, ds, de;
    const bool okS = crvEval(def, ts, &ps, &ds) == kOk, okE = crvEval(def, te, &pe, &de) == kOk;
    const double dirSign = te >= ts || nspan == 2 ? 1.0 : -1.0;  // curve runs ts → te
    const size_t bytes = sizeof(FkNeaLst) + keep.size() * sizeof(FkNeaEnt);
    auto* out = static_cast<FkNeaLst*>(alloc(bytes));
    if (!out) return kErrMem;
    out->num = static_cast<int32_t>(keep.size());
    out->entA = reinterpret_cast<FkNeaEnt*>(out + 1);
    for (size_t i = 0; i < keep.size(); ++i) {
        FkNeaEnt& e = out->entA[i];
        const Hit& h = keep[i];
        e.pos = kPosInside;
        if (okS && norm(h.p - ps) <= 1e-9 * std::max(1.0, norm(ps)) + 1e-12) e.pos = kPosStart;
        else if (okE && norm(h.p - pe) <= 1e-9 * std::max(1.0, norm(pe)) + 1e-12) e.pos = kPosEnd;
        double t = h.t;
        // Angle curves carried past 2π report the angle in their own range.
        if (crvClosedAngle(def) && t > kTwoPi + 1e-12 && t - kTwoPi >= std::min(ts, te) - 1e-12)
            t -= kTwoPi;
        e.prm = t;
        put(h.p, e.pnt);
        e.dist = h.d;
    }
    const FkNeaEnt& n0 = out->entA[0];
    if (endflg) {
        const V3 off = q - v3(n0.pnt);
        if (n0.pos == kPosStart && dot(off, dirSign * unit(ds)) < -dtol) *endflg = 1;
        if (n0.pos == kPosEnd && dot(off, dirSign * unit(de)) > dtol) *endflg = 1;
    }
    if (dist) *dist = n0.dist;
    *lst = out;
    return kOk;
}
