#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqtest.h"

namespace {

// Vertices on an affine image of the (u, v) plane, so that positions
// inside the flat triangles are exact.
std::array<double, 3> warp(double a, double b) { return {a + 0.3 * b, 2 * b - 0.1 * a, 0.5 * a}; }

etmpPnt at(int32_t typ, int32_t id, const double* p) {
    etmpPnt e{};
    e.toptyp = uint8_t(typ);
    e.topid = id;
    for (int k = 0; k < 3; ++k) e.pntA[k] = p[k];
    return e;
}

// p = a + s·(b - a) + t·(c - a)
void comb(const double* a, const double* b, const double* c, double s, double t, double* p) {
    for (int k = 0; k < 3; ++k) p[k] = a[k] + s * (b[k] - a[k]) + t * (c[k] - a[k]);
}

TEST(KQglbEPtMhPrm, RecoversGridPositionsOnEveryPlacement) {
    kqt::GridMsh g({0, 1, 3, 6}, {0, 2, 5});
    g.place(warp);
    struct Case {
        const char* name;
        int32_t typ, id;
        int32_t a, b, c;  // vertex numbers of the combination
        double s, t;
        double u, v;
    } cases[] = {
        // cell (1, 0) = cell 2: LL 2, LR 3, UL 6, UR 7; lower face 4, upper 3
        {"lower face", ETOP_FACE, 4, 2, 3, 7, 0.3, 0.2, 1.5, 0.2},
        {"upper face", ETOP_FACE, 3, 2, 7, 6, 0.3, 0.2, 1.3, 0.5},
        {"face corner", ETOP_FACE, 3, 2, 7, 6, 1.0, 0.0, 2.0, 1.0},
        {"beyond the hypotenuse", ETOP_FACE, 4, 2, 3, 7, 0.7, 0.5, 2.0, 0.4},
        {"U boundary", ETOP_UBND, 5, 6, 7, 7, 0.25, 0.0, 1.25, 1.0},
        {"V boundary", ETOP_VBND, 7, 7, 11, 11, 0.6, 0.0, 2.0, 1.6},
        {"diagonal", ETOP_DIAG, 5, 6, 11, 11, 0.4, 0.0, 1.4, 1.4},
        {"vertex", ETOP_VTX, 11, 11, 11, 11, 0.0, 0.0, 2.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            double p[3];
            comb(g.pnt(c.a), g.pnt(c.b), g.pnt(c.c), c.s, c.t, p);
            etmpPnt e = at(c.typ, c.id, p);
            double m[2];
            ASSERT_EQ(KQglbEPtMhPrm(&g.rec, &e, m), 0);
            EXPECT_NEAR(m[0], c.u, 1e-12);
            EXPECT_NEAR(m[1], c.v, 1e-12);
        }();
    }
}

// At a pole the whole top line is one point: its U boundaries and the
// faces beside it have no length, and positions must stay finite.
TEST(KQglbEPtMhPrm, CollapsedSideGivesFinitePositions) {
    kqt::GridMsh g(3, 2);
    g.place([](double a, double b) {
        const double r = 2.0 - b;  // radius 0 at the top line
        return std::array<double, 3>{r * std::cos(a), r * std::sin(a), b};
    });
    const double* pole = g.pnt(g.vno(1, 2));
    struct Case {
        const char* name;
        int32_t typ, id;
    } cases[] = {
        {"U boundary on the pole line", ETOP_UBND, 8},
        {"degenerate upper face at the pole", ETOP_FACE, 9},
        {"diagonal ending at the pole", ETOP_DIAG, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            etmpPnt e = at(c.typ, c.id, pole);
            double m[2];
            ASSERT_EQ(KQglbEPtMhPrm(&g.rec, &e, m), 0);
            EXPECT_TRUE(std::isfinite(m[0]) && std::isfinite(m[1]));
            EXPECT_GE(m[0], 0.0);
            EXPECT_LE(m[0], 3.0);
            EXPECT_GE(m[1], 0.0);
            EXPECT_LE(m[1], 2.0);
        }();
    }
}

TEST(KQglbEPtMhPrm, UnplacedPointOrElementOffTheGrid) {
    kqt::GridMsh g(3, 2);
    double p[3] = {0, 0, 0};
    double m[2] = {-7, -7};
    etmpPnt e = at(ETOP_NONE, 1, p);
    EXPECT_EQ(KQglbEPtMhPrm(&g.rec, &e, m), -4);
    e = at(ETOP_FACE, 13, p);
    EXPECT_EQ(KQglbEPtMhPrm(&g.rec, &e, m), -4);
    EXPECT_EQ(m[0], -7);
}

}  // namespace
