// The frame about a direction: orthonormal, its z axis the direction, the
// inverse undoing it, areas in the frame equal to projected areas.
#include <gtest/gtest.h>

#include <cmath>

#include "fk.h"
#include "pffault.h"

namespace {

// Applies the upper three rows of a row-major 4×4 matrix to a point, with the translation in slots
// 3, 7 and 11. q must not be p, because all of p is read again for each row.
void mul(const double* m, const double* p, double* q) {
    for (int r = 0; r < 3; ++r) q[r] = m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3];
}

TEST(FkMtxNrmFrm, DirectionOntoZAndInverseBack) {
    // The directions cover both senses of z, lengths other than 1, and one almost along z, where
    // an auxiliary axis chosen badly would be nearly parallel to it and spoil the precision.
    const double dirs[][3] = {{0, 0, 1}, {0, 0, -3}, {1, 0, 0}, {0, 2, 0}, {1, 1, 1}, {-0.3, 0.8, 0.1}, {1e-7, 0, 1}};
    const double org[3] = {1.5, -2, 7};
    for (const auto& d : dirs) {
        double m[16], inv[16];
        ASSERT_EQ(FkMtxNrmFrm(org, d, m, inv), 0);
        const double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // Rows orthonormal, right-handed, the third the unit direction.
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                double s = 0;
                for (int k = 0; k < 3; ++k) s += m[4 * a + k] * m[4 * b + k];
                EXPECT_NEAR(s, a == b ? 1.0 : 0.0, 1e-14);
            }
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(m[8 + k], d[k] / l, 1e-14);
        const double det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                           m[2] * (m[4] * m[9] - m[5] * m[8]);
        // Orthonormal rows alone would also allow a mirrored frame with determinant -1.
        EXPECT_NEAR(det, 1.0, 1e-14);
        // The origin goes to 0, org + s·dir onto the z axis, inv undoes m.
        double q[3], p[3] = {org[0] + 2 * d[0] / l, org[1] + 2 * d[1] / l, org[2] + 2 * d[2] / l};
        ASSERT_EQ(FkPntTrf(3, 1, 3, org, m, q), 0);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(q[k], 0.0, 1e-13);
        ASSERT_EQ(FkPntTrf(3, 1, 3, p, m, q), 0);
        EXPECT_NEAR(q[0], 0.0, 1e-13);
        EXPECT_NEAR(q[1], 0.0, 1e-13);
        EXPECT_NEAR(q[2], 2.0, 1e-13);
        // An arbitrary point off the axis, so that the round trip depends on the full rotation and
        // the translation of both matrices.
        const double w[3] = {3, -4, 0.25};
        double u[3], back[3];
        mul(m, w, u);
        mul(inv, u, back);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], w[k], 1e-13);
        EXPECT_EQ(inv[12], 0.0);
        EXPECT_EQ(inv[15], 1.0);
    }
}

TEST(FkMtxNrmFrm, FrameAreaIsTheProjectedArea) {
    // A triangle's shoelace area in the frame equals (cross product)·dir.
    const double a[3] = {0, 0, 0}, b[3] = {3, 1, 2}, c[3] = {-1, 2, 0.5};
    const double d[3] = {0.2, -0.5, 0.9};
    // The direction is not of unit length: its squared components add up to 1.1, so the projected
    // area below has to be divided by this root.
    const double l = std::sqrt(0.04 + 0.25 + 0.81);
    double m[16], inv[16], o[3] = {0, 0, 0};
    ASSERT_EQ(FkMtxNrmFrm(o, d, m, inv), 0);
    double p[9] = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]}, q[9];
    ASSERT_EQ(FkPntTrf(3, 3, 3, p, m, q), 0);
    double area = 0;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        // The sum is signed, so a mirrored frame would fail as well as a scaled one.
        area += (q[3 * i] * q[3 * j + 1] - q[3 * i + 1] * q[3 * j]) / 2;
    }
    const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    // Here n = (-3.5, -3.5, 7) and n·d = 7.35. Divided by √1.1 and halved, this gives an area of
    // about 3.504.
    EXPECT_NEAR(area, (n[0] * d[0] + n[1] * d[1] + n[2] * d[2]) / l / 2, 1e-13);
}

TEST(FkMtxNrmFrm, RefusesZeroOrBadDirectionAndFailsOnRequest) {
    const double o[3] = {0, 0, 0}, z0[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    const double nan3[3] = {NAN, 0, 1};
    double m[16], inv[16];
    EXPECT_NE(FkMtxNrmFrm(o, z0, m, inv), 0);
    // Even a refused zero direction leaves defined values in m: the two entries checked are those
    // of the identity.
    EXPECT_EQ(m[0], 1.0);
    EXPECT_EQ(m[3], 0.0);
    EXPECT_NE(FkMtxNrmFrm(o, nan3, m, inv), 0);
    EXPECT_NE(FkMtxNrmFrm(nan3, z, m, inv), 0);
    EXPECT_NE(FkMtxNrmFrm(o, z, nullptr, inv), 0);
    // Clears faults set earlier, so that the call below meets only the one requested here. That
    // fault is used up by one call, and the same arguments then succeed.
    PfFaultClear();
    PfFaultSet("FkMtxNrmFrm", 0, 1, -77);
    EXPECT_EQ(FkMtxNrmFrm(o, z, m, inv), -77);
    EXPECT_EQ(FkMtxNrmFrm(o, z, m, inv), 0);
    PfFaultClear();
}

}  // namespace
