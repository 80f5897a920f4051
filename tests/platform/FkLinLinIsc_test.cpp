// Crossing of two segments in the plane and in space, against dense
// sampling of the segments.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fk.h"
#include "kqtest.h"

namespace {

// Least distance between sampled points of the two segments (dim 3).
double sampledGap(const double* a0, const double* a1, const double* b0, const double* b1) {
    // Gives 401 points on each segment and compares each with each. The result is never below the
    // true distance, and it exceeds it by less than the two sample steps together. The value has
    // to agree with the 400 in step().
    const int n = 400;
    double best = 1e300;
    for (int i = 0; i <= n; ++i) {
        double p[3];
        for (int k = 0; k < 3; ++k) p[k] = a0[k] + (a1[k] - a0[k]) * i / n;
        for (int j = 0; j <= n; ++j) {
            double d = 0.0;
            for (int k = 0; k < 3; ++k) {
                const double q = b0[k] + (b1[k] - b0[k]) * j / n;
                d += (p[k] - q) * (p[k] - q);
            }
            // Squared distances are compared; the root is taken once at the end.
            best = std::min(best, d);
        }
    }
    return std::sqrt(best);
}

// Length between neighbouring samples of one segment: 0.01 for a segment of length 4. The tests
// use it as the error allowed for sampledGap.
double step(const double* a0, const double* a1) {
    double d = 0.0;
    for (int k = 0; k < 3; ++k) d += (a1[k] - a0[k]) * (a1[k] - a0[k]);
    return std::sqrt(d) / 400.0;
}

TEST(FkLinLinIsc, PlaneSegmentsAgreeWithSampling) {
    // A fixed seed, so a failing case number can be run again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> U(-5.0, 5.0);
    int crossings = 0, outside = 0;
    for (int it = 0; it < 60; ++it) {
        // The third coordinate is set to 0 although the call works in the plane, because
        // sampledGap and step read three.
        double a0[3] = {U(rng), U(rng), 0}, a1[3] = {U(rng), U(rng), 0};
        double b0[3] = {U(rng), U(rng), 0}, b1[3] = {U(rng), U(rng), 0};
        double prm[2], pnt[2][3];
        const int32_t st = FkLinLinIsc(2, a0, a1, b0, b1, 1e-9, 1e-9, prm, pnt);
        SCOPED_TRACE("case " + std::to_string(it));
        // Random directions are practically never parallel within the angle of 1e-9, so the two
        // remaining statuses are the ones accepted.
        ASSERT_TRUE(st == FK_ISC_CROSS || st == FK_ISC_OUTSIDE) << st;
        // The written point is where both lines pass, at the given fractions.
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(pnt[0][k], a0[k] + prm[0] * (a1[k] - a0[k]), 1e-9);
            EXPECT_NEAR(pnt[1][k], b0[k] + prm[1] * (b1[k] - b0[k]), 1e-9);
            EXPECT_NEAR(pnt[0][k], pnt[1][k], 1e-7);
        }
        const double gap = sampledGap(a0, a1, b0, b1);
        // A crossing is at most half a step from a sample on each segment, so the sampled gap is
        // at most h / 2. Comparing with h leaves a margin.
        const double h = step(a0, a1) + step(b0, b1);
        if (st == FK_ISC_CROSS) {
            ++crossings;
            EXPECT_GE(prm[0], 0.0);
            EXPECT_LE(prm[0], 1.0);
            EXPECT_LE(gap, h);
        } else {
            ++outside;
            // One fraction out of range is enough for OUTSIDE, since the lines may still meet
            // within the other segment.
            EXPECT_TRUE(prm[0] < 0.0 || prm[0] > 1.0 || prm[1] < 0.0 || prm[1] > 1.0);
            EXPECT_GT(gap, 0.0);
        }
    }
    // Both outcomes have to occur often enough, or one branch above would go untested.
    EXPECT_GT(crossings, 5);
    EXPECT_GT(outside, 5);
}

TEST(FkLinLinIsc, SpaceSegmentsMeetOrPassApart) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> U(-5.0, 5.0);
    for (int it = 0; it < 30; ++it) {
        double a0[3] = {U(rng), U(rng), U(rng)}, a1[3] = {U(rng), U(rng), U(rng)};
        double b0[3] = {U(rng), U(rng), U(rng)}, b1[3] = {U(rng), U(rng), U(rng)};
        double prm[2], pnt[2][3];
        SCOPED_TRACE("case " + std::to_string(it));
        // Skew in general: the closest points of the lines, apart.
        const int32_t st = FkLinLinIsc(3, a0, a1, b0, b1, 1e-6, 1e-9, prm, pnt);
        ASSERT_EQ(st, FK_ISC_SKEW);
        double d = 0.0;
        for (int k = 0; k < 3; ++k) d += (pnt[0][k] - pnt[1][k]) * (pnt[0][k] - pnt[1][k]);
        // With both fractions in range, the closest points of the lines are those of the segments
        // as well, so sampling can confirm them. Otherwise the segments are closest at an end, and
        // the two distances differ.
        if (prm[0] >= 0 && prm[0] <= 1 && prm[1] >= 0 && prm[1] <= 1) {
            EXPECT_NEAR(std::sqrt(d), sampledGap(a0, a1, b0, b1), step(a0, a1) + step(b0, b1));
        }
        // Moving b onto a's closest point makes the segments meet there.
        double c0[3], c1[3];
        // A shift by pnt[0] - pnt[1] keeps the direction of b, so the lines now meet at pnt[0]
        // with the same fractions as before. That is why the expected status follows from prm of
        // the first call.
        for (int k = 0; k < 3; ++k) c0[k] = b0[k] + pnt[0][k] - pnt[1][k], c1[k] = b1[k] + pnt[0][k] - pnt[1][k];
        double prm2[2], pnt2[2][3];
        const int32_t st2 = FkLinLinIsc(3, a0, a1, c0, c1, 1e-6, 1e-9, prm2, pnt2);
        const bool inside = prm[0] >= 0 && prm[0] <= 1 && prm[1] >= 0 && prm[1] <= 1;
        EXPECT_EQ(st2, inside ? FK_ISC_CROSS : FK_ISC_OUTSIDE);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(pnt2[0][k], pnt[0][k], 1e-7);
    }
}

// Points given with two values get 0 as the third, by the rules of aggregate initialisation.
struct Case {
    const char* name;
    int32_t dim;
    double a0[3], a1[3], b0[3], b1[3];
    // A length, not a fraction: how far past an end a meeting point may lie and still count as
    // CROSS.
    double dtol;
    // An FK_ISC status, or the negative code for bad input: -1 for the dimension, -2 for a segment
    // without length.
    int32_t expected;
    double prmA, prmB;  // checked for CROSS and OUTSIDE
};

TEST(FkLinLinIsc, Cases) {
    // The two rows near an end show the use of dtol: 5e-7 past the end is below 1e-6 and gives
    // CROSS, 1e-5 past it gives OUTSIDE. In both the fraction is reported as found, 1.0000005 and
    // 1.00001, not cut to 1. For "space meet outside", a has length 2 and b passes at x = 3, so
    // prmA is 3 / 2 = 1.5.
    const Case cases[] = {
        {"cross at the middles", 2, {0, 0}, {2, 2}, {0, 2}, {2, 0}, 1e-6, FK_ISC_CROSS, 0.5, 0.5},
        {"touch at an end", 2, {0, 0}, {1, 0}, {1, -1}, {1, 1}, 1e-6, FK_ISC_CROSS, 1.0, 0.5},
        {"end within dtol", 2, {0, 0}, {1, 0}, {1.0000005, -1}, {1.0000005, 1}, 1e-6, FK_ISC_CROSS,
         1.0000005, 0.5},
        {"end beyond dtol", 2, {0, 0}, {1, 0}, {1.00001, -1}, {1.00001, 1}, 1e-6, FK_ISC_OUTSIDE,
         1.00001, 0.5},
        {"parallel", 2, {0, 0}, {1, 0}, {0, 1}, {1, 1}, 1e-6, FK_ISC_PARALLEL, 0, 0},
        {"collinear", 2, {0, 0}, {1, 0}, {2, 0}, {3, 0}, 1e-6, FK_ISC_COLLINEAR, 0, 0},
        {"collinear reversed", 2, {0, 0}, {1, 0}, {3, 0}, {-1, 0}, 1e-6, FK_ISC_COLLINEAR, 0, 0},
        {"space cross", 3, {0, 0, 0}, {2, 0, 0}, {1, -1, -1}, {1, 1, 1}, 1e-6, FK_ISC_CROSS, 0.5, 0.5},
        {"space apart", 3, {0, 0, 0}, {2, 0, 0}, {1, -1, 1}, {1, 1, 1}, 1e-6, FK_ISC_SKEW, 0.5, 0.5},
        {"space meet outside", 3, {0, 0, 0}, {2, 0, 0}, {3, -1, 0}, {3, 1, 0}, 1e-6, FK_ISC_OUTSIDE,
         1.5, 0.5},
        {"segment without length", 2, {0, 0}, {0, 0}, {0, 1}, {1, 1}, 1e-6, -2, 0, 0},
        {"bad dimension", 4, {0, 0}, {1, 0}, {0, 1}, {1, 1}, 1e-6, -1, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts at 9, so the check for 0 further down proves that the call itself cleared prm.
        double prm[2] = {9, 9}, pnt[2][3];
        const int32_t st = FkLinLinIsc(c.dim, c.a0, c.a1, c.b0, c.b1, c.dtol, 1e-9, prm, pnt);
        EXPECT_EQ(st, c.expected) << c.name;
        // SKEW rows are compared too: there the fractions belong to the closest points of the two
        // lines.
        if (st == FK_ISC_CROSS || st == FK_ISC_OUTSIDE || st == FK_ISC_SKEW) {
            EXPECT_NEAR(prm[0], c.prmA, 1e-9) << c.name;
            EXPECT_NEAR(prm[1], c.prmB, 1e-9) << c.name;
        } else {
            EXPECT_EQ(prm[0], 0.0) << c.name;
        }
    }
}

TEST(FkLinLinIsc, NearlyParallelWithinTheAngle) {
    // Line b climbs 0.0001 over a length of 1, an angle of about 1e-4. That is below 1e-3 and so
    // parallel, but above 1e-6, where the lines meet at 1 + 0.0001 x = 0, so x = -10000. With a of
    // length 1 this is also the fraction. Two values per point are enough for dimension 2.
    const double a0[2] = {0, 0}, a1[2] = {1, 0}, b0[2] = {0, 1}, b1[2] = {1, 1.0001};
    double prm[2], pnt[2][3];
    EXPECT_EQ(FkLinLinIsc(2, a0, a1, b0, b1, 1e-6, 1e-3, prm, pnt), FK_ISC_PARALLEL);
    EXPECT_EQ(FkLinLinIsc(2, a0, a1, b0, b1, 1e-6, 1e-6, prm, pnt), FK_ISC_OUTSIDE);
    // A wider tolerance than elsewhere, because at so small an angle a rounding error in the slope
    // is greatly magnified in the meeting point.
    EXPECT_NEAR(prm[0], -10000.0, 1e-3);
}

TEST(FkLinLinIsc, FailsOnRequest) {
    kqt::LeakCheck lc;
    const double a0[2] = {0, 0}, a1[2] = {2, 2}, b0[2] = {0, 2}, b1[2] = {2, 0};
    double prm[2], pnt[2][3];
    // The fault hits one call only. The next call with the same input has to give the normal
    // result, so nothing of the failure may stay behind.
    PfFaultSet("FkLinLinIsc", 0, 1, -7);
    EXPECT_EQ(FkLinLinIsc(2, a0, a1, b0, b1, 1e-6, 1e-6, prm, pnt), -7);
    EXPECT_EQ(FkLinLinIsc(2, a0, a1, b0, b1, 1e-6, 1e-6, prm, pnt), FK_ISC_CROSS);
}

}  // namespace
