// The circle through three points against circles of known centre and
// radius, and the cases that fix no circle.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "entsup.h"
#include "fk.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;

// The three doubles lie next to each other in this order, so the tests below pass the address of x
// where the kernel takes an array of three coordinates. Adding a member in front, reordering them
// or changing their type would break those calls without a compile error.
struct V {
    double x, y, z;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(double s, V a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double len(V a) { return std::sqrt(dot(a, a)); }
V unit(V a) { return (1.0 / len(a)) * a; }

TEST(FkCirThruPnt, FindsTheCircleOfThreePointsOnIt) {
    // Random circles in random planes, from a radius far below the distance
    // tolerance up to a large one; three points at random angles.
    std::mt19937 rng(20);
    // One generator with a fixed seed feeds every draw, so a run repeats the same cases. The draws
    // inside braces happen from left to right. Adding or removing one shifts all the cases after
    // it.
    std::uniform_real_distribution<double> uni(-1.0, 1.0);
    const double radii[] = {0.005, 0.3, 5.0, 1000.0};
    kqt::LeakCheck lc;
    for (double r : radii) {
        for (int k = 0; k < 25; ++k) {
            SCOPED_TRACE("radius " + std::to_string(r) + " case " + std::to_string(k));
            const V cen{uni(rng) * 50, uni(rng) * 50, uni(rng) * 50};
            // The z part is drawn from 0.5 up to 2.5, so the vector cannot have zero length and
            // unit never divides by zero here.
            const V n = unit(V{uni(rng), uni(rng), uni(rng) + 1.5});
            const V x = unit(cross(n, V{uni(rng), uni(rng) + 2, uni(rng)}));
            const V y = cross(n, x);
            // Angles increasing (counter-clockwise about n), at least 10° apart.
            const double a1 = uni(rng) * kPi;
            // Each gap is 0.2 plus at most 2.4, so a3 - a1 lies between 0.4 and 5.2. That is below
            // 2π, which keeps the three points in order within a single turn and makes a3 - a1 the
            // expected sweep.
            const double a2 = a1 + 0.2 + (uni(rng) + 1) * 1.2;
            const double a3 = a2 + 0.2 + (uni(rng) + 1) * 1.2;
            auto on = [&](double a) { return cen + r * (std::cos(a) * x + std::sin(a) * y); };
            const V p[3] = {on(a1), on(a2), on(a3)};
            // The preset 1 is not null, so an output that the call leaves untouched cannot pass
            // for a cleared one. The status is asserted before the owner is built, so a failing
            // call leaves the test without releasing address 1.
            ycrvSP* out = reinterpret_cast<ycrvSP*>(1);
            ASSERT_EQ(FkCirThruPnt(3, &p[0].x, &p[1].x, &p[2].x, kqt::kTolA, &out), 0);
            kqt::CrvPtr crv(out);
            ASSERT_EQ(crv->def->kind, FK_CRV_CIRCLE);
            ASSERT_EQ(crv->ltyp, 2);
            const auto* d = static_cast<const FkCirDat*>(crv->def->data);
            // The bound grows with the radius: about 1e-9 for 0.005 and about 1e-6 for 1000.
            // Positions get ten times that.
            const double tol = 1e-9 * (1 + r);
            EXPECT_NEAR(d->rad, r, tol);
            EXPECT_NEAR(len(V{d->cen[0], d->cen[1], d->cen[2]} - cen), 0.0, tol * 10);
            // The curve starts at p1, passes p2 at the angle between and
            // ends at p3.
            double ts, te;
            ASSERT_EQ(FkCrvPrmRng(crv.get(), &ts, &te), 0);
            EXPECT_NEAR(ts, 0.0, 1e-12);
            EXPECT_NEAR(te, a3 - a1, 1e-7);
            const double at[3] = {0.0, a2 - a1, a3 - a1};
            for (int i = 0; i < 3; ++i) {
                double q[3];
                ASSERT_EQ(FkCrvEval(crv.get(), at[i], 0, q, nullptr), 0);
                EXPECT_NEAR(len(V{q[0], q[1], q[2]} - p[i]), 0.0, tol * 10) << "point " << i;
            }
            // Dense samples stay on the true circle.
            for (int s = 0; s <= 16; ++s) {
                double q[3];
                ASSERT_EQ(FkCrvEval(crv.get(), te * s / 16, 0, q, nullptr), 0);
                const V qq = V{q[0], q[1], q[2]} - cen;
                // The distance to the centre alone would accept a whole sphere. Together with the
                // height over the plane through the centre it pins the sample to the circle.
                EXPECT_NEAR(len(qq), r, tol * 10);
                EXPECT_NEAR(dot(qq, n), 0.0, tol * 10);
            }
        }
    }
}

TEST(FkCirThruPnt, NoCircleForCoincidentOrCollinearPoints) {
    struct Case {
        const char* name;
        double p1[3], p2[3], p3[3];
        int32_t dim, expected;
    };
    // 0.01° off a straight line is inside the 0.015° tolerance, 0.03° is not.
    const double s1 = std::tan(0.01 * kPi / 180) * 5, s3 = std::tan(0.03 * kPi / 180) * 5;
    // Status 1 stands for no circle and 0 for a circle. With dim 2 the z values must not count:
    // flattenedInPlane is a proper triangle in space but straight in x and y. The last row has its
    // points only about 0.007 apart and still expects a circle.
    const Case cases[] = {
        {"firstTwoCoincide", {1, 2, 3}, {1, 2, 3}, {4, 0, 0}, 3, 1},
        {"endsCoincide", {1, 2, 3}, {4, 0, 0}, {1, 2, 3}, 3, 1},
        {"allCoincide", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 3, 1},
        {"straight", {0, 0, 0}, {5, 0, 0}, {10, 0, 0}, 3, 1},
        {"middleOutside", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 3, 1},
        {"bentWithinAngle", {0, 0, 0}, {5, s1, 0}, {10, 0, 0}, 3, 1},
        {"bentBeyondAngle", {0, 0, 0}, {5, s3, 0}, {10, 0, 0}, 3, 0},
        {"flattenedInPlane", {0, 0, 0}, {5, 0, 7}, {10, 0, -3}, 2, 1},
        {"tinyButRound", {0.005, 0, 0}, {0, 0.005, 0}, {-0.005, 0, 0}, 3, 0},
    };
    kqt::LeakCheck lc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ycrvSP* out = reinterpret_cast<ycrvSP*>(1);
        const int32_t st = FkCirThruPnt(c.dim, c.p1, c.p2, c.p3, kqt::kTolA, &out);
        EXPECT_EQ(st, c.expected);
        if (st != 0) {
            EXPECT_EQ(out, nullptr);
        }
        EsFreeCrv(out);
    }
}

TEST(FkCirThruPnt, FailsOnBadInputAndInjectedFaults) {
    const double a[3] = {1, 0, 0}, b[3] = {0, 1, 0}, c[3] = {-1, 0, 0};
    const double nan3[3] = {NAN, 0, 0};
    kqt::LeakCheck lc;
    ycrvSP* out = nullptr;
    EXPECT_EQ(FkCirThruPnt(3, a, b, c, nullptr, &out), -3);
    EXPECT_EQ(FkCirThruPnt(3, a, b, c, kqt::kTolA, nullptr), -3);
    EXPECT_EQ(FkCirThruPnt(4, a, b, c, kqt::kTolA, &out), -3);
    EXPECT_EQ(FkCirThruPnt(3, nan3, b, c, kqt::kTolA, &out), -3);
    EXPECT_EQ(out, nullptr);
    // No call clears this fault, yet the next calls expect -3 and then 0, so it has to be used up
    // by the one call that returns -7.
    PfFaultSet("FkCirThruPnt", 0, 1, -7);
    EXPECT_EQ(FkCirThruPnt(3, a, b, c, kqt::kTolA, &out), -7);
    EXPECT_EQ(out, nullptr);
    // Out of memory for the record.
    RsFailAllocAt(1);
    EXPECT_EQ(FkCirThruPnt(3, a, b, c, kqt::kTolA, &out), -3);
    EXPECT_EQ(out, nullptr);
    RsFailReset();
    // The same three points succeed once both faults are spent, which shows that the failures
    // above came from the faults and not from the input.
    ASSERT_EQ(FkCirThruPnt(3, a, b, c, kqt::kTolA, &out), 0);
    EsFreeCrv(out);
}

}  // namespace
