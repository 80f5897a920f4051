#include <gtest/gtest.h>

#include <string>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqtest.h"

namespace {

// Does face fac have an edge of type typ and number id?
bool hasEdge(mshRec* m, int32_t fac, int32_t typ, int32_t id) {
    mshEdg e[3];
    if (KQglbEInqFcEg(fac, m, e) != 0) return false;
    for (const mshEdg& x : e)
        if (x.edgtyp == typ && x.edgid == id) return true;
    return false;
}

// Every U boundary of a 3×2 grid: the faces named on either side own that
// boundary as an edge, lie in the named cells, and are absent exactly on
// the grid's bottom and top lines.
TEST(KQglbEInqUeFc, FacesOnBothSidesOwnTheBoundary) {
    kqt::GridMsh g(3, 2);
    for (int32_t b = 1; b <= 3 * 3; ++b) {
        SCOPED_TRACE("U boundary " + std::to_string(b));
        int32_t flo, mlo, fup, mup;
        mshInf ilo{}, iup{};
        ASSERT_EQ(KQglbEInqUeFc(&g.rec, b, &flo, &mlo, &ilo, &fup, &mup, &iup), 0);
        const int32_t line = (b - 1) / 3;
        EXPECT_EQ(flo == 0, line == 0);
        EXPECT_EQ(fup == 0, line == 2);
        if (flo) {
            EXPECT_TRUE(hasEdge(&g.rec, flo, MSH_EDG_UBND, b));
            EXPECT_EQ(ilo.mshno, mlo);
            EXPECT_EQ(ilo.ubndup, b);
            EXPECT_EQ(flo, ilo.facup);
        }
        if (fup) {
            EXPECT_TRUE(hasEdge(&g.rec, fup, MSH_EDG_UBND, b));
            EXPECT_EQ(iup.ubndlo, b);
            EXPECT_EQ(fup, iup.faclo);
        }
    }
}

TEST(KQglbEInqVeFc, FacesOnBothSidesOwnTheBoundary) {
    kqt::GridMsh g(3, 2);
    for (int32_t b = 1; b <= 4 * 2; ++b) {
        SCOPED_TRACE("V boundary " + std::to_string(b));
        int32_t flf, mlf, frt, mrt;
        mshInf ilf{}, irt{};
        ASSERT_EQ(KQglbEInqVeFc(&g.rec, b, &flf, &mlf, &ilf, &frt, &mrt, &irt), 0);
        const int32_t col = (b - 1) % 4 + 1;
        EXPECT_EQ(flf == 0, col == 1);
        EXPECT_EQ(frt == 0, col == 4);
        if (flf) {
            EXPECT_TRUE(hasEdge(&g.rec, flf, MSH_EDG_VBND, b));
            EXPECT_EQ(ilf.vbndrt, b);
        }
        if (frt) {
            EXPECT_TRUE(hasEdge(&g.rec, frt, MSH_EDG_VBND, b));
            EXPECT_EQ(irt.vbndlf, b);
        }
    }
}

TEST(KQglbEInqUeFc, BoundaryOutsideTheGridFailsWithClearedNumbers) {
    kqt::GridMsh g(3, 2);
    int32_t a = 5, b = 5, c = 5, d = 5;
    mshInf x{}, y{};
    EXPECT_EQ(KQglbEInqUeFc(&g.rec, 10, &a, &b, &x, &c, &d, &y), -1);
    EXPECT_EQ(a + b + c + d, 0);
    EXPECT_EQ(KQglbEInqVeFc(&g.rec, 0, &a, &b, &x, &c, &d, &y), -1);
}

}  // namespace
