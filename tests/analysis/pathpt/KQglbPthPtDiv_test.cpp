// Path point lists: split positions at bends, thinning, the fitted curve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KQglbAna.h"
#include "entsup.h"
#include "fk.h"
#include "kqtest.h"
#include "rtsup.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The val of 9.0 is deliberately not zero: the thinning test below expects 0.0 in each kept point,
// which it could not tell from a plain copy if the input held 0.0 too.
std::vector<pthPnt> pts(const std::vector<std::array<double, 3>>& v) {
    std::vector<pthPnt> p;
    for (const auto& q : v) p.push_back(pthPnt{9.0, {q[0], q[1], q[2]}});
    return p;
}

// A closed regular n-gon walked once round plus one corner (every interior
// point bends by 360/n degrees).
std::vector<pthPnt> ngon(int n, double r) {
    std::vector<std::array<double, 3>> v;
    // Runs to n + 1, so the list has n + 2 points: point n lies on corner 0 again and point n + 1
    // on corner 1. That leaves n interior points, one per corner. For n = 3 there are 5 points and
    // 3 bends of 120 degrees.
    for (int i = 0; i <= n + 1; ++i)
        v.push_back({r * std::cos(2 * kPi * i / n), r * std::sin(2 * kPi * i / n), 1.5});
    return pts(v);
}

// Owns the pool that the returned lists come from. The tests do not release those lists one by
// one; they go with the pool. Where a test has a LeakCheck, it is declared before the Pool, so the
// pool is deleted first.
struct Pool {
    RsPool* p = RsPoolCreate(1, 40960);
    ~Pool() { RsPoolDelete(p); }
};

TEST(KQglbPthPtDiv, RegularPolygonSplitsAtEveryPointJustBelowItsBend) {
    kqt::LeakCheck lc;
    for (int n : {3, 5, 12, 100}) {
        SCOPED_TRACE("n " + std::to_string(n));
        auto p = ngon(n, 10);
        const double bend = 360.0 / n;
        Pool pool;
        int32_t nd = -1, *d = nullptr;
        // The tolerance lies 1e-6 degrees under the bend here and 1e-6 over it in the second call.
        // The margin keeps rounding in the corner coordinates from deciding the result.
        ASSERT_EQ(KQglbPthPtDiv(pool.p, static_cast<int32_t>(p.size()), p.data(), bend - 1e-6, 0,
                                &nd, &d),
                  PTHDIV_OK);
        ASSERT_EQ(nd, static_cast<int32_t>(p.size()) - 2);
        // Positions count from 1, and the first point can never be one of them. The bend at p[1]
        // is reported as 2, so n = 3 gives 2, 3, 4.
        for (int32_t i = 0; i < nd; ++i) EXPECT_EQ(d[i], i + 2);
        nd = -1;
        // Counted after the first call, whose list is still in the pool, so a difference can come
        // only from what the second call keeps.
        const int64_t held = RsPoolBlocks(pool.p);
        EXPECT_EQ(KQglbPthPtDiv(pool.p, static_cast<int32_t>(p.size()), p.data(), bend + 1e-6, 0,
                                &nd, &d),
                  PTHDIV_NONE);
        EXPECT_EQ(nd, 0);
        EXPECT_EQ(d, nullptr);
        EXPECT_EQ(RsPoolBlocks(pool.p), held);  // the unused array went back
    }
}

TEST(KQglbPthPtDiv, EdgeCasesOfTheList) {
    // pos holds the expected positions, counted from 1, and is empty where the call should find no
    // split.
    struct Case {
        const char* name;
        std::vector<std::array<double, 3>> p;
        double tol;
        int32_t sts;
        std::vector<int32_t> pos;
    };
    // The bend is the change of direction at a point, and it must be greater than the tolerance:
    // 90 splits at 45 but not at 90. A zero-length step has no direction, so no split arises next
    // to it. In the repeated second point case, position 2 is passed over and the turn from +y to
    // +z at position 3 counts. Going straight back bends by 180, which exceeds 179.
    const Case cases[] = {
        {"right angle 45", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 45, PTHDIV_OK, {2}},
        {"right angle 90 must exceed", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 90, PTHDIV_NONE, {}},
        {"straight", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.001, PTHDIV_NONE, {}},
        {"repeated third point", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 1, PTHDIV_NONE, {}},
        {"repeated second point", {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 5}}, 45, PTHDIV_OK, {3}},
        {"reversal", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, 179, PTHDIV_OK, {2}},
    };
    kqt::LeakCheck lc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = pts(c.p);
        Pool pool;
        // Both outputs start with values the call must overwrite. A null d afterwards was
        // therefore written by the call and not left over.
        int32_t nd = -1, *d = reinterpret_cast<int32_t*>(&nd);
        EXPECT_EQ(KQglbPthPtDiv(pool.p, static_cast<int32_t>(p.size()), p.data(), c.tol, 0, &nd, &d),
                  c.sts);
        EXPECT_EQ(nd, static_cast<int32_t>(c.pos.size()));
        if (c.pos.empty()) {
            EXPECT_EQ(d, nullptr);
        }
        // The test on d keeps a call that wrongly gave no list from ending the whole run here; the
        // status and count checks above have reported it by then.
        for (size_t i = 0; i < c.pos.size() && d; ++i) EXPECT_EQ(d[i], c.pos[i]);
    }
}

TEST(KQglbPthPtDiv, FewPointsAndPoolFailure) {
    kqt::LeakCheck lc;
    Pool pool;
    auto p = pts({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    int32_t nd = 77, *d = &nd;
    EXPECT_EQ(KQglbPthPtDiv(pool.p, 2, p.data(), 1, 0, &nd, &d), PTHDIV_ERR_FEW);
    // With fewer than three points there is no interior point to test. The refusal leaves the
    // caller's count as it was but still clears the list pointer.
    EXPECT_EQ(nd, 77);
    EXPECT_EQ(d, nullptr);
    RsFailAllocAt(1);
    d = &nd;
    EXPECT_EQ(KQglbPthPtDiv(pool.p, 3, p.data(), 1, 0, &nd, &d), PTHDIV_ERR_MEM);
    EXPECT_EQ(d, nullptr);
    // A null pool is answered with the same status as a failed allocation, so callers cannot tell
    // the two apart.
    EXPECT_EQ(KQglbPthPtDiv(nullptr, 3, p.data(), 1, 0, &nd, &d), PTHDIV_ERR_MEM);
}

TEST(KQglbPthPtDiv, TracesToleranceBendsAndPositions) {
    Pool pool;
    auto p = pts({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    kqt::TraceCapture tc({77006});
    int32_t nd = 0, *d = nullptr;
    KQglbPthPtDiv(pool.p, 3, p.data(), 45, 0, &nd, &d);
    EXPECT_TRUE(tc.has("\x90\xdc\x82\xea\x8ap\x93x\x83g\x83\x8c\x83\x89\x83\x93\x83X[45.000000]"));
    EXPECT_TRUE(tc.has("\x90\xdc\x82\xea\x8ap\x93x[90.000000]"));
    EXPECT_TRUE(tc.has("\x95\xaa\x8a\x84\x88\xca\x92u\x90\x94[1]"));
}

// ---- thinning ---------------------------------------------------------------

TEST(KQglbPthPtFar, KeptPointsMatchTheBruteForceRule) {
    kqt::LeakCheck lc;
    // A wandering path with steps of varied length.
    std::vector<std::array<double, 3>> v;
    double x = 0, y = 0;
    for (int i = 0; i < 200; ++i) {
        // The x step varies between 0.05 and 0.95 while z rises by 0.1 each time, so some
        // neighbours lie closer together than even the smallest minimum of 0.2.
        x += 0.05 + 0.9 * std::fabs(std::sin(i * 1.7));
        y += 0.3 * std::cos(i * 0.9);
        v.push_back({x, y, 0.1 * i});
    }
    auto p = pts(v);
    for (double md : {0.2, 0.7, 1.5}) {
        SCOPED_TRACE("minimum " + std::to_string(md));
        Pool pool;
        int32_t nk = -1;
        pthPnt* k = nullptr;
        // PTHFAR_OK also says that at least one point was dropped; a list that loses nothing gives
        // PTHFAR_NONE.
        ASSERT_EQ(KQglbPthPtFar(pool.p, 200, p.data(), md, &nk, &k), PTHFAR_OK);
        // Brute force: each point against the last kept one.
        std::vector<std::array<double, 3>> want{v[0]};
        for (size_t i = 1; i < v.size(); ++i) {
            // Fetched again in each round because push_back can move the vector's storage.
            // Measuring from the last kept point matters: with a minimum of 1.0 and points at 0,
            // 0.6 and 1.2, the third is kept although it is only 0.6 from its neighbour.
            const auto& r = want.back();
            const double d = std::hypot(v[i][0] - r[0], v[i][1] - r[1], v[i][2] - r[2]);
            if (d > md) want.push_back(v[i]);
            else {
                EXPECT_LE(d, md);  // dropped: within the minimum of the last kept
            }
        }
        ASSERT_EQ(nk, static_cast<int32_t>(want.size()));
        for (int32_t i = 0; i < nk; ++i) {
            EXPECT_EQ(k[i].val, 0.0);
            // Compared exactly, because kept points are the input's own coordinates and nothing is
            // computed from them.
            for (int a = 0; a < 3; ++a) EXPECT_EQ(k[i].pntA[a], want[static_cast<size_t>(i)][a]);
            if (i > 0) {
                EXPECT_GT(std::hypot(k[i].pntA[0] - k[i - 1].pntA[0], k[i].pntA[1] - k[i - 1].pntA[1],
                                     k[i].pntA[2] - k[i - 1].pntA[2]),
                          md);
            }
        }
    }
}

TEST(KQglbPthPtFar, EdgeCasesOfTheList) {
    kqt::LeakCheck lc;
    Pool pool;
    auto p = pts({{0, 0, 0}, {0.5, 0, 0}, {2, 0, 0}});
    int32_t nk = -1;
    pthPnt* k = nullptr;
    // The point at 0.5 is within 1.0 of the first and goes; the one at 2 is 2.0 away and stays.
    // With 0.1 below nothing goes, and the answer is an empty result, not a copy of the input.
    ASSERT_EQ(KQglbPthPtFar(pool.p, 3, p.data(), 1.0, &nk, &k), PTHFAR_OK);
    ASSERT_EQ(nk, 2);
    EXPECT_EQ(k[1].pntA[0], 2.0);
    EXPECT_EQ(KQglbPthPtFar(pool.p, 3, p.data(), 0.1, &nk, &k), PTHFAR_NONE);
    EXPECT_EQ(nk, 0);
    EXPECT_EQ(k, nullptr);
    // The last point within the minimum of the one kept before is dropped.
    auto q = pts({{0, 0, 0}, {3, 0, 0}, {3.5, 0, 0}});
    // The end of the path gets no special treatment, so a thinned list may stop short of the
    // input's last point, here at 3.0 instead of 3.5.
    ASSERT_EQ(KQglbPthPtFar(pool.p, 3, q.data(), 1.0, &nk, &k), PTHFAR_OK);
    EXPECT_EQ(nk, 2);
    EXPECT_EQ(k[1].pntA[0], 3.0);
    // One point: nothing dropped. No point: refused.
    EXPECT_EQ(KQglbPthPtFar(pool.p, 1, p.data(), 1.0, &nk, &k), PTHFAR_NONE);
    nk = 5;
    EXPECT_EQ(KQglbPthPtFar(pool.p, 0, p.data(), 1.0, &nk, &k), PTHFAR_ERR_ARG);
    // Unlike the refusal in KQglbPthPtDiv, this one sets the count to 0 as well.
    EXPECT_EQ(nk, 0);
    EXPECT_EQ(k, nullptr);
    RsFailAllocAt(1);
    k = p.data();
    EXPECT_EQ(KQglbPthPtFar(pool.p, 3, p.data(), 1.0, &nk, &k), PTHFAR_ERR_MEM);
    EXPECT_EQ(k, nullptr);
}

// ---- the fitted curve ----------------------------------------------------------

TEST(KQglbPathCrv, CurvePassesEveryPoint) {
    kqt::LeakCheck lc;
    for (int n : {2, 3, 7, 40}) {
        SCOPED_TRACE("n " + std::to_string(n));
        std::vector<std::array<double, 3>> v;
        for (int i = 0; i < n; ++i) v.push_back({i * 1.3, std::sin(i * 0.7) * 4, std::cos(i * 0.4) * i});
        auto p = pts(v);
        ycrvSP* c = nullptr;
        ASSERT_EQ(KQglbPathCrv(n, p.data(), const_cast<double*>(kqt::kTolA), &c), PATHCRV_OK);
        ASSERT_NE(c, nullptr);
        // Two points also give a B-spline and not a line, so the cast of the data below holds for
        // each n.
        EXPECT_EQ(c->def->kind, FK_CRV_BSPL);
        // Each point is the curve's point nearest to it: a dense sweep of the
        // whole range gets within the sampling step of every point, and the
        // breakpoints of the pieces are the points themselves.
        const auto* b = static_cast<const FkBspCrvDat*>(c->def->data);
        // n points make n - 1 pieces, and so n breakpoints with indices 0 to n - 1. The loop below
        // relies on this when it reads brkA[i].
        ASSERT_EQ(b->sgm, n - 1);
        for (int i = 0; i < n; ++i) {
            double q[3];
            ASSERT_EQ(FkCrvEval(c, b->brkA[i], 0, q, nullptr), 0);
            for (int a = 0; a < 3; ++a) EXPECT_NEAR(q[a], v[static_cast<size_t>(i)][a], 1e-9);
        }
        double ts, te;
        FkCrvPrmRng(c, &ts, &te);
        for (int i = 0; i < n; ++i) {
            double best = 1e300;
            for (int s = 0; s <= 20000; ++s) {
                double q[3];
                FkCrvEval(c, ts + (te - ts) * s / 20000.0, 0, q, nullptr);
                const auto& w = v[static_cast<size_t>(i)];
                best = std::min(best, std::hypot(q[0] - w[0], q[1] - w[1], q[2] - w[2]));
            }
            // The bound shrinks with n, while the samples stay 1/20000 of the range apart. For n =
            // 40 it is 1/4000 of the range, five sample steps; for n = 2 it is 1/200.
            EXPECT_LT(best, 1e-2 * (te - ts) / n);
        }
        EsFreeCrv(c);
    }
}

TEST(KQglbPathCrv, FailuresReleaseTheArrayAndLeaveNoCurve) {
    kqt::LeakCheck lc;
    auto p = pts({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // An address that is not a curve, used only to show that a failing call sets the pointer to
    // null. It is never followed.
    ycrvSP* c = reinterpret_cast<ycrvSP*>(&p);
    EXPECT_EQ(KQglbPathCrv(1, p.data(), nullptr, &c), PATHCRV_ERR_FEW);
    EXPECT_EQ(c, nullptr);
    PfFaultSet("FkFcrvItp", 0, 1, -1);
    EXPECT_EQ(KQglbPathCrv(3, p.data(), nullptr, &c), PATHCRV_ERR_ITP);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(RsMemHeld(77005), 0);
    // Every allocation failing in turn: -1 or -3, never a curve, nothing held.
    kqt::sweepAllocFailures(
        [&] {
            ycrvSP* k = nullptr;
            const int32_t st = KQglbPathCrv(3, p.data(), nullptr, &k);
            // The curve belongs to the caller and has to go before the run ends, or the sweep
            // would count it as held. After this k is only compared with null.
            if (k) EsFreeCrv(k);
            EXPECT_EQ(st == PATHCRV_OK, k != nullptr);
            return st;
        },
        [](int32_t st, bool failed) {
            if (failed) EXPECT_TRUE(st == PATHCRV_ERR_MEM || st == PATHCRV_ERR_ITP) << st;
            else EXPECT_EQ(st, PATHCRV_OK);
        });
}

TEST(KQglbPathCrv, TracesPointsAndShowsTheCurve) {
    auto p = pts({{0, 0, 0}, {1, 2, 3}});
    kqt::TraceCapture tc({77005});
    // The display list outlives a single test, so it is emptied here and again at the end; the
    // count of 1 below depends on that.
    EsDspClear();
    ycrvSP* c = nullptr;
    ASSERT_EQ(KQglbPathCrv(2, p.data(), nullptr, &c), 0);
    // The literal is split before the f because f is a hex digit: unsplit, it would be read as
    // part of the \x83 escape.
    EXPECT_TRUE(tc.has("\x8co\x98H\x93_\x83" "f\x81[\x83^ = 1.000000,2.000000,3.000000"));
    ASSERT_EQ(EsDspCount(), 1);
    EXPECT_EQ(EsDspGet(0)->owner, 77005u);
    EXPECT_STREQ(EsDspGet(0)->label, "\x8e\xa9\x97R\x8b\xc8\x90\xfc");
    EsFreeCrv(c);
    EsDspClear();
}

}  // namespace
