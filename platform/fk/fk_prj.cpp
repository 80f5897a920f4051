// Projection of a point onto a surface: a closed form for the plane,
// cylinder, cone and sphere; a sampled start and a bounded Newton search on
// the foot condition (S - p)·Su = (S - p)·Sv = 0 for the other kinds.
#include <algorithm>
#include <cfloat>
#include <new>
#include <vector>

#include "fk_int.h"

namespace fkint {

double nearPeriod(double u, double period, double a0, double a1) {
    if (period <= 0.0 || !std::isfinite(u)) return u;
    const double mid = 0.5 * (a0 + a1);
    double best = u + period * std::round((mid - u) / period);
    double bestd = DBL_MAX;
    for (int k = -1; k <= 1; ++k) {
        const double c = best + k * period;
        const double d = c < a0 ? a0 - c : c > a1 ? c - a1 : 0.0;
        if (d < bestd - 1e-12) bestd = d, u = c;
    }
    return u;
}

namespace {

struct Bounds {
    double lo[2], hi[2];  // ±inf where unbounded
    double period;        // of u, 0 when not periodic
    double area[4];       // reference area for sampling and periods
};

Bounds glbBounds(const SrfRef& r) {
    Bounds b;
    srfArea(r, b.area);
    b.period = srfPeriodU(r.def);
    const bool rec = r.srf && r.srf->prmA;
    double nat[4];
    const bool hasNat = srfNatArea(r.def, nat);
    // A bare definition of a periodic kind without a natural area (the
    // cylinder, unbounded in v) still has its period: u lies in [0, 2π],
    // as on the other revolved kinds, and not about the placeholder area,
    // which would hand out u just below 0 for points just before the seam.
    if (!rec && !hasNat && b.period > 0.0) b.area[0] = 0.0, b.area[1] = b.period;
    for (int k = 0; k < 2; ++k) {
        b.lo[k] = -DBL_MAX;
        b.hi[k] = DBL_MAX;
    }
    if (rec) {
        b.lo[1] = b.area[2], b.hi[1] = b.area[3];
        if (b.period == 0.0) b.lo[0] = b.area[0], b.hi[0] = b.area[1];
    } else if (hasNat) {
        // Only directions whose range the geometry itself ends.
        const int32_t k = r.def->kind;
        if (k == FK_SRF_BSPL || k == FK_SRF_SPHERE || k == FK_SRF_REVOL)
            b.lo[1] = nat[2], b.hi[1] = nat[3];
        if (b.period == 0.0 && (k == FK_SRF_BSPL || k == FK_SRF_TABCYL))
            b.lo[0] = nat[0], b.hi[0] = nat[1];
    }
    return b;
}

double glbClamp(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }

// Closed forms; false when the kind has none.
bool glbPrjAnalytic(const FkSrfDef* def, V3 p, const Bounds& b, const double* st, double uv[2]) {
    double u = 0.0, v = 0.0;
    switch (def->kind) {
        case FK_SRF_PLANE: {
            const auto* d = static_cast<const FkPlnDat*>(def->data);
            const V3 d1 = v3(d->d1), d2 = v3(d->d2), q = p - v3(d->org);
            const double a = dot(d1, d1), c = dot(d1, d2), e = dot(d2, d2);
            const double det = a * e - c * c;
            if (det == 0.0) return false;
            u = (e * dot(d1, q) - c * dot(d2, q)) / det;
            v = (a * dot(d2, q) - c * dot(d1, q)) / det;
            if (u < b.lo[0] || u > b.hi[0] || v < b.lo[1] || v > b.hi[1]) {
                // Off the area: the nearest point lies on one of its edges.
                double bestd = DBL_MAX, bu = u, bv = v;
                for (int k = 0; k < 4; ++k) {
                    const bool fixU = k < 2;
                    const double fix = fixU ? (k == 0 ? b.lo[0] : b.hi[0]) : (k == 2 ? b.lo[1] : b.hi[1]);
                    if (std::fabs(fix) == DBL_MAX) continue;
                    double cu, cv;
                    if (fixU) {
                        cu = fix;
                        cv = glbClamp((dot(d2, q) - c * cu) / e, b.lo[1], b.hi[1]);
                    } else {
                        cv = fix;
                        cu = glbClamp((dot(d1, q) - c * cv) / a, b.lo[0], b.hi[0]);
                    }
                    const V3 w = cu * d1 + cv * d2 - q;
                    if (dot(w, w) < bestd) bestd = dot(w, w), bu = cu, bv = cv;
                }
                u = bu, v = bv;
            }
            break;
        }
        case FK_SRF_CYL: {
            const auto* d = static_cast<const FkCylDat*>(def->data);
            const V3 q = p - v3(d->org);
            const double x = dot(q, v3(d->xax)), y = dot(q, v3(d->yax));
            u = (x == 0.0 && y == 0.0) ? (st ? st[0] : 0.5 * (b.area[0] + b.area[1])) : std::atan2(y, x);
            v = glbClamp(dot(q, frameZ(d->sense, d->zax)), b.lo[1], b.hi[1]);
            break;
        }
        case FK_SRF_SPHERE: {
            const auto* d = static_cast<const FkSphDat*>(def->data);
            const V3 q = p - v3(d->org);
            const double x = dot(q, v3(d->xax)), y = dot(q, v3(d->yax));
            const double z = dot(q, frameZ(d->sense, d->zax));
            const double rho = std::hypot(x, y);
            u = rho == 0.0 ? (st ? st[0] : 0.5 * (b.area[0] + b.area[1])) : std::atan2(y, x);
            v = glbClamp(std::atan2(z, rho), b.lo[1], b.hi[1]);
            break;
        }
        case FK_SRF_CONE: {
            // In the half plane of u the surface is the line (r + v·t, v).
            const auto* d = static_cast<const FkConDat*>(def->data);
            const V3 q = p - v3(d->org);
            const double x = dot(q, v3(d->xax)), y = dot(q, v3(d->yax));
            const double z = dot(q, frameZ(d->sense, d->zax));
            const double rho = std::hypot(x, y), t = std::tan(d->ang);
            const double u0 = rho == 0.0 ? (st ? st[0] : 0.5 * (b.area[0] + b.area[1])) : std::atan2(y, x);
            double bestd = DBL_MAX;
            for (int side = 0; side < 2; ++side) {
                const double rs = side ? -rho : rho;
                const double vv = glbClamp(((rs - d->rad) * t + z) / (1.0 + t * t), b.lo[1], b.hi[1]);
                const double dr = d->rad + vv * t - rs, dz = vv - z;
                const double dd = dr * dr + dz * dz;
                if (dd < bestd) bestd = dd, u = side ? u0 + kPi : u0, v = vv;
            }
            break;
        }
        default: return false;
    }
    uv[0] = u;
    uv[1] = v;
    return true;
}

struct Eval {
    V3 S, Su, Sv;
    double f;  // squared distance
};

bool glbEval(const FkSrfDef* def, V3 p, double u, double v, Eval& e) {
    FkSrfEvl r;
    // A point outside the definition (2) is no use either.
    const int32_t st = srfEval(def, u, v, &r, nullptr, nullptr);
    if (st < 0 || st == 2) return false;
    e.S = v3(r.pnt), e.Su = v3(r.su), e.Sv = v3(r.sv);
    e.f = dot(e.S - p, e.S - p);
    return true;
}

// The projection start grid of a record: the surface's points at nu × nv
// parameters over the area it was made for.
struct PrjCache {
    struct Smp {
        V3 p;
        bool ok;
    };
    double area[4];
    int nu = 0, nv = 0;
    std::vector<Smp> smp;
    // Largest first-partial speeds over an area, for the parameter steps.
    bool stpSet = false;
    double stpArea[4];
    double su, sv;
};

PrjCache* glbCacheOf(ysrfSP* srf) {
    auto* c = reinterpret_cast<PrjCache*>(srf->prjc);
    if (!c) {
        c = new (std::nothrow) PrjCache;
        if (c) srf->prjc = reinterpret_cast<FkPrjCache*>(c);
    }
    return c;
}

const PrjCache* prjCache(ysrfSP* srf, const double area[4], int nu, int nv) {
    auto* c = reinterpret_cast<PrjCache*>(srf->prjc);
    if (c && c->nu == nu && c->nv == nv && std::equal(area, area + 4, c->area)) return c;
    c = glbCacheOf(srf);
    if (!c) return nullptr;
    std::copy(area, area + 4, c->area);
    c->nu = nu;
    c->nv = nv;
    c->smp.assign(static_cast<size_t>(nu) * nv, {});
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            FkSrfEvl e;
            const double su = area[0] + (area[1] - area[0]) * i / (nu - 1);
            const double sv = area[2] + (area[3] - area[2]) * j / (nv - 1);
            const int32_t st = srfEval(srf->bsrf_p, su, sv, &e, nullptr, nullptr);
            PrjCache::Smp& sm = c->smp[static_cast<size_t>(j) * nu + i];
            sm.ok = !(st < 0 || st == 2);
            if (sm.ok) sm.p = v3(e.pnt);
        }
    return c;
}

// Bounded Newton search from (u, v); false when no point could be evaluated.
bool glbNewton(const FkSrfDef* def, V3 p, const Bounds& b, double& u, double& v, Eval& e,
               bool& isFoot) {
    u = glbClamp(u, b.lo[0], b.hi[0]);
    v = glbClamp(v, b.lo[1], b.hi[1]);
    if (!glbEval(def, p, u, v, e)) return false;
    const double eu = std::max(std::fabs(b.area[1] - b.area[0]), 1e-9);
    const double ev = std::max(std::fabs(b.area[3] - b.area[2]), 1e-9);
    isFoot = false;
    for (int it = 0; it < 60; ++it) {
        const V3 r = e.S - p;
        double g[2] = {dot(r, e.Su), dot(r, e.Sv)};
        // Second partials by central differences of the first.
        const double hu = 1e-6 * eu, hv = 1e-6 * ev;
        Eval a, c;
        double H[2][2] = {{dot(e.Su, e.Su), dot(e.Su, e.Sv)}, {dot(e.Su, e.Sv), dot(e.Sv, e.Sv)}};
        if (glbEval(def, p, u + hu, v, a) && glbEval(def, p, u - hu, v, c)) {
            const V3 suu = (0.5 / hu) * (a.Su - c.Su), suv = (0.5 / hu) * (a.Sv - c.Sv);
            H[0][0] += dot(r, suu);
            H[0][1] += dot(r, suv);
            H[1][0] += dot(r, suv);
        }
        if (glbEval(def, p, u, v + hv, a) && glbEval(def, p, u, v - hv, c))
            H[1][1] += dot(r, (0.5 / hv) * (a.Sv - c.Sv));
        // Directions held at a bound that the gradient pushes against.
        bool held[2];
        const double cu[2] = {u, v};
        double gn = 0.0;
        for (int k = 0; k < 2; ++k) {
            held[k] = (cu[k] <= b.lo[k] && g[k] > 0.0) || (cu[k] >= b.hi[k] && g[k] < 0.0);
            if (!held[k]) gn = std::max(gn, std::fabs(g[k]) / std::max(1e-300, k ? norm(e.Sv) : norm(e.Su)));
        }
        const double scale = 1.0 + std::sqrt(e.f) + norm(p);
        if (gn <= 1e-12 * scale) {
            isFoot = true;
            break;
        }
        // Newton step on the free directions, Levenberg damping when the
        // Hessian is not positive there (far side of a strongly curved part).
        double step[2] = {0.0, 0.0};
        double lam = 0.0;
        const double tr = std::fabs(H[0][0]) + std::fabs(H[1][1]) + 1e-300;
        for (int tries = 0; tries < 8; ++tries) {
            double A[2][2] = {{H[0][0] + lam, H[0][1]}, {H[1][0], H[1][1] + lam}};
            if (held[0]) A[0][0] = 1, A[0][1] = A[1][0] = 0, g[0] = 0;
            if (held[1]) A[1][1] = 1, A[0][1] = A[1][0] = 0, g[1] = 0;
            const double det = A[0][0] * A[1][1] - A[0][1] * A[1][0];
            if (A[0][0] > 0 && A[1][1] > 0 && det > 1e-14 * tr * tr) {
                step[0] = -(A[1][1] * g[0] - A[0][1] * g[1]) / det;
                step[1] = -(A[0][0] * g[1] - A[1][0] * g[0]) / det;
                break;
            }
            lam = lam == 0.0 ? 1e-6 * tr : lam * 100.0;
        }
        // Keep steps within a quarter of a bounded area (an unbounded
        // direction may be far from its sampled stretch), then back off
        // until the distance falls.
        if (b.hi[0] != DBL_MAX || b.period > 0.0) step[0] = glbClamp(step[0], -0.25 * eu, 0.25 * eu);
        if (b.hi[1] != DBL_MAX) step[1] = glbClamp(step[1], -0.25 * ev, 0.25 * ev);
        bool moved = false;
        for (int ls = 0; ls < 30; ++ls) {
            const double nu = glbClamp(u + step[0], b.lo[0], b.hi[0]);
            const double nv = glbClamp(v + step[1], b.lo[1], b.hi[1]);
            Eval ne;
            if (glbEval(def, p, nu, nv, ne) && ne.f <= e.f) {
                const bool tiny = std::fabs(nu - u) <= 1e-15 * (eu + std::fabs(u)) &&
                                  std::fabs(nv - v) <= 1e-15 * (ev + std::fabs(v));
                u = nu, v = nv, e = ne;
                moved = !tiny;
                break;
            }
            step[0] *= 0.5;
            step[1] *= 0.5;
        }
        if (!moved) {
            // No decrease left: a foot within rounding when the gradient is small.
            isFoot = gn <= 1e-7 * scale;
            break;
        }
    }
    return true;
}

int32_t glbPublish(const SrfRef& r, const Bounds& b, double u, double v, const Eval& e, double uv[2],
                   V3* foot) {
    (void)r;
    uv[0] = nearPeriod(u, b.period, b.area[0], b.area[1]);
    uv[1] = v;
    if (foot) *foot = e.S;
    return kOk;
}

}  // namespace

int32_t prjSrf(const SrfRef& r, V3 p, const double* st, double uv[2], V3* foot) {
    if (!r.def) return kErrKind;
    const Bounds b = glbBounds(r);
    Eval e;
    double u, v;
    bool isFoot = false;
    // Closed forms first; they need no start.
    double a[2];
    if (glbPrjAnalytic(r.def, p, b, st, a)) {
        if (!glbEval(r.def, p, a[0], a[1], e)) return kErrKind;
        return glbPublish(r, b, a[0], a[1], e, uv, foot);
    }
    // From the start when one is given.
    if (st) {
        u = st[0], v = st[1];
        if (b.period > 0.0) u = nearPeriod(u, b.period, b.area[0], b.area[1]);
        if (!glbNewton(r.def, p, b, u, v, e, isFoot) || !isFoot) return kErrNoConv;
        return glbPublish(r, b, u, v, e, uv, foot);
    }
    // A sampled grid over the area gives the starts; the best foot wins.
    // The grid's points depend only on the surface and its area, so a
    // record keeps them for the next projection.
    const FkBspSrfDat* bs = r.def->kind == FK_SRF_BSPL
                                ? (r.def->bsp ? r.def->bsp : static_cast<const FkBspSrfDat*>(r.def->data))
                                : nullptr;
    const int nu = bs ? std::clamp(4 * bs->sgmU + 1, 17, 129) : 25;
    const int nv = bs ? std::clamp(4 * bs->sgmV + 1, 17, 129) : 25;
    struct Cand {
        double f, u, v;
    };
    // Squared distances over the grid; the Newton searches start from its
    // local minima only, since neighbouring samples of one basin lead to
    // the same foot. DBL_MAX marks samples without a point.
    std::vector<double> fg(static_cast<size_t>(nu) * nv, DBL_MAX);
    const PrjCache* pc = r.srf ? prjCache(const_cast<ysrfSP*>(r.srf), b.area, nu, nv) : nullptr;
    auto su = [&](int i) { return b.area[0] + (b.area[1] - b.area[0]) * i / (nu - 1); };
    auto sv = [&](int j) { return b.area[2] + (b.area[3] - b.area[2]) * j / (nv - 1); };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            double& f = fg[static_cast<size_t>(j) * nu + i];
            if (pc) {
                const PrjCache::Smp& sm = pc->smp[static_cast<size_t>(j) * nu + i];
                if (sm.ok) f = dot(sm.p - p, sm.p - p);
                continue;
            }
            Eval smp;
            if (glbEval(r.def, p, su(i), sv(j), smp)) f = smp.f;
        }
    std::vector<Cand> cands;
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            const double f = fg[static_cast<size_t>(j) * nu + i];
            if (f == DBL_MAX) continue;
            bool low = true;
            for (int dj = -1; dj <= 1 && low; ++dj)
                for (int di = -1; di <= 1 && low; ++di) {
                    const int ii = i + di, jj = j + dj;
                    if ((di || dj) && ii >= 0 && ii < nu && jj >= 0 && jj < nv &&
                        fg[static_cast<size_t>(jj) * nu + ii] < f)
                        low = false;
                }
            if (low) cands.push_back({f, su(i), sv(j)});
        }
    if (cands.empty()) return kErrKind;
    const size_t nbest = std::min<size_t>(4, cands.size());
    std::partial_sort(cands.begin(), cands.begin() + nbest, cands.end(),
                      [](const Cand& x, const Cand& y) { return x.f < y.f; });
    double bu = cands[0].u, bv = cands[0].v;
    Eval be;
    be.f = DBL_MAX;
    for (size_t k = 0; k < nbest; ++k) {
        double cu = cands[k].u, cv = cands[k].v;
        Eval ce;
        bool cf;
        if (glbNewton(r.def, p, b, cu, cv, ce, cf) && ce.f < be.f) be = ce, bu = cu, bv = cv;
    }
    if (be.f == DBL_MAX) return kErrKind;
    return glbPublish(r, b, bu, bv, be, uv, foot);
}

}  // namespace fkint

// Releases the projection start grid of a record (EsFreeSrf, FkSrfCopy).
void fkint::prjCacheFree(ysrfSP* srf) {
    if (!srf) return;
    delete reinterpret_cast<fkint::PrjCache*>(srf->prjc);
    srf->prjc = nullptr;
}

bool fkint::stpCacheGet(const ysrfSP* srf, const double area[4], double* su, double* sv) {
    const auto* c = srf ? reinterpret_cast<const fkint::PrjCache*>(srf->prjc) : nullptr;
    if (!c || !c->stpSet || !std::equal(area, area + 4, c->stpArea)) return false;
    *su = c->su;
    *sv = c->sv;
    return true;
}

void fkint::stpCachePut(ysrfSP* srf, const double area[4], double su, double sv) {
    fkint::PrjCache* c = srf ? fkint::glbCacheOf(srf) : nullptr;
    if (!c) return;
    std::copy(area, area + 4, c->stpArea);
    c->su = su;
    c->sv = sv;
    c->stpSet = true;
}
