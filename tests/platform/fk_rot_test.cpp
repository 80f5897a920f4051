// Oriented angles, turns about an axis and point mapping, against closed
// forms and conserved quantities (lengths, the fixed axis).
#include <gtest/gtest.h>

#include <cmath>

#include "fk.h"
#include "kqtest.h"

namespace {

// Checks three calls that work together: FkVecAngAx measures the angle from one vector to another
// about an axis, FkMtxRotAx builds the 4×4 matrix of a turn, and FkPntTrf applies it to points.
// Results are compared with turns worked by hand and with an independent acos. Faults set through
// PfFaultSet make the named call return the given code, and each is followed by PfFaultClear so
// that it doesn't reach later tests.
constexpr double kPi = 3.14159265358979323846;

// expected is the turn that takes a to b counterclockwise as seen from the tip of ax. None of the
// three vectors has to be of unit length.
struct AngCase {
    const char* name;
    double a[3], b[3], ax[3];
    double expected;
};

TEST(FkVecAngAx, RightHandRuleInZeroTwoPi) {
    // Reversing the axis turns an angle into 2π minus itself, so π/2 becomes 3π/2. Parts along the
    // axis drop out: (1, 0, 7) and (0, 2, -3) count as (1, 0) and (0, 2), a quarter turn.
    const AngCase cases[] = {
        {"quarter", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, kPi / 2},
        {"quarter reversed axis", {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 3 * kPi / 2},
        {"three quarters", {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, 3 * kPi / 2},
        {"half", {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, kPi},
        {"same", {2, 0, 0}, {5, 0, 0}, {0, 0, 3}, 0.0},
        {"axis parts ignored", {1, 0, 7}, {0, 2, -3}, {0, 0, 1}, kPi / 2},
        {"about x", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, kPi / 2},
        {"oblique 60", {1, 0, 0}, {0.5, std::sqrt(3.0) / 2, 0}, {0, 0, 2}, kPi / 3},
    };
    for (const auto& c : cases) {
        // Starts outside the valid range, so an output left unwritten fails the checks.
        double ang = -1;
        ASSERT_EQ(FkVecAngAx(c.a, c.b, c.ax, &ang), 0) << c.name;
        EXPECT_NEAR(ang, c.expected, 1e-12) << c.name;
        EXPECT_GE(ang, 0.0) << c.name;
        EXPECT_LT(ang, 2 * kPi) << c.name;
    }
}

TEST(FkVecAngAx, AboutTheCrossProductAtMostPi) {
    // From s to e about s × e the angle never exceeds π, for every pair.
    for (int i = 0; i < 50; ++i) {
        // t runs from 0.1 to 3.04, short of π, while p carries the pair round more than two full
        // turns.
        const double t = 0.1 + i * 0.06, p = 0.3 * i;
        const double s[3] = {std::cos(p), std::sin(p), 0.2};
        const double e[3] = {std::cos(p + t), std::sin(p + t), -0.4};
        const double n[3] = {s[1] * e[2] - s[2] * e[1], s[2] * e[0] - s[0] * e[2], s[0] * e[1] - s[1] * e[0]};
        double ang = -1;
        ASSERT_EQ(FkVecAngAx(s, e, n, &ang), 0) << i;
        EXPECT_LE(ang, kPi + 1e-12) << i;
        const double cs = (s[0] * e[0] + s[1] * e[1] + s[2] * e[2]) /
                          std::sqrt((s[0] * s[0] + s[1] * s[1] + s[2] * s[2]) * (e[0] * e[0] + e[1] * e[1] + e[2] * e[2]));
        EXPECT_NEAR(ang, std::acos(cs), 1e-9) << i;
    }
}

TEST(FkVecAngAx, RefusesDegenerateInput) {
    const double x[3] = {1, 0, 0}, z[3] = {0, 0, 1}, o[3] = {0, 0, 0};
    double ang = 7;
    // A zero axis fails and also overwrites ang with 0, so the earlier 7 must be gone.
    EXPECT_NE(FkVecAngAx(x, z, o, &ang), 0);
    EXPECT_EQ(ang, 0.0);
    EXPECT_NE(FkVecAngAx(z, x, z, &ang), 0);  // a along the axis
    EXPECT_NE(FkVecAngAx(x, x, z, nullptr), 0);
    PfFaultSet("FkVecAngAx", 0, 1, -9);
    EXPECT_EQ(FkVecAngAx(x, x, z, &ang), -9);
    PfFaultClear();
}

TEST(FkMtxRotAx, TurnsAboutTheAxisThroughThePoint) {
    const double B[3] = {1, 2, 3}, ax[3] = {0, 0, 5};
    double m[16];
    ASSERT_EQ(FkMtxRotAx(3, B, ax, kPi / 2, m), 0);
    // Row-major, column vectors: the last row is (0, 0, 0, 1).
    EXPECT_EQ(m[12], 0.0);
    // The axis has length 5; only its direction may count, or the lengths below would change.
    EXPECT_EQ(m[15], 1.0);
    const double p[6] = {2, 2, 3, 1, 2, 7};  // B + X, a point on the axis
    double q[6];
    ASSERT_EQ(FkPntTrf(3, 2, 3, p, m, q), 0);
    EXPECT_NEAR(q[0], 1, 1e-12);
    EXPECT_NEAR(q[1], 3, 1e-12);  // X turned to +Y (right-hand rule about +Z)
    EXPECT_NEAR(q[2], 3, 1e-12);
    EXPECT_NEAR(q[3], 1, 1e-12);
    EXPECT_NEAR(q[4], 2, 1e-12);
    EXPECT_NEAR(q[5], 7, 1e-12);
}

TEST(FkMtxRotAx, KeepsDistancesAndAgreesWithTheAngle) {
    // A turn of u onto +X about u × X, the way callers use it.
    const double B[3] = {-3, 4, 0.5};
    for (int i = 0; i < 20; ++i) {
        const double a = 0.3 * i, b = 0.17 * i - 1.2;
        const double u[3] = {std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b)};
        const double ax[3] = {0, u[2], -u[1]};  // u × (1, 0, 0)
        // When u lies along X the cross product vanishes, and FkMtxRotAx refuses a zero axis.
        if (std::hypot(ax[1], ax[2]) < 1e-6) continue;
        double m[16];
        // u has unit length, so acos of its x is the angle to +X. For i = 0, u is about (0.362, 0,
        // -0.932) and the angle is 1.2.
        ASSERT_EQ(FkMtxRotAx(3, B, ax, std::acos(u[0]), m), 0) << i;
        const double p[3] = {B[0] + 2 * u[0], B[1] + 2 * u[1], B[2] + 2 * u[2]};
        double q[3];
        ASSERT_EQ(FkPntTrf(3, 1, 3, p, m, q), 0) << i;
        EXPECT_NEAR(q[0], B[0] + 2, 1e-12) << i;
        EXPECT_NEAR(q[1], B[1], 1e-12) << i;
        EXPECT_NEAR(q[2], B[2], 1e-12) << i;
        // Rotation part orthonormal with determinant 1.
        double det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                     m[2] * (m[4] * m[9] - m[5] * m[8]);
        EXPECT_NEAR(det, 1.0, 1e-12) << i;
    }
}

TEST(FkMtxRotAx, RefusesBadInput) {
    const double B[3] = {0, 0, 0}, z0[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    double m[16];
    EXPECT_NE(FkMtxRotAx(3, B, z0, 1.0, m), 0);
    EXPECT_NE(FkMtxRotAx(2, B, z, 1.0, m), 0);
    EXPECT_NE(FkMtxRotAx(3, B, z, NAN, m), 0);
    PfFaultSet("FkMtxRotAx", 0, 1, -4);
    EXPECT_EQ(FkMtxRotAx(3, B, z, 1.0, m), -4);
    PfFaultClear();
}

TEST(FkPntTrf, InPlaceAndRefusals) {
    const double B[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    double m[16];
    ASSERT_EQ(FkMtxRotAx(3, B, z, kPi, m), 0);
    double p[3] = {1, 1, 1};
    // Source and target are the same array, so the call has to read a whole point before it writes
    // any coordinate of it.
    ASSERT_EQ(FkPntTrf(3, 1, 3, p, m, p), 0);
    EXPECT_NEAR(p[0], -1, 1e-12);
    EXPECT_NEAR(p[1], -1, 1e-12);
    EXPECT_NEAR(p[2], 1, 1e-12);
    EXPECT_NE(FkPntTrf(2, 1, 3, p, m, p), 0);
    EXPECT_NE(FkPntTrf(3, -1, 3, p, m, p), 0);
    m[15] = 0;
    EXPECT_NE(FkPntTrf(3, 1, 3, p, m, p), 0);
    // Restored so that the matrix is valid again and -3 can come only from the injected fault.
    m[15] = 1;
    PfFaultSet("FkPntTrf", 0, 1, -3);
    EXPECT_EQ(FkPntTrf(3, 1, 3, p, m, p), -3);
    PfFaultClear();
}

}  // namespace
