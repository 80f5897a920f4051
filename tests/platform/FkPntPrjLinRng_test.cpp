// Projection onto a bounded segment, against dense sampling.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fk.h"
#include "kqtest.h"

namespace {

TEST(FkPntPrjLinRng, AgreesWithSampling) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> U(-5.0, 5.0);
    const double tol[2] = {1e-9, 1e-9};
    int within = 0, outside = 0;
    for (int it = 0; it < 200; ++it) {
        // Alternates plane and space. In the plane, the third coordinates hold random values that
        // must not affect the result.
        const int dim = it % 2 ? 3 : 2;
        double p[3] = {U(rng), U(rng), U(rng)}, s[3] = {U(rng), U(rng), U(rng)},
               e[3] = {U(rng), U(rng), U(rng)};
        double foot[3], t, dist;
        const int32_t st = FkPntPrjLinRng(dim, p, dim, s, e, tol, foot, &t, &dist);
        SCOPED_TRACE("case " + std::to_string(it));
        ASSERT_TRUE(st == FK_PRJ_WITHIN || st == FK_PRJ_OUTSIDE) << st;
        // The nearest sample of the segment, and the nearest sample of a
        // long stretch of its line.
        const int n = 4000;
        double bestSeg = 1e300, bestLin = 1e300, bestF = 0;
        for (int i = -20 * n; i <= 21 * n; ++i) {
            const double f = double(i) / n;
            double d = 0.0;
            for (int k = 0; k < dim; ++k) d += std::pow(p[k] - (s[k] + f * (e[k] - s[k])), 2);
            d = std::sqrt(d);
            if (d < bestLin) bestLin = d, bestF = f;
            // Only fractions 0 to 1 belong to the segment; both ends are among the samples.
            if (i >= 0 && i <= n) bestSeg = std::min(bestSeg, d);
        }
        double len = 0.0;
        for (int k = 0; k < dim; ++k) len += (e[k] - s[k]) * (e[k] - s[k]);
        const double h = std::sqrt(len) / n;
        // Compared with the line, not the segment: dist, t and foot describe the foot on the
        // endless line even when the status is FK_PRJ_OUTSIDE.
        EXPECT_NEAR(dist, bestLin, h);
        EXPECT_NEAR(t, bestF, 1.0 / n);
        for (int k = 0; k < dim; ++k) EXPECT_NEAR(foot[k], s[k] + t * (e[k] - s[k]), 1e-12);
        if (st == FK_PRJ_WITHIN) {
            ++within;
            EXPECT_NEAR(bestSeg, dist, h);
        } else {
            ++outside;
            // When the foot is off the segment, the nearest point of the segment is an end, which
            // is farther away than the foot.
            EXPECT_GT(bestSeg, dist);
            EXPECT_TRUE(t < 0.0 || t > 1.0);
        }
    }
    EXPECT_GT(within, 20);
    EXPECT_GT(outside, 20);
}

struct Case {
    const char* name;
    double p[3], s[3], e[3];
    // The length by which the foot may pass an end and still count as within.
    double tol;
    int32_t expected;
    double t, dist;
};

TEST(FkPntPrjLinRng, Cases) {
    // At x = 2.005 the foot is 0.005 past the end, less than 0.01, so it is within; t stays 2.005
    // / 2 = 1.0025 and is not cut to 1. At x = 2.5 it is outside with t = 1.25, yet the distance
    // is still 1. A segment without length acts as a point: t is 0 and the distance is sqrt(9 +
    // 16) = 5.
    const Case cases[] = {
        {"above the middle", {1, 1, 0}, {0, 0, 0}, {2, 0, 0}, 0.01, FK_PRJ_WITHIN, 0.5, 1.0},
        {"just past the end within tol", {2.005, 1, 0}, {0, 0, 0}, {2, 0, 0}, 0.01, FK_PRJ_WITHIN,
         1.0025, 1.0},
        {"past the end", {2.5, 1, 0}, {0, 0, 0}, {2, 0, 0}, 0.01, FK_PRJ_OUTSIDE, 1.25, 1.0},
        {"before the start", {-1, 0, 3}, {0, 0, 0}, {2, 0, 0}, 0.01, FK_PRJ_OUTSIDE, -0.5, 3.0},
        {"segment without length", {0, 3, 4}, {0, 0, 0}, {0, 0, 0}, 0.01, FK_PRJ_WITHIN, 0.0, 5.0},
    };
    for (const Case& c : cases) {
        const double tol[2] = {c.tol, c.tol};
        double foot[3], t, dist;
        EXPECT_EQ(FkPntPrjLinRng(3, c.p, 3, c.s, c.e, tol, foot, &t, &dist), c.expected) << c.name;
        EXPECT_NEAR(t, c.t, 1e-12) << c.name;
        EXPECT_NEAR(dist, c.dist, 1e-12) << c.name;
    }
    const double p[3] = {0, 0, 0};
    // Point and segment of different dimensions are refused, as is a missing point.
    EXPECT_LT(FkPntPrjLinRng(3, p, 2, p, p, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_LT(FkPntPrjLinRng(3, nullptr, 3, p, p, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(FkPntPrjLinRng, FailsOnRequest) {
    kqt::LeakCheck lc;
    const double p[3] = {1, 1, 0}, s[3] = {0, 0, 0}, e[3] = {2, 0, 0};
    double foot[3], t, dist;
    // Only the first call fails. The second also shows that the tolerances may be null.
    PfFaultSet("FkPntPrjLinRng", 0, 1, -4);
    EXPECT_EQ(FkPntPrjLinRng(3, p, 3, s, e, nullptr, foot, &t, &dist), -4);
    EXPECT_EQ(FkPntPrjLinRng(3, p, 3, s, e, nullptr, foot, &t, &dist), FK_PRJ_WITHIN);
}

}  // namespace
