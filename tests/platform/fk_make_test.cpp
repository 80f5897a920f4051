// Making curves: arcs and elliptic arcs, free-form conversion, iso curves.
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

// Small vector passed by value, for readable checks. The kernel works on plain double arrays; vec
// copies the first three elements of one into a V.
struct V {
    double x, y, z;
};
V vec(const double* p) { return {p[0], p[1], p[2]}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// Right-handed: x × y gives z. The counter-clockwise check on arcs depends on this sign.
V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double len(V a) { return std::sqrt(dot(a, a)); }

// Point of the curve at t. ASSERT needs a function returning void, so a failed evaluation is
// recorded with EXPECT and the caller carries on.
V at(const ycrvSP* c, double t) {
    double p[3];
    EXPECT_EQ(FkCrvEval(c, t, 0, p, nullptr), 0);
    return vec(p);
}

TEST(FkArcCrvCre, SweepsCounterClockwiseFromStartToEnd) {
    struct Case {
        const char* name;
        double cen[3], nrm[3], sp[3], ep[3];
        // Expected end parameter in radians; read only in rows that expect status 0.
        double sweep;
        int32_t expected;
    };
    const double s45 = std::sqrt(0.5);
    // The same two points give π/2 about +Z but 3π/2 about -Z, and equal end points mean a full
    // turn, not an empty arc. A point off the plane through the centre gives -5; a start on the
    // centre, which leaves no radius, gives -4.
    const Case cases[] = {
        {"quarter", {0, 0, 0}, {0, 0, 1}, {10, 0, 0}, {0, 10, 0}, kPi / 2, 0},
        {"threeQuartersAboutMinusZ", {0, 0, 0}, {0, 0, -1}, {10, 0, 0}, {0, 10, 0}, 3 * kPi / 2, 0},
        {"fullCircle", {1, 2, 3}, {0, 0, 1}, {4, 2, 3}, {4, 2, 3}, 2 * kPi, 0},
        {"tiltedHalf", {0, 0, 0}, {0, s45, s45}, {5, 0, 0}, {-5, 0, 0}, kPi, 0},
        {"unnormalisedNormal", {0, 0, 0}, {0, 0, 7}, {0, 3, 0}, {-3, 0, 0}, kPi / 2, 0},
        {"startOffPlane", {0, 0, 0}, {0, 0, 1}, {10, 0, 1}, {0, 10, 0}, 0, -5},
        {"endOffPlane", {0, 0, 0}, {0, 0, 1}, {10, 0, 0}, {0, 10, -0.5}, 0, -5},
        {"startOnCentre", {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 10, 0}, 0, -4},
    };
    kqt::LeakCheck lc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            // A non-null marker, so the null check below proves that a failing call resets out. It
            // is never dereferenced or freed.
            ycrvSP* out = reinterpret_cast<ycrvSP*>(1);
            const int32_t st = FkArcCrvCre(3, c.cen, c.nrm, c.sp, c.ep, kqt::kTolA, &out);
            ASSERT_EQ(st, c.expected);
            if (st != 0) {
                EXPECT_EQ(out, nullptr);
                return;
            }
            kqt::CrvPtr arc(out);
            ASSERT_EQ(arc->def->kind, FK_CRV_CIRCLE);
            double ts, te;
            FkCrvPrmRng(arc.get(), &ts, &te);
            // The arc's parameter is the angle from its start point, so the range begins at 0 and
            // ends at the sweep.
            EXPECT_DOUBLE_EQ(ts, 0.0);
            EXPECT_NEAR(te, c.sweep, 1e-12);
            EXPECT_LT(len(at(arc.get(), ts) - vec(c.sp)), 1e-12);
            EXPECT_LT(len(at(arc.get(), te) - vec(c.ep)), 1e-9);
            // Counter-clockwise about the normal: the start tangent is n × (sp - c).
            double p[3], d[3];
            FkCrvEval(arc.get(), 0.0, 1, p, d);
            const V n = vec(c.nrm), r = vec(c.sp) - vec(c.cen);
            const V want = cross(n, r);
            // The dot product is compared with the product of the lengths, so this asks for a
            // cosine above 0.99 and works for the normal of length 7 too. In the quarter row n × r
            // is (0, 10, 0); about -Z it turns to (0, -10, 0).
            EXPECT_GT(dot(want, vec(d)), 0.99 * len(want) * len(vec(d)));
            // Points between the ends must keep the radius and stay in the plane. Since ts is 0, f
            // * te is enough to place them.
            for (double f : {0.25, 0.5, 0.75}) {
                const V q = at(arc.get(), f * te) - vec(c.cen);
                EXPECT_NEAR(len(q), len(r), 1e-9);
                EXPECT_NEAR(dot(q, n), 0.0, 1e-9);
            }
        }();
    }
}

TEST(FkElpCrvCre, EndsOnTheEllipseWithItsOwnParameter) {
    kqt::LeakCheck lc;
    // The x axis has length 2 on purpose for the check: it gives a direction only, and the size
    // comes from the radii 8 and 3.
    const double cen[3] = {1, 1, 0}, xax[3] = {2, 0, 0}, nrm[3] = {0, 0, 1};
    // End points are built from the ellipse parameters 0.3 and 2.5, which are not polar angles:
    // the point at 0.3 is seen from the centre at about 0.115 radians. The range must return the
    // parameters.
    const double sp[3] = {1 + 8 * std::cos(0.3), 1 + 3 * std::sin(0.3), 0};
    const double ep[3] = {1 + 8 * std::cos(2.5), 1 + 3 * std::sin(2.5), 0};
    ycrvSP* out = nullptr;
    ASSERT_EQ(FkElpCrvCre(3, cen, xax, 8, 3, nrm, sp, ep, kqt::kTolA, &out), 0);
    kqt::CrvPtr e(out);
    double ts, te;
    FkCrvPrmRng(e.get(), &ts, &te);
    EXPECT_NEAR(ts, 0.3, 1e-12);
    EXPECT_NEAR(te, 2.5, 1e-12);
    for (double f : {0.0, 0.3, 0.6, 1.0}) {
        const V q = at(e.get(), ts + f * (te - ts));
        EXPECT_NEAR(std::pow((q.x - 1) / 8, 2) + std::pow((q.y - 1) / 3, 2), 1.0, 1e-12);
    }
    const double off[3] = {sp[0], sp[1], 1};
    // On entry out still points to the curve that e owns, so the null check shows the failing call
    // reset it. The curve itself stays with e.
    EXPECT_EQ(FkElpCrvCre(3, cen, xax, 8, 3, nrm, off, ep, kqt::kTolA, &out), -5);
    EXPECT_EQ(out, nullptr);
}

// Free-form copies keep the source's parameter: lines everywhere, conics at
// their knots, and every point lies on the source geometry.
TEST(FkFcrvApx, CopiesAgreeWithTheirSource) {
    struct Case {
        const char* name;
        std::function<ycrvSP*()> make;
        int32_t trimType;  // 0: keep the source trim
        double ts, te;
        bool everywhere;    // parameters agree everywhere (lines, free-form)
    };
    // Rows cover a cut line, a reversed arc and a circle range whose end, 1, lies below its start,
    // 5. The last column must be false for conics, since they are compared by parameter only at
    // the breaks.
    const Case cases[] = {
        {"line", kqt::fxLine, 0, 0, 0, true},
        {"lineSubRange", kqt::fxLine, FK_TRM_RANGE, 1, 4, true},
        {"arc", kqt::fxArc, 0, 0, 0, false},
        {"circle", kqt::fxCircle, 0, 0, 0, false},
        {"reversedArc", kqt::fxArc, FK_TRM_REVERSED, kPi / 6, 2 * kPi / 3, false},
        {"circleAcrossSeam", kqt::fxCircle, FK_TRM_RANGE, 5, 1, false},
        {"ellipseArc", kqt::fxEllipseArc, 0, 0, 0, false},
        {"ratArc", kqt::fxRatArc, 0, 0, 0, true},
        {"bspl", kqt::fxBsplCurve, 0, 0, 0, true},
    };
    kqt::LeakCheck lc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::CrvPtr src(c.make());
            // Replaces the trim in place before the conversion, so both the copy and the ranges
            // read below see it.
            if (c.trimType) *src->trm_p = FkTrim{c.trimType, 0, c.ts, c.te};
            ycrvSP* out = nullptr;
            ASSERT_EQ(FkFcrvApx(src->def->kind, src.get(), 1, kqt::kTolA, &out), 0);
            kqt::CrvPtr cp(out);
            ASSERT_EQ(cp->def->kind, FK_CRV_BSPL);
            EXPECT_EQ(cp->ltyp, 6);
            double s0, s1, c0, c1;
            FkCrvPrmRng(src.get(), &s0, &s1);
            FkCrvPrmRng(cp.get(), &c0, &c1);
            EXPECT_DOUBLE_EQ(c0, s0);
            // Start and end are compared in order, so a reversed source must give a copy that runs
            // backwards too.
            EXPECT_DOUBLE_EQ(c1, s1);
            if (src->def->kind != FK_CRV_BSPL) {
                // Even lineSubRange must come out as whole: the copy's knots span just the wanted
                // range, and its trim only tells the direction.
                EXPECT_EQ(cp->trm_p->type, s1 < s0 ? FK_TRM_REVERSED : FK_TRM_WHOLE);
            }
            const auto* b = static_cast<const FkBspCrvDat*>(cp->def->data);
            // Knots and, for conics, segments of at most a quarter turn.
            for (int32_t k = 0; k <= b->sgm; ++k) {
                const double t = b->brkA[k];
                EXPECT_LT(len(at(cp.get(), t) - at(src.get(), t)), 1e-12) << t;
                if (k > 0 && !c.everywhere) {
                    EXPECT_LE(t - b->brkA[k - 1], kPi / 2 + 1e-12);
                }
            }
            for (int k = 0; k <= 40; ++k) {
                // Starts at the lower end whichever way the curve runs. The 41 samples include
                // both ends.
                const double t = std::min(s0, s1) + std::fabs(s1 - s0) * k / 40;
                const V q = at(cp.get(), t);
                if (c.everywhere) {
                    EXPECT_LT(len(q - at(src.get(), t)), 1e-12) << t;
                } else {
                    // On the source geometry.
                    double d = 1;
                    ycrvSP* s = src.get();
                    // Read only in the circle branch; for an ellipse the same pointer leads to an
                    // FkElpDat, which the other branch casts to.
                    const auto* cd = static_cast<const FkCirDat*>(s->def->data);
                    if (s->def->kind == FK_CRV_CIRCLE) {
                        d = std::fabs(len(q - vec(cd->cen)) - cd->rad);
                    } else {
                        const auto* ed = static_cast<const FkElpDat*>(s->def->data);
                        const V r = q - vec(ed->cen);
                        // Residual of the ellipse equation in the ellipse's own axes. The dot
                        // products are coordinates only if xax and yax have unit length. Unlike
                        // the circle's d, this is a ratio and not a distance.
                        d = std::fabs(std::pow(dot(r, vec(ed->xax)) / ed->rad1, 2) +
                                      std::pow(dot(r, vec(ed->yax)) / ed->rad2, 2) - 1.0);
                    }
                    EXPECT_LT(d, 1e-12) << t;
                }
            }
        }();
    }
}

TEST(FkFcrvApx, RejectsDegenerateAndMissingCurves) {
    kqt::LeakCheck lc;
    const double p[3] = {1, 1, 1};
    // Start and end coincide, so the line has no direction.
    kqt::CrvPtr pt(FkCrvNewLin(p, p));
    ycrvSP* out = nullptr;
    EXPECT_LT(FkFcrvApx(1, pt.get(), 1, kqt::kTolA, &out), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_LT(FkFcrvApx(1, nullptr, 1, kqt::kTolA, &out), 0);
}

// Iso curves: C(t) = S(t, val) along u, S(val, t) along v; straight ones
// are lines whose parameter is the surface parameter times the speed.
TEST(FkSrfIsoCrv, ParameterIsTheSurfaceParameter) {
    struct Case {
        const char* name;
        std::function<ysrfSP*()> make;
        // 1 holds v at val and runs along u; 0 holds u at val and runs along v.
        int32_t dir;
        double val;
        int32_t kind;
        double speed;  // of a straight one
    };
    // A line's parameter measures length, so in coneV one unit of v covers √1.25 ≈ 1.118 along the
    // line. Curved rows carry speed 0, which is never used.
    const Case cases[] = {
        {"planeU", kqt::fxPlane, 1, 3.0, FK_CRV_LINE, 1},
        {"planeV", kqt::fxPlane, 0, 7.0, FK_CRV_LINE, 1},
        {"cylinderU", kqt::fxHalfCylinder, 1, 4.0, FK_CRV_CIRCLE, 0},
        {"cylinderV", kqt::fxHalfCylinder, 0, 1.0, FK_CRV_LINE, 1},
        {"coneU", kqt::fxCone, 1, 2.0, FK_CRV_CIRCLE, 0},
        {"coneV", kqt::fxCone, 0, 1.0, FK_CRV_LINE, std::sqrt(1.25)},
        {"sphereU", kqt::fxSphere, 1, 0.4, FK_CRV_CIRCLE, 0},
        {"sphereV", kqt::fxSphere, 0, 2.0, FK_CRV_CIRCLE, 0},
        {"revolutionArcU", [] { return kqt::fxRevolution(kqt::Profile::Arc); }, 1, 0.7, FK_CRV_CIRCLE, 0},
        {"revolutionArcV", [] { return kqt::fxRevolution(kqt::Profile::Arc); }, 0, 2.2, FK_CRV_CIRCLE, 0},
        {"revolutionBsplV", [] { return kqt::fxRevolution(kqt::Profile::Bspl); }, 0, 4.0, FK_CRV_BSPL, 0},
        {"revolutionLineV", [] { return kqt::fxRevolution(kqt::Profile::Line); }, 0, 1.0, FK_CRV_LINE, 1},
        {"tabCylEllipseU", [] { return kqt::fxTabCyl(kqt::Directrix::Ellipse); }, 1, 6.0, FK_CRV_ELLIPSE, 0},
        {"tabCylBsplU", [] { return kqt::fxTabCyl(kqt::Directrix::Bspl); }, 1, 2.0, FK_CRV_BSPL, 0},
        {"tabCylBsplV", [] { return kqt::fxTabCyl(kqt::Directrix::Bspl); }, 0, 0.3, FK_CRV_LINE, 1},
        {"bicubicU", [] { return kqt::fxBicubic(true); }, 1, 4.4, FK_CRV_BSPL, 0},
        {"bicubicV", [] { return kqt::fxBicubic(true); }, 0, 3.3, FK_CRV_BSPL, 0},
        {"bsplSphereU", kqt::fxBsplSphere, 1, 0.6, FK_CRV_BSPL, 0},
    };
    kqt::LeakCheck lc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::SrfPtr s(c.make());
            ycrvSP* out = nullptr;
            ASSERT_EQ(FkSrfIsoCrv(s.get(), c.val, c.dir, kqt::kTolA, &out), 0);
            kqt::CrvPtr iso(out);
            EXPECT_EQ(iso->def->kind, c.kind);
            // prmA holds u low, u high, v low, v high; the pair of the running direction is taken.
            const double lo = c.dir ? s->prmA[0] : s->prmA[2], hi = c.dir ? s->prmA[1] : s->prmA[3];
            // Scale from surface parameter to curve parameter, left at 1 for curved results.
            const double k = c.kind == FK_CRV_LINE ? c.speed : 1.0;
            double ts, te;
            FkCrvPrmRng(iso.get(), &ts, &te);
            EXPECT_NEAR(ts, lo * k, 1e-12);
            EXPECT_NEAR(te, hi * k, 1e-12);
            for (double f : {0.0, 0.2, 0.55, 1.0}) {
                const double t = lo + f * (hi - lo);
                // Puts t in the running slot and val in the fixed one: cylinderU evaluates at (t,
                // 4), planeV at (7, t).
                const double uv[2] = {c.dir ? t : c.val, c.dir ? c.val : t};
                FkSrfEvl e;
                FkSrfEval(s.get(), uv, 0, &e, nullptr);
                EXPECT_LT(len(at(iso.get(), t * k) - vec(e.pnt)), 1e-9) << t;
            }
        }();
    }
}

TEST(FkSrfIsoCrv, CollapsedIsoCurvesAndBadInput) {
    kqt::LeakCheck lc;
    kqt::SrfPtr sph(kqt::fxSphere()), cone(kqt::fxCone()), bsp(kqt::fxBicubic());
    ycrvSP* out = nullptr;
    // At latitude π/2 the circle along u shrinks to the pole, and at -10 the cone's shrinks to its
    // apex; both give 4. A value outside the surface's range gives 2, and a direction other than 0
    // or 1 a negative status.
    EXPECT_EQ(FkSrfIsoCrv(sph.get(), kPi / 2, 1, kqt::kTolA, &out), 4);
    EXPECT_EQ(FkSrfIsoCrv(cone.get(), -10, 1, kqt::kTolA, &out), 4);
    EXPECT_EQ(FkSrfIsoCrv(bsp.get(), 11, 1, kqt::kTolA, &out), 2);
    EXPECT_LT(FkSrfIsoCrv(bsp.get(), 1, 3, kqt::kTolA, &out), 0);
    EXPECT_EQ(out, nullptr);
}

}  // namespace
