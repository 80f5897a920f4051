/*
 * Runs KQglbEGetFcPl over a table of triangles and compares the unit normal and the status with
 * each row's expected values; the order of the points decides the normal's sign.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KQglbMdl.h"
#include "kqtest.h"

namespace {

TEST(KQglbEGetFcPl, UnitNormalAndDegeneracy) {
    struct Case {
        const char* name;
        double p1[3], p2[3], p3[3];
        double tol;
        double nrm[3];
        // 1 reports a degenerate triangle but does not rule out a normal: a side of 1e-5 under the
        // tolerance 1e-4 still gives (0, 0, 1), while three equal points give the zero vector.
        int32_t expected;
    } cases[] = {
        {"counter-clockwise in xy", {0, 0, 0}, {2, 0, 0}, {0, 3, 0}, 1e-4, {0, 0, 1}, 0},
        {"clockwise", {0, 0, 0}, {0, 3, 0}, {2, 0, 0}, 1e-4, {0, 0, -1}, 0},
        {"tilted", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1e-4,
         {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)}, 0},
        {"a short side", {0, 0, 0}, {1e-5, 0, 0}, {0, 1, 0}, 1e-4, {0, 0, 1}, 1},
        {"all in one point", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 1e-4, {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double p1[3], p2[3], p3[3], n[3];
        std::copy(c.p1, c.p1 + 3, p1);
        std::copy(c.p2, c.p2 + 3, p2);
        std::copy(c.p3, c.p3 + 3, p3);
        EXPECT_EQ(KQglbEGetFcPl(p1, p2, p3, c.tol, n), c.expected);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(n[k], c.nrm[k], 1e-12);
    }
}

}  // namespace
