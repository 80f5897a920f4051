#include <algorithm>
#include <vector>

#include "fk_int.h"

using namespace fkint;

// Triangulation of a trimmed surface. The loops' parameter-space curves are
// sampled so that their chords stay within t/2 of the surface in space; a
// grid over the loops' box is refined until its edge and diagonal midpoints
// lie within t/2 of the surface (the flat triangle then deviates at most
// 2t/3 inside) and until every loop spans a grid line, so that each loop
// crosses cell borders. Cells wholly inside give two triangles; cells cut
// by the loops are clipped exactly to the region on the loops' left (outer
// loop counter-clockwise, holes clockwise) and the pieces are ear-clipped.
// The grid is set off the loops' box by a small margin so that loops on
// the box (an untrimmed area border) run inside the outer cells instead of
// along their edges.
namespace {

constexpr int32_t kNothing = 2;
constexpr int32_t kTooMany = 4;
constexpr int32_t kErrEval = -2;
constexpr int32_t kMaxVtx = 65535;
constexpr int32_t kMaxSide = 4096;       // grid cells per direction
constexpr int64_t kMaxCells = 1 << 22;
constexpr int kMaxDepth = 18;            // loop sampling bisections
constexpr double kMarginRel = 1.234567e-7;

struct Uv {
    double u, v;
};

struct Vtx {
    Uv uv;
    V3 p, n;
    uint8_t onLoop;
};

struct Ctx {
    const ysrfSP* srf = nullptr;
    double tol = 0.0;
    bool bad = false;
    std::vector<Vtx> vtx;
    std::vector<int32_t> tri;  // three vertex numbers per facet
};

bool glbEval(Ctx& c, Uv q, V3& p, V3* n) {
    FkSrfEvl e;
    double nrm[3] = {0, 0, 0};
    const double uv[2] = {q.u, q.v};
    const int32_t s = FkSrfEval(c.srf, uv, n ? 1 : 0, &e, n ? nrm : nullptr);
    if (s != 0 && s != 3) {
        c.bad = true;
        return false;
    }
    p = v3(e.pnt);
    if (n) *n = v3(nrm);
    return true;
}

// Space distance of the surface point at the middle of (a, b) from the
// middle of the chord of their surface points.
double glbMidDev(Ctx& c, Uv a, Uv b, V3 pa, V3 pb) {
    V3 pm;
    if (!glbEval(c, {0.5 * (a.u + b.u), 0.5 * (a.v + b.v)}, pm, nullptr)) return 0.0;
    return norm(pm - 0.5 * (pa + pb));
}

// ---- loops -------------------------------------------------------------------

void glbSampleSpan(Ctx& c, const ycrvSP* crv, double ta, double tb, Uv a, Uv b, V3 pa, V3 pb,
                   int depth, std::vector<Uv>& out) {
    const double tm = 0.5 * (ta + tb);
    double q[3];
    if (FkCrvEval(crv, tm, 0, q, nullptr) != 0) {
        c.bad = true;
        return;
    }
    const Uv m{q[0], q[1]};
    V3 pm;
    if (!glbEval(c, m, pm, nullptr)) return;
    const V3 chordMid = 0.5 * (pa + pb);
    const double uvDev = std::hypot(m.u - 0.5 * (a.u + b.u), m.v - 0.5 * (a.v + b.v));
    // Both the curve's own bend (through the middle point) and the surface's
    // bend along the chord must stay within t/2.
    const bool split = depth < kMaxDepth &&
                       (norm(pm - chordMid) > 0.5 * c.tol || glbMidDev(c, a, b, pa, pb) > 0.5 * c.tol ||
                        (uvDev > 0.0 && depth < 3));
    if (!split) {
        out.push_back(b);
        return;
    }
    glbSampleSpan(c, crv, ta, tm, a, m, pa, pm, depth + 1, out);
    glbSampleSpan(c, crv, tm, tb, m, b, pm, pb, depth + 1, out);
}

// The loop as a closed polyline in (u, v): each curve from its start, its
// end left to the next curve.
bool glbSampleLoop(Ctx& c, const FkTrmLop& lop, std::vector<Uv>& out) {
    for (int32_t k = 0; k < lop.ncrv; ++k) {
        const ycrvSP* crv = lop.crvA[k];
        double ts = 0.0, te = 0.0, q[3];
        if (!crv || FkCrvPrmRng(crv, &ts, &te) != 0) return false;
        const int n0 = 8;
        std::vector<Uv> pts;
        double tprev = ts;
        if (FkCrvEval(crv, ts, 0, q, nullptr) != 0) return false;
        Uv a{q[0], q[1]};
        V3 pa;
        if (!glbEval(c, a, pa, nullptr)) return false;
        out.push_back(a);
        for (int i = 1; i <= n0; ++i) {
            const double t = ts + (te - ts) * i / n0;
            if (FkCrvEval(crv, t, 0, q, nullptr) != 0) return false;
            const Uv b{q[0], q[1]};
            V3 pb;
            if (!glbEval(c, b, pb, nullptr)) return false;
            glbSampleSpan(c, crv, tprev, t, a, b, pa, pb, 0, out);
            if (c.bad) return false;
            a = b, pa = pb, tprev = t;
        }
        out.pop_back();  // the next curve starts here
    }
    // Drop repeated points (a closing point, zero-length curves).
    std::vector<Uv> clean;
    for (const Uv& p : out)
        if (clean.empty() || std::hypot(p.u - clean.back().u, p.v - clean.back().v) > 1e-14)
            clean.push_back(p);
    while (clean.size() > 1 &&
           std::hypot(clean[0].u - clean.back().u, clean[0].v - clean.back().v) <= 1e-14)
        clean.pop_back();
    out.swap(clean);
    return out.size() >= 3;
}

// ---- grid --------------------------------------------------------------------

struct Grid {
    double u0, v0, du, dv;
    int32_t nu, nv;
    Uv at(int32_t i, int32_t j) const { return {u0 + du * i, v0 + dv * j}; }
};

// Largest midpoint deviation of the grid along u, along v and along the
// diagonals.
void glbGridDev(Ctx& c, const Grid& g, double& devU, double& devV, double& devD) {
    devU = devV = devD = 0.0;
    std::vector<V3> row0(g.nu + 1), row1(g.nu + 1);
    for (int32_t i = 0; i <= g.nu; ++i) glbEval(c, g.at(i, 0), row0[i], nullptr);
    for (int32_t j = 0; j <= g.nv && !c.bad; ++j) {
        if (j > 0)
            for (int32_t i = 0; i <= g.nu; ++i) glbEval(c, g.at(i, j), row1[i], nullptr);
        const std::vector<V3>& cur = j > 0 ? row1 : row0;
        for (int32_t i = 0; i < g.nu; ++i)
            devU = std::max(devU, glbMidDev(c, g.at(i, j), g.at(i + 1, j), cur[i], cur[i + 1]));
        if (j > 0)
            for (int32_t i = 0; i <= g.nu; ++i) {
                devV = std::max(devV, glbMidDev(c, g.at(i, j - 1), g.at(i, j), row0[i], row1[i]));
                if (i < g.nu)
                    devD = std::max(devD, glbMidDev(c, g.at(i, j - 1), g.at(i + 1, j), row0[i],
                                                    row1[i + 1]));
            }
        if (j > 0) row0.swap(row1);
    }
}

// ---- clipping ----------------------------------------------------------------

struct Cell {
    double u0, v0, u1, v1;
};

// Liang-Barsky: the part [ta, tb] of a→b inside the closed cell.
bool glbClip(const Cell& k, Uv a, Uv b, double& ta, double& tb) {
    ta = 0.0, tb = 1.0;
    const double d[2] = {b.u - a.u, b.v - a.v};
    const double p[4] = {-d[0], d[0], -d[1], d[1]};
    const double q[4] = {a.u - k.u0, k.u1 - a.u, a.v - k.v0, k.v1 - a.v};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) ta = std::max(ta, r);
        else tb = std::min(tb, r);
        if (ta > tb) return false;
    }
    return tb - ta > 1e-12;
}

// Counter-clockwise perimeter parameter in [0, 4) from the lower-left corner.
double glbPerim(const Cell& k, Uv p) {
    const double w = k.u1 - k.u0, h = k.v1 - k.v0;
    const double d[4] = {std::fabs(p.v - k.v0) / h, std::fabs(p.u - k.u1) / w,
                         std::fabs(p.v - k.v1) / h, std::fabs(p.u - k.u0) / w};
    const int e = int(std::min_element(d, d + 4) - d);
    switch (e) {
    case 0: return std::clamp((p.u - k.u0) / w, 0.0, 1.0);
    case 1: return 1.0 + std::clamp((p.v - k.v0) / h, 0.0, 1.0);
    case 2: return 2.0 + std::clamp((k.u1 - p.u) / w, 0.0, 1.0);
    default: {
        const double s = 3.0 + std::clamp((k.v1 - p.v) / h, 0.0, 1.0);
        return s >= 4.0 ? 0.0 : s;
    }
    }
}

struct Chain {
    std::vector<Uv> pts;
    double pin = 0.0, pout = 0.0;
    bool used = false;
};

// Ear clipping of a simple polygon in (u, v), counter-clockwise.
void glbEarClip(std::vector<int32_t> poly, Ctx& c) {
    auto uv = [&](int32_t id) { return c.vtx[id].uv; };
    auto crs = [&](Uv a, Uv b, Uv q) { return (b.u - a.u) * (q.v - a.v) - (b.v - a.v) * (q.u - a.u); };
    int guard = 0;
    while (poly.size() > 3 && guard++ < 100000) {
        const size_t n = poly.size();
        size_t best = n;
        for (size_t i = 0; i < n && best == n; ++i) {
            const Uv a = uv(poly[(i + n - 1) % n]), b = uv(poly[i]), q = uv(poly[(i + 1) % n]);
            if (crs(a, b, q) <= 0.0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                const Uv p = uv(poly[j]);
                if (crs(a, b, p) >= 0.0 && crs(b, q, p) >= 0.0 && crs(q, a, p) >= 0.0) empty = false;
            }
            if (empty) best = i;
        }
        if (best == n) {
            // No clean ear (collinear or tangled remains): drop the vertex of
            // least turn so that the walk always ends.
            double amin = 1e300;
            for (size_t i = 0; i < n; ++i) {
                const double a = std::fabs(crs(uv(poly[(i + n - 1) % n]), uv(poly[i]), uv(poly[(i + 1) % n])));
                if (a < amin) amin = a, best = i;
            }
            if (amin > 0.0 && crs(uv(poly[(best + n - 1) % n]), uv(poly[best]), uv(poly[(best + 1) % n])) > 0.0) {
                c.tri.insert(c.tri.end(), {poly[(best + n - 1) % n], poly[best], poly[(best + 1) % n]});
            }
            poly.erase(poly.begin() + long(best));
            continue;
        }
        c.tri.insert(c.tri.end(), {poly[(best + n - 1) % n], poly[best], poly[(best + 1) % n]});
        poly.erase(poly.begin() + long(best));
    }
    if (poly.size() == 3 && crs(uv(poly[0]), uv(poly[1]), uv(poly[2])) > 0.0)
        c.tri.insert(c.tri.end(), {poly[0], poly[1], poly[2]});
}

int32_t glbNewVtx(Ctx& c, Uv q, uint8_t onLoop) {
    Vtx v{q, {}, {}, onLoop};
    if (!glbEval(c, q, v.p, &v.n)) return -1;
    c.vtx.push_back(v);
    return int32_t(c.vtx.size() - 1);
}

struct Tri {
    const std::vector<std::vector<Uv>>* loops;
    Grid g;
    std::vector<int32_t> gridId;  // (nu+1)(nv+1), -1 not made
};

int32_t glbGridVtx(Ctx& c, Tri& t, int32_t i, int32_t j) {
    int32_t& id = t.gridId[size_t(j) * (t.g.nu + 1) + i];
    if (id < 0) id = glbNewVtx(c, t.g.at(i, j), 0);
    return id;
}

// The region's pieces of a cut cell, walked from the chains' ends along the
// perimeter to the next chain's start; false when the chains do not pair
// up (the caller then falls back to the cell's centre test).
bool glbCutCell(Ctx& c, Tri& t, int32_t i, int32_t j, const std::vector<std::pair<int32_t, int32_t>>& segs) {
    const Cell k{t.g.at(i, j).u, t.g.at(i, j).v, t.g.at(i + 1, j + 1).u, t.g.at(i + 1, j + 1).v};
    std::vector<Chain> chains;
    // Segments arrive sorted by loop and index; a chain runs on while one
    // clipped part ends at its segment's end and the next begins at its start.
    size_t s = 0;
    while (s < segs.size()) {
        const int32_t l = segs[s].first;
        size_t e = s;
        while (e < segs.size() && segs[e].first == l) ++e;
        const std::vector<Uv>& lp = (*t.loops)[l];
        const int32_t n = int32_t(lp.size());
        struct Piece { int32_t idx; double ta, tb; };
        std::vector<Piece> parts;
        for (size_t q = s; q < e; ++q) {
            const int32_t x = segs[q].second;
            double ta, tb;
            if (glbClip(k, lp[x], lp[(x + 1) % n], ta, tb)) parts.push_back({x, ta, tb});
        }
        s = e;
        if (parts.empty()) continue;
        const size_t np = parts.size();
        auto joins = [&](const Piece& a, const Piece& b) {
            return a.tb >= 1.0 && b.ta <= 0.0 && (a.idx + 1) % n == b.idx;
        };
        size_t start = np;
        for (size_t q = 0; q < np && start == np; ++q)
            if (!joins(parts[(q + np - 1) % np], parts[q])) start = q;
        if (start == np) return false;  // a loop wholly inside the cell
        for (size_t q = 0; q < np;) {
            Chain ch;
            size_t r = (start + q) % np;
            auto pt = [&](const Piece& p, double tt) {
                const Uv a = lp[p.idx], b = lp[(p.idx + 1) % n];
                return Uv{a.u + tt * (b.u - a.u), a.v + tt * (b.v - a.v)};
            };
            ch.pts.push_back(pt(parts[r], parts[r].ta));
            for (;;) {
                ch.pts.push_back(pt(parts[r], parts[r].tb));
                ++q;
                const size_t nx = (start + q) % np;
                if (q >= np || !joins(parts[r], parts[nx])) break;
                r = nx;
            }
            ch.pin = glbPerim(k, ch.pts.front());
            ch.pout = glbPerim(k, ch.pts.back());
            chains.push_back(std::move(ch));
        }
    }
    if (chains.empty()) return false;
    const int32_t cornerIdx[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
    for (size_t c0 = 0; c0 < chains.size(); ++c0) {
        if (chains[c0].used) continue;
        std::vector<int32_t> poly;
        size_t cur = c0;
        for (size_t guard = 0; guard <= chains.size(); ++guard) {
            Chain& ch = chains[cur];
            if (ch.used) return false;
            ch.used = true;
            for (const Uv& p : ch.pts) {
                const int32_t id = glbNewVtx(c, p, 1);
                if (id < 0) return true;
                poly.push_back(id);
            }
            // The next start counter-clockwise from this end.
            size_t nxt = chains.size();
            double best = 5.0;
            for (size_t q = 0; q < chains.size(); ++q) {
                double d = chains[q].pin - ch.pout;
                if (d <= 0.0) d += 4.0;
                if (d < best) best = d, nxt = q;
            }
            // Corners passed on the way, nearest first.
            std::vector<std::pair<double, int>> passed;
            for (int cc = 0; cc < 4; ++cc) {
                double d = double(cc) - ch.pout;
                while (d <= 0.0) d += 4.0;
                if (d < best) passed.push_back({d, cc});
            }
            std::sort(passed.begin(), passed.end());
            for (auto& pc : passed) {
                const int32_t id = glbGridVtx(c, t, cornerIdx[pc.second][0], cornerIdx[pc.second][1]);
                if (id < 0) return true;
                poly.push_back(id);
            }
            if (nxt == c0) break;
            cur = nxt;
            if (nxt == chains.size()) return false;
        }
        // Consecutive repeats make zero-length sides; drop them.
        std::vector<int32_t> clean;
        for (int32_t id : poly) {
            if (!clean.empty()) {
                const Uv a = c.vtx[clean.back()].uv, b = c.vtx[id].uv;
                if (std::hypot(a.u - b.u, a.v - b.v) <= 1e-14) continue;
            }
            clean.push_back(id);
        }
        while (clean.size() > 1) {
            const Uv a = c.vtx[clean.front()].uv, b = c.vtx[clean.back()].uv;
            if (std::hypot(a.u - b.u, a.v - b.v) > 1e-14) break;
            clean.pop_back();
        }
        if (clean.size() >= 3) glbEarClip(std::move(clean), c);
    }
    return true;
}

// Whether the centres of row j's cells lie inside: crossings of the loops
// with the row's middle line, counted to the right of each centre.
void glbRowInside(const Tri& t, int32_t j, std::vector<uint8_t>& in) {
    const double vc = t.g.v0 + t.g.dv * (j + 0.5);
    std::vector<double> xs;
    for (const auto& lp : *t.loops) {
        const size_t n = lp.size();
        for (size_t q = 0; q < n; ++q) {
            const Uv a = lp[q], b = lp[(q + 1) % n];
            if ((a.v > vc) != (b.v > vc)) xs.push_back(a.u + (vc - a.v) * (b.u - a.u) / (b.v - a.v));
        }
    }
    std::sort(xs.begin(), xs.end());
    in.assign(size_t(t.g.nu), 0);
    for (int32_t i = 0; i < t.g.nu; ++i) {
        const double uc = t.g.u0 + t.g.du * (i + 0.5);
        const size_t right = size_t(xs.end() - std::upper_bound(xs.begin(), xs.end(), uc));
        in[size_t(i)] = uint8_t(right & 1u);
    }
}

int32_t glbTriangulate(Ctx& c, const std::vector<std::vector<Uv>>& loops) {
    // Grid over the loops' box, set off by a margin.
    double bu0 = 1e300, bu1 = -1e300, bv0 = 1e300, bv1 = -1e300;
    double minW = 1e300, minH = 1e300;
    for (const auto& lp : loops) {
        double lu0 = 1e300, lu1 = -1e300, lv0 = 1e300, lv1 = -1e300;
        for (const Uv& p : lp) {
            lu0 = std::min(lu0, p.u), lu1 = std::max(lu1, p.u);
            lv0 = std::min(lv0, p.v), lv1 = std::max(lv1, p.v);
        }
        bu0 = std::min(bu0, lu0), bu1 = std::max(bu1, lu1);
        bv0 = std::min(bv0, lv0), bv1 = std::max(bv1, lv1);
        minW = std::min(minW, lu1 - lu0), minH = std::min(minH, lv1 - lv0);
    }
    const double W = bu1 - bu0, H = bv1 - bv0;
    if (!(W > 0.0) || !(H > 0.0)) return kNothing;
    const double mu = kMarginRel * W, mv = kMarginRel * H;
    Grid g{bu0 - mu, bv0 - mv, 0.0, 0.0, 2, 2};
    for (;;) {
        g.du = (W + 2 * mu) / g.nu, g.dv = (H + 2 * mv) / g.nv;
        double dU, dV, dD;
        glbGridDev(c, g, dU, dV, dD);
        if (c.bad) return kErrEval;
        bool moreU = dU > 0.5 * c.tol || (minW < 2.0 * g.du && minH < 2.0 * g.dv);
        bool moreV = dV > 0.5 * c.tol || (minW < 2.0 * g.du && minH < 2.0 * g.dv);
        if (dD > 0.5 * c.tol && !moreU && !moreV) moreU = moreV = true;
        if (!moreU && !moreV) break;
        if (moreU) g.nu *= 2;
        if (moreV) g.nv *= 2;
        if (g.nu > kMaxSide || g.nv > kMaxSide || int64_t(g.nu) * g.nv > kMaxCells) return kTooMany;
    }
    g.du = (W + 2 * mu) / g.nu, g.dv = (H + 2 * mv) / g.nv;

    Tri t{&loops, g, std::vector<int32_t>(size_t(g.nu + 1) * (g.nv + 1), -1)};
    // Loop segments by the cells their boxes touch.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> bucket(size_t(g.nu) * g.nv);
    for (int32_t l = 0; l < int32_t(loops.size()); ++l) {
        const auto& lp = loops[l];
        const int32_t n = int32_t(lp.size());
        for (int32_t q = 0; q < n; ++q) {
            const Uv a = lp[q], b = lp[(q + 1) % n];
            auto ci = [&](double u) { return std::clamp(int32_t(std::floor((u - g.u0) / g.du)), 0, g.nu - 1); };
            auto cj = [&](double v) { return std::clamp(int32_t(std::floor((v - g.v0) / g.dv)), 0, g.nv - 1); };
            const int32_t i0 = std::max(0, ci(std::min(a.u, b.u)) - 1), i1 = std::min(g.nu - 1, ci(std::max(a.u, b.u)) + 1);
            const int32_t j0 = std::max(0, cj(std::min(a.v, b.v)) - 1), j1 = std::min(g.nv - 1, cj(std::max(a.v, b.v)) + 1);
            for (int32_t jj = j0; jj <= j1; ++jj)
                for (int32_t ii = i0; ii <= i1; ++ii) bucket[size_t(jj) * g.nu + ii].push_back({l, q});
        }
    }
    std::vector<uint8_t> in;
    for (int32_t j = 0; j < g.nv; ++j) {
        glbRowInside(t, j, in);
        for (int32_t i = 0; i < g.nu; ++i) {
            const auto& segs = bucket[size_t(j) * g.nu + i];
            if (!segs.empty()) {
                const size_t before = c.tri.size();
                if (glbCutCell(c, t, i, j, segs)) {
                    if (c.bad) return kErrEval;
                    continue;
                }
                c.tri.resize(before);
                if (c.bad) return kErrEval;
            }
            if (!in[size_t(i)]) continue;
            const int32_t ll = glbGridVtx(c, t, i, j), lr = glbGridVtx(c, t, i + 1, j);
            const int32_t ur = glbGridVtx(c, t, i + 1, j + 1), ul = glbGridVtx(c, t, i, j + 1);
            if (c.bad) return kErrEval;
            c.tri.insert(c.tri.end(), {ll, lr, ur, ll, ur, ul});
        }
    }
    return c.tri.empty() ? kNothing : kOk;
}

// A buffer of cap elements of size bytes, grown when need exceeds it; the
// new area is kept in fresh until every buffer has been made.
struct Grow {
    int32_t* cap;
    void** buf;
    size_t size;
    int32_t need;
    void* fresh = nullptr;
};

}  // namespace

extern "C" KQPLAT_API int32_t FkSrfFacApx(const ysrfSP* srf, int32_t a, int32_t b, double t1,
                                          double t2, int32_t* unread, uint32_t owner,
                                          int32_t* facCap, int32_t* nfac, double** nrmA,
                                          void** idxA, int32_t* triCap, int32_t* ntri, void** triA,
                                          int32_t* vtxCap, int32_t* nvtx, void** vtxA,
                                          int32_t* flgCap, uint8_t** flgA, int32_t* wrkCap,
                                          uint8_t** wrkA) {
    (void)a, (void)b, (void)t2;
    int32_t sts = 0;
    if (nfac) *nfac = 0;
    if (ntri) *ntri = 0;
    if (nvtx) *nvtx = 0;
    if (unread) *unread = 0;
    if (PfFault("FkSrfFacApx", 0, &sts)) return sts;
    if (!srf || !srf->bsrf_p || !(t1 > 0.0) || !std::isfinite(t1) || !facCap || !nfac || !nrmA ||
        !idxA || !triCap || !ntri || !triA || !vtxCap || !nvtx || !vtxA || !flgCap || !flgA ||
        !wrkCap || !wrkA)
        return kErrArg;

    Ctx c;
    c.srf = srf;
    c.tol = t1;
    // The region: the trimming loops, or the whole area when untrimmed.
    std::vector<std::vector<Uv>> loops;
    if (srf->nlop > 0 && srf->lopA) {
        for (int32_t l = 0; l < srf->nlop; ++l) {
            std::vector<Uv> lp;
            if (!glbSampleLoop(c, srf->lopA[l], lp)) {
                if (c.bad) return kErrEval;
                continue;  // a loop without extent bounds nothing
            }
            loops.push_back(std::move(lp));
        }
    } else {
        double ar[4];
        if (!srf->prmA) return kErrArg;
        for (int k = 0; k < 4; ++k) ar[k] = srf->prmA[k];
        loops.push_back({{ar[0], ar[2]}, {ar[1], ar[2]}, {ar[1], ar[3]}, {ar[0], ar[3]}});
        // Subdivide the border so that it follows the surface within t.
        std::vector<Uv> dense;
        for (size_t q = 0; q < 4; ++q) {
            const Uv p0 = loops[0][q], p1 = loops[0][(q + 1) % 4];
            const int n = 64;
            for (int s = 0; s < n; ++s) dense.push_back({p0.u + (p1.u - p0.u) * s / n, p0.v + (p1.v - p0.v) * s / n});
        }
        loops[0].swap(dense);
    }
    if (loops.empty()) return kNothing;
    const int32_t r = glbTriangulate(c, loops);
    if (r != kOk) return r;

    // Keep only the vertices the facets use, renumbered in order of use.
    std::vector<int32_t> map(c.vtx.size(), -1);
    std::vector<int32_t> order;
    for (int32_t& id : c.tri) {
        if (map[size_t(id)] < 0) map[size_t(id)] = int32_t(order.size()), order.push_back(id);
        id = map[size_t(id)];
    }
    const int32_t nf = int32_t(c.tri.size() / 3), nv = int32_t(order.size());
    if (nv > kMaxVtx) return kTooMany;

    Grow g[6] = {{facCap, reinterpret_cast<void**>(nrmA), 3 * sizeof(double), nf},
                 {facCap, idxA, 8, nf},
                 {triCap, triA, 12, nf},
                 {vtxCap, vtxA, 48, nv},
                 {flgCap, reinterpret_cast<void**>(flgA), 1, nv},
                 {wrkCap, reinterpret_cast<void**>(wrkA), 1, nf}};
    // nrmA and idxA share one capacity: grow both or neither.
    const bool growFac = *facCap < nf || !*nrmA || !*idxA;
    for (int k = 0; k < 6; ++k) {
        const bool grow = k < 2 ? growFac : (*g[k].cap < g[k].need || !*g[k].buf);
        if (!grow) continue;
        const int32_t ncap = std::max(g[k].need, std::max(*g[k].cap, 1));
        g[k].fresh = RsMemAlloc(owner, size_t(ncap) * g[k].size);
        if (!g[k].fresh) {
            for (int q = 0; q < k; ++q) RsMemFree(g[q].fresh);
            return kErrMem;
        }
    }
    for (int k = 0; k < 6; ++k) {
        if (!g[k].fresh) continue;
        RsMemFree(*g[k].buf);
        *g[k].buf = g[k].fresh;
    }
    if (growFac) *facCap = std::max(nf, std::max(*facCap, 1));
    for (int k = 2; k < 6; ++k)
        if (g[k].fresh) *g[k].cap = std::max(g[k].need, std::max(*g[k].cap, 1));

    auto* nrm = *nrmA;
    auto* idx = static_cast<uint16_t*>(*idxA);
    auto* tri = static_cast<int32_t*>(*triA);
    auto* vr = static_cast<double*>(*vtxA);
    for (int32_t q = 0; q < nv; ++q) {
        const Vtx& v = c.vtx[size_t(order[size_t(q)])];
        put(v.p, vr + 6 * q);
        put(unit(v.n), vr + 6 * q + 3);
        (*flgA)[q] = v.onLoop;
    }
    for (int32_t f = 0; f < nf; ++f) {
        int32_t* t3 = &c.tri[size_t(3 * f)];
        const V3 p0 = v3(vr + 6 * t3[0]), p1 = v3(vr + 6 * t3[1]), p2 = v3(vr + 6 * t3[2]);
        const V3 ns = v3(vr + 6 * t3[0] + 3) + v3(vr + 6 * t3[1] + 3) + v3(vr + 6 * t3[2] + 3);
        V3 n = cross(p1 - p0, p2 - p0);
        if (dot(n, ns) < 0.0) {
            std::swap(t3[1], t3[2]);
            n = -n;
        }
        const V3 u = norm(n) > 0.0 ? unit(n) : unit(ns);
        put(u, nrm + 3 * f);
        idx[4 * f] = 3;
        for (int k = 0; k < 3; ++k) idx[4 * f + 1 + k] = uint16_t(t3[k]), tri[3 * f + k] = t3[k];
        (*wrkA)[f] = 0;
    }
    *nfac = nf;
    *ntri = nf;
    *nvtx = nv;
    return kOk;
}
