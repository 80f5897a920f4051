#include <gtest/gtest.h>

#include <string>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqtest.h"

namespace {

bool faceHasVertex(mshRec* m, int32_t fac, int32_t vtx) {
    mshEdg e[3];
    if (KQglbEInqFcEg(fac, m, e) != 0) return false;
    return e[0].stvtx == vtx || e[1].stvtx == vtx || e[2].stvtx == vtx;
}

// Around every vertex of a 3×2 grid the named faces contain the vertex,
// lie in the named cells, and together each face is named once per
// corner: the counts add up to three per face.
TEST(KQglbEInqVtFc, FacesAroundEveryVertexContainIt) {
    kqt::GridMsh g(3, 2);
    int32_t total = 0;
    for (int32_t n = 1; n <= 12; ++n) {
        SCOPED_TRACE("vertex " + std::to_string(n));
        int32_t fac[6], cell[4];
        mshInf inf[4];
        ASSERT_EQ(KQglbEInqVtFc(&g.rec, n, &fac[0], &fac[1], &fac[2], &fac[3], &fac[4], &fac[5],
                                &cell[0], &inf[0], &cell[1], &inf[1], &cell[2], &inf[2], &cell[3],
                                &inf[3]),
                  0);
        for (int k = 0; k < 6; ++k)
            if (fac[k]) {
                ++total;
                EXPECT_TRUE(faceHasVertex(&g.rec, fac[k], n)) << "face " << k + 1;
            }
        // Cells lower-left, upper-left, upper-right, lower-right: the
        // vertex is their UR, LR, LL, UL corner.
        EXPECT_EQ(cell[0] ? inf[0].vtxur : n, n);
        EXPECT_EQ(cell[1] ? inf[1].vtxlr : n, n);
        EXPECT_EQ(cell[2] ? inf[2].vtxll : n, n);
        EXPECT_EQ(cell[3] ? inf[3].vtxul : n, n);
        for (int k = 0; k < 4; ++k)
            if (!cell[k]) {
                EXPECT_EQ(inf[k].mshno, 0);
            }
    }
    EXPECT_EQ(total, 3 * 12);
}

TEST(KQglbEInqVtFc, CornerVertexHasOneCell) {
    kqt::GridMsh g(3, 2);
    int32_t fac[6], cell[4];
    mshInf inf[4];
    ASSERT_EQ(KQglbEInqVtFc(&g.rec, 1, &fac[0], &fac[1], &fac[2], &fac[3], &fac[4], &fac[5],
                            &cell[0], &inf[0], &cell[1], &inf[1], &cell[2], &inf[2], &cell[3],
                            &inf[3]),
              0);
    EXPECT_EQ(cell[2], 1);
    EXPECT_EQ(fac[3], 1);
    EXPECT_EQ(fac[4], 2);
    EXPECT_EQ(fac[0] + fac[1] + fac[2] + fac[5], 0);
    EXPECT_EQ(KQglbEInqVtFc(&g.rec, 13, &fac[0], &fac[1], &fac[2], &fac[3], &fac[4], &fac[5],
                            &cell[0], &inf[0], &cell[1], &inf[1], &cell[2], &inf[2], &cell[3],
                            &inf[3]),
              -4);
}

}  // namespace
