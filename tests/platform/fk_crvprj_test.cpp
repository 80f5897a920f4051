// Feet of points on trimmed curves, against closed forms (line, circle)
// and a dense sampling (ellipse, B-splines).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "entsup.h"
#include "fk.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

// The nearest of a dense sampling of the trimmed curve.
double sampledDist(const ycrvSP* c, const double p[3]) {
    double ts, te;
    EXPECT_EQ(FkCrvPrmRng(c, &ts, &te), 0);
    double best = DBL_MAX;
    for (int i = 0; i <= 20000; ++i) {
        double q[3];
        if (FkCrvEval(c, ts + (te - ts) * i / 20000.0, 0, q, nullptr) != 0) continue;
        best = std::min(best, std::hypot(q[0] - p[0], q[1] - p[1], q[2] - p[2]));
    }
    return best;
}

TEST(FkPntPrjCrv, ClosedFormsOnLineAndArc) {
    kqt::LeakCheck lc;
    kqt::CrvPtr lin(kqt::fxLine());  // (1,2,3)→(4,6,3), t = length
    const double p[3] = {1 + 0.6 * 2 - 0.8 * 3, 2 + 0.8 * 2 + 0.6 * 3, 7};
    double t = -1, f[3];
    ASSERT_EQ(FkPntPrjCrv(p, lin.get(), kqt::kTolA, &t, f), 0);
    EXPECT_NEAR(t, 2.0, 1e-9);
    EXPECT_NEAR(f[0], 2.2, 1e-9);
    EXPECT_NEAR(f[1], 3.6, 1e-9);
    EXPECT_NEAR(f[2], 3.0, 1e-9);

    kqt::CrvPtr arc(kqt::fxArc());  // C (1,1,0), r 5, t in [π/6, 2π/3]
    const double X[3] = {1, 0, 0}, Y[3] = {0, std::cos(M_PI / 6), std::sin(M_PI / 6)};
    const double ang = 1.1, r = 7.5;
    double q[3];
    for (int k = 0; k < 3; ++k) q[k] = (k < 2 ? 1 : 0) + r * (std::cos(ang) * X[k] + std::sin(ang) * Y[k]);
    ASSERT_EQ(FkPntPrjCrv(q, arc.get(), kqt::kTolA, &t, f), 0);
    EXPECT_NEAR(t, ang, 1e-9);
    ASSERT_EQ(FkPntPrjCrvSt(q, arc.get(), 1.0, kqt::kTolA, &t, nullptr), 0);
    EXPECT_NEAR(t, ang, 1e-9);
}

TEST(FkPntPrjCrv, AgreesWithDenseSampling) {
    kqt::LeakCheck lc;
    kqt::CrvPtr crvs[] = {kqt::CrvPtr(kqt::fxEllipseArc()), kqt::CrvPtr(kqt::fxRatArc()),
                          kqt::CrvPtr(kqt::fxBsplCurve()), kqt::CrvPtr(kqt::fxCircle())};
    const double pts[][3] = {{1, 2, 0.5}, {3, -2, 1}, {6, 2, -1}, {-4, 1, 0}};
    for (int c = 0; c < 4; ++c) {
        for (const auto& p : pts) {
            double t, f[3];
            const int32_t st = FkPntPrjCrv(p, crvs[c].get(), kqt::kTolA, &t, f);
            if (st != 0) continue;  // beyond an end: no foot
            double e[3];
            ASSERT_EQ(FkCrvEval(crvs[c].get(), t, 0, e, nullptr), 0);
            const double d = std::hypot(f[0] - p[0], f[1] - p[1], f[2] - p[2]);
            EXPECT_LE(d, sampledDist(crvs[c].get(), p) + 1e-7) << "curve " << c;
            EXPECT_NEAR(e[0], f[0], 1e-12);
        }
    }
}

TEST(FkPntPrjCrv, NoFootBeyondAnEnd) {
    kqt::LeakCheck lc;
    kqt::CrvPtr lin(kqt::fxLine());
    const double before[3] = {1 - 0.6, 2 - 0.8, 3}, atEnd[3] = {4, 6, 3}, offEnd[3] = {4 + 0.8, 6 - 0.6, 3};
    double t = 9;
    EXPECT_EQ(FkPntPrjCrv(before, lin.get(), kqt::kTolA, &t, nullptr), 1);
    EXPECT_EQ(FkPntPrjCrv(atEnd, lin.get(), kqt::kTolA, &t, nullptr), 0);
    EXPECT_NEAR(t, 5.0, 1e-9);
    // Square to the curve at its end point is a foot.
    EXPECT_EQ(FkPntPrjCrv(offEnd, lin.get(), kqt::kTolA, &t, nullptr), 0);
    EXPECT_NE(FkPntPrjCrv(before, nullptr, kqt::kTolA, &t, nullptr), 0);
    PfFaultSet("FkPntPrjCrv", 0, 1, -6);
    EXPECT_EQ(FkPntPrjCrv(atEnd, lin.get(), kqt::kTolA, &t, nullptr), -6);
    PfFaultSet("FkPntPrjCrvSt", 0, 1, -7);
    EXPECT_EQ(FkPntPrjCrvSt(atEnd, lin.get(), 1.0, kqt::kTolA, &t, nullptr), -7);
    PfFaultClear();
}

TEST(FkPntPrjCrvSt, KeepsTheFootNearTheStart) {
    kqt::LeakCheck lc;
    // Full circle r 10: the centre-side point (0, 0, 0)+ε is equidistant;
    // a point near the circle at angle 3 with a start at 2.9 stays there.
    kqt::CrvPtr cir(kqt::fxCircle());
    const double p[3] = {9 * std::cos(3.0), 9 * std::sin(3.0), 0};
    double t;
    ASSERT_EQ(FkPntPrjCrvSt(p, cir.get(), 2.9, kqt::kTolA, &t, nullptr), 0);
    EXPECT_NEAR(t, 3.0, 1e-9);
}

}  // namespace
