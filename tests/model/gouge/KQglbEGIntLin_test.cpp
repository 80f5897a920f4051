/*
 * Pairs of segments, a to b and c to d, are classified by how they meet, with up to two states
 * returned per pair. A table covers crossings, touches, overlaps and zero-length segments, and a
 * last test forces a failure in the kernel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KQglbMdl.h"
#include "kqtest.h"

namespace {

// The expected states are compared in order, and an empty list means that the segments do not
// meet.
struct Case {
    const char* name;
    double a[3], b[3], c[3], d[3];
    std::vector<int32_t> expected;
};

// A shared end fills both states with the same code, while an end inside the other segment gives
// one. In overlap_takes_two, b at x = 2 lies within 1 to 3 and c at x = 1 within 0 to 2, hence
// EGX_BIN and EGX_CIN. The skew pair crosses in plan only, one unit apart in z.
const Case kCases[] = {
    {"proper_crossing", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, {EGX_CROSS}},
    {"apart", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {}},
    {"skew_in_space", {0, 0, 0}, {2, 2, 0}, {0, 2, 1}, {2, 0, 1}, {}},
    {"starts_coincide", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {EGX_AC, EGX_AC}},
    {"first_start_inside_second", {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {2, 0, 0}, {EGX_AIN}},
    {"second_start_inside_first", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}, {EGX_CIN}},
    {"neighbours_share_an_end", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {EGX_BC, EGX_BC}},
    {"ends_meet", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 0}, {EGX_BD, EGX_BD}},
    {"first_end_inside_second", {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {EGX_BIN}},
    {"second_end_inside_first", {0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 0, 0}, {EGX_DIN}},
    {"overlap_takes_two", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, {EGX_BIN, EGX_CIN}},
    {"crossing_at_an_end_is_a_touch", {0, 0, 0}, {2, 0, 0}, {2, -1, 0}, {2, 1, 0}, {EGX_BIN}},
    {"zero_length_on_the_other", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 0, 0}, {EGX_CIN, EGX_DIN}},
    {"zero_length_apart", {0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 1, 0}, {}},
};

class KQglbEGIntLinCase : public testing::TestWithParam<Case> {};

TEST_P(KQglbEGIntLinCase, Classifies) {
    Case c = GetParam();
    // The outputs start with values no case expects, so one left unwritten shows up.
    double tol[2] = {1e-6, 1e-6}, x[3] = {9, 9, 9};
    int32_t n = -1, st[2] = {-1, -1};
    ASSERT_EQ(KQglbEGIntLin(c.a, c.b, c.c, c.d, tol, &n, st, x), EGINTLIN_OK);
    ASSERT_EQ(n, int32_t(c.expected.size()));
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(st[i], c.expected[size_t(i)]) << i;
    // The point is checked for a proper crossing only; the two diagonals of the 2 by 2 square meet
    // at (1, 1).
    if (n == 1 && st[0] == EGX_CROSS) {
        EXPECT_NEAR(x[0], 1, 1e-12);
        EXPECT_NEAR(x[1], 1, 1e-12);
    }
}

// The row names become test names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, KQglbEGIntLinCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// These are the segments of the "apart" row, which normally succeeds, so the error can come only
// from the injected fault. EXPECT lets the test go on to clear the fault even if the check fails.
TEST(KQglbEGIntLin, KernelFailureIsReported) {
    double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0}, d[3] = {1, 1, 0}, x[3];
    double tol[2] = {1e-6, 1e-6};
    int32_t n = 0, st[2];
    PfFaultSet("FkPntPrjLin", 0, 1, -3);
    EXPECT_EQ(KQglbEGIntLin(a, b, c, d, tol, &n, st, x), EGINTLIN_KERNEL);
    PfFaultClear();
}

}  // namespace
