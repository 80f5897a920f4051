// Point-on-segment and parallel-vector tests of the kernel, against dense
// sampling of the segment and an independent angle formula.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fk.h"
#include "kqtest.h"

namespace {

// Distance of p to the segment by 20001 samples, and the parameter of the
// nearest sample.
double sampledDist(const double* p, const double* a, const double* b, int dim, double* ts) {
    double best = 1e300;
    for (int i = 0; i <= 20000; ++i) {
        const double t = i / 20000.0;
        double r2 = 0;
        for (int k = 0; k < dim; ++k) {
            const double e = p[k] - (a[k] + t * (b[k] - a[k]));
            r2 += e * e;
        }
        if (r2 < best) best = r2, *ts = t;
    }
    return std::sqrt(best);
}

TEST(FkPntOnSeg, AgreesWithDenseSampling) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    int on = 0, off = 0;
    for (int dim : {3, 2}) {
        for (int n = 0; n < 400; ++n) {
            const double a[3] = {u(rng), u(rng), u(rng)};
            const double b[3] = {u(rng), u(rng), u(rng)};
            // Points near the segment so that both answers occur.
            const double s = u(rng) * 0.4 + 0.5;
            double p[3];
            // s runs from -0.3 to 1.3, so the base point may lie beyond either end. Each
            // coordinate is then shifted by up to 0.1, on both sides of the tolerance of 0.06.
            for (int k = 0; k < 3; ++k) p[k] = a[k] + s * (b[k] - a[k]) + 0.05 * u(rng);
            const double dtol = 0.06;
            double ts = 0, t = -9;
            const double dist = sampledDist(p, a, b, dim, &ts);
            const int32_t r = FkPntOnSeg(p, dim, a, b, dtol, kqt::kTolA[1], &t);
            SCOPED_TRACE("dim " + std::to_string(dim) + " case " + std::to_string(n));
            ASSERT_GE(r, 0);
            // Sampling slightly overstates the distance, so the answer is not compared where that
            // error could move a point across the tolerance.
            if (std::fabs(dist - dtol) > 1e-4) {
                EXPECT_EQ(r, dist < dtol ? 0 : 1) << dist;
            }
            (r == 0 ? on : off)++;
            // The foot parameter: clamped, it is the nearest sample's.
            const double tc = t < 0 ? 0 : (t > 1 ? 1 : t);
            double len2 = 0;
            for (int k = 0; k < dim; ++k) len2 += (b[k] - a[k]) * (b[k] - a[k]);
            EXPECT_NEAR(tc, ts, 1e-3 / std::sqrt(len2) + 1e-4);
        }
    }
    // Guards the test itself: a comparison in which nearly all points gave the same answer would
    // prove little.
    EXPECT_GT(on, 50);
    EXPECT_GT(off, 50);
}

TEST(FkPntOnSeg, EndsZeroLengthAndBadInput) {
    const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
    double t = -1;
    struct Case {
        const char* name;
        double p[3];
        int32_t expected;
        double t;
    } cases[] = {
        {"inside", {4, 0.009, 0}, 0, 0.4},
        {"off to the side", {4, 0.011, 0}, 1, 0.4},
        {"beyond the end within dtol", {10.009, 0, 0}, 0, 1.0009},
        {"beyond the end", {10.02, 0, 0}, 1, 1.002},
        {"before the start", {-0.005, 0.005, 0}, 0, -0.0005},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FkPntOnSeg(c.p, 3, a, b, 0.01, 0, &t), c.expected) << c.name;
        EXPECT_NEAR(t, c.t, 1e-12) << c.name;
    }
    // A zero-length segment is a point.
    const double q[3] = {0.005, 0, 0}, r[3] = {0.02, 0, 0};
    EXPECT_EQ(FkPntOnSeg(q, 3, a, a, 0.01, 0, &t), 0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(FkPntOnSeg(r, 3, a, a, 0.01, 0, &t), 1);
    // The parameter is an optional output.
    EXPECT_EQ(FkPntOnSeg(q, 3, a, b, 0.01, 0, nullptr), 0);
    // Refused input.
    const double nan[3] = {NAN, 0, 0};
    EXPECT_LT(FkPntOnSeg(q, 4, a, b, 0.01, 0, &t), 0);
    EXPECT_LT(FkPntOnSeg(nullptr, 3, a, b, 0.01, 0, &t), 0);
    EXPECT_LT(FkPntOnSeg(nan, 3, a, b, 0.01, 0, &t), 0);
    EXPECT_LT(FkPntOnSeg(q, 3, a, b, -1, 0, &t), 0);
    EXPECT_LT(FkPntOnSeg(q, 3, a, b, NAN, 0, &t), 0);
    // Failable on request.
    PfFaultSet("FkPntOnSeg", 0, 1, -77);
    EXPECT_EQ(FkPntOnSeg(q, 3, a, b, 0.01, 0, &t), -77);
    EXPECT_EQ(FkPntOnSeg(q, 3, a, b, 0.01, 0, &t), 0);
    PfFaultClear();
}

TEST(FkVecParChk, AgreesWithTheCosineOfSampledAngles) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int n = 0; n < 2000; ++n) {
        const double a[3] = {u(rng), u(rng), u(rng)};
        // The factor lies between 0.5 and 6.5. It is positive, so b points roughly along a, and
        // the added noise spreads the angles around the limits drawn below, which run from 0 to 1
        // rad.
        const double s = 3.0 * u(rng) + 3.5;
        const double b[3] = {s * a[0] + 0.3 * u(rng), s * a[1] + 0.3 * u(rng), s * a[2] + 0.3 * u(rng)};
        const double ang = 0.5 * (u(rng) + 1.0);
        const double c = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) /
                         std::sqrt((a[0] * a[0] + a[1] * a[1] + a[2] * a[2]) * (b[0] * b[0] + b[1] * b[1] + b[2] * b[2]));
        // Rounding can push the cosine of nearly parallel vectors just past 1, where acos would
        // return NaN.
        const double an = std::acos(std::fmax(-1.0, std::fmin(1.0, c)));
        // This close to the limit the two formulas may round to different sides.
        if (std::fabs(an - ang) < 1e-6) continue;
        EXPECT_EQ(FkVecParChk(3, a, b, ang), an <= ang ? 0 : 1) << "case " << n;
    }
}

TEST(FkVecParChk, SenseZeroVectorsAndSmallAngles) {
    const double z[3] = {0, 0, 1}, mz[3] = {0, 0, -1}, zero[3] = {0, 0, 0}, big[3] = {0, 0, 1e6};
    const double e = 10.0 * 3.14159265358979323846 / 180.0;
    // These two vectors bracket the limit of 10° at 9.99° and 10.01°, so a limit taken in the
    // wrong unit or slightly off would show.
    const double in[3] = {std::sin(e * 0.999), 0, std::cos(e * 0.999)};
    const double out[3] = {std::sin(e * 1.001), 0, std::cos(e * 1.001)};
    EXPECT_EQ(FkVecParChk(3, z, big, 0.0), 0) << "length does not matter";
    // Parallel means the same sense: opposite vectors are 180° apart and fail a limit of 10°.
    EXPECT_EQ(FkVecParChk(3, z, mz, e), 1) << "opposite sense";
    EXPECT_EQ(FkVecParChk(3, z, zero, e), 1);
    // A limit of 4 rad is more than π and would admit any angle, yet a zero vector is still not
    // parallel, not even to another one.
    EXPECT_EQ(FkVecParChk(3, zero, zero, 4.0), 1);
    EXPECT_EQ(FkVecParChk(3, z, in, e), 0);
    EXPECT_EQ(FkVecParChk(3, z, out, e), 1);
    // 1e-9 rad apart: resolved (acos of the cosine would see 0).
    const double tiny[3] = {1e-9, 0, 1};
    // The cosine of 1e-9 differs from 1 by only 5e-19, which a double cannot hold, so the limits
    // on either side of this angle need a formula that stays exact for small angles.
    EXPECT_EQ(FkVecParChk(3, z, tiny, 0.5e-9), 1);
    EXPECT_EQ(FkVecParChk(3, z, tiny, 2e-9), 0);
    // dim 2 ignores z.
    const double xy1[3] = {1, 0, 5}, xy2[3] = {1, 0, -5};
    // Without z the vectors are equal. In three dimensions they would be about 157° apart.
    EXPECT_EQ(FkVecParChk(2, xy1, xy2, 1e-9), 0);
    EXPECT_LT(FkVecParChk(1, z, z, e), 0);
    EXPECT_LT(FkVecParChk(3, nullptr, z, e), 0);
    EXPECT_LT(FkVecParChk(3, z, z, NAN), 0);
    PfFaultSet("FkVecParChk", 0, 1, -77);
    EXPECT_EQ(FkVecParChk(3, z, z, e), -77);
    EXPECT_EQ(FkVecParChk(3, z, z, e), 0);
    PfFaultClear();
}

}  // namespace
