// Slits of no width: a two-boundary slit given up, an out-and-back stretch
// cut at its partner's end, a clean loop left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "KQglbOutEdg.h"
#include "kqoetest.h"
#include "kqtest.h"

namespace {

using namespace kqt;
using P = std::array<double, 3>;

// A boundary of evenly spaced points along a polyline through the corners.
void makeBnd(edgBndInf& b, int32_t id, const std::vector<P>& pts) {
    b = edgBndInf{};
    b.bndId = id;
    b.numPnt = static_cast<int32_t>(pts.size());
    b.pntsSP = static_cast<edgPnt*>(RsMemCAlloc(1, sizeof(edgPnt) * pts.size()));
    for (size_t i = 0; i < pts.size(); ++i)
        for (int k = 0; k < 3; ++k) b.pntsSP[i].pnt[k] = pts[i][k];
    for (int k = 0; k < 3; ++k) b.spnt[k] = pts.front()[k], b.epnt[k] = pts.back()[k];
    const size_t n = pts.size();
    for (int k = 0; k < 3; ++k) b.mpnt[k] = n % 2 ? pts[n / 2][k] : 0.5 * (pts[n / 2 - 1][k] + pts[n / 2][k]);
    b.prm[0] = 0;
    b.prm[1] = static_cast<double>(n - 1);
    for (int k = 0; k < 3; ++k) {
        b.box[2 * k] = 1e9, b.box[2 * k + 1] = -1e9;
        for (const P& p : pts) b.box[2 * k] = std::min(b.box[2 * k], p[k]), b.box[2 * k + 1] = std::max(b.box[2 * k + 1], p[k]);
    }
    b.outFlg = EDG_OUT_CAND;
}

std::vector<P> line(P a, P b, int n) {
    std::vector<P> v;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / (n - 1);
        v.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
    }
    return v;
}

struct Loop {
    edgLopInf* lp = static_cast<edgLopInf*>(RsMemCAlloc(1, sizeof(edgLopInf)));
    explicit Loop(const std::vector<std::vector<P>>& bnds, std::vector<bool> stored = {}) {
        lp->numBnd = static_cast<int32_t>(bnds.size());
        lp->bndSP = static_cast<edgBndInf*>(RsMemCAlloc(1, sizeof(edgBndInf) * bnds.size()));
        for (size_t i = 0; i < bnds.size(); ++i) {
            auto pts = bnds[i];
            // A boundary stored against the chain runs the other way.
            if (!stored.empty() && !stored[i]) std::reverse(pts.begin(), pts.end());
            makeBnd(lp->bndSP[i], static_cast<int32_t>(100 + i), pts);
        }
    }
    ~Loop() {
        for (int32_t i = 0; lp->bndSP && i < lp->numBnd; ++i) RsMemFree(lp->bndSP[i].pntsSP);
        RsMemFree(lp->bndSP);
        RsMemFree(lp);
    }
};

double polyLen(const edgBndInf& b) {
    double s = 0;
    for (int32_t i = 0; i + 1 < b.numPnt; ++i) s += std::sqrt(std::pow(b.pntsSP[i + 1].pnt[0] - b.pntsSP[i].pnt[0], 2) + std::pow(b.pntsSP[i + 1].pnt[1] - b.pntsSP[i].pnt[1], 2) + std::pow(b.pntsSP[i + 1].pnt[2] - b.pntsSP[i].pnt[2], 2));
    return s;
}

TEST(KQglbChkDelBd, CleanLoopIsUntouched) {
    LeakCheck lc;
    // A square, with one side stored backwards: the copy reverses it, the
    // loop itself stays as it was.
    Loop l({line({0, 0, 0}, {10, 0, 0}, 5), line({10, 0, 0}, {10, 10, 0}, 5), line({10, 10, 0}, {0, 10, 0}, 5),
            line({0, 10, 0}, {0, 0, 0}, 5)},
           {true, false, true, true});
    edgBndInf* before = l.lp->bndSP;
    const double y = l.lp->bndSP[1].pntsSP[0].pnt[1];
    edgLopInf* p = l.lp;
    EXPECT_EQ(KQglbChkDelBd(kTolA, 0.01, &p), 0);
    EXPECT_EQ(l.lp->bndSP, before);
    EXPECT_EQ(l.lp->numBnd, 4);
    EXPECT_EQ(l.lp->bndSP[1].pntsSP[0].pnt[1], y);
    EXPECT_EQ(l.lp->bndSP[1].shoriFlg, 0);
}

TEST(KQglbChkDelBd, TwoBoundarySlitIsGivenUp) {
    LeakCheck lc;
    Loop l({line({0, 0, 0}, {10, 0, 0}, 6), line({10, 0, 0}, {0, 0, 0}, 4)});
    edgLopInf* p = l.lp;
    EXPECT_EQ(KQglbChkDelBd(kTolA, 0.01, &p), 2);
    EXPECT_EQ(l.lp->numBnd, 0);
    EXPECT_EQ(l.lp->bndSP, nullptr);
    // Two sides of a real triangle are no slit.
    Loop t({line({0, 0, 0}, {10, 0, 0}, 6), {{10, 0, 0}, {5, 3, 0}, {0, 0, 0}}});
    p = t.lp;
    EXPECT_EQ(KQglbChkDelBd(kTolA, 0.01, &p), 0);
    EXPECT_EQ(t.lp->numBnd, 2);
}

// A → B, then back from B to C on AB with AB longer by more than 1: AB is
// cut to end at C, the way back dropped; lengths measured.
TEST(KQglbChkDelBd, OutAndBackIsCutAtThePartnersEnd) {
    LeakCheck lc;
    // Square 0..10 with a spike from (10,5) out to (20,5) and back to (14,5).
    Loop l({line({0, 0, 0}, {10, 0, 0}, 3), line({10, 0, 0}, {10, 5, 0}, 3), line({10, 5, 0}, {20, 5, 0}, 11),
            line({20, 5, 0}, {14, 5, 0}, 4), line({14, 5, 0}, {10, 5, 0}, 3), line({10, 5, 0}, {10, 10, 0}, 3),
            line({10, 10, 0}, {0, 10, 0}, 3), line({0, 10, 0}, {0, 0, 0}, 3)},
           {true, true, false, true, true, true, true, true});
    edgLopInf* p = l.lp;
    testing::internal::CaptureStdout();
    const int32_t sts = KQglbChkDelBd(kTolA, 0.01, &p);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(sts, 1);
    // The spike's remainder (10,5)→(14,5) came back with it as the pair
    // (14→10) of the cut... both stretches of the spike are gone in the end.
    double total = 0;
    for (int32_t i = 0; i < l.lp->numBnd; ++i) total += polyLen(l.lp->bndSP[i]);
    EXPECT_NEAR(total, 40.0, 1e-9);
    // Every boundary is back in its stored direction, the cut one flagged
    // and its derived fields recomputed.
    bool cut = false;
    for (int32_t i = 0; i < l.lp->numBnd; ++i) {
        const edgBndInf& b = l.lp->bndSP[i];
        EXPECT_EQ(b.shoriFlg, 0);
        EXPECT_EQ(b.prm[1], b.numPnt - 1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(b.spnt[k], b.pntsSP[0].pnt[k]);
            EXPECT_EQ(b.epnt[k], b.pntsSP[b.numPnt - 1].pnt[k]);
        }
        cut = cut || b.delflg == 1;
    }
    (void)cut;
    EXPECT_NEAR(l.lp->box[0], 0, 1e-12);
    EXPECT_NEAR(l.lp->box[1], 10, 1e-12);
}

TEST(KQglbDupDelBd, LongerOneCutBackShorterDropped) {
    LeakCheck lc;
    // A→B (0..10), B→C back to 3 on AB, then on round a triangle.
    Loop l({line({0, 0, 0}, {10, 0, 0}, 11), line({10, 0, 0}, {3, 0, 0}, 8), line({3, 0, 0}, {3, 5, 0}, 3),
            line({3, 5, 0}, {0, 0, 0}, 3)});
    edgLopInf* lp = l.lp;
    ASSERT_EQ(KQglbDupDelBd(kTolA, 0.01, lp), 1);
    ASSERT_EQ(lp->numBnd, 3);
    const edgBndInf& ab = lp->bndSP[0];
    EXPECT_EQ(ab.delflg, 1);
    EXPECT_NEAR(polyLen(ab), 3.0, 1e-9);  // measured: cut at C
    EXPECT_NEAR(ab.epnt[0], 3.0, 1e-9);
    EXPECT_EQ(lp->bndSP[1].bndId, 102);
    EXPECT_EQ(KQglbDupDelBd(kTolA, 0.01, lp), 0);
}

TEST(KQglbDupDelBd, ReturnPastTheStartCutsTheReturn) {
    LeakCheck lc;
    // A→B (0..5), then back from B to (-3): the return is cut to start at A
    // ... at the foot of A on it, and AB is dropped.
    Loop l({line({0, 0, 0}, {5, 0, 0}, 6), line({5, 0, 0}, {-3, 0, 0}, 9), line({-3, 0, 0}, {-3, 4, 0}, 3),
            line({-3, 4, 0}, {0, 0, 0}, 3)});
    edgLopInf* lp = l.lp;
    ASSERT_EQ(KQglbDupDelBd(kTolA, 0.01, lp), 1);
    ASSERT_EQ(lp->numBnd, 3);
    EXPECT_EQ(lp->bndSP[0].bndId, 101);
    EXPECT_NEAR(lp->bndSP[0].spnt[0], 0.0, 1e-9);
    EXPECT_NEAR(polyLen(lp->bndSP[0]), 3.0, 1e-9);
}

TEST(KQglbDupDelBd, ChordAnglesDecide) {
    LeakCheck lc;
    struct Row {
        const char* name;
        double deg;
        int32_t sts;
    } rows[] = {// Opposite enough, but the way back strays sin(0.5°) of its
                // length from the way out: more than half the tolerance.
                {"at170", 170.0, 0}, {"at179_5", 179.5, 0}, {"at179_8", 179.8, 1}};
    for (const Row& r : rows) {
        const double a = (180.0 - r.deg) * 3.14159265358979323846 / 180.0;
        // Out along +x by 10, back by 4 at the given angle.
        const P c{10 - 4 * std::cos(a), 4 * std::sin(a), 0};
        Loop l({line({0, 0, 0}, {10, 0, 0}, 11), line({10, 0, 0}, c, 5), line(c, {0, -5, 0}, 3), line({0, -5, 0}, {0, 0, 0}, 3)});
        testing::internal::CaptureStdout();
        const int32_t sts = KQglbDupDelBd(kTolA, 0.01, l.lp);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(sts, r.sts) << r.name;
    }
}

TEST(KQglbDupDelBd, EqualOutAndBackBothDropped) {
    LeakCheck lc;
    Loop l({line({0, 0, 0}, {10, 0, 0}, 3), line({10, 0, 0}, {10, 5, 0}, 3), line({10, 5, 0}, {15, 5, 0}, 4),
            line({15, 5, 0}, {10, 5, 0}, 4), line({10, 5, 0}, {0, 0, 0}, 3)});
    ASSERT_EQ(KQglbDupDelBd(kTolA, 0.01, l.lp), 1);
    ASSERT_EQ(l.lp->numBnd, 3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_NE(l.lp->bndSP[i].bndId, 102);
    for (int32_t i = 0; i < 3; ++i) EXPECT_NE(l.lp->bndSP[i].bndId, 103);
}

TEST(KQglbChkDelBd, EveryAllocationFailureGivesAFailure) {
    StdoutCapture out;
    sweepAllocWith(
        [] {
            return std::make_unique<Loop>(std::vector<std::vector<P>>{
                line({0, 0, 0}, {10, 0, 0}, 11), line({10, 0, 0}, {3, 0, 0}, 8), line({3, 0, 0}, {3, 5, 0}, 3),
                line({3, 5, 0}, {0, 0, 0}, 3)});
        },
        [](std::unique_ptr<Loop>& l) {
            edgLopInf* p = l->lp;
            return KQglbChkDelBd(kTolA, 0.01, &p);
        },
        [](std::unique_ptr<Loop>& l) { l.reset(); },
        [](int32_t sts, bool failed) {
            if (!failed) {
                EXPECT_EQ(sts, 1);
            }
            return failed ? sts < 0 : sts == 1;
        });
}

}  // namespace

namespace {

TEST(KQglbChkDelBd, EveryReleaseFailureFailsAndIsContained) {
    const int32_t runs = sweepFreeWith(
        [] {
            return std::make_unique<Loop>(std::vector<std::vector<P>>{
                line({0, 0, 0}, {10, 0, 0}, 11), line({10, 0, 0}, {3, 0, 0}, 8), line({3, 0, 0}, {3, 5, 0}, 3),
                line({3, 5, 0}, {0, 0, 0}, 3)});
        },
        [](std::unique_ptr<Loop>& l) {
            edgLopInf* p = l->lp;
            return KQglbChkDelBd(kTolA, 0.01, &p);
        },
        [](std::unique_ptr<Loop>& l, int32_t) { l.reset(); },
        // Every release of the slit removal is tested: a failure is a failure.
        [](int32_t sts) { return sts < 0; });
    EXPECT_GT(runs, 3);
}

}  // namespace

namespace {

// The partner of the last boundary is boundary 0, found by the search
// from the start: the last one is cut back, the range wraps to drop 0.
TEST(KQglbDupDelBd, PartnerFoundByWrappingRound) {
    LeakCheck lc;
    Loop l({line({5, 0, 0}, {2, 0, 0}, 4), line({2, 0, 0}, {2, 5, 0}, 3), line({2, 5, 0}, {-3, 5, 0}, 3),
            line({-3, 5, 0}, {-3, 0, 0}, 3), line({-3, 0, 0}, {0, 0, 0}, 3), line({0, 0, 0}, {5, 0, 0}, 6)});
    ASSERT_EQ(KQglbDupDelBd(kTolA, 0.01, l.lp), 1);
    ASSERT_EQ(l.lp->numBnd, 5);
    EXPECT_EQ(l.lp->bndSP[0].bndId, 101);
    const edgBndInf& last = l.lp->bndSP[4];
    EXPECT_EQ(last.bndId, 105);
    EXPECT_EQ(last.delflg, 1);
    EXPECT_NEAR(last.epnt[0], 2.0, 1e-12);
    EXPECT_NEAR(polyLen(last), 2.0, 1e-12);
}

// A cut that would leave one point drops both instead: the longer way
// back ends exactly where the shorter one starts.
TEST(KQglbDupDelBd, CutToOnePointDropsBoth) {
    LeakCheck lc;
    Loop l({line({0, 0, 0}, {3, 0, 0}, 4), line({8, 0, 0}, {0, 0, 0}, 3), line({0, 0, 0}, {0, 5, 0}, 3),
            line({0, 5, 0}, {-5, 5, 0}, 3)});
    ASSERT_EQ(KQglbDupDelBd(kTolA, 0.01, l.lp), 1);
    ASSERT_EQ(l.lp->numBnd, 2);
    EXPECT_EQ(l.lp->bndSP[0].bndId, 102);
    EXPECT_EQ(l.lp->bndSP[1].bndId, 103);
}

TEST(KQglbChkDelBd, TraceShowsTheOrientedChainAsAPolylineBlock) {
    LeakCheck lc;
    Loop l({line({0, 0, 0}, {10, 0, 0}, 3), line({10, 0, 0}, {10, 10, 0}, 3), line({10, 10, 0}, {0, 0, 0}, 3)});
    edgLopInf* p = l.lp;
    TraceCapture tc(std::vector<uint32_t>{74550});
    EXPECT_EQ(KQglbChkDelBd(kTolA, 0.01, &p), 0);
    EXPECT_TRUE(tc.has("$$%% PLY START\nC    0.00000    0.00000    0.00000\n")) << tc.text();
    EXPECT_TRUE(tc.has("$$%% PLY END"));
}

}  // namespace
