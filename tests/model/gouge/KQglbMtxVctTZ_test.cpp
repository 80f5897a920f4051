/*
 * Checks the 4 × 4 matrix that KQglbMtxVctTZ builds from a vector, held row by row in 16 doubles:
 * the first three rows must form an orthonormal, right-handed frame whose third row is the input
 * scaled to length 1. A second test covers a vector along z and one too short to give a direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "KQglbMdl.h"

namespace {

TEST(KQglbMtxVctTZ, FrameIsOrthonormalWithTheVectorAsThirdRow) {
    const double vs[][3] = {{0, 0, 1}, {0, 0, 2.5}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                            {1, 0, 1}, {0.3, -0.4, 0.5}, {0, 0, -1}, {1e-3, 2e-3, -3}};
    for (const auto& v0 : vs) {
        double v[3] = {v0[0], v0[1], v0[2]}, m[16];
        SCOPED_TRACE(testing::Message() << v[0] << " " << v[1] << " " << v[2]);
        ASSERT_EQ(KQglbMtxVctTZ(v, m), MTXVCTTZ_OK);
        const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(m[8 + k], v[k] / l, 1e-12);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double d = 0;
                for (int k = 0; k < 3; ++k) d += m[4 * i + k] * m[4 * j + k];
                EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 1e-12) << i << j;
            }
        // Right-handed, no translation, last row (0, 0, 0, 1).
        const double* x = m;
        const double* y = m + 4;
        // For v = (1, 0, 0) the first component of x × y has to be +1; a left-handed pair would
        // give -1.
        EXPECT_NEAR(x[1] * y[2] - x[2] * y[1], m[8], 1e-12);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(m[4 * i + 3], 0.0);
        EXPECT_EQ(m[12], 0.0);
        EXPECT_EQ(m[15], 1.0);
    }
}

TEST(KQglbMtxVctTZ, AlongZIsTheIdentityAndZeroIsRefused) {
    double m[16];
    double z[3] = {0, 0, 3};
    ASSERT_EQ(KQglbMtxVctTZ(z, m), MTXVCTTZ_OK);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << i;
    // About 1.4e-15 long but not exactly zero, so the refusal has to come from a length limit.
    double o[3] = {1e-15, 0, -1e-15};
    EXPECT_EQ(KQglbMtxVctTZ(o, m), MTXVCTTZ_ZERO);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << i;
}

}  // namespace
