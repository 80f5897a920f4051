// The node of one loop: the closed polygon from the items, its closing,
// its orientation, and the loops it drops.
#include <gtest/gtest.h>

#include <vector>

#include "KQglbOutEdg.h"
#include "kqoenest.h"
#include "kqoetest.h"
#include "kqtest.h"

namespace {

using namespace kqt;

TEST(KQglbGetLp, PolygonFromTheItems) {
    LeakCheck lc;
    // Items of 3 points each; each later item leaves out its first point,
    // an item after a separator keeps it.
    NestLoop l;
    l.corners = nestSquare(0, 0, 2, false);
    l.sepBefore = {2};
    OutEdg* oe = nestRecord({l});
    Tree* nd = nullptr;
    ASSERT_EQ(KQglbGetLp(kTolA, 0.01, &oe->lopSP[0], &nd), 0);
    ASSERT_NE(nd, nullptr);
    EXPECT_EQ(nd->npnts, 3 + 2 + 3 + 2);  // closed onto the first point
    EXPECT_EQ(nd->dir, LPDIR_CW);
    EXPECT_EQ(nd->lopSP, &oe->lopSP[0]);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(nd->box[k], oe->lopSP[0].box[k]);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(nd->pnts[3 * (nd->npnts - 1) + k], nd->pnts[k]);
    EXPECT_EQ(KQglbDelTree(nd), 0);
    EXPECT_EQ(KQglbFreOutEdg(oe), 0);
}

TEST(KQglbGetLp, EndNearTheStartMovedOntoIt) {
    LeakCheck lc;
    // The last item ends half a tolerance from the first point.
    OutEdg* oe = nestRecordOf({{nestLine({0, 0, 0}, {4, 0, 0}, 3), nestLine({4, 0, 0}, {4, 4, 0}, 3),
                                nestLine({4, 4, 0}, {0.005, 0, 0}, 3)}});
    Tree* nd = nullptr;
    ASSERT_EQ(KQglbGetLp(kTolA, 0.01, &oe->lopSP[0], &nd), 0);
    ASSERT_NE(nd, nullptr);
    EXPECT_EQ(nd->npnts, 7);  // no point added
    EXPECT_EQ(nd->pnts[18], 0.0);
    EXPECT_EQ(nd->dir, LPDIR_CCW);
    KQglbDelTree(nd);
    KQglbFreOutEdg(oe);
}

TEST(KQglbGetLp, DroppedAndFailedLoops) {
    LeakCheck lc;
    // Out and back: no area, dropped without a word.
    OutEdg* oe = nestRecordOf({{nestLine({0, 0, 0}, {5, 0, 0}, 3), nestLine({5, 0, 0}, {0, 0, 0}, 3)}});
    Tree* nd = reinterpret_cast<Tree*>(1);
    StdoutCapture cap;
    EXPECT_EQ(KQglbGetLp(kTolA, 0.01, &oe->lopSP[0], &nd), 0);
    EXPECT_EQ(nd, nullptr);
    EXPECT_EQ(cap.text(), "");
    // Only separators: fewer than three points.
    EdgLop& L = oe->lopSP[0];
    for (int32_t b = 0; b < L.numBnd; ++b) L.bndSP[b].bndId = 0;
    StdoutCapture cap2;
    EXPECT_EQ(KQglbGetLp(kTolA, 0.01, &L, &nd), GETLP_FEW);
    EXPECT_EQ(nd, nullptr);
    EXPECT_EQ(cap2.text(), "\n### KQglbLpDir ERROR(-2): Few Points!##\n\n### KQglbGetLp ERROR(-3): in KQglbLpDir return sts=-2\n");
    for (int32_t b = 0; b < L.numBnd; ++b) L.bndSP[b].bndId = 1;
    KQglbFreOutEdg(oe);
}

// The tree's length tolerance is at least tolA[0]; the smallest area kept
// defaults to 0.01.
TEST(KQglbGetEdgOt, ToleranceFloorsAndDefaults) {
    LeakCheck lc;
    struct Case {
        const char* name;
        std::vector<NestLoop> loops;
        double tolLen, lopVal;
        int32_t kept;
    };
    auto sq = [](double x, double y, double s, bool ccw = true) {
        NestLoop l;
        l.corners = nestSquare(x, y, s, ccw);
        return l;
    };
    const std::vector<Case> cases = {
        {"pairWithinFiveTolA", {sq(0, 0, 10), sq(2, 2, 2), sq(2.03, 2, 2)}, 0.001, 0.0, 1},
        {"pairBeyondFiveTolA", {sq(0, 0, 10), sq(2, 2, 2), sq(2.07, 2, 2)}, 0.001, 0.0, 3},
        {"smallDroppedByDefault", {sq(0, 0, 10), sq(5, 5, 0.09)}, 0.01, -1.0, 1},
        {"smallKeptBelowLopVal", {sq(0, 0, 10), sq(5, 5, 0.09)}, 0.01, 0.001, 2},
        {"largerDroppedByLopVal", {sq(0, 0, 10), sq(5, 5, 1)}, 0.01, 1.5, 1},
    };
    for (const Case& c : cases) {
        OutEdg* oe = nestRecord(c.loops);
        StdoutCapture cap;
        EXPECT_EQ(KQglbGetEdgOt(&oe, 1, kTolA, c.tolLen, c.tolLen, c.lopVal), 0) << c.name;
        EXPECT_EQ(oe ? oe->numLop : 0, c.kept) << c.name;
        KQglbFreOutEdg(oe);
    }
}

}  // namespace
