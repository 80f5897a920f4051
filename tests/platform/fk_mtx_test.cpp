// FkMtxInv and the working matrix VAdirGetMtx02.
#include <gtest/gtest.h>

#include <cmath>

#include "fk.h"
#include "kqtest.h"
#include "vadir.h"

namespace {

// Row-major product c = a·b, entry (r, k) at index 4r + k. c must be a different array from a and
// b, because its entries are written while both inputs are still being read.
void mul(const double a[16], const double b[16], double c[16]) {
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) {
            double s = 0.0;
            for (int j = 0; j < 4; ++j) s += a[4 * r + j] * b[4 * j + k];
            c[4 * r + k] = s;
        }
}

struct InvCase {
    const char* name;
    double m[16];
    // The exact return code: 0 for an invertible matrix, 1 for a singular one.
    int32_t expected;
};

class FkMtxInvTable : public ::testing::TestWithParam<InvCase> {};

TEST_P(FkMtxInvTable, InverseTimesMatrixIsIdentity) {
    const InvCase& c = GetParam();
    double inv[16];
    // A marker value that shows whether a singular matrix leaves the output untouched.
    for (double& v : inv) v = 42.0;
    ASSERT_EQ(FkMtxInv(c.m, inv), c.expected) << c.name;
    if (c.expected != 0) {
        for (double v : inv) EXPECT_EQ(v, 42.0) << c.name << ": singular leaves inv alone";
        return;
    }
    double p[16];
    // Both products are checked. k % 5 == 0 picks the diagonal slots 0, 5, 10 and 15.
    mul(c.m, inv, p);
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(p[k], k % 5 == 0 ? 1.0 : 0.0, 1e-12) << c.name << " " << k;
    mul(inv, c.m, p);
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(p[k], k % 5 == 0 ? 1.0 : 0.0, 1e-12) << c.name << " " << k;
}

const double kC = std::cos(0.7), kS = std::sin(0.7);
// needs_pivot has zeros at m[0] and m[10], so elimination without row exchange would divide by
// zero. In rank3 the second row is twice the first.
INSTANTIATE_TEST_SUITE_P(
    FkMtxInv, FkMtxInvTable,
    ::testing::Values(
        InvCase{"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 0},
        InvCase{"rotation_translation", {kC, -kS, 0, 3, kS, kC, 0, -2, 0, 0, 1, 5, 0, 0, 0, 1}, 0},
        InvCase{"needs_pivot", {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 3, 1}, 0},
        InvCase{"scaled_sheared", {2, 0.5, 0, 1, 0, 4, 1, 0, 0, 0, 0.25, 7, 0, 0, 0, 1}, 0},
        InvCase{"zero", {0}, 1},
        InvCase{"rank3", {1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(FkMtxInv, InPlaceAndFailures) {
    double m[16] = {2, 0, 0, 1, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    // Input and output are the same array. The first row maps x to 2x + 1, so its inverse is 0.5x
    // - 0.5, which gives the values at m[0] and m[3].
    ASSERT_EQ(FkMtxInv(m, m), 0);
    EXPECT_DOUBLE_EQ(m[0], 0.5);
    EXPECT_DOUBLE_EQ(m[3], -0.5);
    EXPECT_LT(FkMtxInv(nullptr, m), 0);
    EXPECT_LT(FkMtxInv(m, nullptr), 0);
    double nanm[16] = {NAN};
    EXPECT_LT(FkMtxInv(nanm, m), 0);
    kqt::LeakCheck lc;
    // The fault hits one call: the first returns the requested -9, the second works normally
    // again.
    PfFaultSet("FkMtxInv", 0, 1, -9);
    EXPECT_EQ(FkMtxInv(m, m), -9);
    EXPECT_EQ(FkMtxInv(m, m), 0);
}

// The matrix is state that outlives a call, so the first check needs that no earlier code left one
// set. Passing nullptr to the setter brings the identity back, which m[3] shows by going from 5 to
// 0.
TEST(VAdirGetMtx02, IdentityUnlessSet) {
    double m[16];
    ASSERT_EQ(VAdirGetMtx02(m), 0);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(m[k], k % 5 == 0 ? 1.0 : 0.0);
    const double t[16] = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1};
    VAdirSetMtx02(t);
    ASSERT_EQ(VAdirGetMtx02(m), 0);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(m[k], t[k]);
    VAdirSetMtx02(nullptr);
    ASSERT_EQ(VAdirGetMtx02(m), 0);
    EXPECT_EQ(m[3], 0.0);
    EXPECT_LT(VAdirGetMtx02(nullptr), 0);
    kqt::LeakCheck lc;
    PfFaultSet("VAdirGetMtx02", 0, 1, -3);
    EXPECT_EQ(VAdirGetMtx02(m), -3);
}

}  // namespace
