// Target-surface mode: which loops the target faces give.
#include <gtest/gtest.h>

#include <set>

#include "KQglbOutEdg.h"
#include "kqoe.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

// Runs the whole build on file 1 and keeps status, results and printed text for the test to judge.
// The destructor releases the results and checks that this succeeds, so a run must be declared
// after the LeakCheck that watches it.
struct SfRun {
    int32_t sts = 0, num = 0;
    edgGSfInf* gsf = nullptr;
    grpSrfInf* sf = nullptr;
    std::string out;
    explicit SfRun(const OeAttr& a) {
        // GoogleTest allows one stdout capture at a time, so the capture is closed again before
        // the constructor ends.
        testing::internal::CaptureStdout();
        sts = KQglbCreEdgInf(&num, &gsf, 1, a.maxelt, a.data(), kTolA, 0.01, &sf);
        out = testing::internal::GetCapturedStdout();
    }
    ~SfRun() {
        EXPECT_EQ(KQglbFreEdgInf(num, gsf), 0);
        EXPECT_EQ(KQglbFreSfInf(sf), 0);
    }
};

TEST(KQglbSetEdgSf, MixedGroupGivesEveryLoopOfTheTargetFace) {
    ModelDb db;
    OeModel m(db);
    auto t = oeTargetHole(m);
    OeAttr attr(oeElementCount(m));
    // The group's other face stays unmarked, which makes the group mixed and selects the loops of
    // the face.
    attr.set(m.faceId(t.target), ATR_TARGET);
    LeakCheck lc;
    SfRun r(attr);
    ASSERT_EQ(r.sts, 0);
    ASSERT_EQ(r.num, 1);
    const edgGSfInf& G = r.gsf[0];
    ASSERT_EQ(G.numLop, 2);  // the outer loop and the hole
    for (int32_t l = 0; l < 2; ++l) {
        std::vector<int32_t> want;
        for (const auto& u : m.faces[t.target].loops[l]) want.push_back(m.edgeId(u.edge));
        // Compared as plain lists: the loop must start at the face's first edge and keep its
        // order, not just be the same cycle.
        EXPECT_EQ(loopIds(G.lopSP[l]), want);
        for (int32_t b = 0; b < G.lopSP[l].numBnd; ++b) {
            // In a mixed group each edge carries the id of its target face; when the whole group
            // is targets it carries the group's id, as the next test shows.
            EXPECT_EQ(G.lopSP[l].bndSP[b].srfId, m.faceId(t.target));
            EXPECT_EQ(G.lopSP[l].bndSP[b].outFlg, EDG_OUT_CAND);
        }
        expectOnEdges(m, G.lopSP[l], kTolA[0]);
    }
    ASSERT_NE(r.sf, nullptr);
    // The unmarked face must leave no surface record.
    ASSERT_EQ(r.sf->numSrf, 1);
    EXPECT_EQ(r.sf->srfInfSPP[0]->srfId, m.faceId(t.target));
}

TEST(KQglbSetEdgSf, AllTargetsGiveTheGroupsOuterLoops) {
    ModelDb db;
    OeModel m(db);
    auto t = oeTargetHole(m);
    OeAttr attr(oeElementCount(m));
    attr.set(m.faceId(t.target), ATR_TARGET);
    attr.set(m.faceId(t.other), ATR_TARGET);
    LeakCheck lc;
    SfRun r(attr);
    ASSERT_EQ(r.sts, 0);
    const auto want = m.freeChains({t.target, t.other});
    ASSERT_EQ(r.gsf[0].numLop, static_cast<int32_t>(want.size()));
    std::vector<int32_t> ids;
    for (int32_t e : want[0]) ids.push_back(m.edgeId(e));
    // A chain of outer edges has no fixed first edge, so the comparison accepts any starting point
    // on the cycle.
    EXPECT_TRUE(sameCycle(loopIds(r.gsf[0].lopSP[0]), ids));
    for (int32_t b = 0; b < r.gsf[0].lopSP[0].numBnd; ++b)
        EXPECT_EQ(r.gsf[0].lopSP[0].bndSP[b].srfId, db.id(t.group));
    ASSERT_EQ(r.sf->numSrf, 1);
    EXPECT_EQ(r.sf->srfInfSPP[0]->srfId, db.id(t.group));
}

TEST(KQglbSetEdgSf, TwoTargetFacesBothGiveTheirSharedEdge) {
    ModelDb db;
    OeModel m(db);
    auto s = oeTwoSquares(m, OeTouch::Shared);
    // This face gets no mark, so the third group is mixed although A and B are both targets.
    const int32_t c = m.polyFace({{5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0}});
    m.group({s.a, s.b, c});  // a third group mixing targets with another face
    OeAttr attr(oeElementCount(m));
    attr.set(m.faceId(s.a), ATR_TARGET);
    attr.set(m.faceId(s.b), ATR_TARGET);
    LeakCheck lc;
    SfRun r(attr);
    ASSERT_EQ(r.sts, 0);
    ASSERT_EQ(r.num, 3);
    // Groups {A} and {B} are all targets: their open outer chains; the
    // mixed third gives every loop of A and of B, both with the shared edge.
    const edgGSfInf& G = r.gsf[2];
    ASSERT_EQ(G.numLop, 2);
    // A multiset, because the shared edge has to be counted twice, once from A's loop and once
    // from B's; a set would hide a missing one.
    std::multiset<int32_t> ids;
    for (int32_t l = 0; l < 2; ++l)
        for (int32_t b = 0; b < G.lopSP[l].numBnd; ++b) ids.insert(G.lopSP[l].bndSP[b].bndId);
    // Found as the edge of A that two faces use. If there were none, -1 would stay and the count
    // of 2 below would fail.
    int32_t shared = -1;
    for (const auto& u : m.faces[s.a].loops[0])
        if (m.faceCount(u.edge) == 2) shared = m.edgeId(u.edge);
    EXPECT_EQ(ids.count(shared), 2u);
    std::set<int32_t> srf;
    for (int32_t i = 0; i < r.sf->numSrf; ++i) srf.insert(r.sf->srfInfSPP[i]->srfId);
    // One group id for each of the two groups made up of targets, and face ids for the mixed
    // group. The face without a mark must not appear.
    EXPECT_EQ(srf, (std::set<int32_t>{db.id(s.ga), db.id(s.gb), m.faceId(s.a), m.faceId(s.b)}));
}

TEST(KQglbSetEdgSf, GroupWithoutTargetsGivesNothing) {
    ModelDb db;
    OeModel m(db);
    auto t = oeTargetHole(m);
    auto s = oeTwoSquares(m, OeTouch::Shifted);
    OeAttr attr(oeElementCount(m));
    attr.set(m.faceId(s.a), ATR_TARGET);
    LeakCheck lc;
    SfRun r(attr);
    ASSERT_EQ(r.sts, 0);
    EXPECT_EQ(r.gsf[0].numLop, 0);  // the target-hole group has no target
    // A is the sole face of its group, so one mark makes the whole group a target and gives its
    // single outer loop. B's group stays empty, and the status is still 0.
    EXPECT_EQ(r.gsf[1].numLop, 1);
    EXPECT_EQ(r.gsf[2].numLop, 0);
    (void)t;
}

TEST(KQglbSetEdgSf, EveryAllocationFailureGivesAFailure) {
    ModelDb db;
    OeModel m(db);
    auto t = oeTargetHole(m);
    oeTwoSquares(m, OeTouch::Shared);
    OeAttr attr(oeElementCount(m));
    attr.set(m.faceId(t.target), ATR_TARGET);
    StdoutCapture out;
    // Each call starts from null results and releases whatever was built, even after a failure, so
    // the sweep can repeat it any number of times.
    auto body = [&] {
        int32_t num = 0;
        edgGSfInf* gsf = nullptr;
        grpSrfInf* sf = nullptr;
        const int32_t sts = KQglbCreEdgInf(&num, &gsf, 1, attr.maxelt, attr.data(), kTolA, 0.01, &sf);
        KQglbFreEdgInf(num, gsf);
        KQglbFreSfInf(sf);
        return sts;
    };
    body();
    int32_t bad = 0;
    // After a failed allocation the status must be negative, otherwise exactly 0. A run that lost
    // an allocation but returned 0 adds one to bad.
    sweepAllocFailures(body, [&](int32_t sts, bool failed) { bad += failed ? sts >= 0 : sts != 0; });
    EXPECT_EQ(bad, 0);
}

}  // namespace
