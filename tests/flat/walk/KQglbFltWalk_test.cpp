// The walk from crossing to crossing, and the loops that cross nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kqflt.h"
#include "kqtest.h"

namespace {

// One record of a point table, with z = 0. In the boundary tables below, orgpno 0 stands for a
// crossing inserted between two vertices; a crossing that falls on a vertex keeps the vertex's
// number.
lnpInf pt(double x, double y, int32_t crsno = 0, int32_t seg = 0, int32_t orgpno = 0) {
    lnpInf l{};
    l.pntA[0] = x;
    l.pntA[1] = y;
    l.crsno = crsno;
    l.seg = seg;
    l.orgpno = orgpno;
    return l;
}

// Marks a table as one closed loop.
void closeLoop(std::vector<lnpInf>& t) {
    // Links the first and last record by their 1-based numbers. It takes the table as a single
    // loop that starts at record 1, so it must run before a second loop is appended and cannot
    // link that one.
    t.front().seflg = FSE_FIRST;
    t.front().seno = int32_t(t.size());
    t.back().seflg = FSE_LAST;
    t.back().seno = 1;
}

crsHalf half(int32_t cpsts, int32_t crspos, int32_t seg, double x, double y) {
    return crsHalf{cpsts, crspos, seg, 0, 0.25, {x, y, 0}};
}

int32_t walk(std::vector<crsInf>& c, std::vector<lnpInf>& l1, int32_t numSeg1, std::vector<lnpInf>& l2,
             kqt::LineTable& t, int32_t revflg = 0) {
    double tolA[2] = {0.01, 0.0002617993877991494};
    // The segment count of the second set follows from its size, as its tables hold vertices only.
    // That of the first is passed in, because inserted crossings make the table longer: 7 records
    // but 4 segments in TwoCrossings(false). Lines made here carry surface number 5.
    return KQglbMrgFBpLn(5, revflg, int32_t(c.size()), c.data(), numSeg1, int32_t(l1.size()), l1.data(),
                         int32_t(l2.size()) - 1, int32_t(l2.size()), l2.data(), tolA, &t.num, &t.tbl);
}

// Boundary square (0,0)-(4,0)-(4,4)-(0,4); crossing X on its right side,
// Y on its top side; the trace runs from Y straight to X.
struct TwoCrossings {
    std::vector<lnpInf> l1, l2;
    std::vector<crsInf> c;
    explicit TwoCrossings(bool sameSegment) {
        // X sits at (4, 1) on segment 2, or at (3.5, 4) on segment 3, where Y lies as well.
        const double xx = sameSegment ? 3.5 : 4.0, xy = sameSegment ? 4.0 : 1.0;
        const int32_t xseg = sameSegment ? 3 : 2;
        // Records must stand in running order along the square. X comes before the corner (4, 4)
        // on segment 2 and after it on segment 3, which moves it from record 3 to record 4, while
        // Y is record 5 both times.
        l1 = {pt(0, 0, 0, 1, 1), pt(4, 0, 0, 2, 2)};
        if (!sameSegment) l1.push_back(pt(xx, xy, 1, xseg));
        l1.push_back(pt(4, 4, 0, 3, 3));
        if (sameSegment) l1.push_back(pt(xx, xy, 1, xseg));
        l1.push_back(pt(3, 4, 2, 3));
        l1.push_back(pt(0, 4, 0, 4, 4));
        l1.push_back(pt(0, 0, 0, 5, 5));
        closeLoop(l1);
        l2 = {pt(3, 4, 2), pt(xx, xy, 1), pt(3, 4)};
        closeLoop(l2);
        crsInf x{}, y{};
        // CPS_THIS in the first half sends the walk from X along the square; at Y it is in the
        // second half, so the walk changes to the trace.
        x.h[0] = half(CPS_THIS, 0, xseg, xx, xy);
        x.h[1] = half(CPS_OTHER, 1, 2, xx, xy);
        // These numbers have to name the records of the crossing in l1 and l2, or the walk would
        // enter the tables at a wrong point.
        x.lnpno1 = 3 + (sameSegment ? 1 : 0);
        x.lnpno2 = 2;
        y.h[0] = half(CPS_OTHER, 0, 3, 3, 4);
        y.h[1] = half(CPS_THIS, 1, 1, 3, 4);
        y.lnpno1 = 5;
        y.lnpno2 = 1;
        c = {x, y};
    }
};

TEST(KQglbMrgFBpLn, MidpointBetweenCrossingsOnDifferentSegments) {
    kqt::LeakCheck lc;
    TwoCrossings w(false);
    kqt::LineTable t;
    {
        kqt::TraceCapture tc({FLT_TRC_MRGFBPLN});
        // The walk runs X, (4, 4), Y on the square and returns to X on the trace. X and Y lie on
        // segments 2 and 3, so a midpoint is put between them: ((3 + 4) / 2, (4 + 1) / 2) = (3.5,
        // 2.5).
        ASSERT_EQ(walk(w.c, w.l1, 4, w.l2, t), MRGFBPLN_OK);
        size_t at = 0;
        kqt::expectTraceInOrder(tc.lines(),
                                {"<L 1 P   3 Crs   1> Put     1:    4.000000,    1.000000,    0.000000",
                                 "(L 1 P   4 Crs   1) Put     2:    4.000000,    4.000000,    0.000000 [1]",
                                 "<L 1 P   5 Crs   2> Put     3:    3.000000,    4.000000,    0.000000",
                                 "L 2 pre(CRS   2):OLseg:    3 cur(CRS   1):OLseg:    2",
                                 "(L 2 Crs(   2/   1) MP     4:    3.500000,    2.500000,    0.000000 [10]",
                                 "<L 2 P   2 Crs   1> Put     5:    4.000000,    1.000000,    0.000000"},
                                &at);
    }
    ASSERT_EQ(t.num, 1);
    const srfLn& l = t[0];
    EXPECT_EQ(l.status, SRFLN_WALKED);
    EXPECT_EQ(l.srfNo, 5);
    ASSERT_EQ(l.numPnt, 5);
    // X, (4,4), Y, midpoint, X
    EXPECT_EQ(l.pntSP[1].x, 4.0);
    EXPECT_EQ(l.pntSP[1].y, 4.0);
    EXPECT_EQ(l.pntSP[3].flag, FPT_MID);
    EXPECT_EQ(l.pntSP[3].x, 3.5);
    EXPECT_EQ(l.pntSP[3].y, 2.5);
    EXPECT_EQ(l.pntSP[0].flag, FPT_BORDER);
    // A walked crossing is marked as used, so the tables cannot serve for a second walk; the
    // reversed case below builds new ones.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(w.c[i].flag, 1);
    // Reversed when the normals point against the flat direction
    TwoCrossings r(false);
    kqt::LineTable tr;
    ASSERT_EQ(walk(r.c, r.l1, 4, r.l2, tr, 1), MRGFBPLN_OK);
    ASSERT_EQ(tr.num, 1);
    // Reversing keeps the points and turns their order: entry i equals entry 4 - i of the first
    // result.
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(tr[0].pntSP[i].x, l.pntSP[4 - i].x);
}

TEST(KQglbMrgFBpLn, NoMidpointOnTheSameSegmentAndShortWalksDropped) {
    kqt::LeakCheck lc;
    TwoCrossings w(true);
    kqt::LineTable t;
    // Both crossings lie on segment 3, so no midpoint is added and the walk has the three points
    // X, Y, X. A midpoint would have lifted it to four and let it in. Dropping a short walk is not
    // an error, hence the OK status.
    ASSERT_EQ(walk(w.c, w.l1, 4, w.l2, t), MRGFBPLN_OK);
    EXPECT_EQ(t.num, 0) << "X, Y, X: fewer than 4 points";
}

TEST(KQglbMrgFBpLn, ACrossingReachedTwiceDropsThisCallsLines) {
    kqt::LeakCheck lc;
    // Set 1 meets A, C, B in this order, set 2 meets B, C, A
    std::vector<lnpInf> l1 = {pt(0, 0, 1, 1, 1), pt(1, 0, 0, 2, 2), pt(2, 0, 3, 3, 3), pt(3, 0, 0, 4, 4),
                              pt(4, 0, 2, 5, 5), pt(5, 1, 0, 6, 6), pt(0, 0, 0, 7, 7)};
    closeLoop(l1);
    std::vector<lnpInf> l2 = {pt(4, 0, 2), pt(3, 1), pt(2, 0, 3), pt(1, 1), pt(0, 0, 1), pt(4, 0)};
    closeLoop(l2);
    crsInf a{}, b{}, c{};
    // From A the walk follows set 1 through C to B, where the second half is CPS_THIS, and turns
    // to set 2. There it meets C again before it is back at A.
    a.h[0] = half(CPS_THIS, 1, 1, 0, 0), a.h[1] = half(CPS_OTHER, 1, 5, 0, 0), a.lnpno1 = 1, a.lnpno2 = 5;
    b.h[0] = half(CPS_OTHER, 1, 5, 4, 0), b.h[1] = half(CPS_THIS, 1, 1, 4, 0), b.lnpno1 = 5, b.lnpno2 = 1;
    c.h[0] = half(CPS_THIS, 1, 3, 2, 0), c.h[1] = half(CPS_OTHER, 1, 3, 2, 0), c.lnpno1 = 3, c.lnpno2 = 3;
    std::vector<crsInf> cr = {a, b, c};
    kqt::LineTable t;
    // A line of another surface stays
    kqt::FltGrid g;
    // Gives the table a line of surface 1 first. The walk works for surface 5, so its clean-up
    // must take back its own lines and leave this one.
    g.loops = {{{0.5, 0.5}, {3.5, 0.5}, {3.5, 3.5}, {0.5, 3.5}}};
    kqt::MdlPtr m = g.build();
    kqt::FltArgs args;
    ASSERT_EQ(kqt::creFSfLn(1, m.get(), args, t), CREFSFLN_OK);
    ASSERT_EQ(t.num, 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(walk(cr, l1, 6, l2, t), MRGFBPLN_SKIP);
    // The point in the warning is C at (2, 0), the crossing that was reached twice.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n### KQglbMrgFBpLn WARNING(9):POINT(    2.000000,    0.000000,    0.000000)\n");
    EXPECT_EQ(t.num, 1);
    EXPECT_EQ(t[0].srfNo, 1);
}

// Hand-built faces whose flat trace and loops cross nothing.
TEST(KQglbEntFBpLn, UncrossedLoopsEnterByTheOtherSetsRegion) {
    // Each case uses the same 8×8 grid and differs in its loops. The flat trace encloses about
    // 21.94, and the hole in the flat block runs clockwise over 0.5 × 1, so it adds -0.5 to the
    // sum.
    auto grid = [](std::vector<std::vector<kqt::Uv>> loops) { return kqt::fltBlockGrid(8, 2, 6, std::move(loops)); };
    const std::vector<kqt::Uv> border = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    struct Case {
        const char* name;
        kqt::FltGrid g;
        std::vector<int32_t> statuses;
        double area;  // sum of signed areas from +Z
    } cases[] = {
        {"a hole beside the trace in crossed faces: only the trace",
         grid({border, {{1.1, 0.5}, {1.1, 3.0}, {1.55, 3.0}, {1.55, 0.5}}}), {SRFLN_INSIDE}, 21.94},
        {"a hole in the flat block: the hole, then the trace",
         grid({border, {{3, 3}, {3, 4}, {3.5, 4}, {3.5, 3}}}), {SRFLN_LOOP, SRFLN_INSIDE}, 21.94 - 0.5},
        {"a small face away from the flat block: nothing", grid({{{0.2, 0.2}, {1.2, 0.2}, {1.2, 1.2}, {0.2, 1.2}}}), {}, 0},
    };
    const double z[3] = {0, 0, 1};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::MdlPtr m = c.g.build();
        kqt::LeakCheck lc;
        kqt::FltArgs a;
        kqt::LineTable t;
        ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
        // Must stop the case on a mismatch, since the expected states are indexed with the
        // returned count.
        ASSERT_EQ(t.num, int32_t(c.statuses.size()));
        double sum = 0;
        for (int32_t i = 0; i < t.num; ++i) {
            EXPECT_EQ(t[i].status, c.statuses[i]);
            sum += kqt::lineArea(t[i], z);
        }
        // The allowance of 0.05 is far below the hole areas, 0.5 and 1.125, so a hole wrongly
        // added or left out would show.
        EXPECT_NEAR(sum, c.area, 0.05);
    }
}

TEST(KQglbCreFSfLn, NoOffsetDirectionsGiveTheSameLines) {
    // Boundary points without offset directions take the face normals
    kqt::FltGrid g = kqt::fltBlockGrid(
        8, 2, 6, {{{0, 0}, {4.3, 0}, {4.3, 8}, {0, 8}}, {{1.1, 0.5}, {1.1, 3.0}, {1.55, 3.0}, {1.55, 0.5}}});
    kqt::LineTable with, without;
    kqt::FltArgs a;
    kqt::MdlPtr m1 = g.build();
    ASSERT_EQ(kqt::creFSfLn(1, m1.get(), a, with), CREFSFLN_OK);
    // Changes the grid between the two builds, so the models differ in the boundary points'
    // directions and in nothing else.
    g.bptNormals = false;
    kqt::MdlPtr m2 = g.build();
    ASSERT_EQ(kqt::creFSfLn(1, m2.get(), a, without), CREFSFLN_OK);
    ASSERT_EQ(with.num, without.num);
    // Without this, two empty results would compare as equal and the test would show nothing.
    ASSERT_GE(with.num, 1);
    for (int32_t i = 0; i < with.num; ++i) {
        EXPECT_EQ(with[i].status, without[i].status);
        ASSERT_EQ(with[i].numPnt, without[i].numPnt);
        for (int32_t k = 0; k < with[i].numPnt; ++k) EXPECT_EQ(with[i].pntSP[k].x, without[i].pntSP[k].x);
    }
}

}  // namespace

namespace {

// The crossing at a hole's first point and one on the hole's last segment:
// the segment before the first point is the hole's last, not the step
// from the outer loop's closing point, so no midpoint goes between them.
TEST(KQglbMrgFBpLn, SegmentBeforeAHolesFirstPointIsTheHolesLast) {
    kqt::LeakCheck lc;
    std::vector<lnpInf> l1 = {pt(0, 0, 0, 1, 1), pt(9, 0, 0, 2, 2), pt(9, 9, 0, 3, 3), pt(0, 9, 0, 4, 4),
                              pt(0, 0, 0, 5, 5)};
    // Done while l1 holds just the outer loop, because the helper links the front and back of the
    // whole table.
    closeLoop(l1);
    // Hole 6..10 (clockwise), with X inserted on its last segment 9→10
    std::vector<lnpInf> hole = {pt(3, 3, 2, 6, 6), pt(3, 6, 0, 7, 7), pt(6, 6, 0, 8, 8), pt(6, 3, 0, 9, 9),
                                pt(4.5, 3, 1, 9, 0), pt(3, 3, 0, 10, 10)};
    // The hole's records are 6 to 11 of the joined table, so its links are written by hand with
    // those numbers; X becomes record 10.
    hole.front().seflg = FSE_FIRST;
    hole.front().seno = 11;
    hole.back().seflg = FSE_LAST;
    hole.back().seno = 6;
    l1.insert(l1.end(), hole.begin(), hole.end());
    std::vector<lnpInf> l2 = {pt(4.5, 3, 1), pt(3, 3, 2), pt(4.5, 3)};
    closeLoop(l2);
    crsInf x{}, y{};
    // X lies on segment 9 and Y on the hole's first vertex, number 6. Counting back one from 6
    // would give 5, the gap between the loops; the segment that really ends at Y is 9, the same as
    // for X.
    x.h[0] = half(CPS_OTHER, 0, 9, 4.5, 3), x.h[1] = half(CPS_THIS, 1, 1, 4.5, 3), x.lnpno1 = 10, x.lnpno2 = 1;
    y.h[0] = half(CPS_THIS, 1, 6, 3, 3), y.h[1] = half(CPS_OTHER, 1, 2, 3, 3), y.lnpno1 = 6, y.lnpno2 = 2;
    std::vector<crsInf> c = {x, y};
    kqt::LineTable t;
    // From X the walk takes the trace to Y, then follows the hole past (3, 6), (6, 6) and (6, 3)
    // back to X. That makes five different points and the repeated first one.
    ASSERT_EQ(walk(c, l1, 9, l2, t), MRGFBPLN_OK);
    ASSERT_EQ(t.num, 1);
    EXPECT_EQ(t[0].numPnt, 6) << "Y, the hole's corners, X, Y";
    for (int32_t k = 0; k < t[0].numPnt; ++k) EXPECT_NE(t[0].pntSP[k].flag, FPT_MID) << k;
}

}  // namespace

namespace {

// The point test of an uncrossed loop whose first point lies in a crossed
// face: the other set is the square (0,0)-(4,0)-(4,4)-(0,4) through face 7,
// nearest to the point on its first side (the first of two equal sides).
TEST(KQglbEntFBpLn, PointTestTraceAndDecision) {
    // The first row follows the whole decision. The nearest point to (1, 1) is (1, 0), a quarter
    // along the first side, and the difference (0, 1) points to the left of the direction (4, 0),
    // so cflg is 1. For (1, -1) the difference is (0, -1), on the right, and cflg is 2.
    struct Row {
        const char* name;
        double y;        // of the loop's first point (1, y)
        int32_t cflg;
        int32_t lines;
        std::vector<std::string> trace;
    } rows[] = {
        {"left of the boundary: entered", 1, 1, 1,
         {"ptA:    1.000000,    1.000000,    0.000000 fno=    7",
          "chkseg=    1 chkprm=  0.25000000 nearpA(    1.000000,    0.000000,    0.000000)",
          "          nrmA:    0.000000,    0.000000,    1.000000",
          "<    1> prespP:    0.000000,    0.000000,    0.000000",
          "<    1>    spP:    0.000000,    0.000000,    0.000000",
          "<    2>    epP:    4.000000,    0.000000,    0.000000",
          "       prevecA:    0.000000,    0.000000,    0.000000",
          "       nowvecA:    4.000000,    0.000000,    0.000000",
          "       chkvecA:    0.000000,    1.000000,    0.000000",
          "   cp_on_now=0 ep_on_chk=0 cp_on_pre=0 presp_on_chk=0",
          "   ore_PreNow=2 ore_PreChk=2 ore_NowChk=1 ==> cflg=1", "cflg =", " 1",
          "trcno=  1:orgpno=    1 fno=   7 cflg=1", "### srfLnSP Table snap ###"}},
        {"right of the boundary: not entered", -1, 2, 0,
         {"ptA:    1.000000,   -1.000000,    0.000000 fno=    7",
          "       chkvecA:    0.000000,   -1.000000,    0.000000",
          "   ore_PreNow=2 ore_PreChk=2 ore_NowChk=2 ==> cflg=2", "trcno=  1:orgpno=    1 fno=   7 cflg=2"}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.name);
        kqt::LeakCheck lc;
        // Builds the loop away from the boundary: y runs from 1 to 2 in the first row and from -1
        // to -2 in the second, so the loop never touches the square's first side.
        const double s = w.y > 0 ? 1 : -1;
        std::vector<lnpInf> own = {pt(1, w.y, 0, 1, 1), pt(2, w.y, 0, 2, 2), pt(2, w.y + s, 0, 3, 3),
                                   pt(1, w.y + s, 0, 4, 4), pt(1, w.y, 0, 5, 5)};
        closeLoop(own);
        mdlTrc ownTrc{7, 0, 1, 5};
        std::vector<mdlBpt> other(5);
        const double sq[5][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
        for (int i = 0; i < 5; ++i) {
            other[i].pntA[0] = sq[i][0];
            other[i].pntA[1] = sq[i][1];
            other[i].nrmA[2] = 1;
        }
        // Links the five records of the square as one closed loop, by the same first-names-last
        // rule as in the other tables.
        other[0].seflg = FSE_FIRST, other[0].seno = 5, other[4].seflg = FSE_LAST, other[4].seno = 1;
        mdlTrc otherTrc{7, 0, 1, 5};
        std::vector<mdlFac> fac(7);
        // Face numbers count from 1, so face 7 is fac[6], and seven entries are the fewest that
        // reach it. The crossed state is what brings the loop to the point test.
        fac[6].vldflg = FAC_CROSSED;
        double tolA[2] = {0.01, 0.0002617993877991494}, ftolA[2] = {0.01, 0.0002617993877991494};
        kqt::LineTable t;
        std::vector<std::string> got;
        {
            kqt::TraceCapture tc({FLT_TRC_ENTFBPLN});
            ASSERT_EQ(KQglbEntFBpLn(4, 0, FPT_FLAT, SRFLN_INSIDE, 5, own.data(), 1, &ownTrc, nullptr, fac.data(), 1,
                                    &otherTrc, 5, other.data(), tolA, ftolA, &t.num, &t.tbl),
                      ENTFBPLN_OK);
            // Copied out inside the block because the capture ends with it, and the lines are
            // compared only afterwards.
            got = tc.lines();
        }
        EXPECT_EQ(t.num, w.lines);
        size_t at = 0;
        kqt::expectTraceInOrder(got, w.trace, &at);
        t.clear();
    }
}

}  // namespace
