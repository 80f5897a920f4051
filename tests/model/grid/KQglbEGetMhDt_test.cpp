/*
 * Checks the cell record KQglbEGetMhDt fills from a grid, asked for either by cell number or, with
 * number 0, by column and row. Corners are compared with the grid's own coordinates and shared
 * boundaries with the records of the neighbouring cells, so a numbering slip shows up as a
 * mismatch between two calls. Further tests cover rejected requests, a grid of one cell and the
 * trace output.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqtest.h"

namespace {

// Every cell of a 3×2 grid: its corners sit at its parameter interval, its
// boundaries are shared with its neighbours, its border flags match.
TEST(KQglbEGetMhDt, CellsAgreeWithTheirGeometryAndNeighbours) {
    kqt::GridMsh g({0, 1, 3, 6}, {0, 2, 5});
    // Faces count from 1 and dgn from 0: cell 4 has upper face 2 * 4 - 1 = 7, stored at index 6,
    // and cell 5 has lower face 10, stored at index 9.
    g.dgn[2 * 4 - 2] = 2;  // upper face of cell 4
    g.dgn[2 * 5 - 1] = 1;  // lower face of cell 5
    mshRec* m = &g.rec;
    for (int32_t vv = 1; vv <= 2; ++vv)
        for (int32_t uu = 1; uu <= 3; ++uu) {
            SCOPED_TRACE("cell " + std::to_string(uu) + "," + std::to_string(vv));
            mshInf c, byNo;
            ASSERT_EQ(KQglbEGetMhDt(0, uu, vv, m, &c), 0);
            ASSERT_EQ(KQglbEGetMhDt(c.mshno, 0, 0, m, &byNo), 0);
            // Neither record is initialised here, so the byte comparison relies on both calls
            // filling the whole record.
            EXPECT_EQ(std::memcmp(&c, &byNo, sizeof c), 0);
            EXPECT_EQ(c.upos, uu);
            EXPECT_EQ(c.vpos, vv);
            EXPECT_EQ(g.pnt(c.vtxll)[0], g.u[uu - 1]);
            EXPECT_EQ(g.pnt(c.vtxll)[1], g.v[vv - 1]);
            EXPECT_EQ(g.pnt(c.vtxur)[0], g.u[uu]);
            EXPECT_EQ(g.pnt(c.vtxur)[1], g.v[vv]);
            EXPECT_EQ(g.pnt(c.vtxlr)[0], g.u[uu]);
            EXPECT_EQ(g.pnt(c.vtxul)[1], g.v[vv]);
            EXPECT_EQ(c.facup, 2 * c.mshno - 1);
            EXPECT_EQ(c.faclo, 2 * c.mshno);
            EXPECT_EQ(c.outlf, uu == 1);
            EXPECT_EQ(c.outrt, uu == 3);
            EXPECT_EQ(c.outlo, vv == 1);
            EXPECT_EQ(c.outup, vv == 2);
            // The last column has no right neighbour; asking for column 4 would return -2.
            if (uu < 3) {
                mshInf r;
                ASSERT_EQ(KQglbEGetMhDt(0, uu + 1, vv, m, &r), 0);
                EXPECT_EQ(c.vbndrt, r.vbndlf);
            }
            if (vv < 2) {
                mshInf a;
                ASSERT_EQ(KQglbEGetMhDt(0, uu, vv + 1, m, &a), 0);
                EXPECT_EQ(c.ubndup, a.ubndlo);
            }
        }
    mshInf c4, c5;
    KQglbEGetMhDt(4, 0, 0, m, &c4);
    KQglbEGetMhDt(5, 0, 0, m, &c5);
    EXPECT_EQ(c4.dgnup, 2);
    // dgnpos tells which face carries the mark, 2 for the upper and 3 for the lower, while dgnup
    // and dgnlo pass on the value stored in dgn.
    EXPECT_EQ(c4.dgnpos, 2);
    EXPECT_EQ(c5.dgnlo, 1);
    EXPECT_EQ(c5.dgnpos, 3);
}

TEST(KQglbEGetMhDt, StatusesAndClearedRecord) {
    kqt::GridMsh g(3, 2);
    struct Case {
        const char* name;
        int32_t mshno, u, v;
        int32_t expected;
    } cases[] = {
        {"absent neighbour", 0, 0, 0, 0},        {"last cell", 6, 0, 0, 0},
        {"beyond the last cell", 7, 0, 0, -2},    {"negative number", -1, 0, 0, -2},
        {"column 0", 0, 0, 1, -2},                {"column beyond", 0, 4, 1, -2},
        {"row 0", 0, 1, 0, -2},                   {"row beyond", 0, 1, 3, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mshInf out;
        // The filler makes sure that zeros found afterwards were written by the call.
        std::memset(&out, 0x5a, sizeof out);
        EXPECT_EQ(KQglbEGetMhDt(c.mshno, c.u, c.v, &g.rec, &out), c.expected);
        // Two rows meet this condition: the absent neighbour, which is a success, and column 0
        // with row 1, which returns -2. Both must leave a record of zeros.
        if (c.mshno == 0 && c.u == 0) {
            const mshInf zero{};
            EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0);
        }
        if (c.expected < 0) {
            EXPECT_EQ(out.mshno, 0);
        }
    }
}

TEST(KQglbEGetMhDt, OneCellGridIsBorderEverywhere) {
    kqt::GridMsh g(1, 1);
    mshInf c;
    ASSERT_EQ(KQglbEGetMhDt(1, 0, 0, &g.rec, &c), 0);
    EXPECT_EQ(c.outlo + c.outup + c.outlf + c.outrt, 4);
    EXPECT_EQ(c.vtxll, 1);
    EXPECT_EQ(c.vtxlr, 2);
    EXPECT_EQ(c.vtxul, 3);
    EXPECT_EQ(c.vtxur, 4);
}

TEST(KQglbEGetMhDt, TracesItsRecordWhenSwitchedOn) {
    kqt::GridMsh g(2, 2);
    kqt::TraceCapture tc({77783});
    mshInf c;
    KQglbEGetMhDt(4, 0, 0, &g.rec, &c);
    // Three vertices per row: cell 4 is column 2, row 2, so its lower-left vertex is (2 - 1) * 3 +
    // 2 = 5, its right neighbour 6, and the pair one row up 8 and 9.
    EXPECT_TRUE(tc.has("vtxll=5 vtxul=8 vtxlr=6 vtxur=9"));
    EXPECT_TRUE(tc.has("stat ="));
}

}  // namespace
