// Loops of a group rebuilt from its faces, and the loops of target mode:
// the database's answers and the failing steps.
#include <gtest/gtest.h>

#include "KQglbOutEdg.h"
#include "kqoe.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

// Owns the three arrays a builder hands out. Declare it after a LeakCheck, so that its destructor
// returns the memory before the check ends. The count starts at -1, so a test that expects 0 also
// proves that the builder wrote it.
struct Lists {
    int32_t n = -1;
    int32_t *cnt = nullptr, *edg = nullptr, *srf = nullptr;
    ~Lists() {
        RsMemFree(cnt);
        RsMemFree(edg);
        RsMemFree(srf);
    }
};

TEST(KQglbGetTarSf, FreeEdgesSortedWithTheirFaces) {
    ModelDb db;
    OeModel m(db);
    auto p = oePlateIsland(m);
    grpSrfInf* sf = nullptr;
    {
        LeakCheck lc;
        Lists l;
        ASSERT_EQ(KQglbGetTarSf(db.id(p.group), &l.n, &l.cnt, &l.edg, &l.srf, &sf), 0);
        // The plate gives two loops and the island one; the rows of the next test lose them one
        // face or one loop at a time.
        ASSERT_EQ(l.n, 3);
        int32_t k = 0;
        // The edge and face lists are flat: loop i takes the cnt[i] entries that follow those of
        // the loops before it, so k runs on across loops and is not reset.
        for (int32_t i = 0; i < l.n; ++i)
            for (int32_t j = 0; j < l.cnt[i]; ++j, ++k) {
                const int32_t e = m.edgeIndex(l.edg[k]);
                ASSERT_GE(e, 0);
                // The island is told by its circle of radius 2.0. Every other edge, including any
                // other circle, must be listed with the plate.
                const int32_t face = m.edges[e].c.form == Curve::Form::Circle && m.edges[e].c.r1 == 2.0 ? p.island : p.plate;
                EXPECT_EQ(l.srf[k], m.faceId(face));
            }
        // The list's records stay with the list.
        ASSERT_NE(sf, nullptr);
        EXPECT_EQ(sf->numSrf, 2);
        // Released inside the block, because the records are not part of Lists and the leak check
        // ends with this scope.
        KQglbFreSfInf(sf);
        sf = nullptr;
    }
}

TEST(KQglbGetTarSf, AnswersOfTheDatabase) {
    struct Row {
        const char* name;
        const char* op;
        // Which call of the operation gets the fault, counted from 1. With 1 the first face or
        // loop visited is hit and the later ones answer normally.
        int64_t nth;
        // The answer forced on that call. For the loops of a face and the edges of a loop, -3
        // means skip and go on with status 0, while -9 stops the build.
        int32_t fault;
        int32_t sts;
        int32_t nlop;
    } rows[] = {
        {"faceSkipped", "VAdirInqFacLp", 1, -3, 0, 1},   // the plate goes: the island is left
        {"loopSkipped", "VAdirInqLopBd", 1, -3, 0, 2},   // the plate's outer loop goes
        {"facesFail", "VAdirInqFacLp", 1, -9, -4, 0},
        {"loopsFail", "VAdirInqLopBd", 1, -9, -5, 0},
        {"groupGeometry", "VAdirGetGeo", 1, -9, -3, 0},
        {"edgeFaces", "VAdirInqEdgFc", 1, -9, -6, 0},
        {"sortFails", "VAdirSrtOutEg", 1, -9, -8, 0},
        {"nothingCloses", "VAdirSrtOutEg", 1, 1, 0, 0},
    };
    for (const Row& r : rows) {
        ModelDb db;
        OeModel m(db);
        auto p = oePlateIsland(m);
        grpSrfInf* sf = nullptr;
        {
            LeakCheck lc;
            // Set after the model is built, so the building calls do not use up the count.
            PfFaultSet(r.op, 0, r.nth, r.fault);
            Lists l;
            EXPECT_EQ(KQglbGetTarSf(db.id(p.group), &l.n, &l.cnt, &l.edg, &l.srf, &sf), r.sts) << r.name;
            EXPECT_EQ(l.n, r.nlop) << r.name;
            // No loops means null lists, whether the step failed or, as in nothingCloses, the
            // status is 0 and there was simply nothing to hand out.
            if (r.nlop == 0) {
                EXPECT_EQ(l.cnt, nullptr) << r.name;
                EXPECT_EQ(l.srf, nullptr) << r.name;
            }
            // Done for failing rows too: records added before the failing step still belong to the
            // caller.
            KQglbFreSfInf(sf);
        }
    }
}

TEST(KQglbGetTarEg, FailingStepsAndNoOuterLoop) {
    struct Row {
        const char* name;
        const char* op;
        int32_t fault;
        // Chooses the path. With one face marked the group is mixed and the loops come from the
        // target face; with both marked they come from the group's outer loops, which is where
        // VAdirInqEdgOt is asked.
        bool allTargets;
        int32_t sts;
    } rows[] = {
        {"groupGeometry", "VAdirGetGeo", -9, false, -3},
        {"faceLoops", "VAdirInqFacLp", -3, false, -5},  // any answer but 0 fails here
        {"loopEdges", "VAdirInqLopBd", -3, false, -6},
        {"outerLoops", "VAdirInqEdgOt", -9, true, -7},
        {"noOuterLoop", "VAdirInqEdgOt", 1, true, 0},
    };
    for (const Row& r : rows) {
        ModelDb db;
        OeModel m(db);
        auto t = oeTargetHole(m);
        OeAttr attr(oeElementCount(m));
        attr.set(m.faceId(t.target), ATR_TARGET);
        if (r.allTargets) attr.set(m.faceId(t.other), ATR_TARGET);
        StdoutCapture out;
        LeakCheck lc;
        PfFaultSet(r.op, 0, 1, r.fault);
        Lists l;
        // The same -3 that KQglbGetTarSf skips over is an error here, with a status that tells the
        // step: -5 for the loops of a face, -6 for the edges of a loop.
        EXPECT_EQ(KQglbGetTarEg(db.id(t.group), 1, attr.maxelt, attr.data(), &l.n, &l.cnt, &l.edg, &l.srf), r.sts)
            << r.name;
        EXPECT_EQ(l.n, 0) << r.name;
        EXPECT_EQ(l.edg, nullptr) << r.name;
    }
    // An attribute that cannot be read fails with -4.
    ModelDb db;
    OeModel m(db);
    auto t = oeTargetHole(m);
    // A table with room for one element, while the group has two faces, so the lookup runs past
    // its end.
    OeAttr attr(1);
    StdoutCapture out;
    LeakCheck lc;
    Lists l;
    EXPECT_EQ(KQglbGetTarEg(db.id(t.group), 1, attr.maxelt, attr.data(), &l.n, &l.cnt, &l.edg, &l.srf), -4);
}

}  // namespace

namespace {

// Ids that are no group, and missing outputs: refused, nothing handed out.
TEST(KQglbGetTarSf, BadInputRefused) {
    ModelDb db;
    OeModel m(db);
    auto t = oeTargetHole(m);
    StdoutCapture out;
    LeakCheck lc;
    grpSrfInf* sf = nullptr;
    // A face, an edge, zero and a large positive id: each must fail at the geometry step with -3,
    // the status that a forced VAdirGetGeo failure gives.
    for (int32_t id : {m.faceId(t.target), m.edgeId(0), 0, static_cast<int32_t>(0x7f000001)}) {
        Lists l;
        EXPECT_EQ(KQglbGetTarSf(id, &l.n, &l.cnt, &l.edg, &l.srf, &sf), -3) << id;
        EXPECT_EQ(l.n, 0);
        EXPECT_EQ(l.cnt, nullptr);
        Lists e;
        // Full size, so that the -3 below comes from the id; a short table would give -4 for a
        // valid group.
        OeAttr attr(oeElementCount(m));
        EXPECT_EQ(KQglbGetTarEg(id, 1, attr.maxelt, attr.data(), &e.n, &e.cnt, &e.edg, &e.srf), -3) << id;
        EXPECT_EQ(e.n, 0);
    }
    EXPECT_EQ(sf, nullptr);
    Lists l;
    // For missing pointers the tests ask for a negative status and leave the exact value open.
    EXPECT_LT(KQglbGetTarSf(db.id(t.group), nullptr, &l.cnt, &l.edg, &l.srf, &sf), 0);
    EXPECT_LT(KQglbGetTarEg(db.id(t.group), 1, 0, nullptr, &l.n, nullptr, &l.edg, &l.srf), 0);
    int32_t num = 0;
    edgGSfInf* gsf = nullptr;
    EXPECT_LT(KQglbCreEdgInf(nullptr, &gsf, 1, 0, nullptr, kTolA, 0.01, &sf), 0);
    EXPECT_LT(KQglbCreEdgInf(&num, &gsf, 1, 0, nullptr, nullptr, 0.01, &sf), 0);
    EXPECT_EQ(gsf, nullptr);
    EXPECT_LT(KQglbCreEdgInf(&num, &gsf, 9, 0, nullptr, kTolA, 0.01, &sf), 0);  // no such file
    OutEdg* oe = nullptr;
    // A count of 1 without arrays is refused, and so is a count of 0 when there is nowhere to put
    // the result.
    EXPECT_LT(KQglbSetEdgInf(1, nullptr, nullptr, 0, kTolA, &oe), 0);
    EXPECT_LT(KQglbSetEdgInf(0, nullptr, nullptr, 0, kTolA, nullptr), 0);
    EXPECT_EQ(oe, nullptr);
}

}  // namespace
