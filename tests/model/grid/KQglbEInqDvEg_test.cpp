/*
 * Checks which edges KQglbEInqDvEg offers as the next step from a point on a cell's diagonal,
 * given where the previous point lay. Records 0 and 1 belong to the cell's upper face, 2 and 3 to
 * its lower face, and a face the path has just come from is left out.
 */
#include <gtest/gtest.h>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqtest.h"

namespace {

TEST(KQglbEInqDvEg, CandidatesByThePreviousPoint) {
    kqt::GridMsh g(3, 3);
    g.dgn[2 * 5 - 2] = 1;  // upper face of cell 5 degenerate
    mshInf c;
    ASSERT_EQ(KQglbEGetMhDt(5, 0, 0, &g.rec, &c), 0);
    struct Case {
        const char* name;
        int32_t prvtyp, prvid;
        bool upper, lower;
        int32_t expected;
    } cases[] = {
        {"no previous point", ETOP_NONE, 0, true, true, 0},
        {"from the upper face", ETOP_FACE, c.facup, false, true, 0},
        {"from the lower face", ETOP_FACE, c.faclo, true, false, 0},
        {"from the U boundary above", ETOP_UBND, c.ubndup, false, true, 0},
        {"from the U boundary below", ETOP_UBND, c.ubndlo, true, false, 0},
        {"from the V boundary left", ETOP_VBND, c.vbndlf, false, true, 0},
        {"from the V boundary right", ETOP_VBND, c.vbndrt, true, false, 0},
        {"from the upper-left corner", ETOP_VTX, c.vtxul, false, true, 0},
        {"from the lower-right corner", ETOP_VTX, c.vtxlr, true, false, 0},
        {"from a diagonal end", ETOP_VTX, c.vtxll, true, true, 0},
        {"from another diagonal", ETOP_DIAG, 4, false, false, -5},
        {"from a far face", ETOP_FACE, 1, false, false, -5},
    };
    // The diagonal joins the lower-left and upper-right corners, so coming from one of these rules
    // out neither face, while the other two corners each belong to one face.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A failed assertion ends this row only.
        [&] {
            mshEdg r[4];
            ASSERT_EQ(KQglbEInqDvEg(k.prvtyp, k.prvid, 5, &g.rec, r), k.expected);
            // A face number of 0 marks an unused record. r starts uninitialised, so the call must
            // write these zeros even when it returns -5.
            EXPECT_EQ(r[0].facno, k.upper ? c.facup : 0);
            EXPECT_EQ(r[1].facno, k.upper ? c.facup : 0);
            EXPECT_EQ(r[2].facno, k.lower ? c.faclo : 0);
            EXPECT_EQ(r[3].facno, k.lower ? c.faclo : 0);
            if (k.upper) {
                EXPECT_EQ(r[0].edgid, c.ubndup);
                EXPECT_EQ(r[1].edgid, c.vbndlf);
                EXPECT_EQ(r[0].facdgn, 1);
                // onedg is the diagonal's place among the face's three edges: first in the upper
                // face, third in the lower.
                EXPECT_EQ(r[0].onedg, 1);
            }
            if (k.lower) {
                EXPECT_EQ(r[2].stvtx, c.vtxll);
                EXPECT_EQ(r[2].edvtx, c.vtxlr);
                EXPECT_EQ(r[3].edgid, c.vbndrt);
                EXPECT_EQ(r[3].onedg, 3);
                EXPECT_EQ(r[3].facdgn, 0);
            }
        }();
    }
    mshEdg r[4];
    // A 3 × 3 grid ends at cell 9, so 10 is the first number refused.
    EXPECT_EQ(KQglbEInqDvEg(ETOP_NONE, 0, 10, &g.rec, r), -4);
}

}  // namespace
