// The point-in-polygon test against even-odd ray crossings on dense grids,
// the band along the polygon at any height, and the nearest point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbOutEdg.h"
#include "kqoenest.h"
#include "kqoetest.h"
#include "kqtest.h"
#include "pffault.h"

namespace {

using namespace kqt;

std::vector<double> closed(const Poly& p) {
    std::vector<double> v;
    // Flat x, y, z triples with the first point repeated at the end, so side i runs from triple i
    // to triple i + 1 for the last side as well.
    for (size_t i = 0; i <= p.size(); ++i) v.insert(v.end(), p[i % p.size()].begin(), p[i % p.size()].end());
    return v;
}

// XY distance of (x, y) from the polygon's sides.
double sideDist(const Poly& p, double x, double y) {
    double best = 1e30;
    for (size_t i = 0; i < p.size(); ++i) {
        const Pt &a = p[i], &b = p[(i + 1) % p.size()];
        const double dx = b[0] - a[0], dy = b[1] - a[1];
        // Fraction of the foot along the side, clamped so that beyond an end the distance is to
        // the corner. For the side (0,0)-(1,0) and the point (2,1), t goes from 2 to 1 and the
        // distance is about 1.41. A side without length would divide by zero.
        double t = ((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy);
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(a[0] + t * dx - x, a[1] + t * dy - y));
    }
    return best;
}

TEST(KQglbPntInOt, AgreesWithRayCrossingsOnAGrid) {
    struct Case {
        const char* name;
        Poly poly;
    };
    Poly cwStar = nestStar({0, 0, 0}, 6, 5, 2);
    // The same kind of outline run the other way round, since the answer must not depend on the
    // direction of the polygon.
    std::reverse(cwStar.begin(), cwStar.end());
    const std::vector<Case> cases = {{"star", nestStar({0, 0, 0}, 5, 5, 2)}, {"clockwiseStar", cwStar}, {"notched", nestNotched()}};
    for (const Case& c : cases) {
        const auto v = closed(c.poly);
        const int32_t n = static_cast<int32_t>(c.poly.size() + 1);
        double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
        for (const Pt& p : c.poly)
            for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
        int32_t on = 0, in = 0, out = 0;
        for (int i = 0; i <= 60; ++i)
            for (int j = 0; j <= 60; ++j) {
                // Covers the polygon's box plus 1 on each side in 61 x 61 points. The 1e-7 moves
                // the points off round coordinates, where a ray through a corner makes the
                // crossing count ambiguous.
                const double x = lo[0] - 1 + (hi[0] - lo[0] + 2) * i / 60.0 + 1e-7;
                const double y = lo[1] - 1 + (hi[1] - lo[1] + 2) * j / 60.0 + 1e-7;
                const double z = (i + j) % 3 - 1.0;  // the height does not matter
                const double pnt[3] = {x, y, z};
                int32_t idx = -1;
                double np[3], prm = -1, d = -1;
                const int32_t r = KQglbPntInOt(pnt, n, v.data(), nullptr, kTolA, &idx, np, &prm, &d);
                const double sd = sideDist(c.poly, x, y);
                int32_t want = nestInside(c.poly, x, y) ? PNTINOT_IN : PNTINOT_OUT;
                // Replaces both IN and OUT, because the band lies on both sides of the outline.
                // The distance is in XY only, like the band itself.
                if (sd < kTolA[0]) want = PNTINOT_ON;
                ASSERT_EQ(r, want) << c.name << " at " << x << "," << y;
                on += r == PNTINOT_ON, in += r == PNTINOT_IN, out += r == PNTINOT_OUT;
                // The nearest point lies on the reported segment at prm.
                ASSERT_GE(idx, 0);
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(np[k], (1 - prm) * v[3 * idx + k] + prm * v[3 * idx + 3 + k], 1e-9);
                // The distance d is taken in space, height included, so a point can be ON and
                // still have a d well above the tolerance.
                EXPECT_NEAR(d, std::sqrt((np[0] - x) * (np[0] - x) + (np[1] - y) * (np[1] - y) + (np[2] - z) * (np[2] - z)), 1e-9);
            }
        // Guards against a grid that misses one of the three answers, which would let the loop
        // pass without testing it.
        EXPECT_GT(in, 100) << c.name;
        EXPECT_GT(out, 100) << c.name;
        EXPECT_GT(on, 0) << c.name;
    }
}

TEST(KQglbPntInOt, OnAnEdgeAtAnyHeight) {
    const auto v = closed(nestSquare(0, 0, 1));
    for (double z : {-100.0, 0.0, 3.5}) {
        // The point is 0.004 from the side y = 0, halfway along it. That side is segment 0, hence
        // idx 0 and prm 0.5 at each height.
        const double pnt[3] = {0.5, 0.004, z};
        int32_t idx = -1;
        double np[3], prm, d;
        EXPECT_EQ(KQglbPntInOt(pnt, 5, v.data(), nullptr, kTolA, &idx, np, &prm, &d), PNTINOT_ON) << z;
        EXPECT_EQ(idx, 0);
        EXPECT_NEAR(prm, 0.5, 1e-12);
    }
    const double centre[3] = {0.5, 0.5, 0}, far[3] = {3, 0.5, 0};
    // The four outputs are optional: with null for all of them, the classification still has to be
    // right.
    EXPECT_EQ(KQglbPntInOt(centre, 5, v.data(), nullptr, kTolA, nullptr, nullptr, nullptr, nullptr), PNTINOT_IN);
    EXPECT_EQ(KQglbPntInOt(far, 5, v.data(), nullptr, kTolA, nullptr, nullptr, nullptr, nullptr), PNTINOT_OUT);
}

TEST(KQglbPntInOt, Failures) {
    const auto v = closed(nestSquare(0, 0, 1));
    const double pnt[3] = {0.5, 0.5, 0};
    StdoutCapture cap;
    // A count of 2 is a single point and its closing copy, so there is no area to be inside of.
    // The printed text is compared whole, so nothing else may be written.
    EXPECT_EQ(KQglbPntInOt(pnt, 2, v.data(), nullptr, kTolA, nullptr, nullptr, nullptr, nullptr), PNTINOT_FEW);
    EXPECT_EQ(cap.text(), "\n### KQglbPntInOt ERROR(-2) in Few Point!##\n");
    {
        PfFaultSet("FkPntNeaSeg", 0, 1, -7);
        // A failure of the nearest-point search comes back with its own status, while a failure of
        // FkVecAng is turned into PNTINOT_ANGLE below. The point is the centre of the square, away
        // from the sides, so the call gets as far as the angles.
        EXPECT_EQ(KQglbPntInOt(pnt, 5, v.data(), nullptr, kTolA, nullptr, nullptr, nullptr, nullptr), -7);
        // Clears the first fault so that it can't take part in the second case.
        PfFaultClear();
        PfFaultSet("FkVecAng", 0, 1, 1);
        EXPECT_EQ(KQglbPntInOt(pnt, 5, v.data(), nullptr, kTolA, nullptr, nullptr, nullptr, nullptr), PNTINOT_ANGLE);
        PfFaultClear();
    }
}

}  // namespace
