// Projection, nearest points, parameter steps and boxes of the kernel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "entsup.h"
#include "fk.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;

// Runs the kernel's surface queries over one table of fixture surfaces and checks each answer by a
// second route: evaluation at a known uv, a dense sampling of the area, or a closed form. A table
// row builds its surface into a kqt::SrfPtr, takes the area from prmA as u0, u1, v0, v1, evaluates
// with FkSrfEval and compares through the small vector helpers. Rows run inside a lambda called on
// the spot, because ASSERT macros return from the enclosing function. The line and plane
// projections at the end of the projection tests need no surface and use literal coordinates.
struct V {
    double x, y, z;
};
// Copies three consecutive doubles, so the result stays valid when the array is overwritten later;
// p must not be null.
V vec(const double* p) { return {p[0], p[1], p[2]}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator*(double s, V a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double len(V a) { return std::sqrt(dot(a, a)); }

// A named factory. Each call of make builds a fresh surface that the calling test owns, so one
// test can't disturb the surface of another.
struct Fx {
    const char* name;
    std::function<ysrfSP*()> make;
};

// Built on the first call and then shared. The bicubic and revolution rows need lambdas because a
// std::function without parameters can't supply arguments or use default ones.
const std::vector<Fx>& fixtures() {
    static const std::vector<Fx> f = {
        {"plane", kqt::fxPlane},
        {"halfCylinder", kqt::fxHalfCylinder},
        {"fullCylinder", kqt::fxFullCylinder},
        {"cone", kqt::fxCone},
        {"sphere", kqt::fxSphere},
        {"revolutionLine", [] { return kqt::fxRevolution(kqt::Profile::Line); }},
        {"revolutionArc", [] { return kqt::fxRevolution(kqt::Profile::Arc); }},
        {"revolutionBspl", [] { return kqt::fxRevolution(kqt::Profile::Bspl); }},
        {"tabCylLine", [] { return kqt::fxTabCyl(kqt::Directrix::Line); }},
        {"tabCylEllipse", [] { return kqt::fxTabCyl(kqt::Directrix::Ellipse); }},
        {"tabCylBspl", [] { return kqt::fxTabCyl(kqt::Directrix::Bspl); }},
        {"bicubic", [] { return kqt::fxBicubic(); }},
        {"bicubicRational", [] { return kqt::fxBicubic(true); }},
        {"bsplSphere", kqt::fxBsplSphere},
    };
    return f;
}

// Twelve uv points, four in u by three in v, given as fractions of the area: on a 10 by 10 area
// the first is (1, 1.2). They keep off the borders, so on a sphere they miss the poles, and small
// steps or offsets from them stay inside.
std::vector<std::array<double, 2>> interior(const double* a) {
    std::vector<std::array<double, 2>> s;
    for (double fu : {0.1, 0.37, 0.62, 0.9})
        for (double fv : {0.12, 0.45, 0.83}) s.push_back({a[0] + fu * (a[1] - a[0]), a[2] + fv * (a[3] - a[2])});
    return s;
}

// The same point, with periodic u compared a period away.
double uvGap(const ysrfSP* s, const double* a, const double* b) {
    double du = a[0] - b[0];
    // These surface types repeat in u after 2π. remainder brings the difference to the nearest
    // multiple: u 0.001 against 6.282 gives -6.281, which becomes about 0.002. For the other types
    // a shift of 2π counts as a real error.
    if (s->mtype >= 3 && s->mtype <= 6) du = std::remainder(du, 2 * kPi);
    return std::hypot(du, a[1] - b[1]);
}

// Points on the surface come back to their own uv; points a little off it
// along the normal have that surface point as their foot.
TEST(FkPntPrjSrf, RoundTripsAndNormalFeet) {
    // Declared ahead of the rows, so it is destroyed only after each row's SrfPtr has released its
    // surface.
    kqt::LeakCheck lc;
    for (const Fx& f : fixtures()) {
        SCOPED_TRACE(f.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::SrfPtr s(f.make());
            ASSERT_NE(s, nullptr);
            for (auto uv : interior(s->prmA)) {
                FkSrfEvl e;
                double n[3];
                ASSERT_EQ(FkSrfEval(s.get(), uv.data(), 1, &e, n), 0);
                // Zero tests the surface point itself, the signs test both sides. The offset has
                // to stay below the smallest radius of curvature; beyond it another point of the
                // surface could be nearer and the expected foot would be wrong.
                for (double d : {0.0, 0.3, -0.3}) {
                    const V p = vec(e.pnt) + d * vec(n);
                    const double pp[3] = {p.x, p.y, p.z};
                    double r[2];
                    // Passes the definition and not the record, so no area limits the result. The
                    // u that comes back may differ from the starting one by a period, which uvGap
                    // allows for.
                    ASSERT_EQ(FkPntPrjSrf(s->bsrf_p, pp, kqt::kTolA, r), 0);
                    FkSrfEvl g;
                    ASSERT_EQ(FkSrfEval(s.get(), r, 0, &g, nullptr), 0);
                    EXPECT_LT(len(vec(g.pnt) - vec(e.pnt)), 1e-7) << uv[0] << " " << uv[1] << " d " << d;
                    EXPECT_LT(uvGap(s.get(), r, uv.data()), 1e-6) << uv[0] << " " << uv[1] << " d " << d;
                    // The connecting vector is square to both partials.
                    const V w = p - vec(g.pnt);
                    EXPECT_LT(std::fabs(dot(w, vec(g.su))), 1e-7 * (1 + len(vec(g.su))));
                    EXPECT_LT(std::fabs(dot(w, vec(g.sv))), 1e-7 * (1 + len(vec(g.sv))));
                }
            }
        }();
    }
}

// Points anywhere near the surface: the global foot is no farther than the
// nearest of a dense sampling (two routes to the same minimum).
TEST(FkPntPrjSrf, FindsTheNearestPointOfTheArea) {
    kqt::LeakCheck lc;
    // A fixed seed makes the points the same in every run. Unsigned arithmetic wraps at 2^32, and
    // the upper 24 bits divided by 2^24 give a number in [0, 1); the first is about 0.0204. The
    // rows draw from one sequence, so inserting a fixture changes the points of those after it.
    uint32_t seed = 12345;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0;
    };
    for (const Fx& f : fixtures()) {
        SCOPED_TRACE(f.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::SrfPtr s(f.make());
            const double* a = s->prmA;
            const int n = 121;
            std::vector<V> grid;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    // The product with the double comes before the division, so i / (n - 1) is not
                    // cut to an integer. Index 0 and index 120 hit the borders exactly, where the
                    // nearest point often lies.
                    const double uv[2] = {a[0] + (a[1] - a[0]) * i / (n - 1), a[2] + (a[3] - a[2]) * j / (n - 1)};
                    FkSrfEvl e;
                    FkSrfEval(s.get(), uv, 0, &e, nullptr);
                    grid.push_back(vec(e.pnt));
                }
            double box[6];
            FkSrfBox(s.get(), kqt::kTolA, box);
            for (int k = 0; k < 20; ++k) {
                double p[3];
                for (int c = 0; c < 3; ++c) {
                    // Widens the box so that points fall inside, beside and beyond the surface. An
                    // extent of 0 to 10 gives m = 4 and coordinates from -4 to 14; the added 1.0
                    // keeps a spread in a direction where the surface is flat.
                    const double lo = box[c], hi = box[3 + c], m = 0.3 * (hi - lo) + 1.0;
                    p[c] = lo - m + (hi - lo + 2 * m) * rnd();
                }
                // Samples lie on the surface, so best can only be at or above the true minimum.
                // The foot may therefore be nearer than best, and the check is one-sided.
                double best = 1e300;
                for (const V& g : grid) best = std::min(best, len(g - vec(p)));
                double r[2];
                ASSERT_EQ(FkPntPrjSrf(s.get(), p, kqt::kTolA, r), 0);
                FkSrfEvl e;
                ASSERT_LE(FkSrfEval(s.get(), r, 0, &e, nullptr), 3);
                EXPECT_LE(len(vec(e.pnt) - vec(p)), best + 1e-9) << p[0] << " " << p[1] << " " << p[2];
            }
        }();
    }
}

TEST(FkPntPrjSrfSt, ConvergesFromNearStartsAndFallsBackFromUselessOnes) {
    kqt::LeakCheck lc;
    for (const Fx& f : fixtures()) {
        SCOPED_TRACE(f.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::SrfPtr s(f.make());
            const double* a = s->prmA;
            for (auto uv : interior(a)) {
                FkSrfEvl e;
                double n[3];
                FkSrfEval(s.get(), uv.data(), 1, &e, n);
                const double pp[3] = {e.pnt[0] + 0.2 * n[0], e.pnt[1] + 0.2 * n[1], e.pnt[2] + 0.2 * n[2]};
                const double tol[2] = {1e-6, 1e-6};
                // Five percent of the area away in both directions. On a 10 by 10 area (9, 8.3)
                // starts from (9.5, 7.8); with the fractions used by interior the start never
                // leaves the area.
                const double near[2] = {uv[0] + 0.05 * (a[1] - a[0]), uv[1] - 0.05 * (a[3] - a[2])};
                // NaN compares false with everything, so no iteration can use it. The call must
                // still return 0 and the same foot as from the near start.
                const double useless[2] = {NAN, 0.0};
                for (const double* st : {near, useless}) {
                    double r[2], foot[3];
                    ASSERT_EQ(FkPntPrjSrfSt(s.get(), pp, st, tol, r, foot), 0);
                    EXPECT_LT(len(vec(foot) - vec(e.pnt)), 1e-7);
                    EXPECT_LT(uvGap(s.get(), r, uv.data()), 1e-6);
                }
            }
        }();
    }
}

TEST(FkPntPrjSrf, ClampsBoundedDirectionsAndReducesPeriodicOnes) {
    struct Case {
        const char* name;
        std::function<ysrfSP*()> make;
        double pnt[3];
        double uv[2];
        bool bare;  // the surface's definition, not its record
    };
    // The expected uv shows the rule for each direction. On the plane u = 15 is cut to 10, and
    // (-2, 12) becomes the corner (0, 10). The half cylinder's u stays at -0.2 uncut, while the
    // full cylinder returns it as 2π - 0.2, about 6.083, and cuts v from 25 to 20. At the pole
    // every u names the same point; π is the value expected.
    const Case cases[] = {
        {"planeBeyondU", kqt::fxPlane, {15, 5, 3}, {10, 5}, false},
        {"planeBeyondCorner", kqt::fxPlane, {-2, 12, -1}, {0, 10}, false},
        {"bicubicBeyondU", [] { return kqt::fxBicubic(false, 0.0); }, {14, 5, 5}, {10, 5}, false},
        {"halfCylinderBelowU", kqt::fxHalfCylinder, {20 * std::cos(-0.2), 20 * std::sin(-0.2), 5}, {-0.2, 5}, false},
        {"fullCylinderWraps", kqt::fxFullCylinder, {20 * std::cos(-0.2), 20 * std::sin(-0.2), 25}, {2 * kPi - 0.2, 20}, false},
        {"sphereAbovePole", kqt::fxSphere, {0, 0, 30}, {kPi, kPi / 2}, false},
        // A bare definition has no area; periodic u still lies in [0, 2π],
        // also for the cylinder, whose v has no natural end.
        {"cylinderDefinitionJustBeforeTheSeam", kqt::fxFullCylinder, {10 * std::cos(-0.005), 10 * std::sin(-0.005), 3}, {2 * kPi - 0.005, 3}, true},
        {"coneDefinitionJustBeforeTheSeam", kqt::fxCone, {5 * std::cos(-0.005), 5 * std::sin(-0.005), 0}, {2 * kPi - 0.005, 0}, true},
    };
    kqt::LeakCheck lc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::SrfPtr s(c.make());
            double r[2];
            // The call takes a record or a bare definition through one untyped pointer. The cast
            // gives both arms of the conditional a common type.
            ASSERT_EQ(FkPntPrjSrf(c.bare ? static_cast<const void*>(s->bsrf_p) : s.get(), c.pnt, kqt::kTolA, r), 0);
            EXPECT_NEAR(r[0], c.uv[0], 1e-7);
            EXPECT_NEAR(r[1], c.uv[1], 1e-7);
        }();
    }
}

TEST(FkPntPrjSrf, RejectsBrokenInput) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxPlane());
    const double p[3] = {1, 2, 3}, bad[3] = {NAN, 0, 0};
    double uv[2];
    EXPECT_LT(FkPntPrjSrf(nullptr, p, kqt::kTolA, uv), 0);
    EXPECT_LT(FkPntPrjSrf(s.get(), bad, kqt::kTolA, uv), 0);
    // A null start is refused here, together with null outputs, whereas the NaN start in the test
    // above falls back to a search.
    EXPECT_LT(FkPntPrjSrfSt(s.get(), p, nullptr, kqt::kTolA, nullptr, nullptr), 0);
}

TEST(FkPntPrjLin, SignedParameterFootAndDistance) {
    // prm is a signed length along the line, not a multiple of ld: in "space" the direction is (0,
    // 0, 2) and the point is 5 up, giving 5 and not 2.5. With dimension 2 the third coordinates,
    // 99 and 7, must have no effect. Rows with ok false state only that the call refuses.
    struct Case {
        const char* name;
        int32_t dim, dim2;
        double pnt[3], lp[3], ld[3];
        double prm, dist;
        double foot[3];
        bool ok;
    };
    const Case cases[] = {
        {"space", 3, 3, {3, 4, 5}, {1, 0, 0}, {0, 0, 2}, 5, std::hypot(2.0, 4.0), {1, 0, 5}, true},
        {"behindStart", 3, 3, {0, 1, -3}, {0, 0, 0}, {0, 0, 1}, -3, 1, {0, 0, -3}, true},
        {"plane", 2, 2, {3, 4, 99}, {0, 0, 0}, {3, 0, 7}, 3, 4, {3, 0, 0}, true},
        {"zeroDirection", 3, 3, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 0, 0, {}, false},
        {"mixedDims", 3, 2, {1, 1, 1}, {0, 0, 0}, {1, 0, 0}, 0, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            double foot[3] = {0, 0, 0}, prm = 0, dist = 0;
            const int32_t st = FkPntPrjLin(c.dim, c.pnt, c.dim2, c.lp, c.ld, kqt::kTolA, foot, &prm, &dist);
            if (!c.ok) {
                EXPECT_LT(st, 0);
                return;
            }
            ASSERT_EQ(st, 0);
            EXPECT_NEAR(prm, c.prm, 1e-12);
            EXPECT_NEAR(dist, c.dist, 1e-12);
            // Only the first dim coordinates are compared, since a planar call need not write the
            // third.
            for (int k = 0; k < c.dim; ++k) EXPECT_NEAR(foot[k], c.foot[k], 1e-12);
        }();
    }
}

// The normal has length 2, yet the distance is 5 - 1 = 4 and not 8, so it is measured along the
// unit normal. A null distance pointer is accepted.
TEST(FkPntPrjPln, FootAndSignedDistance) {
    const double p[3] = {1, 2, 5}, pp[3] = {0, 0, 1}, n[3] = {0, 0, 2}, zero[3] = {0, 0, 0};
    double foot[3], sd;
    ASSERT_EQ(FkPntPrjPln(p, pp, n, 1e-6, foot, &sd), 0);
    EXPECT_DOUBLE_EQ(sd, 4.0);
    EXPECT_DOUBLE_EQ(foot[2], 1.0);
    const double below[3] = {1, 2, -1};
    ASSERT_EQ(FkPntPrjPln(below, pp, n, 1e-6, foot, nullptr), 0);
    EXPECT_DOUBLE_EQ(foot[2], 1.0);
    EXPECT_NE(FkPntPrjPln(p, pp, zero, 1e-6, foot, &sd), 0);
}

TEST(FkLinLinNea, ClosestPointsOfSkewParallelAndDegenerateLines) {
    const double p1[3] = {0, 0, 0}, d1[3] = {1, 0, 0}, p2[3] = {3, -2, 4}, d2[3] = {0, 0.6, 0.8};
    double c1[3], c2[3], t1, t2, dist;
    // Worked by hand: t1 = 3 and t2 = -2 give the points (3, 0, 0) and (3, -3.2, 2.4), which are 4
    // apart.
    ASSERT_EQ(FkLinLinNea(p1, d1, p2, d2, kqt::kTolA, c1, c2, &t1, &t2, &dist), 0);
    const V w = vec(c2) - vec(c1);
    EXPECT_NEAR(dot(w, vec(d1)), 0, 1e-12);
    EXPECT_NEAR(dot(w, vec(d2)), 0, 1e-12);
    EXPECT_NEAR(dist, len(w), 1e-12);
    EXPECT_NEAR(t1, 3, 1e-12);
    EXPECT_LT(len(vec(c2) - (vec(p2) + t2 * vec(d2))), 1e-12);
    const double par[3] = {-1, 0, 0}, q[3] = {0, 2, 0}, zero[3] = {0, 0, 0};
    // Opposite directions count as parallel: status 1, with a usable distance. A zero direction
    // gives 2. Neither is negative, so a caller testing only for a negative status would miss
    // both.
    EXPECT_EQ(FkLinLinNea(p1, d1, q, par, kqt::kTolA, c1, c2, &t1, &t2, &dist), 1);
    EXPECT_NEAR(dist, 2, 1e-12);
    EXPECT_EQ(FkLinLinNea(p1, zero, q, par, kqt::kTolA, c1, c2, &t1, &t2, &dist), 2);
}

// A step moves a point by about tolA[0] and never by much more.
TEST(FkSrfPrmStp, StepsMoveAboutTheTolerance) {
    kqt::LeakCheck lc;
    for (const Fx& f : fixtures()) {
        SCOPED_TRACE(f.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::SrfPtr s(f.make());
            double du = 0, dv = 0;
            ASSERT_EQ(FkSrfPrmStp(s.get(), kqt::kTolA, &du, &dv), 0);
            const double* a = s->prmA;
            EXPECT_GT(du, 0);
            EXPECT_GT(dv, 0);
            EXPECT_LE(du, 0.01 * (a[1] - a[0]));
            EXPECT_LE(dv, 0.01 * (a[3] - a[2]));
            // The lower bound holds for the largest move alone, since a u step shrinks towards a
            // pole: on the sphere at v near 1.04 it covers about half its length at the equator.
            // Without this bound a vanishingly small step would pass.
            double most = 0;
            for (auto uv : interior(a)) {
                FkSrfEvl e, mu, mv;
                FkSrfEval(s.get(), uv.data(), 0, &e, nullptr);
                const double pu[2] = {uv[0] + du, uv[1]}, pv[2] = {uv[0], uv[1] + dv};
                FkSrfEval(s.get(), pu, 0, &mu, nullptr);
                FkSrfEval(s.get(), pv, 0, &mv, nullptr);
                const double m = std::max(len(vec(mu.pnt) - vec(e.pnt)), len(vec(mv.pnt) - vec(e.pnt)));
                EXPECT_LT(m, 1.2 * kqt::kTolA[0]);
                most = std::max(most, m);
            }
            EXPECT_GT(most, 0.3 * kqt::kTolA[0]);
        }();
    }
    double du, dv;
    EXPECT_LT(FkSrfPrmStp(nullptr, kqt::kTolA, &du, &dv), 0);
}

// The box holds a sampling far denser than the kernel's and is tight.
TEST(FkSrfBox, ContainsTheSurfaceAndIsTight) {
    kqt::LeakCheck lc;
    for (const Fx& f : fixtures()) {
        SCOPED_TRACE(f.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::SrfPtr s(f.make());
            double box[6];
            ASSERT_EQ(FkSrfBox(s.get(), kqt::kTolA, box), 0);
            const double* a = s->prmA;
            double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
            const int n = 301;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const double uv[2] = {a[0] + (a[1] - a[0]) * i / (n - 1), a[2] + (a[3] - a[2]) * j / (n - 1)};
                    FkSrfEvl e;
                    FkSrfEval(s.get(), uv, 0, &e, nullptr);
                    for (int k = 0; k < 3; ++k) {
                        lo[k] = std::min(lo[k], e.pnt[k]);
                        hi[k] = std::max(hi[k], e.pnt[k]);
                    }
                }
            for (int k = 0; k < 3; ++k) {
                // Containment has no slack, because a box that cuts off even a little of the
                // surface is wrong. Tightness allows 2 percent of the extent, and the 1e-6 serves
                // directions where the extent is zero, as across a plane.
                EXPECT_LE(box[k], lo[k]);
                EXPECT_GE(box[3 + k], hi[k]);
                EXPECT_LT(lo[k] - box[k], 0.02 * (hi[k] - lo[k]) + 1e-6);
                EXPECT_LT(box[3 + k] - hi[k], 0.02 * (hi[k] - lo[k]) + 1e-6);
            }
        }();
    }
}

TEST(FkSrfBox, MatchesTheSphereAndHalfCylinderExtremes) {
    kqt::LeakCheck lc;
    kqt::SrfPtr sph(kqt::fxSphere()), cyl(kqt::fxHalfCylinder());
    double b[6];
    ASSERT_EQ(FkSrfBox(sph.get(), kqt::kTolA, b), 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(b[k], -10, 0.02);
        EXPECT_NEAR(b[3 + k], 10, 0.02);
    }
    ASSERT_EQ(FkSrfBox(cyl.get(), kqt::kTolA, b), 0);
    // The half cylinder covers only u from 0 to π, so its y starts at 0 and not at -10.
    const double want[6] = {-10, 0, 0, 10, 10, 20};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(b[k], want[k], 0.02) << k;
}

}  // namespace
