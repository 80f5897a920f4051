/*
 * Checks the three edges KQglbEInqFcEg lists for a triangular face. Each edge's type and number
 * are worked out again from the coordinates of its end vertices, independently of the function's
 * own numbering, and the loop must close counter-clockwise. A second test covers face numbers
 * outside the grid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqtest.h"

namespace {

// Signed area of a triangle in (u, v): positive when counter-clockwise.
double area2(const double* a, const double* b, const double* c) {
    // The cross product is twice the triangle's area; the test uses just its sign.
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// On a non-uniform 3×2 grid every face's three edges close head to tail,
// run counter-clockwise, and name grid lines that really join their ends;
// the border flags mark exactly the edges on the grid's rim.
TEST(KQglbEInqFcEg, EdgesCloseCounterClockwiseOnTheirGridLines) {
    kqt::GridMsh g({0, 1, 3, 6}, {0, 2, 5});
    const double umax = 6, vmax = 5;
    for (int32_t fac = 1; fac <= 12; ++fac) {
        SCOPED_TRACE("face " + std::to_string(fac));
        mshEdg e[3];
        ASSERT_EQ(KQglbEInqFcEg(fac, &g.rec, e), 0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(e[k].facno, fac);
            EXPECT_EQ(e[k].facpos, fac % 2 ? 1 : 2);
            EXPECT_EQ(e[k].edvtx, e[(k + 1) % 3].stvtx);
            const double* a = g.pnt(e[k].stvtx);
            const double* b = g.pnt(e[k].edvtx);
            switch (e[k].edgtyp) {
            case MSH_EDG_UBND: {
                EXPECT_EQ(a[1], b[1]);
                // find compares exactly, so the vertices must carry the very values held in g.u
                // and g.v.
                const int32_t j = int32_t(std::find(g.v.begin(), g.v.end(), a[1]) - g.v.begin());
                const int32_t i = int32_t(std::find(g.u.begin(), g.u.end(), std::min(a[0], b[0])) - g.u.begin());
                // Three U boundaries per grid line, named by their left end: the edge from (1, 2)
                // to (3, 2) has j = 1 and i = 1, giving 5. The minimum above is needed because an
                // edge may run from right to left.
                EXPECT_EQ(e[k].edgid, j * 3 + i + 1);
                EXPECT_EQ(e[k].bdrflg, a[1] == 0 || a[1] == vmax);
                break;
            }
            case MSH_EDG_VBND: {
                EXPECT_EQ(a[0], b[0]);
                const int32_t r = int32_t(std::find(g.u.begin(), g.u.end(), a[0]) - g.u.begin());
                const int32_t k2 = int32_t(std::find(g.v.begin(), g.v.end(), std::min(a[1], b[1])) - g.v.begin());
                // Four V boundaries per row of cells: the edge at u = 3 from v = 2 to 5 has k2 = 1
                // and r = 2, giving 7.
                EXPECT_EQ(e[k].edgid, k2 * 4 + r + 1);
                EXPECT_EQ(e[k].bdrflg, a[0] == 0 || a[0] == umax);
                break;
            }
            default:
                EXPECT_EQ(e[k].edgtyp, MSH_EDG_DIAG);
                // A diagonal takes its cell's number, so faces 9 and 10 both name diagonal 5.
                EXPECT_EQ(e[k].edgid, (fac - 1) / 2 + 1);
                EXPECT_EQ(e[k].bdrflg, 0);
            }
        }
        EXPECT_GT(area2(g.pnt(e[0].stvtx), g.pnt(e[1].stvtx), g.pnt(e[2].stvtx)), 0.0);
    }
}

TEST(KQglbEInqFcEg, FaceOutsideTheGridLeavesTheRecordsUntouched) {
    kqt::GridMsh g(2, 2);
    mshEdg e[3];
    e[0].facno = 99;
    // A 2 × 2 grid has 8 faces, so 9 and 0 lie just outside at either end.
    EXPECT_EQ(KQglbEInqFcEg(9, &g.rec, e), -4);
    EXPECT_EQ(KQglbEInqFcEg(0, &g.rec, e), -4);
    EXPECT_EQ(e[0].facno, 99);
}

}  // namespace
