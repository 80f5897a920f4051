// Inside tests against trimming loops, and parameter-space images of
// space curves.
#include <gtest/gtest.h>

#include <cmath>

#include "entsup.h"
#include "fk.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

constexpr double kPi = kqt::kPi;

int32_t inout(ysrfSP* s, double u, double v) {
    const double uv[3] = {u, v, 0.0};
    return FkSrfUvInOut(s, uv, kqt::kTolA);
}

// The kernel fixture with its outer square and square hole: the answer is
// the closed form, with or without preparation, and only 0 or 2.
TEST(FkSrfUvInOut, PlaneWithHoleMatchesClosedForm) {
    kqt::LeakCheck lc;
    for (bool prep : {false, true}) {
        SCOPED_TRACE(prep ? "prepared" : "not prepared");
        // A failed assertion ends this row only.
        [&] {
            kqt::SrfPtr s(kqt::fxPlaneHole());
            ASSERT_TRUE(s);
            if (prep) FkSrfUvPrep(s.get(), 1, 0.01, kqt::kTolA);
            for (int i = -3; i <= 53; ++i)
                for (int j = -3; j <= 53; ++j) {
                    const double u = i * 0.2 + 0.013, v = j * 0.2 + 0.029;
                    const bool in = u >= 0 && u <= 10 && v >= 0 && v <= 10 && !(u > 4 && u < 6 && v > 4 && v < 6);
                    const int32_t r = inout(s.get(), u, v);
                    ASSERT_TRUE(r == 0 || r == 2);
                    EXPECT_EQ(r == 0, in) << u << ", " << v;
                }
        }();
    }
}

// Points on a loop count as inside: corners and edges of the area.
TEST(FkSrfUvInOut, PointsOnTheLoopsAreInside) {
    kqt::SrfPtr s(kqt::fxPlaneHole());
    struct Case { const char* name; double u, v; int32_t expected; };
    const Case cases[] = {
        {"corner", 0, 0, 0},          {"far corner", 10, 10, 0},  {"outer side", 10, 3, 0},
        {"hole corner", 4, 4, 0},     {"hole side", 5, 6, 0},     {"just outside", 10 + 1e-6, 3, 2},
        {"inside the hole", 5, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inout(s.get(), c.u, c.v), c.expected);
    }
}

// Loops a period away from the area still bound the face; a half period
// is not a period.
TEST(FkSrfUvInOut, PeriodicMatchingInU) {
    kqt::SrfPtr s(kqt::fxHalfCylinder());
    // One loop round [0, π] × [5, 15], placed at u + 2π.
    const double P = 2 * kPi;
    const double c[5][2] = {{P, 5}, {P + kPi, 5}, {P + kPi, 15}, {P, 15}, {P, 5}};
    auto* lop = static_cast<FkTrmLop*>(RsMemCAlloc(FK_OWNER, sizeof(FkTrmLop)));
    lop->ncrv = 4;
    lop->crvA = static_cast<ycrvSP**>(RsMemCAlloc(FK_OWNER, 4 * sizeof(ycrvSP*)));
    for (int i = 0; i < 4; ++i) {
        const double a[3] = {c[i][0], c[i][1], 0}, b[3] = {c[i + 1][0], c[i + 1][1], 0};
        lop->crvA[i] = FkCrvNewLin(a, b);
    }
    ASSERT_EQ(FkSrfTrmSet(s.get(), 1, lop), 0);
    EXPECT_EQ(inout(s.get(), kPi / 2, 10), 0);
    EXPECT_EQ(inout(s.get(), kPi / 2 + P, 10), 0);
    EXPECT_EQ(inout(s.get(), kPi / 2 - P, 10), 0);
    EXPECT_EQ(inout(s.get(), kPi / 2 + kPi, 10), 2);
    EXPECT_EQ(inout(s.get(), kPi / 2, 16), 2);
    // A plane has no period: the same loop a "period" away is elsewhere.
    kqt::SrfPtr p(kqt::fxPlane());
    auto* l2 = static_cast<FkTrmLop*>(RsMemCAlloc(FK_OWNER, sizeof(FkTrmLop)));
    l2->ncrv = 4;
    l2->crvA = static_cast<ycrvSP**>(RsMemCAlloc(FK_OWNER, 4 * sizeof(ycrvSP*)));
    for (int i = 0; i < 4; ++i) l2->crvA[i] = FkCrvCopy(lop->crvA[i]);
    ASSERT_EQ(FkSrfTrmSet(p.get(), 1, l2), 0);
    EXPECT_EQ(inout(p.get(), kPi / 2, 10), 2);
    EXPECT_EQ(inout(p.get(), kPi / 2 + P, 10), 0);
}

TEST(FkSrfUvInOut, UntrimmedSurfaceIsItsArea) {
    kqt::SrfPtr s(kqt::fxPlane());
    EXPECT_EQ(inout(s.get(), 5, 5), 0);
    EXPECT_EQ(inout(s.get(), 10, 0), 0);
    EXPECT_EQ(inout(s.get(), 11, 5), 2);
}

TEST(FkSrfUvInOut, FailuresAndCacheRelease) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxPlaneHole());
    const double uv[2] = {1, 1};
    EXPECT_LT(FkSrfUvInOut(nullptr, uv, kqt::kTolA), 0);
    EXPECT_LT(FkSrfUvInOut(s.get(), nullptr, kqt::kTolA), 0);
    PfFaultSet("FkSrfUvInOut", 0, 1, -5);
    EXPECT_EQ(FkSrfUvInOut(s.get(), uv, kqt::kTolA), -5);
    EXPECT_EQ(FkSrfUvInOut(s.get(), uv, kqt::kTolA), 0);
    ASSERT_NE(s->uvc, nullptr);
    // New loops drop the cache built on the old ones.
    ASSERT_EQ(FkSrfTrmSet(s.get(), 0, nullptr), 0);
    EXPECT_EQ(s->uvc, nullptr);
    EXPECT_EQ(FkSrfUvInOut(s.get(), uv, kqt::kTolA), 0);
}

// The image of a circle on the cylinder is the straight line v = z, u the
// angle; on a plane the image of a space B-spline is its (x, y).
TEST(FkCrvSrfUv, ImagesOfKnownCurves) {
    kqt::LeakCheck lc;
    kqt::SrfPtr cyl(kqt::fxHalfCylinder());
    const double cen[3] = {0, 0, 7}, X[3] = {1, 0, 0}, Y[3] = {0, 1, 0};
    kqt::CrvPtr arc(FkCrvNewCir(cen, X, Y, 10, 0.3, 2.9));
    ycrvSP* uvc = nullptr;
    ASSERT_EQ(FkCrvSrfUv(arc.get(), cyl.get(), 0, 0.0, 0.0, 2, 0.01, kqt::kTolA, &uvc), 0);
    kqt::CrvPtr h1(uvc);
    EXPECT_EQ(uvc->def->kind, FK_CRV_BSPL);
    for (double t : {0.3, 1.0, 2.2, 2.9}) {
        double p[3];
        ASSERT_EQ(FkCrvEval(uvc, t, 0, p, nullptr), 0);
        EXPECT_NEAR(p[0], t, 1e-6);
        EXPECT_NEAR(p[1], 7, 1e-6);
        EXPECT_EQ(p[2], 0.0);
    }
    const double o[3] = {0, 0, 0}, area[4] = {-50, 50, -50, 50};
    kqt::SrfPtr pln(FkSrfNewPln(o, X, Y, area));  // the curve lies over it
    kqt::CrvPtr bsp(kqt::fxBsplCurve());
    ASSERT_EQ(FkCrvSrfUv(bsp.get(), pln.get(), 0, 0.0, 0.0, 2, 0.01, kqt::kTolA, &uvc), 0);
    kqt::CrvPtr h2(uvc);
    double ts = 0, te = 0;
    ASSERT_EQ(FkCrvPrmRng(uvc, &ts, &te), 0);
    EXPECT_DOUBLE_EQ(ts, 0);
    EXPECT_DOUBLE_EQ(te, 4);
    for (double t : {0.0, 1.0, 2.5, 4.0}) {  // knots are samples
        double p[3], q[3];
        ASSERT_EQ(FkCrvEval(uvc, t, 0, p, nullptr), 0);
        ASSERT_EQ(FkCrvEval(bsp.get(), t, 0, q, nullptr), 0);
        EXPECT_NEAR(p[0], q[0], 1e-6);
        EXPECT_NEAR(p[1], q[1], 1e-6);
    }
    EXPECT_LT(FkCrvSrfUv(nullptr, pln.get(), 0, 0.0, 0.0, 2, 0.01, kqt::kTolA, &uvc), 0);
    EXPECT_EQ(uvc, nullptr);
}

// A meridian into the pole: the pole's sample keeps the meridian's u.
// A circle trimmed across its seam (a falling explicit range) runs
// forward through angle 0; its image must follow the same arc.
TEST(FkCrvSrfUv, ArcTrimmedAcrossTheSeam) {
    kqt::LeakCheck lc;
    const double o[3] = {0, 0, 0}, X[3] = {1, 0, 0}, Y[3] = {0, 1, 0}, area[4] = {-50, 50, -50, 50};
    kqt::SrfPtr pln(FkSrfNewPln(o, X, Y, area));
    kqt::CrvPtr cir(FkCrvNewCir(o, X, Y, 2, 0.0, 2 * kPi));
    *cir->trm_p = FkTrim{FK_TRM_RANGE, 0, 5.0, 1.0};
    ycrvSP* uvc = nullptr;
    ASSERT_EQ(FkCrvSrfUv(cir.get(), pln.get(), 0, 0.0, 0.0, 2, 0.01, kqt::kTolA, &uvc), 0);
    kqt::CrvPtr h(uvc);
    double ts = 0, te = 0;
    ASSERT_EQ(FkCrvPrmRng(uvc, &ts, &te), 0);
    double p[3];
    ASSERT_EQ(FkCrvEval(uvc, 0.5 * (ts + te), 0, p, nullptr), 0);
    const double mid = 0.5 * (5.0 + 1.0 + 2 * kPi);  // halfway along the trimmed arc
    EXPECT_NEAR(p[0], 2 * std::cos(mid), 1e-3);
    EXPECT_NEAR(p[1], 2 * std::sin(mid), 1e-3);
}

TEST(FkCrvSrfUv, PoleSampleFollowsItsNeighbour) {
    kqt::SrfPtr sph(kqt::fxSphere());
    const double cen[3] = {0, 0, 0}, X[3] = {0, 1, 0}, Z[3] = {0, 0, 1};
    kqt::CrvPtr mer(FkCrvNewCir(cen, X, Z, 10, 0.2, kPi / 2));  // in the plane u = π/2
    ycrvSP* uvc = nullptr;
    ASSERT_EQ(FkCrvSrfUv(mer.get(), sph.get(), 0, 0.0, 0.0, 2, 0.01, kqt::kTolA, &uvc), 0);
    kqt::CrvPtr h(uvc);
    double p[3];
    ASSERT_EQ(FkCrvEndPnt(uvc, 1, p), 0);
    EXPECT_NEAR(p[0], kPi / 2, 1e-6);
    EXPECT_NEAR(p[1], kPi / 2, 1e-6);
}

}  // namespace
