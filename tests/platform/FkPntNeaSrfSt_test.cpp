// Nearest point on a surface from a start, against dense sampling of the
// surface's area.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "fk.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

struct Fx {
    const char* name;
    // Makes a new surface that the caller owns; the test hands it to a SrfPtr. std::function also
    // takes the lambda that wraps fxBicubic.
    std::function<ysrfSP*()> make;
    double h;  // distance off the surface, below every radius of curvature
};

void eval(const ysrfSP* s, double u, double v, double p[3], double n[3]) {
    FkSrfEvl e;
    const double uv[2] = {u, v};
    // Only a negative status is a failure. The assertion leaves this helper but not the test that
    // called it, so the test goes on after a failed evaluation.
    ASSERT_GE(FkSrfEval(s, uv, 1, &e, n), 0);
    for (int k = 0; k < 3; ++k) p[k] = e.pnt[k];
}

double dist(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(FkPntNeaSrfSt, FootIsTheNearestSample) {
    const Fx fixtures[] = {
        {"plane", kqt::fxPlane, 1.5},
        {"halfCylinder", kqt::fxHalfCylinder, 2.0},
        {"sphere", kqt::fxSphere, 2.0},
        {"bicubic", [] { return kqt::fxBicubic(); }, 0.5},
    };
    const double tol[2] = {1e-6, 1e-6};
    std::mt19937 rng(5);
    // F keeps the foot between 15% and 85% of each range, and J moves the start by up to 3% of it.
    // The start thus stays within 12% to 88%, clear of the borders.
    std::uniform_real_distribution<double> F(0.15, 0.85), J(-0.03, 0.03);
    for (const Fx& fx : fixtures) {
        kqt::SrfPtr s(fx.make());
        ASSERT_TRUE(s) << fx.name;
        // Holds the area as u minimum, u maximum, v minimum, v maximum.
        const double* a = s->prmA;
        // Dense samples of the area, for the nearest distance.
        std::vector<std::array<double, 3>> smp;
        // Makes 151 x 151 samples per surface, borders included.
        const int n = 150;
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                double p[3], nn[3];
                eval(s.get(), a[0] + (a[1] - a[0]) * i / n, a[2] + (a[3] - a[2]) * j / n, p, nn);
                smp.push_back({p[0], p[1], p[2]});
            }
        for (int it = 0; it < 8; ++it) {
            SCOPED_TRACE(std::string(fx.name) + " point " + std::to_string(it));
            const double u0 = a[0] + (a[1] - a[0]) * F(rng), v0 = a[2] + (a[3] - a[2]) * F(rng);
            double p0[3], n0[3], x[3];
            eval(s.get(), u0, v0, p0, n0);
            // Steps off the surface along its normal. While h is below each radius of curvature,
            // p0 stays the nearest point around, so (u0, v0) is the known answer and h the known
            // distance.
            for (int k = 0; k < 3; ++k) x[k] = p0[k] + fx.h * n0[k];
            const double st[2] = {u0 + (a[1] - a[0]) * J(rng), v0 + (a[3] - a[2]) * J(rng)};
            double uv[2];
            ASSERT_EQ(FkPntNeaSrfSt(s.get(), x, st, tol, uv), FK_NEA_FOOT);
            // The tolerance grows with the parameter range, as the ranges differ between surfaces,
            // with 1e-7 as a floor.
            EXPECT_NEAR(uv[0], u0, 1e-6 * (a[1] - a[0]) + 1e-7);
            EXPECT_NEAR(uv[1], v0, 1e-6 * (a[3] - a[2]) + 1e-7);
            double f[3], nf[3];
            eval(s.get(), uv[0], uv[1], f, nf);
            double best = 1e300;
            for (const auto& q : smp) best = std::min(best, dist(x, q.data()));
            // One-sided, because a sample is itself a point of the surface: the foot found may be
            // nearer than the best sample, but not farther.
            EXPECT_LE(dist(x, f), best + 1e-9);
            EXPECT_NEAR(dist(x, f), fx.h, 1e-6);
        }
    }
}

TEST(FkPntNeaSrfSt, OffTheAreaHasNoFoot) {
    kqt::SrfPtr s(kqt::fxPlane());
    const double tol[2] = {1e-6, 1e-6};
    // The foot on the endless plane would be at u = 12, while the area ends at u = 10. The result
    // is therefore the border point (10, 5) together with FK_NEA_NOFOOT.
    const double x[3] = {12.0, 5.0, 1.0}, st[2] = {9.5, 5.0};
    double uv[2];
    EXPECT_EQ(FkPntNeaSrfSt(s.get(), x, st, tol, uv), FK_NEA_NOFOOT);
    // The nearest point of the area is still reported: on its border.
    EXPECT_NEAR(uv[0], 10.0, 1e-9);
    EXPECT_NEAR(uv[1], 5.0, 1e-9);
    // Uses the same start, now far from the foot (3, 4), and a point below the plane, so neither a
    // distant start nor the side matters here.
    const double y[3] = {3.0, 4.0, -2.0};
    EXPECT_EQ(FkPntNeaSrfSt(s.get(), y, st, tol, uv), FK_NEA_FOOT);
    EXPECT_NEAR(uv[0], 3.0, 1e-9);
    EXPECT_NEAR(uv[1], 4.0, 1e-9);
}

TEST(FkPntNeaSrfSt, BadInputAndFailureOnRequest) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxPlane());
    const double x[3] = {3.0, 4.0, 1.0}, st[2] = {3.0, 4.0};
    double uv[2];
    // A missing surface, start or result is refused with a negative status. The tolerances may be
    // null, as the last call shows by finding its foot without them.
    EXPECT_LT(FkPntNeaSrfSt(nullptr, x, st, nullptr, uv), 0);
    EXPECT_LT(FkPntNeaSrfSt(s.get(), x, nullptr, nullptr, uv), 0);
    EXPECT_LT(FkPntNeaSrfSt(s.get(), x, st, nullptr, nullptr), 0);
    PfFaultSet("FkPntNeaSrfSt", 0, 1, -5);
    EXPECT_EQ(FkPntNeaSrfSt(s.get(), x, st, nullptr, uv), -5);
    EXPECT_EQ(FkPntNeaSrfSt(s.get(), x, st, nullptr, uv), FK_NEA_FOOT);
}

}  // namespace
