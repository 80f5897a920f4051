// Inside tests of parameter points against a face's trimming loops, and the
// parameter-space image of a space curve on a surface.
//
// The cache (FkUvCache) holds each trimming loop as a closed polyline in
// (u, v), the loops' box and the surface's periods. A point is inside when
// it lies inside an odd number of loops (the outer loop minus its holes,
// whatever their orientation), or on a loop: a point within kOnLoop of the
// area's extent from a loop polyline counts as inside, so that points on
// the border of a face bounded by its area (grid corners) are kept. In a
// periodic direction the point is tried at each of its images a whole
// number of periods away that falls within the loops' box, because a
// face's loops may sit a period away from its area.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "fk.h"
#include "fk_int.h"
#include "pffault.h"

struct FkUvCache {
    std::vector<std::vector<double>> lops;  // u, v pairs per loop, not repeated at the end
    std::vector<std::array<double, 4>> boxes;
    double per[2] = {0, 0};                 // period in u, v; 0 not periodic
    double eps = 0;                         // on-loop distance in (u, v)
};

namespace {

using fkint::kTwoPi;
constexpr double kOnLoop = 1e-9;       // on-loop distance, relative to the area's extent
constexpr int32_t kSpanSamples = 32;   // polyline points per B-spline knot span
constexpr int32_t kPrjSamples = 64;    // projected samples per curve segment

enum { kInside = 0, kOutside = 2, kErrArg = -1, kErrMem = -2, kErrKernel = -3 };

bool glbSame(const double a[3], const double b[3], double tol) {
    return std::fabs(a[0] - b[0]) <= tol && std::fabs(a[1] - b[1]) <= tol &&
           std::fabs(a[2] - b[2]) <= tol;
}

// Closed curve: its ends meet.
bool glbCrvClosed(const ycrvSP* c) {
    double a[3], b[3];
    if (!c || FkCrvEndPnt(c, 0, a) != 0 || FkCrvEndPnt(c, 1, b) != 0) return false;
    double ext = 0;
    for (int k = 0; k < 3; ++k) ext = std::max(ext, std::fabs(a[k]));
    return glbSame(a, b, 1e-9 * std::max(1.0, ext));
}

double glbCrvSpan(const ycrvSP* c) {
    double ts = 0, te = 0;
    FkCrvPrmRng(c, &ts, &te);
    return std::fabs(te - ts);
}

// Free-form surfaces are periodic in a direction when the two border rows
// of the area meet.
bool glbBspClosed(const ysrfSP* s, int dir) {
    const double* a = s->prmA;
    for (int i = 0; i <= 4; ++i) {
        const double t = dir == 0 ? a[2] + (a[3] - a[2]) * i / 4 : a[0] + (a[1] - a[0]) * i / 4;
        double p0[2], p1[2];
        if (dir == 0) {
            p0[0] = a[0], p0[1] = t, p1[0] = a[1], p1[1] = t;
        } else {
            p0[0] = t, p0[1] = a[2], p1[0] = t, p1[1] = a[3];
        }
        FkSrfEvl e0, e1;
        if (FkSrfEval(s, p0, 0, &e0, nullptr) < 0 || FkSrfEval(s, p1, 0, &e1, nullptr) < 0) return false;
        if (!glbSame(e0.pnt, e1.pnt, 1e-9 * (1 + std::fabs(e0.pnt[0]) + std::fabs(e0.pnt[1]))))
            return false;
    }
    return true;
}

// Periods of the surface's parameters: the angle of the rotational kinds,
// the directrix or profile range when that curve is closed.
void glbPeriods(const ysrfSP* s, double per[2]) {
    per[0] = per[1] = 0;
    const FkSrfDef* d = s->bsrf_p;
    switch (d->kind) {
    case FK_SRF_TABCYL: {
        const ycrvSP* c = static_cast<const FkTbcDat*>(d->data)->crv;
        if (glbCrvClosed(c)) per[0] = glbCrvSpan(c);
        break;
    }
    case FK_SRF_REVOL: {
        per[0] = kTwoPi;
        const ycrvSP* c = static_cast<const FkRvlDat*>(d->data)->prof;
        if (glbCrvClosed(c)) per[1] = glbCrvSpan(c);
        break;
    }
    case FK_SRF_CYL:
    case FK_SRF_CONE:
    case FK_SRF_SPHERE: per[0] = kTwoPi; break;
    case FK_SRF_BSPL:
        if (glbBspClosed(s, 0)) per[0] = s->prmA[1] - s->prmA[0];
        if (glbBspClosed(s, 1)) per[1] = s->prmA[3] - s->prmA[2];
        break;
    default: break;
    }
}

// Appends the curve's polyline in its trim direction, dropping a first
// point that repeats the last one.
int32_t glbAppendCurve(const ycrvSP* c, std::vector<double>& pl) {
    if (!c || !c->def || !c->trm_p) return kErrArg;
    // The kernel's own reading of the trim block, seam crossings included.
    double ts, te;
    fkint::crvTrimRange(c, &ts, &te);
    std::vector<double> prm;
    if (c->def->kind == FK_CRV_LINE) {
        prm = {ts, te};
    } else {
        // Every knot span in the range gets kSpanSamples pieces.
        std::vector<double> brk;
        brk.push_back(ts);
        if (c->def->kind == FK_CRV_BSPL) {
            const auto* b = static_cast<const FkBspCrvDat*>(c->def->data);
            const double lo = std::min(ts, te), hi = std::max(ts, te);
            std::vector<double> in;
            for (int32_t i = 0; i <= b->sgm; ++i)
                if (b->brkA[i] > lo && b->brkA[i] < hi) in.push_back(b->brkA[i]);
            if (te < ts) std::reverse(in.begin(), in.end());
            brk.insert(brk.end(), in.begin(), in.end());
        } else {
            for (int i = 1; i < 8; ++i) brk.push_back(ts + (te - ts) * i / 8);
        }
        brk.push_back(te);
        // A degree-1 curve is its own polyline: its breakpoints suffice.
        const bool lin = c->def->kind == FK_CRV_BSPL &&
                         static_cast<const FkBspCrvDat*>(c->def->data)->deg == 1;
        const int32_t ns = lin ? 1 : kSpanSamples;
        for (size_t i = 0; i + 1 < brk.size(); ++i)
            for (int32_t k = 0; k < ns; ++k) prm.push_back(brk[i] + (brk[i + 1] - brk[i]) * k / ns);
        prm.push_back(te);
    }
    for (double t : prm) {
        double p[3];
        if (FkCrvEval(c, t, 0, p, nullptr) != 0) return kErrKernel;
        const size_t n = pl.size();
        if (n >= 2 && pl[n - 2] == p[0] && pl[n - 1] == p[1]) continue;
        pl.push_back(p[0]);
        pl.push_back(p[1]);
    }
    return kInside;
}

int32_t glbBuildCache(const ysrfSP* s, FkUvCache** out) {
    auto* uc = new (std::nothrow) FkUvCache;
    if (!uc) return kErrMem;
    glbPeriods(s, uc->per);
    const double ext = std::max({1.0, std::fabs(s->prmA[1] - s->prmA[0]), std::fabs(s->prmA[3] - s->prmA[2])});
    uc->eps = kOnLoop * ext;
    for (int32_t l = 0; l < s->nlop; ++l) {
        std::vector<double> pl;
        for (int32_t i = 0; i < s->lopA[l].ncrv; ++i) {
            if (int32_t st = glbAppendCurve(s->lopA[l].crvA[i], pl); st != kInside) {
                delete uc;
                return st;
            }
        }
        // The closing point repeats the first: the polygon closes itself.
        if (pl.size() >= 4 && pl[0] == pl[pl.size() - 2] && pl[1] == pl[pl.size() - 1]) pl.resize(pl.size() - 2);
        std::array<double, 4> box = {1e300, -1e300, 1e300, -1e300};
        for (size_t k = 0; k < pl.size(); k += 2) {
            box[0] = std::min(box[0], pl[k]);
            box[1] = std::max(box[1], pl[k]);
            box[2] = std::min(box[2], pl[k + 1]);
            box[3] = std::max(box[3], pl[k + 1]);
        }
        uc->boxes.push_back(box);
        uc->lops.push_back(std::move(pl));
    }
    *out = uc;
    return kInside;
}

// Distance of p from the segment a-b, squared.
double glbSegDist2(double pu, double pv, double au, double av, double bu, double bv) {
    const double du = bu - au, dv = bv - av;
    const double l2 = du * du + dv * dv;
    double t = l2 > 0 ? ((pu - au) * du + (pv - av) * dv) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double eu = au + t * du - pu, ev = av + t * dv - pv;
    return eu * eu + ev * ev;
}

// 1 inside (odd crossing count or on a loop), 0 outside, for one position.
bool glbInsideAt(const FkUvCache& uc, double u, double v) {
    bool odd = false;
    const double e2 = uc.eps * uc.eps;
    for (size_t l = 0; l < uc.lops.size(); ++l) {
        const auto& b = uc.boxes[l];
        if (u < b[0] - uc.eps || u > b[1] + uc.eps || v < b[2] - uc.eps || v > b[3] + uc.eps) continue;
        const std::vector<double>& pl = uc.lops[l];
        const size_t n = pl.size() / 2;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const double ui = pl[2 * i], vi = pl[2 * i + 1], uj = pl[2 * j], vj = pl[2 * j + 1];
            if (glbSegDist2(u, v, uj, vj, ui, vi) <= e2) return true;
            if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui) odd = !odd;
        }
    }
    return odd;
}

bool glbInArea(const ysrfSP* s, double u, double v, double eps) {
    return u >= s->prmA[0] - eps && u <= s->prmA[1] + eps && v >= s->prmA[2] - eps &&
           v <= s->prmA[3] + eps;
}

// Samples (stride 3) at singular points: the coordinate whose partial
// vanishes is copied from the nearest regular sample.
void glbFixPoles(const ysrfSP* s, int32_t n, std::vector<double>& cp) {
    std::vector<int> free(n + 1, -1);
    for (int32_t i = 0; i <= n; ++i) {
        FkSrfEvl ev;
        const double uv[2] = {cp[3 * i], cp[3 * i + 1]};
        if (FkSrfEval(s, uv, 0, &ev, nullptr) != 3) continue;
        const double lu = ev.su[0] * ev.su[0] + ev.su[1] * ev.su[1] + ev.su[2] * ev.su[2];
        const double lv = ev.sv[0] * ev.sv[0] + ev.sv[1] * ev.sv[1] + ev.sv[2] * ev.sv[2];
        free[i] = lu <= lv ? 0 : 1;
    }
    for (int32_t i = 0; i <= n; ++i) {
        if (free[i] < 0) continue;
        for (int32_t d = 1; d <= n; ++d) {
            const int32_t j = i - d >= 0 && free[i - d] < 0 ? i - d : (i + d <= n && free[i + d] < 0 ? i + d : -1);
            if (j < 0) continue;
            cp[3 * i + free[i]] = cp[3 * j + free[i]];
            break;
        }
    }
}

}  // namespace

extern "C" int32_t FkSrfUvPrep(ysrfSP* srf, int32_t mode, double segtol, const double tolA[2]) {
    int32_t sts = 0;
    if (PfFault("FkSrfUvPrep", 0, &sts)) return sts;
    if (!srf || !srf->bsrf_p || !srf->prmA) return kErrArg;
    (void)mode, (void)segtol, (void)tolA;

    // Only warms the cache that the inside test would make itself.
    if (srf->uvc) return kInside;
    return glbBuildCache(srf, &srf->uvc);
}

extern "C" int32_t FkSrfUvInOut(ysrfSP* srf, const double uv[2], const double tolA[2]) {
    int32_t sts = 0;
    if (PfFault("FkSrfUvInOut", 0, &sts)) return sts;
    if (!srf || !srf->bsrf_p || !srf->prmA || !uv) return kErrArg;
    (void)tolA;

    // The cache, made on the first test.
    if (!srf->uvc && (sts = glbBuildCache(srf, &srf->uvc)) != kInside) return sts;
    const FkUvCache& uc = *srf->uvc;

    // The point and those of its images a whole number of periods away
    // that fall in the loops' box (the area's when untrimmed).
    double lo[2] = {srf->prmA[0], srf->prmA[2]}, hi[2] = {srf->prmA[1], srf->prmA[3]};
    if (srf->nlop > 0) {
        lo[0] = lo[1] = 1e300;
        hi[0] = hi[1] = -1e300;
        for (const auto& b : uc.boxes) {
            lo[0] = std::min(lo[0], b[0]), hi[0] = std::max(hi[0], b[1]);
            lo[1] = std::min(lo[1], b[2]), hi[1] = std::max(hi[1], b[3]);
        }
    }
    long k0[2] = {0, 0}, k1[2] = {0, 0};
    for (int d = 0; d < 2; ++d) {
        if (uc.per[d] <= 0 || lo[d] > hi[d]) continue;
        k0[d] = std::lround(std::ceil((lo[d] - uc.eps - uv[d]) / uc.per[d]));
        k1[d] = std::lround(std::floor((hi[d] + uc.eps - uv[d]) / uc.per[d]));
        if (k1[d] < k0[d]) k0[d] = k1[d] = 0;  // no image lands there: the point as it is
        k1[d] = std::min(k1[d], k0[d] + 2);
    }
    for (long i = k0[0]; i <= k1[0]; ++i)
        for (long j = k0[1]; j <= k1[1]; ++j) {
            const double u = uv[0] + i * uc.per[0], v = uv[1] + j * uc.per[1];
            const bool in = srf->nlop > 0 ? glbInsideAt(uc, u, v) : glbInArea(srf, u, v, uc.eps);
            if (in) return kInside;
        }
    return kOutside;
}

extern "C" void FkUvCacheFree(struct FkUvCache* uvc) { delete uvc; }

extern "C" int32_t FkCrvSrfUv(const ycrvSP* crv, const ysrfSP* srf, int32_t a, double b, double c,
                              int32_t d, double chktol, const double tol[2], ycrvSP** out) {
    int32_t sts = 0;
    if (out) *out = nullptr;
    if (PfFault("FkCrvSrfUv", 0, &sts)) return sts;
    if (!crv || !crv->def || !crv->trm_p || !srf || !srf->prmA || !out) return kErrArg;
    (void)a, (void)b, (void)c, (void)d, (void)chktol;
    static const double kTol[2] = {1e-6, 1e-6};
    const double* ptol = tol ? tol : kTol;

    // Sample parameters: kPrjSamples per curve segment over the trim range.
    double ts, te;
    fkint::crvTrimRange(crv, &ts, &te);
    if (!(std::fabs(te - ts) > 0.0)) return kErrArg;
    int32_t nseg = 1;
    if (crv->def->kind == FK_CRV_BSPL) nseg = std::max(1, static_cast<const FkBspCrvDat*>(crv->def->data)->sgm);
    else if (crv->def->kind != FK_CRV_LINE) nseg = 4;
    const int32_t n = nseg * kPrjSamples;

    // Project each sample from the previous foot; periodic parameters
    // unwrapped so that the image is continuous.
    double per[2];
    glbPeriods(srf, per);
    std::vector<double> cp(3 * (n + 1), 0.0), knt;
    knt.push_back(ts);
    double prev[2] = {0, 0};
    for (int32_t i = 0; i <= n; ++i) {
        const double t = ts + (te - ts) * i / n;
        double p[3], q[2];
        if (FkCrvEval(crv, t, 0, p, nullptr) != 0) return kErrKernel;
        int32_t r = i == 0 ? FkPntPrjSrf(srf, p, ptol, q) : FkPntPrjSrfSt(srf, p, prev, ptol, q, nullptr);
        if (r < 0) return kErrKernel;
        for (int k = 0; k < 2; ++k)
            if (i > 0 && per[k] > 0) q[k] += per[k] * std::round((prev[k] - q[k]) / per[k]);
        cp[3 * i] = q[0];
        cp[3 * i + 1] = q[1];
        prev[0] = q[0];
        prev[1] = q[1];
        knt.push_back(t);
    }
    knt.push_back(te);

    // At a collapsed side the free parameter means nothing: it takes the
    // nearest regular sample's value, so the image runs along the side.
    glbFixPoles(srf, n, cp);

    // Degree 1 through the feet, parameterised as the curve.
    if (te < ts) {
        // Knots must ascend: the image runs over the reflected range.
        for (double& k : knt) k = ts + te - k;
    }
    ycrvSP* uvc = FkCrvNewBsp(1, n + 1, cp.data(), 0, knt.data());
    if (!uvc) return kErrMem;
    *out = uvc;
    return kInside;
}
