// Polyline 2 on hand-built grids: the crossings inserted between two
// points are exactly the segment's intersections with the grid lines and
// diagonals, in order, with chord-length parameters; on curved grids every
// two consecutive points share a face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "KQglbMdl.h"
#include "kqgrid.h"
#include "kqtest.h"
#include "kqsurf.h"

namespace {

double prjtol[2] = {1e-6, 1e-6};
constexpr double kPntTol = 1e-4;

struct Pool {
    RsPool* p = RsPoolCreate(77796, 40960);
    ~Pool() { RsPoolDelete(p); }
};

etmpPnt placed(kqt::Grid& g, double u, double v, double prm) {
    etmpPnt p{};
    double n[3];
    p.uvA[0] = u;
    p.uvA[1] = v;
    g.eval(u, v, p.pntA, n);
    p.nrmA[0] = n[0];
    p.nrmA[1] = n[1];
    p.nrmA[2] = n[2];
    p.prm = prm;
    p.orgflg = 1;
    p.bndid = 41;
    p.bndno = 2;
    p.outflg = 3;
    mshInf cell{};
    EXPECT_EQ(KQglbEInqPMsh(g.get(), p.uvA, &cell), 0);
    etmpPnt out{};
    EXPECT_EQ(KQglbEPrjPtFc(g.get(), &cell, &p, prjtol, kPntTol, &out), 0);
    return out;
}

// A polyline 1.5 of the given points, in the pool.
void make15(RsPool* pool, const std::vector<etmpPnt>& pts, etmpPly* ply) {
    *ply = etmpPly{};
    for (const etmpPnt& q : pts) {
        etmpPnt c = q;
        etmpPnt* np;
        ASSERT_GE(KQglbETmpPyRg(pool, c.bndno, c.prm, c.uvA, c.pntA, c.nrmA, c.seflg, c.orgflg,
                                c.outflg, c.dgnflg, c.toptyp, c.seno, c.bptno, c.bndid,
                                c.vtxid, c.topid, &np, ply),
                  0);
    }
}

struct Crossing {
    double t, u, v;
    int32_t typ;
};

// The segment's intersections with u = k, v = k and v − u = k of a unit
// grid, strictly between its ends; points where several meet are one
// vertex crossing.
std::vector<Crossing> closedForm(int32_t nu, int32_t nv, double su, double sv, double eu,
                                 double ev) {
    std::vector<Crossing> x;
    double du = eu - su, dv = ev - sv;
    auto add = [&](double t, int32_t typ) {
        if (t <= 1e-12 || t >= 1 - 1e-12) return;
        x.push_back({t, su + t * du, sv + t * dv, typ});
    };
    for (int k = 0; k <= nu; ++k)
        if (du != 0) add((k - su) / du, ETOP_VBND);
    for (int k = 0; k <= nv; ++k)
        if (dv != 0) add((k - sv) / dv, ETOP_UBND);
    for (int k = -nu; k <= nv; ++k)
        if (dv - du != 0) add((k - (sv - su)) / (dv - du), ETOP_DIAG);
    std::sort(x.begin(), x.end(), [](auto& a, auto& b) { return a.t < b.t; });
    std::vector<Crossing> out;
    for (const Crossing& c : x) {
        if (c.u < -1e-12 || c.u > nu + 1e-12 || c.v < -1e-12 || c.v > nv + 1e-12) continue;
        if (!out.empty() && std::fabs(out.back().t - c.t) < 1e-9) {
            out.back().typ = ETOP_VTX;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

// Distance of (u, v) from the nearest grid line, diagonal or vertex.
double featureDist(double u, double v) {
    double du = std::fabs(u - std::round(u)), dv = std::fabs(v - std::round(v));
    double w = (v - u) - std::round(v - u);
    return std::min({du, dv, std::fabs(w) / std::sqrt(2.0)});
}

// Two points in polyline 2 in a row must touch a common face.
void expectConsecutiveShareFace(const mshRec* m, const etmpPly& p) {
    for (int32_t i = 1; i < p.pntnum; ++i) {
        const etmpPnt &a = p.tpntSP[i - 1], &b = p.tpntSP[i];
        EXPECT_TRUE(kqt::shareFace(m, a.toptyp, a.topid, b.toptyp, b.topid))
            << "points " << i << " and " << i + 1 << ": (" << int(a.toptyp) << "," << a.topid
            << ") (" << int(b.toptyp) << "," << b.topid << ")";
    }
}

TEST(KQglbEPrjPly, RandomSegmentsMatchTheClosedForm) {
    for (int32_t gn : {1, 4}) {
        SCOPED_TRACE(::testing::Message() << gn << "x" << gn);
        // A failed assertion ends this row only.
        [&] {
            auto g = kqt::planeGrid(gn, gn);
            std::mt19937 rng(99 + gn);
            std::uniform_real_distribution<double> U(0.0, gn);
            int tried = 0;
            for (int n = 0; n < 300; ++n) {
                double su = U(rng), sv = U(rng), eu = U(rng), ev = U(rng);
                // Clear of every feature at the ends, and of every vertex on the
                // way, so that no crossing is snapped.
                if (featureDist(su, sv) < 1e-3 || featureDist(eu, ev) < 1e-3) continue;
                auto expect = closedForm(gn, gn, su, sv, eu, ev);
                bool nearVtx = false;
                for (auto& c : expect)
                    nearVtx |= std::hypot(c.u - std::round(c.u), c.v - std::round(c.v)) < 1e-3;
                if (nearVtx) continue;
                ++tried;
                SCOPED_TRACE(::testing::Message() << su << "," << sv << " -> " << eu << "," << ev);
                kqt::LeakCheck lc;
                Pool pool;
                etmpPly p15, p2{};
                make15(pool.p, {placed(*g, su, sv, 4.0), placed(*g, eu, ev, 5.0)}, &p15);
                ASSERT_EQ(KQglbEPrjPly(pool.p, g->get(), &p15, prjtol, kPntTol, &p2), EPRJPLY_OK);
                ASSERT_EQ(p2.pntnum, int32_t(expect.size()) + 2);
                for (size_t k = 0; k < expect.size(); ++k) {
                    const etmpPnt& x = p2.tpntSP[k + 1];
                    EXPECT_EQ(x.toptyp, expect[k].typ) << "crossing " << k;
                    EXPECT_NEAR(x.uvA[0], expect[k].u, 1e-9);
                    EXPECT_NEAR(x.uvA[1], expect[k].v, 1e-9);
                    EXPECT_NEAR(x.pntA[0], expect[k].u, 1e-9);
                    EXPECT_NEAR(x.pntA[1], expect[k].v, 1e-9);
                    // Chord length on a straight segment is the segment parameter.
                    EXPECT_NEAR(x.prm, 4.0 + expect[k].t, 1e-9);
                    EXPECT_EQ(x.orgflg, 0);
                    EXPECT_EQ(x.bptno, 0);
                    EXPECT_EQ(x.outflg, 0);
                    EXPECT_EQ(x.nrmA[0] * x.nrmA[0] + x.nrmA[1] * x.nrmA[1] + x.nrmA[2] * x.nrmA[2], 0.0);
                    EXPECT_EQ(x.bndid, 41);
                    EXPECT_EQ(x.bndno, 2);
                    EXPECT_EQ(x.pntno, int32_t(k) + 2);
                }
                // The own points keep everything.
                EXPECT_EQ(p2.tpntSP[0].prm, 4.0);
                EXPECT_EQ(p2.tpntSP[p2.pntnum - 1].prm, 5.0);
                EXPECT_EQ(p2.tpntSP[p2.pntnum - 1].outflg, 3);
                expectConsecutiveShareFace(g->get(), p2);
            }
            EXPECT_GT(tried, 100);
        }();
    }
}

struct WalkCase {
    const char* name;
    double su, sv, eu, ev;
    std::vector<std::pair<int32_t, int32_t>> inserted;  // (toptyp, topid)
};

// 4×4 unit plane: vertex (i, j) is j·5 + i + 1 for i, j from 0.
TEST(KQglbEPrjPly, SpecialSegments) {
    const WalkCase cases[] = {
        {"same triangle", 0.7, 0.2, 0.8, 0.3, {}},
        {"neighbouring triangles", 0.7, 0.2, 0.3, 0.6, {{ETOP_DIAG, 1}}},
        {"exactly through a vertex", 0.6, 0.3, 3.4, 1.7,
         {{ETOP_VBND, 2}, {ETOP_VTX, 8}, {ETOP_VBND, 9}}},
        {"along a grid line", 0.5, 1.0, 3.5, 1.0, {{ETOP_VTX, 7}, {ETOP_VTX, 8}, {ETOP_VTX, 9}}},
        {"along diagonals", 0.5, 0.5, 2.5, 2.5, {{ETOP_VTX, 7}, {ETOP_VTX, 13}}},
        {"ending on an edge", 0.7, 0.2, 2.0, 0.5, {{ETOP_VBND, 2}, {ETOP_DIAG, 2}}},
        {"from a vertex", 1.0, 1.0, 1.8, 2.6, {{ETOP_UBND, 10}}},
        {"to a vertex", 0.3, 0.1, 2.0, 1.0, {{ETOP_VBND, 2}}},
    };
    auto g = kqt::planeGrid(4, 4);
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::LeakCheck lc;
            Pool pool;
            etmpPly p15, p2{};
            make15(pool.p, {placed(*g, c.su, c.sv, 0.0), placed(*g, c.eu, c.ev, 1.0)}, &p15);
            ASSERT_EQ(KQglbEPrjPly(pool.p, g->get(), &p15, prjtol, kPntTol, &p2), EPRJPLY_OK);
            ASSERT_EQ(p2.pntnum, int32_t(c.inserted.size()) + 2);
            for (size_t k = 0; k < c.inserted.size(); ++k) {
                EXPECT_EQ(p2.tpntSP[k + 1].toptyp, c.inserted[k].first) << k;
                EXPECT_EQ(p2.tpntSP[k + 1].topid, c.inserted[k].second) << k;
            }
            expectConsecutiveShareFace(g->get(), p2);
            for (int32_t k = 1; k < p2.pntnum; ++k)
                EXPECT_GT(p2.tpntSP[k].prm, p2.tpntSP[k - 1].prm) << k;
        }();
    }
}

// Closed loops on a sphere and a cone: consecutive
// points share a face, and inserted points lie on edges or vertices.
TEST(KQglbEPrjPly, LoopsOnCurvedGrids) {
    const double pi = kqt::kPi;
    struct Loop {
        const char* name;
        kqt::GridPtr g;
        std::vector<std::pair<double, double>> uv;
    };
    Loop loops[2] = {
        {"sphere band", kqt::sphereGrid(12, 8),
         {{0.3, -0.9}, {2.0, -0.4}, {4.1, -0.7}, {5.9, 0.2}, {4.0, 1.0}, {1.5, 0.6}, {0.3, -0.9}}},
        {"cone", kqt::coneGrid(8, 6),
         {{0.2, -6.0}, {2.5, -3.0}, {4.4, 2.0}, {6.0, 7.0}, {3.0, 8.5}, {0.2, -6.0}}},
    };
    (void)pi;
    for (Loop& l : loops) {
        SCOPED_TRACE(l.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::LeakCheck lc;
            Pool pool;
            std::vector<etmpPnt> pts;
            for (size_t k = 0; k < l.uv.size(); ++k)
                pts.push_back(placed(*l.g, l.uv[k].first, l.uv[k].second, double(k)));
            etmpPly p15, p2{};
            make15(pool.p, pts, &p15);
            ASSERT_EQ(KQglbEPrjPly(pool.p, l.g->get(), &p15, prjtol, kPntTol, &p2), EPRJPLY_OK);
            EXPECT_GT(p2.pntnum, int32_t(pts.size()) + 10);
            expectConsecutiveShareFace(l.g->get(), p2);
            int own = 0;
            for (int32_t k = 0; k < p2.pntnum; ++k) {
                const etmpPnt& x = p2.tpntSP[k];
                if (x.orgflg) {
                    ++own;
                    continue;
                }
                EXPECT_GE(x.toptyp, ETOP_UBND) << k;
                EXPECT_LE(x.toptyp, ETOP_VTX) << k;
            }
            EXPECT_EQ(own, int(pts.size()));
            for (int32_t k = 1; k < p2.pntnum; ++k)
                EXPECT_GE(p2.tpntSP[k].prm, p2.tpntSP[k - 1].prm) << k;
        }();
    }
}

// On grids whose vertices are scrambled in space, walking towards ends
// whose placement does not match their position, the crossing search can
// lead round in circles. Every walk must end with a status, none longer
// than the grid's element count; some do run into that bound.
TEST(KQglbEPrjLnFc, WalksOnScrambledGridsEnd) {
    const int64_t cap = 6 * 7 * 7 + 16;
    int capped = 0, walks = 0;
    for (int seed = 0; seed < 30; ++seed) {
        std::mt19937 rng(seed);
        double jit = 0.5 + 0.05 * seed;
        std::uniform_real_distribution<double> J(-jit, jit), U(0.0, 6.0);
        std::uniform_int_distribution<int> T(1, 5), I(1, 49);
        auto g = kqt::makeGrid({0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6},
                               [&](double u, double v, double* p, double* n) {
                                   p[0] = u + J(rng);
                                   p[1] = v + J(rng);
                                   p[2] = 2 * J(rng);
                                   n[0] = n[1] = 0;
                                   n[2] = 1;
                               });
        Pool pool;
        for (int n = 0; n < 100; ++n) {
            etmpPnt s = placed(*g, U(rng), U(rng), 0.0), e = placed(*g, U(rng), U(rng), 1.0);
            if (n % 2) {
                e.toptyp = uint8_t(T(rng));
                e.topid = I(rng);
            }
            etmpPly out{};
            int32_t st = KQglbEPrjLnFc(pool.p, g->get(), nullptr, &s, &e, prjtol, kPntTol, &out);
            ASSERT_TRUE(st == 0 || (st <= -1 && st >= -7)) << st;
            ASSERT_LE(out.pntnum, cap);
            if (out.pntnum == cap) {
                EXPECT_EQ(st, EPRJLNFC_NOCRS);
                ++capped;
            }
            RsPoolFree(out.tpntSP);
            ++walks;
        }
    }
    EXPECT_EQ(walks, 3000);
    EXPECT_GT(capped, 0);
}

TEST(KQglbEPrjPly, FailuresAreReportedAndReleased) {
    auto g = kqt::planeGrid(4, 4);
    Pool pool;
    etmpPly p15{};
    make15(pool.p, {placed(*g, 0.3, 0.2, 0), placed(*g, 3.7, 3.1, 1)}, &p15);
    const int64_t base = RsPoolBlocks(pool.p);
    // Every allocation of the stage fails in turn: each run returns its
    // status, and once its array is returned the pool holds what it held.
    kqt::sweepAllocFailures(
        [&]() {
            etmpPly p2{};
            int32_t st = KQglbEPrjPly(pool.p, g->get(), &p15, prjtol, kPntTol, &p2);
            RsPoolFree(p2.tpntSP);
            EXPECT_EQ(RsPoolBlocks(pool.p), base);
            return st;
        },
        [](int32_t st, bool failed) {
            if (!failed)
                EXPECT_EQ(st, 0);
            else
                EXPECT_TRUE(st == EPRJPLY_WALK || st == EPRJPLY_APPEND) << st;
        });
    // A point without placement stops the walk.
    etmpPly p2{};
    etmpPnt a = placed(*g, 0.3, 0.2, 0), b = placed(*g, 2.7, 0.2, 1);
    a.toptyp = 0;
    make15(pool.p, {a, b}, &p15);
    EXPECT_EQ(KQglbEPrjPly(pool.p, g->get(), &p15, prjtol, kPntTol, &p2), EPRJPLY_WALK);
    etmpPly out{};
    EXPECT_EQ(KQglbEPrjLnFc(pool.p, g->get(), nullptr, &a, &b, prjtol, kPntTol, &out),
              EPRJLNFC_TYPE);
    // An end beyond the grid is never reached: the walk gives up at the
    // border instead of running on.
    etmpPnt s = placed(*g, 0.7, 0.2, 0), far{};
    far.uvA[0] = 6.5;
    far.uvA[1] = 0.5;
    far.pntA[0] = 6.5;
    far.pntA[1] = 0.5;
    far.toptyp = ETOP_FACE;
    far.topid = 1;
    out = etmpPly{};
    int32_t st = KQglbEPrjLnFc(pool.p, g->get(), nullptr, &s, &far, prjtol, kPntTol, &out);
    EXPECT_EQ(st, EPRJLNFC_NOCRS);
    EXPECT_LE(out.pntnum, 6 * 5 * 5 + 16);
    make15(pool.p, {s, far}, &p15);
    p2 = etmpPly{};
    EXPECT_EQ(KQglbEPrjPly(pool.p, g->get(), &p15, prjtol, kPntTol, &p2), EPRJPLY_WALK);
}

TEST(KQglbEPlyPrm, ChordLengthAndCoincidentPoints) {
    etmpPnt pts[5] = {};
    double xs[5] = {0, 1, 3, 3, 6};
    for (int k = 0; k < 5; ++k) {
        pts[k].pntA[0] = xs[k];
        pts[k].pntno = k + 1;
    }
    pts[0].prm = 2.0;
    pts[4].prm = 5.0;
    etmpPly p{0, 0, 5, 5, pts};
    EXPECT_EQ(KQglbEPlyPrm(1, 5, &p), 0);
    EXPECT_DOUBLE_EQ(pts[1].prm, 2.5);
    EXPECT_DOUBLE_EQ(pts[2].prm, 3.5);
    EXPECT_DOUBLE_EQ(pts[3].prm, 3.5);
    EXPECT_EQ(pts[4].prm, 5.0);
    // All points at one place: spread evenly, still growing.
    for (auto& q : pts) q.pntA[0] = 1.0;
    EXPECT_EQ(KQglbEPlyPrm(1, 5, &p), 0);
    for (int k = 1; k < 5; ++k) EXPECT_GT(pts[k].prm, pts[k - 1].prm);
    // Out of range numbers change nothing.
    EXPECT_EQ(KQglbEPlyPrm(0, 9, &p), 0);
    EXPECT_EQ(KQglbEPlyPrm(1, 5, nullptr), 0);
}

}  // namespace
