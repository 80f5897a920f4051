// Point-on-segment and point-on-line tests against hand-built lines.
#include <gtest/gtest.h>

#include <vector>

#include "kqfltlnk.h"
#include "kqtest.h"

namespace {

using kqt::HP;

TEST(KQglbChkFPonL, ClassifiesAgainstTheSegment) {
    double sp[3] = {0, 0, 0}, ep[3] = {1, 0, 0};
    struct Case {
        const char* name;
        double p[3];
        int32_t res;
        double t;
    } cases[] = {
        {"inside", {0.5, 0.001, 0}, FPONL_INSIDE, 0.5},
        {"at start", {0, 0, 0}, FPONL_START, 0},
        {"at end", {1, 0, 0}, FPONL_END, 1},
        {"t 0.999999995 is the end", {0.999999995, 0, 0}, FPONL_END, 1},
        {"t 0.99999998 is inside", {0.99999998, 0, 0}, FPONL_INSIDE, 0.99999998},
        {"t 5e-9 is the start", {5e-9, 0, 0}, FPONL_START, 0},
        {"beyond the end within dtol", {1.005, 0, 0}, FPONL_END, 1},
        {"off the side", {0.5, 0.02, 0}, FPONL_OFF, -1},
        {"before the start, out of the box", {-0.02, 0, 0}, FPONL_OFF, -1},
        {"above the segment", {0.5, 0, 0.011}, FPONL_OFF, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double t = 7, foot[3] = {7, 7, 7};
        double p[3] = {c.p[0], c.p[1], c.p[2]};
        EXPECT_EQ(KQglbChkFPonL(p, sp, ep, 0.01, 0.00026, &t, foot), c.res);
        EXPECT_NEAR(t, c.t, 1e-15);
        if (c.res == FPONL_OFF) {
            EXPECT_EQ(foot[0], 0.0);
        } else {
            EXPECT_NEAR(foot[0], c.t, 1e-15);
            EXPECT_EQ(foot[1], 0.0);
        }
    }
}

// A line table of the given lines, each a closed polyline.
struct Lines {
    kqt::LineTable t;
    blnInf* ln(int i) { return KQglbFLnTail(&t.tbl[i]); }
};

TEST(KQglbChkFPtLn, ContactsOnLinesRunningTogether) {
    Lines L;
    // A: the unit square with extra points on its right side; B: the
    // square to its right (its left side runs down, against A's right side)
    kqt::addLine(L.t, 1, SRFLN_LOOP, {{0, 0, 0}, {1, 0, 0}, {1, 0.005, 0}, {1, 0.5, 0}, {1, 0.995, 0}, {1, 1, 0}, {0, 1, 0}});
    kqt::addLine(L.t, 2, SRFLN_LOOP, kqt::rectPts(1, 0, 2, 1));
    // B run the same way as A (clockwise): no contact anywhere
    kqt::addLine(L.t, 3, SRFLN_LOOP, {{1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}});
    // C crosses A's right side at (1, 0.5) only
    kqt::addLine(L.t, 4, SRFLN_LOOP, {{0.5, 0.5, 0}, {1.5, 0.5, 0}, {1.5, 2, 0}});
    struct Case {
        const char* name;
        int pno, against;
        int32_t res, seg;
        double par, x, y;
    } cases[] = {
        {"corner on B's first vertex (closing vertex reads 1)", 2, 1, FPTLN_VERTEX, 1, 0, 1, 0},
        {"near B's end, t above 0.5: snapped to vertex 1", 3, 1, FPTLN_VERTEX, 1, 0, 1, 0},
        {"inside B's left side", 4, 1, FPTLN_INSIDE, 4, 0.5, 1, 0.5},
        {"near B's start, t at most 0.5: snapped to vertex 4", 5, 1, FPTLN_VERTEX, 4, 0, 1, 1},
        {"corner on B's vertex 4", 6, 1, FPTLN_VERTEX, 4, 0, 1, 1},
        {"not near B", 7, 1, FPTLN_OFF, 0, -1, 0, 0},
        {"same direction", 4, 2, FPTLN_OFF, 0, -1, 0, 0},
        {"same direction at a corner", 2, 2, FPTLN_OFF, 0, -1, 0, 0},
        {"lines that only cross", 4, 3, FPTLN_OFF, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t seg = 9;
        double par = 9;
        fpt p{9, 9, 9, 9, 0};
        EXPECT_EQ(KQglbChkFPtLn(c.pno, L.ln(0), L.ln(c.against), 0.01, 0.00026, 0.01, &seg, &par, &p), c.res);
        EXPECT_EQ(seg, c.seg);
        EXPECT_NEAR(par, c.par, 1e-12);
        if (c.res != FPTLN_OFF) {
            EXPECT_NEAR(p.x, c.x, 1e-12);
            EXPECT_NEAR(p.y, c.y, 1e-12);
            EXPECT_EQ(p.flag, FPT_BORDER) << "the tested point's flag";
        }
    }
}

TEST(KQglbChkFPtLn, MidpointsNeverTouch) {
    Lines L;
    kqt::addLine(L.t, 1, SRFLN_LOOP, {{0, 0, 0}, {1, 0, 0}, {1, 0.5, 0, FPT_MID}, {1, 1, 0}, {0, 1, 0}});
    kqt::addLine(L.t, 2, SRFLN_LOOP, {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 0.5, 0, FPT_MID}});
    int32_t seg;
    double par;
    fpt p;
    // A's midpoint is never tested
    EXPECT_EQ(KQglbChkFPtLn(3, L.ln(0), L.ln(1), 0.01, 0.00026, 0.01, &seg, &par, &p), FPTLN_OFF);
    // B's midpoint is no vertex to land on, nor an end of a segment to
    // land inside: A's corner (1, 1) still finds B's vertex 4
    EXPECT_EQ(KQglbChkFPtLn(4, L.ln(0), L.ln(1), 0.01, 0.00026, 0.01, &seg, &par, &p), FPTLN_VERTEX);
    EXPECT_EQ(seg, 4);
    // A point of B on A's midpoint is not on A
    kqt::LineTable t2;
    kqt::addLine(t2, 2, SRFLN_LOOP, {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 0.5, 0}});
    EXPECT_EQ(KQglbChkFPtLn(5, KQglbFLnTail(&t2.tbl[0]), L.ln(0), 0.01, 0.00026, 0.01, &seg, &par, &p), FPTLN_OFF);
}

}  // namespace
