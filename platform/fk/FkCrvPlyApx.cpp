#include <algorithm>
#include <limits>
#include <queue>
#include <vector>

#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kPlyCapped the point cap was reached (arrays valid, the
// best line of that many points), kPlyDegen a curve without extent,
// kPlyNoPnt a curve that cannot be evaluated over its range (no arrays),
// kErrArg bad arguments, kErrMem no memory (no arrays).
//
// Tolerances: tol[0] is the largest distance of the curve from its chord,
// measured at interior samples of each segment. tol[1] > 0 bounds the
// turn of the tangent over a segment, but only on segments longer than
// tol[0] / tol[1]: on shorter ones a direction error of tol[1] moves a
// point less than tol[0], so the chord test already covers it. The usual
// pair {0.01, 0.015°} thus adds points only on long, nearly straight
// stretches and never explodes on small radii.
namespace {

constexpr int32_t kPlyCapped = 1;
constexpr int32_t kPlyDegen = 4;
constexpr int32_t kPlyNoPnt = 5;

// Interior samples of the chord test, as fractions of a segment.
constexpr double kChk[3] = {0.25, 0.5, 0.75};

struct Seg {
    double a, b;
    V3 pa, pb, da, db;
    double pri;  // > 1: the segment breaks a tolerance
    // The chord-test samples: parameters (NaN when not taken), points and
    // derivatives. A split segment's halves meet its samples again (its
    // middle is their end, its quarters their middles wherever the
    // arithmetic lands on the same parameter) and take them over.
    double st[3];
    V3 sp[3], sd[3];
};

struct Ctx {
    const FkCrvDef* def;
    double dtol, atol, lmin, wmin;
    bool bad = false;
};

bool glbEvl(Ctx& c, double t, V3& p, V3& d) {
    if (crvEval(c.def, t, &p, &d) != kOk) {
        c.bad = true;
        return false;
    }
    return true;
}

double glbSegDist(V3 p, V3 a, V3 b) {
    const V3 ab = b - a;
    const double l2 = dot(ab, ab);
    const double s = l2 > 0.0 ? std::clamp(dot(p - a, ab) / l2, 0.0, 1.0) : 0.0;
    return norm(p - (a + s * ab));
}

double glbTurn(V3 a, V3 b) {
    const double na = norm(a), nb = norm(b);
    if (na == 0.0 || nb == 0.0) return 0.0;
    return std::atan2(norm(cross(a, b)), dot(a, b));
}

// The curve at t: a sample of the segment split (from) taken at exactly
// this parameter, or a new evaluation.
bool glbEvlAt(Ctx& c, const Seg* from, double t, V3& p, V3& d) {
    for (int j = 0; from && j < 3; ++j)
        if (from->st[j] == t) {
            p = from->sp[j];
            d = from->sd[j];
            return true;
        }
    return glbEvl(c, t, p, d);
}

void glbRate(Ctx& c, Seg& s, const Seg* from) {
    s.pri = 0.0;
    for (double& t : s.st) t = std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(s.b - s.a) <= c.wmin) return;
    double dev = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double t = s.a + kChk[k] * (s.b - s.a);
        if (!glbEvlAt(c, from, t, s.sp[k], s.sd[k])) return;
        s.st[k] = t;
        dev = std::max(dev, glbSegDist(s.sp[k], s.pa, s.pb));
    }
    s.pri = dev / c.dtol;
    if (c.atol > 0.0 && norm(s.pb - s.pa) > c.lmin) {
        const double turn = glbTurn(s.da, s.db);
        if (turn > c.atol) s.pri = std::max(s.pri, turn / c.atol);
    }
}

// Segment [a, b] from its start; its end is evaluated unless given (pb,
// db), or taken from the samples of the segment split (from).
bool glbMakeSeg(Ctx& c, double a, double b, const V3& pa, const V3& da, Seg& s,
                const Seg* from = nullptr, const V3* pb = nullptr, const V3* db = nullptr) {
    s.a = a, s.b = b, s.pa = pa, s.da = da;
    if (pb && db) {
        s.pb = *pb;
        s.db = *db;
    } else if (!glbEvlAt(c, from, b, s.pb, s.db)) {
        return false;
    }
    glbRate(c, s, from);
    return !c.bad;
}

// Start parameters: the breakpoints of a free-form curve, quarter turns of
// a conic, so that no feature hides between two samples.
// Even steps of a circle or ellipse that keep half the chord tolerance:
// the sagitta of a circle step Δ is r(1 - cos(Δ/2)); an ellipse's chord
// over a parameter step Δ deviates at most max(r1, r2)·Δ²/8. Halving alone
// would reach the needed count only in powers of two and overshoot the
// point cap. The half leaves room for callers that lay one conic's steps
// over a surface whose radius grows away from it (cone rows, offset
// ellipses).
int glbConicSteps(const FkCrvDef* def, double sweep, double dtol) {
    dtol *= 0.5;
    double step = 0.0;
    if (def->kind == FK_CRV_CIRCLE) {
        const double r = static_cast<const FkCirDat*>(def->data)->rad;
        if (r > dtol) step = 2.0 * std::acos(1.0 - dtol / r);
    } else {
        const auto* e = static_cast<const FkElpDat*>(def->data);
        const double r = std::max(e->rad1, e->rad2);
        if (r > 0.0) step = std::sqrt(8.0 * dtol / r);
    }
    if (!(step > 0.0)) return 0;
    const double n = std::ceil(sweep / step);
    return n < 1e6 ? static_cast<int>(n) : 1000000;
}

std::vector<double> glbStarts(const FkCrvDef* def, double ts, double te, int32_t maxseg,
                              double dtol) {
    std::vector<double> t{ts};
    const double lo = std::min(ts, te), hi = std::max(ts, te);
    std::vector<double> in;
    if (def->kind == FK_CRV_BSPL) {
        const auto* b = static_cast<const FkBspCrvDat*>(def->data);
        for (int32_t k = 0; k <= b->sgm; ++k) {
            const double x = b->brkA[k];
            if (x > lo && x < hi) in.push_back(x);
        }
        const size_t nb = in.size();
        for (size_t k = 0; k + 1 < nb; ++k) in.push_back(0.5 * (in[k] + in[k + 1]));
        std::sort(in.begin(), in.end());
    } else if (def->kind != FK_CRV_LINE) {
        const int quarter = static_cast<int>(std::ceil((hi - lo) / (0.25 * kPi)));
        const int n = std::max({2, quarter, glbConicSteps(def, hi - lo, dtol)});
        for (int k = 1; k < n; ++k) in.push_back(lo + (hi - lo) * k / n);
    }
    if (static_cast<int32_t>(in.size()) + 1 > maxseg) {
        // More than the cap allows: evenly spaced instead.
        in.clear();
        for (int32_t k = 1; k < maxseg; ++k) in.push_back(lo + (hi - lo) * k / maxseg);
    }
    if (te < ts) std::reverse(in.begin(), in.end());
    t.insert(t.end(), in.begin(), in.end());
    t.push_back(te);
    return t;
}

}  // namespace

extern "C" int32_t FkCrvPlyApx(const ycrvSP* crv, int32_t a, double b, double c, int32_t d,
                               double e, int32_t f, const double tol[2], int32_t maxpnt,
                               int32_t* unread, int32_t* n, double** pnts, double** prms) {
    (void)a, (void)b, (void)c, (void)d, (void)e, (void)f, (void)unread;
    int32_t sts = 0;
    if (n) *n = 0;
    if (pnts) *pnts = nullptr;
    if (prms) *prms = nullptr;
    if (PfFault("FkCrvPlyApx", 0, &sts)) return sts;
    if (!crv || !tol || !n || !pnts || !prms || maxpnt < 2) return kErrArg;
    const FkCrvDef* def = crvDef(crv);
    if (!def || !def->data) return kErrKind;
    double ts, te;
    crvTrimRange(crv, &ts, &te);
    if (!(std::fabs(te - ts) > 0.0) || !std::isfinite(ts) || !std::isfinite(te)) return kPlyDegen;

    // Extent of the curve: nothing to draw when every sample coincides.
    Ctx cx{def, 0.0, 0.0, 0.0, 0.0};
    double ext = 0.0;
    V3 p0, d0;
    if (!glbEvl(cx, ts, p0, d0)) return kPlyNoPnt;
    for (int k = 1; k <= 16; ++k) {
        V3 p, dd;
        if (!glbEvl(cx, ts + (te - ts) * k / 16.0, p, dd)) return kPlyNoPnt;
        ext = std::max(ext, norm(p - p0));
    }
    if (ext <= 1e-12 * (1.0 + norm(p0))) return kPlyDegen;
    cx.dtol = tol[0] > 0.0 ? tol[0] : 1e-12 * ext;
    cx.atol = tol[1] > 0.0 ? tol[1] : 0.0;
    cx.lmin = cx.atol > 0.0 ? cx.dtol / cx.atol : 0.0;
    cx.wmin = 1e-13 * std::max(1.0, std::fabs(te - ts));

    // Starting segments, then always split the worst one at its middle
    // until every segment keeps the tolerances or the cap is reached.
    const std::vector<double> st = glbStarts(def, ts, te, maxpnt - 1, cx.dtol);
    std::vector<Seg> segs;
    // Room for a few splits of every start segment: most edges end well
    // below the cap, and a block sized for the cap (120 KB at 1000 points)
    // costs more to map than the approximation itself.
    segs.reserve(std::min<size_t>(static_cast<size_t>(maxpnt), 4 * st.size()));
    V3 pa = p0, da = d0;
    for (size_t k = 0; k + 1 < st.size(); ++k) {
        Seg s;
        if (!glbMakeSeg(cx, st[k], st[k + 1], pa, da, s)) return kPlyNoPnt;
        segs.push_back(s);
        pa = s.pb, da = s.db;
    }
    auto worse = [&](size_t x, size_t y) { return segs[x].pri < segs[y].pri; };
    std::priority_queue<size_t, std::vector<size_t>, decltype(worse)> heap(worse);
    for (size_t k = 0; k < segs.size(); ++k) heap.push(k);
    while (!heap.empty() && segs[heap.top()].pri > 1.0 &&
           static_cast<int32_t>(segs.size()) + 1 < maxpnt) {
        const size_t k = heap.top();
        heap.pop();
        const Seg old = segs[k];
        const double m = 0.5 * (old.a + old.b);
        Seg l, r;
        if (!glbMakeSeg(cx, old.a, m, old.pa, old.da, l, &old)) return kPlyNoPnt;
        if (!glbMakeSeg(cx, m, old.b, l.pb, l.db, r, &old, &old.pb, &old.db)) return kPlyNoPnt;
        segs[k] = l;
        segs.push_back(r);
        heap.push(k);
        heap.push(segs.size() - 1);
    }
    const bool capped = !heap.empty() && segs[heap.top()].pri > 1.0;

    // Points in curve order; the ends are the trim's own parameters.
    if (te > ts)
        std::sort(segs.begin(), segs.end(), [](const Seg& x, const Seg& y) { return x.a < y.a; });
    else
        std::sort(segs.begin(), segs.end(), [](const Seg& x, const Seg& y) { return x.a > y.a; });
    const size_t np = segs.size() + 1;
    auto* pp = static_cast<double*>(RsMemAlloc(FK_OWNER, np * 3 * sizeof(double)));
    auto* tp = static_cast<double*>(RsMemAlloc(FK_OWNER, np * sizeof(double)));
    if (!pp || !tp) {
        freeArea(pp);
        freeArea(tp);
        return kErrMem;
    }
    for (size_t k = 0; k < segs.size(); ++k) {
        put(segs[k].pa, pp + 3 * k);
        tp[k] = segs[k].a;
    }
    put(segs.back().pb, pp + 3 * segs.size());
    tp[segs.size()] = segs.back().b;
    *n = static_cast<int32_t>(np);
    *pnts = pp;
    *prms = tp;
    return capped ? kPlyCapped : kOk;
}
