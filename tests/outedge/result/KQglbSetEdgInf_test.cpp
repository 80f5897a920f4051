// The outer-edge result: valid intervals, reversal, separators, surfaces,
// member expansion, trimmed curves, and the release.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "KQglbMdl.h"
#include "KQglbOutEdg.h"
#include "fk.h"
#include "kqjob.h"
#include "kqoe.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

// Edge information made by hand: groups of loops of boundaries, each an
// n-point list along x with point i at (i, g, l) and a distinct tag in
// value 1 of its records.
struct Info {
    int32_t num = 0;
    edgGSfInf* gsf = nullptr;
    using Counts = std::vector<std::vector<int32_t>>;
    explicit Info(const Counts& pntCounts) {  // [group][loop] → points of its one boundary
        num = static_cast<int32_t>(pntCounts.size());
        // The lists come from RsMemCAlloc because KQglbFreEdgInf releases them in the destructor.
        // Fields not set below, such as numValidPnt, gapFlg, shoriFlg and prm[0], rely on the
        // zeroed memory.
        gsf = static_cast<edgGSfInf*>(RsMemCAlloc(1, sizeof(edgGSfInf) * pntCounts.size()));
        for (size_t g = 0; g < pntCounts.size(); ++g) {
            gsf[g].numLop = static_cast<int32_t>(pntCounts[g].size());
            gsf[g].lopSP = static_cast<edgLopInf*>(RsMemCAlloc(1, sizeof(edgLopInf) * pntCounts[g].size()));
            for (size_t l = 0; l < pntCounts[g].size(); ++l) {
                edgLopInf& L = gsf[g].lopSP[l];
                L.numBnd = 1;
                L.bndSP = static_cast<edgBndInf*>(RsMemCAlloc(1, sizeof(edgBndInf)));
                edgBndInf& B = L.bndSP[0];
                const int32_t n = pntCounts[g][l];
                B.bndId = static_cast<int32_t>(1000 + 10 * g + l);
                B.srfId = static_cast<int32_t>(500 + g);
                B.numPnt = n;
                B.pntsSP = static_cast<edgPnt*>(RsMemCAlloc(1, sizeof(edgPnt) * static_cast<size_t>(n)));
                for (int32_t i = 0; i < n; ++i) {
                    B.pntsSP[i].pnt[0] = i, B.pntsSP[i].pnt[1] = static_cast<double>(g), B.pntsSP[i].pnt[2] = static_cast<double>(l);
                    // The tag shows which source record a result point was taken from, even where
                    // its position was interpolated: 104 stands for point 4.
                    B.pntsSP[i].rsv0[1] = 100 + i;
                }
                // As x equals the point index, an interval in prm can be read directly as x; six
                // points give 0 to 5. The count has to be at least 1, because the next step reads
                // the first and last points.
                B.prm[1] = n - 1;
                for (int k = 0; k < 3; ++k) B.spnt[k] = B.pntsSP[0].pnt[k], B.epnt[k] = B.pntsSP[n - 1].pnt[k];
                B.box[0] = 0, B.box[1] = n - 1, B.box[2] = B.box[3] = static_cast<double>(g), B.box[4] = B.box[5] = static_cast<double>(l);
            }
        }
    }
    ~Info() { EXPECT_EQ(KQglbFreEdgInf(num, gsf), 0); }
    edgBndInf& bnd(int g = 0, int l = 0, int b = 0) { return gsf[g].lopSP[l].bndSP[b]; }
};

struct Result {
    OutEdg* oe = nullptr;
    int32_t sts = 0;
    Result(const Info& in, int32_t flg = 0, const grpSrfInf* sf = nullptr) {
        sts = KQglbSetEdgInf(in.num, in.gsf, sf, flg, kTolA, &oe);
    }
    ~Result() { EXPECT_EQ(KQglbFreOutEdg(oe), 0); }
};

// With numValidPnt 0 the whole list is taken. Otherwise the ends sit at the interval's limits and
// carry the records at or just outside them: 1.5 to 3.25 gives x 1.5, 2, 3, 3.25 with tags 101 and
// 104 at the ends. From 1.995 the point at 2 is only 0.005 away and is left out, so three points
// remain although numValidPnt is 4.
TEST(KQglbSetEdgInf, ValidIntervals) {
    struct Row {
        const char* name;
        double s, e;
        int32_t nvalid;
        std::vector<double> x;  // expected x of the item's points
        std::vector<double> tag;  // expected record tags (value 1)
        bool rev;
    } rows[] = {
        {"whole", 0, 5, 0, {0, 1, 2, 3, 4, 5}, {100, 101, 102, 103, 104, 105}, false},
        {"fromOneAndAHalfToFour", 1.5, 4.0, 4, {1.5, 2, 3, 4}, {101, 102, 103, 104}, false},
        {"fromOneAndAHalfToThreeAndAQuarter", 1.5, 3.25, 4, {1.5, 2, 3, 3.25}, {101, 102, 103, 104}, false},
        {"reversed", 1.5, 4.0, 4, {4, 3, 2, 1.5}, {104, 103, 102, 101}, true},
        {"secondPointCloseToFirst", 1.995, 4.0, 4, {1.995, 3, 4}, {101, 103, 104}, false},
    };
    for (const Row& r : rows) {
        LeakCheck lc;
        Info in(Info::Counts{{6}});
        edgBndInf& b = in.bnd();
        b.prm[0] = r.s, b.prm[1] = r.e, b.numValidPnt = r.nvalid;
        b.spnt[0] = r.s, b.epnt[0] = r.e;
        // A backwards boundary keeps its interval and gives points and records in the opposite
        // order, so the item for 1.5 to 4 starts at x 4 with tag 104.
        b.shoriFlg = r.rev ? EDG_SHORI_BACKWARDS : 0;
        Result res(in);
        ASSERT_EQ(res.sts, 0) << r.name;
        ASSERT_EQ(res.oe->numLop, 1);
        const EdgBnd& it = res.oe->lopSP[0].bndSP[0];
        ASSERT_EQ(it.numPnt, static_cast<int32_t>(r.x.size())) << r.name;
        for (int32_t i = 0; i < it.numPnt; ++i) {
            EXPECT_DOUBLE_EQ(it.pntsSP[i].pnt[0], r.x[i]) << r.name << " point " << i;
            EXPECT_EQ(it.pntsSP[i].rsv0[1], r.tag[i]) << r.name << " record " << i;
        }
        EXPECT_EQ(it.bndId, b.bndId);
        EXPECT_EQ(it.outflg, 0);
        EXPECT_EQ(it.ycvSP, nullptr);
    }
}

// The points lie at x 0, 0.004 and 0.008, so the middle one is too close to the start and to the
// end alike. Counting it as dropped for each of them would leave 1 point; the two ends have to
// remain.
TEST(KQglbSetEdgInf, MiddleOfThreePointsDroppedOnce) {
    LeakCheck lc;
    Info in(Info::Counts{{3}});
    edgBndInf& b = in.bnd();
    b.numValidPnt = 3;
    b.pntsSP[1].pnt[0] = 0.004;
    b.epnt[0] = b.pntsSP[2].pnt[0] = 0.008;
    Result res(in);
    ASSERT_EQ(res.sts, 0);
    EXPECT_EQ(res.oe->lopSP[0].bndSP[0].numPnt, 2);
}

TEST(KQglbSetEdgInf, GroupsLoopsSeparatorsAndBoxes) {
    LeakCheck lc;
    Info in(Info::Counts{{3, 4}, {5, 2}});
    in.bnd(0, 0).gapFlg = EDG_GAP_BRIDGED;
    Result res(in);
    ASSERT_EQ(res.sts, 0);
    ASSERT_EQ(res.oe->numLop, 4);
    // The first group's loops first; a bridged gap puts a separator first.
    EXPECT_EQ(res.oe->lopSP[0].numBnd, 2);
    EXPECT_EQ(res.oe->lopSP[0].bndSP[0].bndId, 0);
    EXPECT_EQ(res.oe->lopSP[0].bndSP[0].numPnt, 0);
    EXPECT_EQ(res.oe->lopSP[0].bndSP[0].pntsSP, nullptr);
    EXPECT_EQ(res.oe->lopSP[0].bndSP[1].bndId, 1000);
    const int32_t ids[4] = {1000, 1001, 1010, 1011};
    // Starts at 1 because loop 0 has the separator in its first place. The result runs through the
    // groups in order and through the loops within each, so result loop 2 is loop 0 of group 1.
    for (int l = 1; l < 4; ++l) EXPECT_EQ(res.oe->lopSP[l].bndSP[0].bndId, ids[l]);
    // Boxes: each loop's from its boundaries, the result's their union.
    EXPECT_EQ(res.oe->lopSP[2].box[1], 4.0);
    EXPECT_EQ(res.oe->box[0], 0.0);
    EXPECT_EQ(res.oe->box[1], 4.0);
    EXPECT_EQ(res.oe->box[3], 1.0);
    EXPECT_EQ(res.oe->box[5], 1.0);
    EXPECT_EQ(res.oe->rsv[0], 0);
    // No adjacency list: no surfaces.
    EXPECT_EQ(res.oe->lopSP[0].numSrf, 0);
    EXPECT_EQ(res.oe->lopSP[0].srfId, nullptr);
}

// The input is one group with an empty loop list. The box comes out with its minimum above its
// maximum, so it can be told from the box of a real loop.
TEST(KQglbSetEdgInf, NoLoopGivesTheEmptyBox) {
    LeakCheck lc;
    Info in(Info::Counts{{}});
    Result res(in);
    ASSERT_EQ(res.sts, 0);
    EXPECT_EQ(res.oe->numLop, 0);
    EXPECT_EQ(res.oe->box[0], 1e9);
    EXPECT_EQ(res.oe->box[1], -1e9);
}

// From a model: surfaces through the adjacency list, group members, and
// curves whose trims run between the item's ends.
struct ModelResult {
    ModelDb db;
    OeModel m{db};
    OeBox box = oeOpenBox(m, true);
    OeSquares sq = oeTwoSquares(m, OeTouch::Shifted);
    int32_t num = 0;
    edgGSfInf* gsf = nullptr;
    grpSrfInf* sf = nullptr;
    // gtest allows one stdout capture at a time, so a ModelResult has to be built before the test
    // starts its own.
    ModelResult() {
        testing::internal::CaptureStdout();
        EXPECT_EQ(KQglbCreEdgInf(&num, &gsf, 1, 0, nullptr, kTolA, 0.01, &sf), 0);
        testing::internal::GetCapturedStdout();
    }
    ~ModelResult() {
        KQglbFreEdgInf(num, gsf);
        KQglbFreSfInf(sf);
    }
};

TEST(KQglbSetEdgInf, SurfacesAndMemberExpansion) {
    ModelResult mr;
    // Link the two square groups as neighbours.
    srfInf *a = nullptr, *b = nullptr;
    for (int32_t i = 0; i < mr.sf->numSrf; ++i) {
        if (mr.sf->srfInfSPP[i]->srfId == mr.db.id(mr.sq.ga)) a = mr.sf->srfInfSPP[i];
        if (mr.sf->srfInfSPP[i]->srfId == mr.db.id(mr.sq.gb)) b = mr.sf->srfInfSPP[i];
    }
    ASSERT_TRUE(a && b);
    ASSERT_EQ(KQglbAddSfInf(a, b), 0);
    // Starts after mr and the link are made: lc is destroyed before mr, so memory that mr still
    // holds must not fall into its count.
    LeakCheck lc;
    for (int32_t flg : {int32_t{0}, int32_t{SETEDG_EXPAND}}) {
        OutEdg* oe = nullptr;
        ASSERT_EQ(KQglbSetEdgInf(mr.num, mr.gsf, mr.sf, flg, kTolA, &oe), 0);
        // Loops: the sides' bottom, then each square's.
        ASSERT_EQ(oe->numLop, 3);
        std::set<int32_t> got0(oe->lopSP[0].srfId, oe->lopSP[0].srfId + oe->lopSP[0].numSrf);
        std::set<int32_t> got1(oe->lopSP[1].srfId, oe->lopSP[1].srfId + oe->lopSP[1].numSrf);
        if (flg == 0) {
            EXPECT_EQ(got0, (std::set<int32_t>{mr.db.id(mr.box.groups[1])}));
            // The first square's loop lists its own group and the linked neighbour. With
            // expansion, the ids of the member faces take the place of the group ids.
            EXPECT_EQ(got1, (std::set<int32_t>{mr.db.id(mr.sq.ga), mr.db.id(mr.sq.gb)}));
        } else {
            std::set<int32_t> sides;
            for (int32_t s : mr.box.sides) sides.insert(mr.m.faceId(s));
            EXPECT_EQ(got0, sides);
            EXPECT_EQ(got1, (std::set<int32_t>{mr.m.faceId(mr.sq.a), mr.m.faceId(mr.sq.b)}));
        }
        EXPECT_EQ(KQglbFreOutEdg(oe), 0);
    }
}

TEST(KQglbSetEdgInf, CurvesTrimmedToTheItemEndsAndReadBack) {
    ModelResult mr;
    // The sides' bottom loop: one boundary reversed, one with a valid
    // sub-interval.
    edgLopInf& L = mr.gsf[1].lopSP[0];
    // The loop taken from gsf[1] turns up as result loop 0, because group 0 gives no loop. The
    // checks on r0 and s1 below depend on this.
    ASSERT_GE(L.numBnd, 4);
    L.bndSP[0].shoriFlg = EDG_SHORI_BACKWARDS;
    edgBndInf& sub = L.bndSP[1];
    // Two valid points mean just the two ends. As prm counts in point indices, a quarter to three
    // quarters of a two-point line is 0.25 to 0.75.
    sub.numValidPnt = 2;
    sub.prm[0] = 0.25 * (sub.numPnt - 1);
    sub.prm[1] = 0.75 * (sub.numPnt - 1);
    for (int k = 0; k < 3; ++k) {
        sub.spnt[k] = sub.pntsSP[0].pnt[k] + 0.25 * (sub.pntsSP[sub.numPnt - 1].pnt[k] - sub.pntsSP[0].pnt[k]);
        sub.epnt[k] = sub.pntsSP[0].pnt[k] + 0.75 * (sub.pntsSP[sub.numPnt - 1].pnt[k] - sub.pntsSP[0].pnt[k]);
    }
    LeakCheck lc;
    OutEdg* oe = nullptr;
    ASSERT_EQ(KQglbSetEdgInf(mr.num, mr.gsf, mr.sf, SETEDG_CURVES, kTolA, &oe), 0);
    for (int32_t l = 0; l < oe->numLop; ++l)
        for (int32_t b = 0; b < oe->lopSP[l].numBnd; ++b) {
            const EdgBnd& it = oe->lopSP[l].bndSP[b];
            ASSERT_NE(it.ycvSP, nullptr);
            // The trimmed curve runs from the item's first point to its last.
            double p[3], q[3];
            // End 0 is compared with the item's first point and end 1 with its last. For the
            // reversed boundary this holds only if the curve is turned round together with its
            // points.
            ASSERT_EQ(FkCrvEndPnt(it.ycvSP, 0, p), 0);
            ASSERT_EQ(FkCrvEndPnt(it.ycvSP, 1, q), 0);
            const double* f = it.pntsSP[0].pnt;
            const double* e = it.pntsSP[it.numPnt - 1].pnt;
            EXPECT_LT(std::hypot(std::hypot(p[0] - f[0], p[1] - f[1]), p[2] - f[2]), kTolA[0]) << l << "/" << b;
            EXPECT_LT(std::hypot(std::hypot(q[0] - e[0], q[1] - e[1]), q[2] - e[2]), kTolA[0]) << l << "/" << b;
        }
    const EdgBnd& r0 = oe->lopSP[0].bndSP[0];
    EXPECT_EQ(r0.ycvSP->trm_p->type, FK_TRM_REVERSED);
    const EdgBnd& s1 = oe->lopSP[0].bndSP[1];
    EXPECT_EQ(s1.ycvSP->trm_p->type, FK_TRM_RANGE);

    // Stored in the job settings, the surface model reads the sections back.
    JobData job;
    // The job only borrows oe: it is taken out again below before the release, or the settings
    // would keep a pointer to freed memory.
    job.outEdg(oe);
    uint8_t of = 0;
    int32_t n = 0;
    double* par = nullptr;
    int32_t* secf = nullptr;
    ASSERT_EQ(KQglbGetEdgSc(s1.bndId, &of, &n, &par, &secf), 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(of, EDGSC_INSIDE);
    const int32_t e = mr.m.edgeIndex(s1.bndId);
    const double len = mr.m.edges[e].c.form == Curve::Form::Line ? 10.0 : 0.0;
    // A section has its start and end in par, measured along the edge and not in point indices: on
    // a line of length 10 they are 2.5 and 7.5.
    EXPECT_NEAR(par[0], 0.25 * len, kTolA[0]);
    EXPECT_NEAR(par[1], 0.75 * len, kTolA[0]);
    // Both arrays belong to the caller, and the next call overwrites the pointers, so they are
    // freed first.
    RsMemFree(par);
    RsMemFree(secf);
    ASSERT_EQ(KQglbGetEdgSc(r0.bndId, &of, &n, &par, &secf), 0);
    EXPECT_EQ(of, EDGSC_WHOLE);
    RsMemFree(par);
    RsMemFree(secf);
    job.outEdg(nullptr);
    EXPECT_EQ(KQglbFreOutEdg(oe), 0);
}

TEST(KQglbSetEdgInf, FailureLeavesThePointerAndHoldsNothing) {
    ModelResult mr;
    // Gives one boundary a valid interval, so that the range trim runs too and can be made to fail
    // below.
    mr.gsf[1].lopSP[0].bndSP[1].numValidPnt = 2;
    OutEdg keep{};
    testing::internal::CaptureStdout();
    const int32_t bad = sweepAllocWith(
        [] { return 0; },
        [&](int) {
            // Pointing oe at keep shows whether a failing call touched it; a null start could not
            // tell an untouched pointer from one reset to null.
            OutEdg* oe = &keep;
            const int32_t sts = KQglbSetEdgInf(mr.num, mr.gsf, mr.sf, SETEDG_CURVES | SETEDG_EXPAND, kTolA, &oe);
            if (sts == 0) {
                EXPECT_EQ(KQglbFreOutEdg(oe), 0);
            } else {
                EXPECT_EQ(oe, &keep);
            }
            return sts;
        },
        [](int) {}, [](int32_t sts, bool failed) { return failed ? sts < 0 : sts == 0; });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(bad, 0);
    // Failing database and kernel steps give their statuses.
    struct Row {
        // The steps all fail with the same -9, while the seven expected statuses differ from each
        // other, so a status shows which step failed.
        const char* op;
        int32_t sts;
    } rows[] = {{"VAdirGetTop", -3}, {"VAdirGetGeo", -4}, {"DOzurChgCrvSY", -5}, {"FkPntNeaCrvLst", -6},
                {"FkCrvTrmAll", -7}, {"FkCrvTrmRng", -8}, {"VAdirInqTyp", -10}};
    for (const Row& r : rows) {
        LeakCheck lc;
        PfFaultSet(r.op, 0, 1, -9);
        OutEdg* oe = &keep;
        testing::internal::CaptureStdout();
        EXPECT_EQ(KQglbSetEdgInf(mr.num, mr.gsf, mr.sf, SETEDG_CURVES | SETEDG_EXPAND, kTolA, &oe), r.sts) << r.op;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(oe, &keep) << r.op;
        if (std::string(r.op) == "FkCrvTrmRng") {
            EXPECT_NE(out.find("in FkCvrTrmRng return"), std::string::npos) << out;
        }
        PfFaultClear();
    }
}

TEST(KQglbFreOutEdg, NullAndReleaseFailure) {
    EXPECT_EQ(KQglbFreOutEdg(nullptr), 0);
    LeakCheck lc;
    Info in(Info::Counts{{4}});
    OutEdg* oe = nullptr;
    ASSERT_EQ(KQglbSetEdgInf(in.num, in.gsf, nullptr, 0, kTolA, &oe), 0);
    // The first release is made to fail, and the message shows that it is a point list. The failed
    // call has to leave oe fit for a second call, which frees the rest and returns 0.
    RsFailFreeAt(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbFreOutEdg(oe), -2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbFreOutEdg ERROR(-2): RsMemFree pntsSP\n");
    RsFailReset();
    EXPECT_EQ(KQglbFreOutEdg(oe), 0);
}

}  // namespace

namespace {

TEST(KQglbSetEdgInf, EveryReleaseFailureFailsAndIsContained) {
    ModelResult mr;
    mr.gsf[1].lopSP[0].bndSP[1].numValidPnt = 2;
    testing::internal::CaptureStdout();
    const int32_t runs = sweepFreeWith(
        [] { return static_cast<OutEdg*>(nullptr); },
        [&](OutEdg*& oe) { return KQglbSetEdgInf(mr.num, mr.gsf, mr.sf, SETEDG_CURVES | SETEDG_EXPAND, kTolA, &oe); },
        [](OutEdg*& oe, int32_t) { KQglbFreOutEdg(oe); },
        [](int32_t sts) { return sts <= 0; });
    testing::internal::GetCapturedStdout();
    // More than three releases must have been reached, so the sweep cannot pass by doing next to
    // nothing.
    EXPECT_GT(runs, 3);
}

}  // namespace

namespace {

TEST(KQglbSetEdgInf, TraceBlocksOfPointsWithoutCurves) {
    LeakCheck lc;
    Info in(Info::Counts{{2}});
    // Neither value includes SETEDG_CURVES, so the trace has to give the points themselves.
    // SETEDG_EXPAND runs here without an adjacency list and still has to succeed.
    for (int32_t flg : {int32_t{0}, int32_t{SETEDG_EXPAND}}) {
        TraceCapture tc(std::vector<uint32_t>{74563});
        OutEdg* oe = nullptr;
        ASSERT_EQ(KQglbSetEdgInf(in.num, in.gsf, nullptr, flg, kTolA, &oe), 0);
        EXPECT_TRUE(tc.has("$$%% PLY START\nbndId: 1000, pntsSP: ")) << tc.text();
        EXPECT_TRUE(tc.has("C    1.00000    0.00000    0.00000\n$$%% PLY END")) << tc.text();
        KQglbFreOutEdg(oe);
    }
}

}  // namespace
