// Group outer loops from curves: outer flags, skipped edges, face-loop mode.
#include <gtest/gtest.h>

#include "KQglbOutEdg.h"
#include "kqoe.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

struct CaRun {
    int32_t sts = 0;
    edgGSfInf* gsf = nullptr;
    grpSrfInf* sf = nullptr;
    int32_t n = 0;
    std::string out;
    CaRun(std::vector<int32_t> grpIds, int32_t maxelt, const uint8_t* attr) {
        n = static_cast<int32_t>(grpIds.size());
        gsf = static_cast<edgGSfInf*>(RsMemCAlloc(1, sizeof(edgGSfInf) * grpIds.size()));
        testing::internal::CaptureStdout();
        sts = KQglbSetEdgCa(n, grpIds.data(), 1, maxelt, attr, kTolA, 0.01, &gsf, &sf);
        out = testing::internal::GetCapturedStdout();
    }
    ~CaRun() {
        EXPECT_EQ(KQglbFreEdgInf(n, gsf), 0);
        EXPECT_EQ(KQglbFreSfInf(sf), 0);
    }
};

// Outer flags from the face beside each edge: the right face, or the left
// one when there is no right face; 1 gives a candidate, anything else not.
TEST(KQglbSetEdgCa, OuterFlagFromTheFaceBesideTheEdge) {
    ModelDb db;
    OeModel m(db);
    auto s = oeTwoSquares(m, OeTouch::Opposite);
    LeakCheck lc;
    // A's edges are used forwards: A is their left face, no right face.
    OeAttr attr(oeElementCount(m));
    attr.set(m.faceId(s.a), ATR_OUTEDGE);
    attr.set(m.faceId(s.b), 7);
    {
        CaRun r({db.id(s.ga), db.id(s.gb)}, attr.maxelt, attr.data());
        ASSERT_EQ(r.sts, 0);
        for (int32_t b = 0; b < r.gsf[0].lopSP[0].numBnd; ++b) EXPECT_EQ(r.gsf[0].lopSP[0].bndSP[b].outFlg, EDG_OUT_CAND);
        for (int32_t b = 0; b < r.gsf[1].lopSP[0].numBnd; ++b) EXPECT_EQ(r.gsf[1].lopSP[0].bndSP[b].outFlg, EDG_OUT_NOT);
    }
    // An edge whose one face is on its right reads that face: A's first
    // edge made A's right edge, with A now not an outer-edge surface.
    db.setFaces(m.edges[m.faces[s.a].loops[0][0].edge].h, m.faces[s.a].h, Face{});
    attr.set(m.faceId(s.a), 0);
    {
        CaRun r({db.id(s.ga)}, attr.maxelt, attr.data());
        ASSERT_EQ(r.sts, 0);
        const edgLopInf& L = r.gsf[0].lopSP[0];
        ASSERT_EQ(L.numBnd, 4);
        for (int32_t b = 0; b < L.numBnd; ++b) EXPECT_EQ(L.bndSP[b].outFlg, EDG_OUT_NOT);
    }
}

TEST(KQglbSetEdgCa, EdgeWithoutCurveIsSkippedAndTheLoopShrunk) {
    ModelDb db;
    OeModel m(db);
    auto s = oeTwoSquares(m, OeTouch::Shifted);
    LeakCheck lc;
    // The second conversion of the run answers "no curve".
    PfFaultSet("DOzurChgCrvSY", 0, 2, 1);
    CaRun r({db.id(s.ga)}, 0, nullptr);
    ASSERT_EQ(r.sts, 0);
    const edgLopInf& L = r.gsf[0].lopSP[0];
    EXPECT_EQ(L.numBnd, 3);
    EXPECT_NE(r.out.find("\n### KQglbSetEdgCa WARNING(1) Cannot get Ycrv:ID["), std::string::npos) << r.out;
    expectOnEdges(m, L, kTolA[0]);
}

TEST(KQglbSetEdgCa, LoopOfSkippedEdgesIsDeleted) {
    ModelDb db;
    OeModel m(db);
    auto s = oeTwoSquares(m, OeTouch::Shifted);
    LeakCheck lc;
    PfFaultSet("FkCrvPlyApx", 0, 0, 4);
    CaRun r({db.id(s.ga)}, 0, nullptr);
    ASSERT_EQ(r.sts, 0);
    ASSERT_EQ(r.gsf[0].numLop, 1);
    EXPECT_EQ(r.gsf[0].lopSP[0].numBnd, 0);
    EXPECT_EQ(r.gsf[0].lopSP[0].bndSP, nullptr);
    const std::string want = "### grpsrfId[" + std::to_string(db.id(s.ga)) + "]:Delete No.0-Loop. ###\n";
    EXPECT_NE(r.out.find(want), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("WARNING(4) Cannot get Pnt:ID["), std::string::npos);
}

TEST(KQglbSetEdgCa, ZeroLengthEdgeIsSkipped) {
    ModelDb db;
    OeModel m(db);
    // A square whose corner carries an edge of no length.
    const int32_t e0 = m.freshLine({0, 0, 0}, {1, 0, 0});
    const int32_t z = m.freshLine({1, 0, 0}, {1, 0, 0});
    const int32_t e1 = m.freshLine({1, 0, 0}, {1, 1, 0});
    const int32_t e2 = m.freshLine({1, 1, 0}, {0, 1, 0});
    const int32_t e3 = m.freshLine({0, 1, 0}, {0, 0, 0});
    const int32_t f = m.faceOfUses({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, 1,
                                   {{e0, false}, {z, false}, {e1, false}, {e2, false}, {e3, false}});
    const Group g = m.group({f});
    LeakCheck lc;
    CaRun r({db.id(g)}, 0, nullptr);
    ASSERT_EQ(r.sts, 0);
    ASSERT_EQ(r.gsf[0].numLop, 1);
    EXPECT_EQ(r.gsf[0].lopSP[0].numBnd, 4);
    EXPECT_NE(r.out.find("Cannot get Ycrv:ID[" + std::to_string(m.edgeId(z)) + "]"), std::string::npos) << r.out;
}

TEST(KQglbSetEdgCa, FailingStepsGiveTheirStatus) {
    struct Row {
        const char* name;
        const char* op;
        int32_t sts;
        bool attr;
    } rows[] = {{"outerLoops", "VAdirInqEdgOt", -3, false}, {"facesOfEdge", "VAdirInqEdgFc", -4, true},
                {"topology", "VAdirGetTop", -6, false},   {"geometry", "VAdirGetGeo", -7, false},
                {"faceLoopMode", "VAdirInqFacLp", -11, false}};
    for (const Row& row : rows) {
        ModelDb db;
        OeModel m(db);
        auto p = oePlateIsland(m);
        auto s = oeTwoSquares(m, OeTouch::Shifted);
        OeAttr attr(oeElementCount(m));
        LeakCheck lc;
        PfFaultSet(row.op, 0, 0, -9);
        const bool plate = std::string(row.op) == "VAdirInqFacLp";
        CaRun r({plate ? db.id(p.group) : db.id(s.ga)}, row.attr ? attr.maxelt : 0, row.attr ? attr.data() : nullptr);
        EXPECT_EQ(r.sts, row.sts) << row.name;
        EXPECT_NE(r.out.find("### KQglbSetEdgCa ERROR(" + std::to_string(row.sts) + ")"), std::string::npos) << row.name << r.out;
    }
}

TEST(KQglbSetEdgCa, AttributeOfAnotherFileFails) {
    ModelDb db;
    OeModel m(db);
    auto s = oeTwoSquares(m, OeTouch::Shifted);
    LeakCheck lc;
    OeAttr attr(1);  // too short for face B
    CaRun r({db.id(s.gb)}, attr.maxelt, attr.data());
    EXPECT_EQ(r.sts, -5);
    EXPECT_NE(r.out.find("in KQglbInqAtrEt lsrf return sts=-1"), std::string::npos) << r.out;
}

}  // namespace

namespace {

// A file numbered above 127: its ids are negative, its attributes still
// read (the file numbers compare unsigned).
TEST(KQglbSetEdgCa, FileAbove127) {
    ModelDb db;
    db.file(200);
    OeModel m(db);
    auto s = oeTwoSquares(m, OeTouch::Shifted);
    ASSERT_LT(m.faceId(s.a), 0);
    OeAttr attr(oeElementCount(m));
    attr.set(m.faceId(s.a), ATR_OUTEDGE);
    StdoutCapture out;
    LeakCheck lc;
    int32_t num = 0;
    edgGSfInf* gsf = nullptr;
    grpSrfInf* sf = nullptr;
    ASSERT_EQ(KQglbCreEdgInf(&num, &gsf, 200, attr.maxelt, attr.data(), kTolA, 0.01, &sf), 0);
    ASSERT_EQ(num, 2);
    for (int32_t b = 0; b < gsf[0].lopSP[0].numBnd; ++b) EXPECT_EQ(gsf[0].lopSP[0].bndSP[b].outFlg, EDG_OUT_CAND);
    for (int32_t b = 0; b < gsf[1].lopSP[0].numBnd; ++b) EXPECT_EQ(gsf[1].lopSP[0].bndSP[b].outFlg, EDG_OUT_NOT);
    EXPECT_EQ(KQglbFreEdgInf(num, gsf), 0);
    EXPECT_EQ(KQglbFreSfInf(sf), 0);
}

}  // namespace
