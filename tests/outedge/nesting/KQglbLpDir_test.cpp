// Orientation and signed area of closed polygons against the shoelace sum.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbOutEdg.h"
#include "kqoenest.h"
#include "kqoetest.h"
#include "kqtest.h"

namespace {

using namespace kqt;

// Appends the first corner again when close is set, so n corners give 3(n + 1) doubles. The
// polygon must not be empty, since front() is read; p is a copy, so the caller's polygon stays
// open.
std::vector<double> flat(Poly p, bool close = true) {
    if (close) p.push_back(p.front());
    std::vector<double> v;
    for (const Pt& q : p) v.insert(v.end(), q.begin(), q.end());
    return v;
}

TEST(KQglbLpDir, UnitSquare) {
    const auto v = flat(nestSquare(0, 0, 1));
    EXPECT_EQ(KQglbLpDir(1e-6, 5, v.data()), LPDIR_CCW);
    // The sign is opposite to the orientation: a counter-clockwise loop gives a negative value.
    // The count 5 is four corners plus the closing point.
    EXPECT_EQ(KQglbSqr(5, v.data()), -1.0);
    const auto w = flat(nestSquare(0, 0, 1, false));
    EXPECT_EQ(KQglbLpDir(1e-6, 5, w.data()), LPDIR_CW);
    EXPECT_EQ(KQglbSqr(5, w.data()), 1.0);
    // S = 2 exactly: a tolerance of 2 leaves it without orientation.
    EXPECT_EQ(KQglbLpDir(2.0, 5, v.data()), LPDIR_DEGENERATE);
    // S is twice the area of 1, so 1.999 lies just below it.
    EXPECT_EQ(KQglbLpDir(1.999, 5, v.data()), LPDIR_CCW);
}

TEST(KQglbLpDir, AgreesWithTheShoelaceSum) {
    const std::vector<Poly> polys = {nestStar({3, -2, 1}, 5, 4, 1.5), nestNotched(), nestSquare(1e4, -3e3, 0.5, false),
                                     {{0, 0, 0}, {4, 0, 2}, {4, 3, -1}}};
    for (size_t i = 0; i < polys.size(); ++i) {
        const auto v = flat(polys[i]);
        const int32_t n = static_cast<int32_t>(v.size() / 3);
        const double a = nestArea(polys[i]);
        EXPECT_EQ(KQglbLpDir(1e-6, n, v.data()), a > 0 ? LPDIR_CCW : LPDIR_CW) << "polygon " << i;
        // The bound scales with the area but never drops below 1e-9, which the 0.25 area of the
        // small square far from the origin gets.
        EXPECT_NEAR(KQglbSqr(n, v.data()), -a, 1e-9 * std::max(1.0, std::fabs(a))) << "polygon " << i;
    }
}

TEST(KQglbLpDir, OutAndBackAndTooFewPoints) {
    // Out and back along one line: no area.
    const std::vector<double> slit = {0, 0, 0, 5, 0, 0, 0, 0, 0};
    // Three points pass the count check, so the result is degenerate, not too few.
    EXPECT_EQ(KQglbLpDir(1e-6, 3, slit.data()), LPDIR_DEGENERATE);
    StdoutCapture cap;
    EXPECT_EQ(KQglbLpDir(1e-6, 2, slit.data()), LPDIR_FEW);
    // The null pointer is harmless here because the count is refused first.
    EXPECT_EQ(KQglbLpDir(1e-6, 0, nullptr), LPDIR_FEW);
    EXPECT_EQ(cap.text(), "\n### KQglbLpDir ERROR(-2): Few Points!##\n\n### KQglbLpDir ERROR(-2): Few Points!##\n");
    EXPECT_EQ(KQglbSqr(2, slit.data()), 0.0);
}

}  // namespace
