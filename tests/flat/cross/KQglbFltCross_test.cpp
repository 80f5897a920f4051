// Crossings of a boundary-loop segment with a flat-trace segment, and
// their insertion into the line-point tables.
#include <gtest/gtest.h>

#include <vector>

#include "KQglbFlt.h"
#include "kqtest.h"

namespace {

const double kFtol[2] = {0.01, 0.0002617993877991494};

// A closed loop of boundary points (the first repeated at the end), +Z normals.
std::vector<mdlBpt> loop(std::vector<std::array<double, 2>> pts) {
    // The closing point makes n corners into n segments: segment k runs from point k to point k +
    // 1, both counted from 1.
    pts.push_back(pts.front());
    std::vector<mdlBpt> b(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        b[i].pntA[0] = pts[i][0];
        b[i].pntA[1] = pts[i][1];
        b[i].nrmA[2] = 1;
    }
    b.front().seflg = FSE_FIRST;
    // The two ends refer to each other by point number, counted from 1: for a square the first
    // point holds 5 and the closing one holds 1.
    b.front().seno = int32_t(b.size());
    b.back().seflg = FSE_LAST;
    b.back().seno = 1;
    return b;
}

// Segment numbers counted from 1, one for each of the two loops; number 0 is refused, as the last
// check of the first test shows.
struct Pair {
    int32_t seg1, seg2;
};

int32_t cross(std::vector<mdlBpt>& a, std::vector<mdlBpt>& b, Pair p, crsInf* r) {
    // The tolerances are copied for each call because the function takes a pointer to non-const
    // doubles, and the shared constant must not change between cases.
    double ft[2] = {kFtol[0], kFtol[1]};
    return KQglbCalFllCp(p.seg1, p.seg2, int32_t(a.size()), a.data(), int32_t(b.size()), b.data(), ft, r);
}

TEST(KQglbCalFllCp, CrossingsAndTouches) {
    // Segment 1 of the face is its bottom edge from (0,0) to (4,0), and segment 2 of the trace
    // rises from (3,-1) to (3,1). They meet at (3,0), which is 3/4 along the edge and 1/2 along
    // the trace.
    auto face = loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    auto trace = loop({{1, -1}, {3, -1}, {3, 1}, {1, 1}});
    // The same path with an extra point at (3,0): segment 1 ends on the edge and segment 2 starts
    // there. Only the segment that starts at the meeting point reports it, with crspos 1 and par
    // 0, so the crossing is not counted twice.
    auto start = loop({{3, -1}, {3, 0}, {3, 1}, {1, 1}, {1, -1}});
    struct Case {
        const char* name;
        std::vector<mdlBpt>* t;
        Pair p;
        int32_t expected;
        int32_t c1 = 0, c2 = 0, pos1 = 0, pos2 = 0;
        double par1 = 0, par2 = 0;
    } cases[] = {
        // Up through the bottom edge: the line turns onto the trace
        {"inside both segments", &trace, {1, 2}, CALFLLCP_CROSS, CPS_OTHER, CPS_THIS, 0, 0, 0.75, 0.5},
        {"trace segment ends on the edge: decided at the next pair", &start, {1, 1}, CALFLLCP_NONE, 0, 0, 0, 0, 0, 0},
        {"trace starts inside the edge", &start, {1, 2}, CALFLLCP_CROSS, CPS_OTHER, CPS_THIS, 0, 1, 0.75, 0.0},
        {"boxes apart", &trace, {3, 1}, CALFLLCP_NONE, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crsInf r{};
        // Faults and call counts are global, so each case starts from a clean state.
        PfFaultClear();
        ASSERT_EQ(cross(face, *c.t, c.p, &r), c.expected);
        // The halves are compared only when a crossing is reported; a row without one leaves its
        // remaining columns at 0.
        if (c.expected != CALFLLCP_CROSS) continue;
        EXPECT_EQ(r.h[0].cpsts, c.c1);
        EXPECT_EQ(r.h[1].cpsts, c.c2);
        EXPECT_EQ(r.h[0].crspos, c.pos1);
        EXPECT_EQ(r.h[1].crspos, c.pos2);
        EXPECT_NEAR(r.h[0].par, c.par1, 1e-12);
        EXPECT_NEAR(r.h[1].par, c.par2, 1e-12);
        EXPECT_NEAR(r.h[0].pntA[0], 3.0, 1e-12);
        EXPECT_NEAR(r.h[0].pntA[1], 0.0, 1e-12);
        EXPECT_EQ(r.h[0].seg, c.p.seg1);
        EXPECT_EQ(r.h[1].seg, c.p.seg2);
    }
    // Boxes more than 2·ftolA[0] apart: no kernel call at all
    PfFaultClear();
    crsInf r{};
    EXPECT_EQ(cross(face, trace, {3, 1}, &r), CALFLLCP_NONE);
    // The zero means something only because the counters were cleared just before: the crossing
    // cases above do call the kernel.
    EXPECT_EQ(PfCalls("FkPntOnSeg") + PfCalls("FkLinLinIsc"), 0);
    // A segment shorter than ftolA[0] is never paired
    auto tiny = loop({{3, -0.002}, {3, 0.003}, {5, 5}});
    // This segment is 0.005 long and does pass through the edge at (3,0), so the length limit of
    // 0.01 is the only thing that keeps it from being reported.
    EXPECT_EQ(cross(face, tiny, {1, 1}, &r), CALFLLCP_NONE);
    // The reverse trace crosses the other way
    auto rev = loop({{1, 1}, {3, 1}, {3, -1}, {1, -1}});
    ASSERT_EQ(cross(face, rev, {1, 2}, &r), CALFLLCP_CROSS);
    // Compared with the upward trace the two cpsts values change places: the trace now leaves the
    // face, so the line stays on the boundary instead of turning onto the trace.
    EXPECT_EQ(r.h[0].cpsts, CPS_THIS);
    EXPECT_EQ(r.h[1].cpsts, CPS_OTHER);
    // A failing kernel is a failure, not "no crossing"
    PfFaultSet("FkLinLinIsc", 0, 1, -4);
    testing::internal::CaptureStdout();
    EXPECT_EQ(cross(face, trace, {1, 2}, &r), CALFLLCP_KERNEL);
    // The message holds two codes: -93 is the function's own, and the -4 in brackets is the status
    // that the kernel call was made to return.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbCalFllCp ERROR(-93): FkLinLinIsc Error (-4)\n");
    PfFaultClear();
    testing::internal::CaptureStdout();
    // Segment numbers start at 1, so 0 is refused for the first line before any geometry is looked
    // at.
    EXPECT_EQ(cross(face, trace, {0, 2}, &r), CALFLLCP_LINE1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbCalFllCp ERROR(-91): LINE-1 JOUHOU Error \n");
}

lnpInf lp(int32_t seflg, int32_t seno, double x) {
    lnpInf l{};
    l.seflg = seflg;
    l.seno = seno;
    l.pntA[0] = x;
    return l;
}

TEST(KQglbInsFBpCr, CrossingsInParameterOrderAndStartsInPlace) {
    kqt::LeakCheck lc;
    // One loop of 4 points (3 segments)
    auto* l = static_cast<lnpInf*>(RsMemAlloc(1, sizeof(lnpInf) * 4));
    l[0] = lp(FSE_FIRST, 4, 0), l[1] = lp(0, 0, 1), l[2] = lp(0, 0, 2), l[3] = lp(FSE_LAST, 1, 0);
    for (int i = 0; i < 4; ++i) l[i].orgpno = l[i].seg = i + 1;
    crsInf c[3]{};
    // The crossings are given out of order on purpose: parameters 0.7 and 0.2 on segment 2, with
    // the start of segment 3 between them. Their points match the loop, as segment 2 runs from x 1
    // to x 2 and 0.7 along it is 1.7.
    c[0].h[0] = {CPS_THIS, 0, 2, 0, 0.7, {1.7, 0, 0}};
    c[1].h[0] = {CPS_THIS, 1, 3, 0, 0.0, {2, 0, 0}};
    c[2].h[0] = {CPS_THIS, 0, 2, 0, 0.2, {1.2, 0, 0}};
    int32_t n = 4;
    // Only the two crossings inside a segment add a point, so 4 becomes 6. The one with crspos 1
    // lies on the existing point 3 and needs none.
    ASSERT_EQ(KQglbInsFBpCr(1, 3, c, &n, &l), INSFBPCR_OK);
    ASSERT_EQ(n, 6);
    // 1, 2, (1.2), (1.7), 3 = the start crossing, 4
    EXPECT_EQ(l[2].orgpno, 0);
    EXPECT_EQ(l[2].pntA[0], 1.2);
    EXPECT_EQ(l[3].pntA[0], 1.7);
    // An inserted point has no original number but carries the number of the segment it lies on.
    EXPECT_EQ(l[2].seg, 2);
    // The old third point has moved to index 4 and still holds its original number 3, so the link
    // back to the input survives the insertion.
    EXPECT_EQ(l[4].orgpno, 3);
    EXPECT_EQ(c[0].h[0].par, 0.2) << "sorted by (seg, par)";
    // lnpno1 counts from 1 in the new table: the crossing at 0.2 is at index 2 and so has number
    // 3. The crossings themselves are reordered in place, so an index taken before the call no
    // longer names the same one.
    EXPECT_EQ(c[0].lnpno1, 3);
    EXPECT_EQ(c[1].lnpno1, 4);
    EXPECT_EQ(c[2].lnpno1, 5) << "a crossing at a start point is that point";
    EXPECT_EQ(l[0].seflg, FSE_FIRST);
    // The loop's ends have to be linked again after the insertion: the first point referred to 4
    // and now refers to 6.
    EXPECT_EQ(l[0].seno, 6);
    EXPECT_EQ(l[5].seflg, FSE_LAST);
    EXPECT_EQ(l[5].seno, 1);
    RsMemFree(l);
}

}  // namespace

namespace {

// One segment of a small closed loop, with the point before it: the loop
// runs pre, sp, ep, a far corner and back to pre, so the segment is the
// loop's second.
std::vector<mdlBpt> seg(std::array<double, 2> pre, std::array<double, 2> sp, std::array<double, 2> ep) {
    // Closing the loop makes pre both point 1 and point 5, so segment 1 gives the direction of
    // arrival and segment 2 the direction of departure at sp. The far corner only closes the loop.
    return loop({pre, sp, ep, {20, 20}});
}

// The classification rows of a crossing, one case per row: the two loops
// around the meeting point in the XY plane (normals +Z), and the halves'
// cpsts, crspos and par, or none.
struct Row {
    const char* name;
    // For each loop, the point before the segment, then the segment's start and end. The point
    // before matters because the same segment can cross or merely touch, depending on where its
    // loop came from.
    std::array<double, 2> pre1, sp1, ep1, pre2, sp2, ep2;
    // Expected cpsts of the two halves: 1 agrees with CPS_THIS and 2 with CPS_OTHER, as the upward
    // crossing shows in the first test and in the rows. So 1, 2 means that loop 1 is followed from
    // here, and 2, 1 that loop 2 is. A 0 appears where the loops arrive or leave together.
    int32_t c1, c2;  // -1: no crossing
};

// The rows of one call share position and parameters, since each table deals with one way of
// meeting: start on start, or the start of one loop inside a segment of the other.
void expectRows(const std::vector<Row>& rows, int32_t pos1, int32_t pos2, double par1, double par2) {
    for (const Row& w : rows) {
        SCOPED_TRACE(w.name);
        auto a = seg(w.pre1, w.sp1, w.ep1);
        auto b = seg(w.pre2, w.sp2, w.ep2);
        crsInf r{};
        const int32_t st = cross(a, b, {2, 2}, &r);
        // One -1 in the first column is enough to expect no crossing; the result is then not
        // looked at, as nothing is promised about its contents.
        if (w.c1 < 0) {
            EXPECT_EQ(st, CALFLLCP_NONE);
            continue;
        }
        ASSERT_EQ(st, CALFLLCP_CROSS);
        EXPECT_EQ(r.h[0].cpsts, w.c1);
        EXPECT_EQ(r.h[1].cpsts, w.c2);
        EXPECT_EQ(r.h[0].crspos, pos1);
        EXPECT_EQ(r.h[1].crspos, pos2);
        EXPECT_NEAR(r.h[0].par, par1, 1e-12);
        EXPECT_NEAR(r.h[1].par, par2, 1e-12);
        // Every table puts the meeting point at the origin, so both halves must give that same
        // point whatever the classification.
        for (int h = 0; h < 2; ++h) {
            EXPECT_NEAR(r.h[h].pntA[0], 0.0, 1e-12);
            EXPECT_NEAR(r.h[h].pntA[1], 0.0, 1e-12);
        }
        EXPECT_EQ(r.h[0].seg, 2);
        EXPECT_EQ(r.h[1].seg, 2);
    }
}

// Written in both result columns of a row without a crossing, where it keeps the table readable.
constexpr int32_t X = -1;

}  // namespace

// Both starts at the origin.
TEST(KQglbCalFllCp, StartsMeet) {
    // Both loops run with their inside on the left. A loop that passes from the right of the other
    // to its left gets 1 and the other gets 2; a loop that only touches and turns back to its own
    // side gives no crossing. The rows differ mainly in the direction of arrival, which alone can
    // turn a crossing into a touch.
    const std::vector<Row> rows = {
        {"loops run along each other both ways", {-1, 0}, {0, 0}, {1, 0}, {-2, 0}, {0, 0}, {2, 0}, 0, 0},
        {"loops run along each other, opposite", {2, 0}, {0, 0}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, X, X},
        {"1 leaves back along 2, 2 turns left, 1 arrives from the upper left", {-1, 1}, {0, 0}, {-2, 0}, {-1, 0}, {0, 0}, {0, 1}, 2, 1},
        {"1 leaves back along 2, 2 turns left, 1 arrives from below", {0, -1}, {0, 0}, {-2, 0}, {-1, 0}, {0, 0}, {0, 1}, X, X},
        {"1 leaves back along 2, 2 turns right, 1 arrives from the upper left", {-1, 1}, {0, 0}, {-2, 0}, {-1, 0}, {0, 0}, {0, -1}, 2, 1},
        {"1 leaves back along 2, 2 turns right, 1 arrives from the lower left", {-1, -1}, {0, 0}, {-2, 0}, {-1, 0}, {0, 0}, {0, -1}, X, X},
        {"leave together, 2 arrives from the upper left, 1 from below", {0, -1}, {0, 0}, {1, 0}, {-1, 1}, {0, 0}, {2, 0}, 1, 0},
        {"leave together, 2 arrives from the upper left, 1 from above", {-0.5, 1}, {0, 0}, {1, 0}, {-1, 1}, {0, 0}, {2, 0}, 0, 1},
        {"leave together, 2 arrives from the lower left, 1 from below", {0, -1}, {0, 0}, {1, 0}, {-1, -1}, {0, 0}, {2, 0}, 1, 0},
        {"leave together, 2 arrives from the lower left, 1 from the upper left", {-1, 1}, {0, 0}, {1, 0}, {-1, -1}, {0, 0}, {2, 0}, 0, 1},
        {"arrive together, 2 turns left, 1 more so", {-2, 0}, {0, 0}, {-1, 1}, {-1, 0}, {0, 0}, {0, 1}, 0, 2},
        {"arrive together, 2 turns left, 1 turns right", {-2, 0}, {0, 0}, {1, -1}, {-1, 0}, {0, 0}, {0, 1}, 2, 0},
        {"arrive together, 2 turns right, 1 turns left", {-2, 0}, {0, 0}, {1, 1}, {-1, 0}, {0, 0}, {0, -1}, 0, 2},
        {"arrive together, 2 turns right, 1 more so", {-2, 0}, {0, 0}, {-1, -1}, {-1, 0}, {0, 0}, {0, -1}, 2, 0},
        {"2 leaves back along 1, 2 arrives from below, 1 turns to the lower left", {-2, 0}, {0, 0}, {-1, -1}, {0, -1}, {0, 0}, {-1, 0}, 1, 2},
        {"2 leaves back along 1, 2 arrives from below, 1 turns to the lower right", {-2, 0}, {0, 0}, {1, -1}, {0, -1}, {0, 0}, {-1, 0}, X, X},
        {"2 leaves back along 1, 2 arrives from above, 1 turns to the upper right", {-2, 0}, {0, 0}, {1, 1}, {0, 1}, {0, 0}, {-1, 0}, 1, 2},
        {"2 leaves back along 1, 2 arrives from above, 1 turns to the upper left", {-2, 0}, {0, 0}, {-1, 1}, {0, 1}, {0, 0}, {-1, 0}, X, X},
        {"2 turns left, 1 crosses it leftwards from below", {0, -1}, {0, 0}, {-1, 1}, {-1, 0}, {0, 0}, {0, 1}, 1, 2},
        {"2 turns left, 1 arrives from the upper left and turns left", {-1, 0.5}, {0, 0}, {-1, 1}, {-1, 0}, {0, 0}, {0, 1}, X, X},
        {"2 turns left, 1 crosses it rightwards from above", {-1, 0.5}, {0, 0}, {1, -1}, {-1, 0}, {0, 0}, {0, 1}, 2, 1},
        {"2 turns left, 1 comes up and turns right", {0, -1}, {0, 0}, {1, -1}, {-1, 0}, {0, 0}, {0, 1}, X, X},
        {"2 turns right, 1 crosses it from the lower left", {-1, -1}, {0, 0}, {1, 1}, {-1, 0}, {0, 0}, {0, -1}, 1, 2},
        {"2 turns right, 1 touches it from the right", {1, -1}, {0, 0}, {1, 1}, {-1, 0}, {0, 0}, {0, -1}, X, X},
        {"2 turns right, 1 crosses it from the upper left", {-1, 0.5}, {0, 0}, {-1, -1}, {-1, 0}, {0, 0}, {0, -1}, 2, 1},
        {"2 turns right, 1 touches it from below", {-0.5, -1}, {0, 0}, {-1, -1}, {-1, 0}, {0, 0}, {0, -1}, X, X},
    };
    // Both segments begin at the meeting point, so both halves have crspos 1 and parameter 0.
    expectRows(rows, 1, 1, 0.0, 0.0);
}

// The boundary loop's start inside the trace segment from (-1, 0) to (1, 0).
TEST(KQglbCalFllCp, BoundaryStartInsideTrace) {
    // The trace segment is 2 long with the origin at its middle, hence parameter 0.5 for the
    // second half. The boundary segment starts at O, so its previous point and its end give the
    // two directions to be classified.
    const std::array<double, 2> s2{-1, 0}, e2{1, 0}, O{0, 0};
    const std::array<double, 2> p2{-2, 0.5};  // before the trace segment, off its line
    const std::vector<Row> rows = {
        {"1 runs along 2 forwards", {-0.5, 0}, O, {0.5, 0}, p2, s2, e2, 0, 0},
        {"1 runs along 2 backwards", {2, 0}, O, {-2, 0}, p2, s2, e2, X, X},
        {"1 arrives back along 2 and turns left", {2, 0}, O, {0, 1}, p2, s2, e2, 1, 2},
        {"1 arrives back along 2 and turns right", {2, 0}, O, {0, -1}, p2, s2, e2, X, X},
        {"1 arrives along 2 and turns left", {-0.5, 0}, O, {0, 1}, p2, s2, e2, 0, 2},
        {"1 arrives along 2 and turns right", {-0.5, 0}, O, {0, -1}, p2, s2, e2, 2, 0},
        {"1 arrives along 2 from before its start and turns left", {-2, 0}, O, {0, 1}, p2, s2, e2, 0, 2},
        {"1 arrives back along 2 from inside it and turns left", {0.5, 0}, O, {0, 1}, p2, s2, e2, 1, 2},
        {"1 arrives back along 2 from inside it and turns right", {0.5, 0}, O, {0, -1}, p2, s2, e2, X, X},
        {"1 crosses 2 upwards", {0, -1}, O, {0, 1}, p2, s2, e2, 1, 2},
        {"1 touches 2 from above", {-1, 1}, O, {1, 1}, p2, s2, e2, X, X},
        {"1 crosses 2 downwards", {0, 1}, O, {0, -1}, p2, s2, e2, 2, 1},
        {"1 touches 2 from below", {-1, -1}, O, {1, -1}, p2, s2, e2, X, X},
        {"1 comes up and leaves along 2", {0, -1}, O, {0.5, 0}, p2, s2, e2, 1, 0},
        {"1 comes down and leaves along 2", {0, 1}, O, {0.5, 0}, p2, s2, e2, 0, 1},
        {"1 comes down and leaves back over the trace's start", {0, 1}, O, {-2, 0}, p2, s2, e2, 2, 1},
        {"1 comes up and leaves back over the trace's start", {0, -1}, O, {-2, 0}, p2, s2, e2, X, X},
        {"1 comes down and leaves back along 2", {0, 1}, O, {-0.5, 0}, p2, s2, e2, 2, 1},
    };
    // Only the boundary's half lies on a start point here: crspos is 1 and 0, and the parameters
    // are 0 and 0.5.
    expectRows(rows, 1, 0, 0.0, 0.5);
}

// The trace's start inside the boundary segment from (-1, 0) to (1, 0).
TEST(KQglbCalFllCp, TraceStartInsideBoundary) {
    // This table is not simply the previous one with the loops swapped. When loop 1 arrives along
    // loop 2 and turns right, the halves hold 2 and 0; when loop 2 does so along loop 1, they hold
    // 1 and 0. Both name the loop that runs straight on, but the mark sits on loop 1's half each
    // time. A change to one branch therefore has to be checked against both tables.
    const std::array<double, 2> s1{-1, 0}, e1{1, 0}, O{0, 0};
    const std::array<double, 2> p1{-2, 0.5};
    const std::vector<Row> rows = {
        {"2 runs along 1 forwards", p1, s1, e1, {-0.5, 0}, O, {0.5, 0}, 0, 0},
        {"2 runs along 1 backwards", p1, s1, e1, {0.5, 0}, O, {-0.5, 0}, X, X},
        {"2 ends at the boundary's start", p1, s1, e1, {2, 0}, O, {-1, 0}, X, X},
        {"2 arrives back along 1 and turns left", p1, s1, e1, {2, 0}, O, {0, 1}, 2, 1},
        {"2 arrives back along 1 and turns right", p1, s1, e1, {2, 0}, O, {0, -1}, X, X},
        {"2 arrives along 1 and turns left", p1, s1, e1, {-0.5, 0}, O, {0, 1}, 2, 0},
        {"2 arrives along 1 and turns right", p1, s1, e1, {-0.5, 0}, O, {0, -1}, 1, 0},
        {"2 arrives along 1 from before its start and turns right", p1, s1, e1, {-2, 0}, O, {0, -1}, 1, 0},
        {"2 arrives back along 1 from inside it and turns left", p1, s1, e1, {0.5, 0}, O, {0, 1}, 2, 1},
        {"2 arrives back along 1 from inside it and turns right", p1, s1, e1, {0.5, 0}, O, {0, -1}, X, X},
        {"2 crosses 1 upwards", p1, s1, e1, {0, -1}, O, {0, 1}, 2, 1},
        {"2 touches 1 from above", p1, s1, e1, {-1, 1}, O, {1, 1}, X, X},
        {"2 crosses 1 downwards", p1, s1, e1, {0, 1}, O, {0, -1}, 1, 2},
        {"2 touches 1 from below", p1, s1, e1, {-1, -1}, O, {1, -1}, X, X},
        {"2 comes down and leaves along 1", p1, s1, e1, {0, 1}, O, {0.5, 0}, 1, 0},
        {"2 comes up and leaves along 1", p1, s1, e1, {0, -1}, O, {0.5, 0}, 0, 1},
        {"2 comes down and leaves back along 1", p1, s1, e1, {0, 1}, O, {-0.5, 0}, 1, 2},
        {"2 comes up and leaves back along 1", p1, s1, e1, {0, -1}, O, {-0.5, 0}, X, X},
        {"2 comes down and leaves at the boundary's start", p1, s1, e1, {0, 1}, O, {-1, 0}, 1, 2},
    };
    // The positions and parameters are the reverse of the table before: the trace starts at the
    // meeting point, which is halfway along the boundary segment.
    expectRows(rows, 0, 1, 0.5, 0.0);
}

namespace {

// Which segment pairs are tried: those in grid faces that share a vertex
// (4×4 grid, 8 faces a row), and those whose starts meet wherever their
// faces lie. Every segment of a loop is put in one face by one passage
// record; the boundary square crosses the trace square at two points.
TEST(KQglbCalFBpCr, PairsOnlyFacesSharingAVertex) {
    struct FacePair {
        const char* name;
        // Face numbers count from 1 with 8 to a row. Face 11 is the third of the second row, so
        // the face at the same place is 3 in the row below and 19 in the row above, and 27 is two
        // rows up.
        int32_t f1, f2;
        // Picks a trace square that shares the corner (0,0) with the boundary square, so that the
        // first segments of both loops start at the same point.
        bool startsMeet;
        int32_t crossings;
    } rows[] = {
        {"same face", 11, 11, false, 2},
        {"same row, two places right", 11, 13, false, 2},
        {"same row, three places right", 11, 14, false, 0},
        {"same row, two places left", 11, 9, false, 2},
        {"upper face, row below, two places left", 11, 1, false, 2},
        {"upper face, row below, one place right", 11, 4, false, 0},
        {"lower face, row below, same place", 12, 4, false, 2},
        {"lower face, row below, one place right", 12, 5, false, 2},
        {"lower face, row below, three places left", 12, 1, false, 2},
        {"lower face, row below, two places right", 12, 6, false, 0},
        {"upper face, row above, same place", 11, 19, false, 2},
        {"upper face, row above, two places right", 11, 21, false, 2},
        {"upper face, row above, three places right", 11, 22, false, 2},
        {"upper face, row above, one place left", 11, 18, false, 2},
        {"upper face, row above, two places left", 11, 17, false, 0},
        {"upper face, row above, four places right", 11, 23, false, 0},
        {"two rows apart", 11, 27, false, 0},
        {"starts meet, faces two rows apart", 11, 27, true, 1},
    };
    for (const FacePair& w : rows) {
        SCOPED_TRACE(w.name);
        kqt::LeakCheck lc;
        // One lc per row, declared first in the loop body and so destroyed last, after the vectors
        // of that row and after the crossings have been released.
        auto b1 = loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
        // The usual trace square cuts the bottom edge at (1,0) and (3,0), which gives the 2
        // crossings. The other one also touches the boundary square at (2,0) and (0,2), but there
        // only the trace has a start. With faces 11 and 27 too far apart these pairs are not
        // tried, and only the common start is left.
        auto b2 = w.startsMeet ? loop({{0, 0}, {2, 0}, {2, 2}, {0, 2}}) : loop({{1, -1}, {3, -1}, {3, 1}, {1, 1}});
        // Each record covers points 1 to 5, that is, all four segments of the closed loop. The
        // face number alone then decides which pairs are tried, while the geometry stays the same
        // from row to row.
        mdlTrc t1{w.f1, 0, 1, 5}, t2{w.f2, 0, 1, 5};
        double ft[2] = {kFtol[0], kFtol[1]};
        // Starting at -1 makes a count that was never written differ from a true result of 0.
        int32_t n = -1;
        crsInf* c = nullptr;
        ASSERT_EQ(KQglbCalFBpCr(5, b1.data(), 1, &t1, 5, b2.data(), 1, &t2, 4, 4, ft, &n, &c), CALFBPCR_OK);
        EXPECT_EQ(n, w.crossings);
        // No crossings means no array: the pointer is null exactly when the count is 0.
        EXPECT_EQ(c == nullptr, w.crossings == 0);
        if (w.startsMeet && n == 1) {
            EXPECT_EQ(c[0].h[0].seg, 1);
            EXPECT_EQ(c[0].h[1].seg, 1);
        }
        // The caller owns the crossings and has to release them before the row ends, or lc would
        // still see them.
        RsMemFree(c);
    }
}

}  // namespace

namespace {

// Inconsistent loop tables fail, the crossings found so far released.
TEST(KQglbCalFBpCr, InconsistentTablesFail) {
    struct Bad {
        const char* name;
        // A value of 4 covers only segments 1 to 3, so segment 4, from point 4 back to the closing
        // point 5, belongs to no face.
        int32_t trc1epno;     // the set-1 record's last point
        bool breakSet2;       // the set-2 loop's first point unmarked
    } rows[] = {
        {"a boundary segment in no face", 4, false},
        {"a trace loop without its first point's mark", 5, true},
    };
    for (const Bad& w : rows) {
        SCOPED_TRACE(w.name);
        kqt::LeakCheck lc;
        auto b1 = loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
        auto b2 = loop({{1, -1}, {3, -1}, {3, 1}, {1, 1}});
        // Without FSE_FIRST on its first point the trace loop has no recognisable beginning,
        // although its coordinates and its record are still in order.
        if (w.breakSet2) b2[0].seflg = FSE_OTHER;
        mdlTrc t1{11, 0, 1, w.trc1epno}, t2{11, 0, 1, 5};
        double ft[2] = {kFtol[0], kFtol[1]};
        int32_t n = -1;
        // The pointer starts out non-null, and the count at -1, so that the checks below prove
        // that the failing call sets both. This address is never read or released.
        crsInf* c = reinterpret_cast<crsInf*>(&n);
        testing::internal::CaptureStdout();
        // Both kinds of inconsistency give the same status and the same message, so a caller can't
        // tell from them which table was at fault.
        EXPECT_EQ(KQglbCalFBpCr(5, b1.data(), 1, &t1, 5, b2.data(), 1, &t2, 4, 4, ft, &n, &c), CALFBPCR_TABLE);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "\n### KQglbCalFBpCr ERROR(-9): TSUUKA FACE INFO TABLE Error \n");
        EXPECT_EQ(n, 0);
        EXPECT_EQ(c, nullptr);
    }
}

}  // namespace
