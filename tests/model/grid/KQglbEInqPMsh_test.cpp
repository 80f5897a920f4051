/*
 * Checks the lookup that turns a (u, v) point into a cell, numbered by column and row from 1.
 * Points outside the grid are expected in the nearest border cell, while a NaN or missing rows
 * give status -2.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqtest.h"

namespace {

TEST(KQglbEInqPMsh, FindsTheCellOfAParameterPoint) {
    // Four u values bound three columns, three v values two rows. So u = 3.0, the line between
    // columns 2 and 3, must give column 2.
    kqt::GridMsh g({0, 1, 3, 6}, {-1, 2, 5});
    struct Case {
        const char* name;
        double u, v;
        int32_t col, row;
    } cases[] = {
        {"inside", 2.0, 3.0, 2, 2},
        {"below the first values", -5.0, -9.0, 1, 1},
        {"above the last values", 7.0, 8.0, 3, 2},
        {"on an interior line: the lower cell", 3.0, 2.0, 2, 1},
        {"on the first line", 0.0, -1.0, 1, 1},
        {"on the last line", 6.0, 5.0, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            double uv[2] = {c.u, c.v};
            mshInf out;
            ASSERT_EQ(KQglbEInqPMsh(&g.rec, uv, &out), 0);
            EXPECT_EQ(out.upos, c.col);
            EXPECT_EQ(out.vpos, c.row);
        }();
    }
}

TEST(KQglbEInqPMsh, NoCellLeavesTheRecordUntouched) {
    kqt::GridMsh g(3, 1);
    mshInf out;
    out.mshno = 77;
    // NaN compares false with every limit, so it has no nearest border cell.
    double nan[2] = {std::nan(""), 0.5};
    EXPECT_EQ(KQglbEInqPMsh(&g.rec, nan, &out), -2);
    EXPECT_EQ(out.mshno, 77);
    g.rec.vprmSP = nullptr;  // no rows yet
    double uv[2] = {1.5, 0.5};
    EXPECT_EQ(KQglbEInqPMsh(&g.rec, uv, &out), -2);
    EXPECT_EQ(out.mshno, 77);
}

}  // namespace
