// Evaluation, records and release of the geometry kernel, checked against
// closed forms of the fixture surfaces and an independent B-spline evaluator.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "entsup.h"
#include "fk.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;
using P3 = std::array<double, 3>;

// Takes a plain array on the left because the kernel writes its results into arrays, and a
// reference point on the right. A NaN coordinate makes the result NaN, which fails every EXPECT_LT
// against it.
double dist(const double* a, const P3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}
// Needs a vector of nonzero length, since there is no check before the division. The callers
// ensure it through a constant component or through a sine and cosine that cannot both vanish.
P3 unit(P3 a) {
    double n = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return {a[0] / n, a[1] / n, a[2] / n};
}

// Cox–de Boor recursion, written from the definition (no shared code with
// the kernel's triangular scheme).
double basis(const std::vector<double>& k, int i, int p, double t) {
    if (p == 0) {
        // Spans are half open, so at the last knot no span would contain t and every basis
        // function would be zero. This closes the last nonempty span: with knots 0 0 0 1 1 1 and t
        // = 1, span 2 yields 1 and the others 0.
        const bool last = t == k.back() && k[i] < k[i + 1] && k[i + 1] == k.back();
        return (k[i] <= t && t < k[i + 1]) || last ? 1.0 : 0.0;
    }
    double s = 0.0;
    // Repeated knots make a denominator zero, and the definition counts such a term as zero. With
    // knots 0 0 0 1 1 1, i = 0 and p = 1, k[1] - k[0] is 0 and the term is skipped. The highest
    // index read is i + p + 1, so the vector needs as many knots as control points plus degree
    // plus one.
    if (k[i + p] > k[i]) s += (t - k[i]) / (k[i + p] - k[i]) * basis(k, i, p - 1, t);
    if (k[i + p + 1] > k[i + 1]) s += (k[i + p + 1] - t) / (k[i + p + 1] - k[i + 1]) * basis(k, i + 1, p - 1, t);
    return s;
}

// Sums the weighted control points and the weights separately and divides at the end, which covers
// rational and plain surfaces alike. Outside the knot range all basis functions are zero and the
// result is 0/0, so callers must stay within it.
P3 refBspSrf(const FkBspSrfDat* b, double u, double v) {
    std::vector<double> ku(b->kntU, b->kntU + b->nkntU), kv(b->kntV, b->kntV + b->nkntV);
    const int stride = b->wflg ? 4 : 3;
    double a[4] = {0, 0, 0, 0};
    for (int j = 0; j < b->ncpV; ++j)
        for (int i = 0; i < b->ncpU; ++i) {
            // The u index runs fastest. With ncpU = 4 and stride 3, the point i = 1, j = 2 starts
            // at (2 * 4 + 1) * 3 = 27. The coordinates are stored without the weight multiplied
            // in, which is why w enters the factor below.
            const double* p = b->cpA + (j * b->ncpU + i) * stride;
            const double w = b->wflg ? p[3] : 1.0;
            const double n = basis(ku, i, b->degU, u) * basis(kv, j, b->degV, v) * w;
            for (int c = 0; c < 3; ++c) a[c] += n * p[c];
            a[3] += n;
        }
    return {a[0] / a[3], a[1] / a[3], a[2] / a[3]};
}

// The curve counterpart of refBspSrf, with the same storage of weights and the same limit to the
// knot range. Two points with basis values of 0.5 each and weights 1 and 3 give a[3] = 2, so they
// count for a quarter and three quarters.
P3 refBspCrv(const FkBspCrvDat* b, double t) {
    std::vector<double> k(b->kntA, b->kntA + b->nknt);
    const int stride = b->wflg ? 4 : 3;
    double a[4] = {0, 0, 0, 0};
    for (int i = 0; i < b->ncp; ++i) {
        const double* p = b->cpA + i * stride;
        const double w = b->wflg ? p[3] : 1.0;
        const double n = basis(k, i, b->deg, t) * w;
        for (int c = 0; c < 3; ++c) a[c] += n * p[c];
        a[3] += n;
    }
    return {a[0] / a[3], a[1] / a[3], a[2] / a[3]};
}

// One row per surface. The caller owns what make returns, while pnt just reads the surface, which
// lets free-form rows take control points and knots from the very record under test. An empty nrm
// means that no normal is compared for that row.
struct SrfCase {
    const char* name;
    std::function<ysrfSP*()> make;
    // Closed form of the point (given the surface for the free-form ones)
    // and, when known, of the unit normal.
    std::function<P3(const ysrfSP*, double, double)> pnt;
    std::function<P3(double, double)> nrm;
};

// Length of a profile line that moves 4 in x and 10 in z, as 16 + 100 = 116. The parameter v
// measures length along it, so v = kL gives x = 8 and z = 10.
const double kL = std::sqrt(116.0);

std::vector<SrfCase> srfCases() {
    return {
        {"plane", kqt::fxPlane, [](const ysrfSP*, double u, double v) { return P3{u, v, 0}; },
         [](double, double) { return P3{0, 0, 1}; }},
        {"halfCylinder", kqt::fxHalfCylinder,
         [](const ysrfSP*, double u, double v) { return P3{10 * std::cos(u), 10 * std::sin(u), v}; },
         [](double u, double) { return P3{std::cos(u), std::sin(u), 0}; }},
        {"cone", kqt::fxCone,
         [](const ysrfSP*, double u, double v) {
             // The radius 5 + v / 2 shrinks to zero at v = -10, the apex used by the singular
             // cases below. The slope of one half gives the normal its z part of -0.5.
             return P3{(5 + v / 2) * std::cos(u), (5 + v / 2) * std::sin(u), v};
         },
         [](double u, double) { return unit({std::cos(u), std::sin(u), -0.5}); }},
        {"sphere", kqt::fxSphere,
         [](const ysrfSP*, double u, double v) {
             return P3{10 * std::cos(v) * std::cos(u), 10 * std::cos(v) * std::sin(u), 10 * std::sin(v)};
         },
         [](double u, double v) { return P3{std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v)}; }},
        {"revolutionLine", [] { return kqt::fxRevolution(kqt::Profile::Line); },
         [](const ysrfSP*, double u, double v) {
             const double x = 4 + 4 * v / kL;
             return P3{x * std::cos(u), x * std::sin(u), 10 * v / kL};
         },
         [](double u, double) { return unit({10 * std::cos(u), 10 * std::sin(u), -4}); }},
        {"revolutionArc", [] { return kqt::fxRevolution(kqt::Profile::Arc); },
         [](const ysrfSP*, double u, double v) {
             return P3{10 * std::cos(v) * std::cos(u), 10 * std::cos(v) * std::sin(u), 10 * std::sin(v)};
         },
         [](double u, double v) { return P3{std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v)}; }},
        {"revolutionBspl", [] { return kqt::fxRevolution(kqt::Profile::Bspl); },
         [](const ysrfSP* s, double u, double v) {
             // The profile's x serves as the radius and its y is ignored, so this reference holds
             // for a profile in the xz plane turned about the z axis.
             auto* prof = static_cast<FkRvlDat*>(s->bsrf_p->data)->prof;
             P3 p = refBspCrv(static_cast<FkBspCrvDat*>(prof->def->data), v);
             return P3{p[0] * std::cos(u), p[0] * std::sin(u), p[2]};
         },
         nullptr},
        {"tabCylLine", [] { return kqt::fxTabCyl(kqt::Directrix::Line); },
         [](const ysrfSP*, double u, double v) { return P3{0.6 * u, 0.8 * u, v}; },
         [](double, double) { return P3{0.8, -0.6, 0}; }},
        {"tabCylCircle", [] { return kqt::fxTabCyl(kqt::Directrix::Circle); },
         [](const ysrfSP*, double u, double v) { return P3{10 * std::cos(u), 10 * std::sin(u), v}; },
         [](double u, double) { return P3{std::cos(u), std::sin(u), 0}; }},
        {"tabCylEllipse", [] { return kqt::fxTabCyl(kqt::Directrix::Ellipse); },
         [](const ysrfSP*, double u, double v) { return P3{10 * std::cos(u), 5 * std::sin(u), v}; },
         [](double u, double) { return unit({5 * std::cos(u), 10 * std::sin(u), 0}); }},
        {"tabCylBspl", [] { return kqt::fxTabCyl(kqt::Directrix::Bspl); },
         [](const ysrfSP* s, double u, double v) {
             // The surface point is the directrix point at u moved by v along z. The sweep
             // direction therefore has unit length, and v is a height.
             auto* c = static_cast<FkTbcDat*>(s->bsrf_p->data)->crv;
             P3 p = refBspCrv(static_cast<FkBspCrvDat*>(c->def->data), u);
             return P3{p[0], p[1], p[2] + v};
         },
         nullptr},
        {"saddle", [] { return kqt::fxBicubic(false, 0.0); },
         [](const ysrfSP*, double u, double v) { return P3{u, v, u * v / 10}; },
         [](double u, double v) { return unit({-v / 10, -u / 10, 1}); }},
        {"bicubicBump", [] { return kqt::fxBicubic(false, 2.0); },
         [](const ysrfSP* s, double u, double v) { return refBspSrf(s->bsrf_p->bsp, u, v); }, nullptr},
        {"bicubicRational", [] { return kqt::fxBicubic(true, 2.0); },
         [](const ysrfSP* s, double u, double v) { return refBspSrf(s->bsrf_p->bsp, u, v); }, nullptr},
        {"bsplSphere", kqt::fxBsplSphere,
         [](const ysrfSP* s, double u, double v) { return refBspSrf(s->bsrf_p->bsp, u, v); }, nullptr},
    };
}

// Interior sample parameters of an area, kept off the sides (no singular
// sample) and off the knots (where a rational arc has one-sided derivatives).
std::vector<std::array<double, 2>> samples(const double* a) {
    // The area is ordered as u start, u end, v start, v end. For 0 to 10 in both directions the
    // first sample is (0.3, 0.5), and 25 samples come out in all.
    std::vector<std::array<double, 2>> s;
    for (double fu : {0.03, 0.31, 0.52, 0.77, 0.96})
        for (double fv : {0.05, 0.29, 0.52, 0.71, 0.94})
            s.push_back({a[0] + fu * (a[1] - a[0]), a[2] + fv * (a[3] - a[2])});
    return s;
}

TEST(FkSrfEval, PointsAndNormalsMatchClosedForms) {
    // Declared before the surfaces and so destroyed after them, which means that their memory has
    // been released by the time this object goes. The order of the declarations matters in every
    // test here.
    kqt::LeakCheck lc;
    for (const SrfCase& c : srfCases()) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::SrfPtr s(c.make());
            ASSERT_NE(s, nullptr);
            for (auto uv : samples(s->prmA)) {
                FkSrfEvl e;
                double n[3];
                // This test hands over the definition, while the next one hands over the whole
                // record. FkSrfEval takes both through the same parameter.
                ASSERT_EQ(FkSrfEval(s->bsrf_p, uv.data(), 1, &e, n), 0) << uv[0] << " " << uv[1];
                EXPECT_LT(dist(e.pnt, c.pnt(s.get(), uv[0], uv[1])), 1e-9) << uv[0] << " " << uv[1];
                // The unit length is checked for every row, including the free-form ones that have
                // no closed form for the direction.
                EXPECT_NEAR(std::hypot(n[0], n[1], n[2]), 1.0, 1e-12);
                if (c.nrm) {
                    EXPECT_LT(dist(n, c.nrm(uv[0], uv[1])), 1e-9) << uv[0] << " " << uv[1];
                }
            }
        }();
    }
}

TEST(FkSrfEval, PartialsAgreeWithCentralDifferences) {
    kqt::LeakCheck lc;
    for (const SrfCase& c : srfCases()) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::SrfPtr s(c.make());
            ASSERT_NE(s, nullptr);
            const double* a = s->prmA;
            // The step is a millionth of the range, and the samples stay at least 3 percent away
            // from each side, so the shifted parameters remain inside the area. A range of 10
            // gives a step of 1e-5.
            const double hu = 1e-6 * (a[1] - a[0]), hv = 1e-6 * (a[3] - a[2]);
            for (auto uv : samples(a)) {
                FkSrfEvl e, p, m;
                ASSERT_EQ(FkSrfEval(s.get(), uv.data(), 0, &e, nullptr), 0);
                const double up[2] = {uv[0] + hu, uv[1]}, um[2] = {uv[0] - hu, uv[1]};
                const double vp[2] = {uv[0], uv[1] + hv}, vm[2] = {uv[0], uv[1] - hv};
                FkSrfEval(s.get(), up, 0, &p, nullptr);
                FkSrfEval(s.get(), um, 0, &m, nullptr);
                // Adding 1 to the length of the partial makes the bound relative for long vectors
                // and keeps it at 1e-6 or more for very short ones.
                const double scale = 1.0 + std::hypot(e.su[0], e.su[1], e.su[2]);
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(e.su[k], (p.pnt[k] - m.pnt[k]) / (2 * hu), 1e-6 * scale);
                // p and m are reused for the v direction, so the u comparison has to be finished
                // before this call overwrites them.
                FkSrfEval(s.get(), vp, 0, &p, nullptr);
                FkSrfEval(s.get(), vm, 0, &m, nullptr);
                const double sv = 1.0 + std::hypot(e.sv[0], e.sv[1], e.sv[2]);
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(e.sv[k], (p.pnt[k] - m.pnt[k]) / (2 * hv), 1e-6 * sv);
            }
        }();
    }
}

TEST(FkSrfEval, BsplSphereLiesOnItsSphereWithOutwardNormal) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxBsplSphere());
    for (auto uv : samples(s->prmA)) {
        FkSrfEvl e;
        double n[3];
        ASSERT_EQ(FkSrfEval(s.get(), uv.data(), 1, &e, n), 0);
        EXPECT_NEAR(std::hypot(e.pnt[0], e.pnt[1], e.pnt[2]), 10.0, 1e-9);
        // On a sphere of radius 10 about the origin the outward unit normal is the point divided
        // by 10. This checks the direction, which the bsplSphere row of the table leaves open.
        EXPECT_LT(dist(n, {e.pnt[0] / 10, e.pnt[1] / 10, e.pnt[2] / 10}), 1e-9);
    }
}

// Singular points: status 3, the exact point, and the limit normal.
TEST(FkSrfEval, SingularPointsGiveStatus3AndTheLimitNormal) {
    struct Case {
        const char* name;
        std::function<ysrfSP*()> make;
        double uv[2];
        P3 pnt, nrm;
        double ntol;
    };
    // At a pole or apex every u yields the same point, but the cone's limit normal still turns
    // with u. The expected value is therefore built from the same 0.7 that is passed in.
    const double u = 0.7;
    const Case cases[] = {
        {"sphereSouth", kqt::fxSphere, {u, -kPi / 2}, {0, 0, -10}, {0, 0, -1}, 1e-12},
        {"sphereNorth", kqt::fxSphere, {u, kPi / 2}, {0, 0, 10}, {0, 0, 1}, 1e-12},
        {"coneApex", kqt::fxCone, {u, -10}, {0, 0, -10}, unit({std::cos(u), std::sin(u), -0.5}), 1e-12},
        {"revolutionArcTop", [] { return kqt::fxRevolution(kqt::Profile::Arc); }, {u, kPi / 2},
         {0, 0, 10}, {0, 0, 1}, 1e-7},
        {"bsplSphereSouth", kqt::fxBsplSphere, {1.3, 0.0}, {0, 0, -10}, {0, 0, -1}, 1e-7},
        {"bsplSphereNorth", kqt::fxBsplSphere, {2.9, 2.0}, {0, 0, 10}, {0, 0, 1}, 1e-7},
    };
    kqt::LeakCheck lc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::SrfPtr s(c.make());
        FkSrfEvl e;
        double n[3];
        // Status 3 is not a failure here: the point and the normal must be filled in all the same,
        // and both are compared below. The bound for the normal differs by row, from 1e-12 to
        // 1e-7.
        EXPECT_EQ(FkSrfEval(s.get(), c.uv, 1, &e, n), 3);
        EXPECT_LT(dist(e.pnt, c.pnt), 1e-9);
        EXPECT_LT(dist(n, c.nrm), c.ntol);
    }
}

TEST(FkSrfEval, DefinitionAndRecordAgreeAndSenseTwoReversesZ) {
    kqt::LeakCheck lc;
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
    const double area[4] = {0, kPi, 0, 20};
    // Both cylinders get the same axes and area and differ just in the sense argument, 1 against
    // 2. With sense 2, v = 3 lies at z = -3 while u still runs from x towards y, so the cross
    // product of the partials flips.
    kqt::SrfPtr fwd(FkSrfNewCyl(o, x, y, z, 10, 1, area)), rev(FkSrfNewCyl(o, x, y, z, 10, 2, area));
    const double uv[2] = {0.4, 3.0};
    FkSrfEvl a, b, c;
    double na[3], nb[3], nc[3];
    ASSERT_EQ(FkSrfEval(fwd.get(), uv, 1, &a, na), 0);
    ASSERT_EQ(FkSrfEval(fwd->bsrf_p, uv, 1, &b, nb), 0);
    ASSERT_EQ(FkSrfEval(rev.get(), uv, 1, &c, nc), 0);
    for (int k = 0; k < 3; ++k) {
        // Exact equality is intended: the record and its definition must lead to the same
        // calculation, so not even rounding may differ.
        EXPECT_EQ(a.pnt[k], b.pnt[k]);
        EXPECT_EQ(na[k], nb[k]);
    }
    EXPECT_LT(dist(c.pnt, {10 * std::cos(0.4), 10 * std::sin(0.4), -3.0}), 1e-12);
    // Reversing the axis turns the normal inwards.
    EXPECT_LT(dist(nc, {-std::cos(0.4), -std::sin(0.4), 0}), 1e-12);
    // A revolution about the reversed axis turns the other way round.
    const double a0[3] = {10, 0, 0}, a1[3] = {10, 0, 5};
    // The surface takes over the profile curve, which is why nothing here releases it. Sense 2
    // acts differently than on the cylinder: the height stays at +3 and the angle runs backwards,
    // so u = 0.4 gives a negative y. The normal again points inwards.
    kqt::SrfPtr rv(FkSrfNewRvl(FkCrvNewLin(a0, a1), o, z, 2, nullptr));
    ASSERT_NE(rv, nullptr);
    ASSERT_EQ(FkSrfEval(rv.get(), uv, 1, &c, nc), 0);
    EXPECT_LT(dist(c.pnt, {10 * std::cos(0.4), -10 * std::sin(0.4), 3.0}), 1e-12);
    EXPECT_LT(dist(nc, {-std::cos(0.4), std::sin(0.4), 0}), 1e-12);
}

TEST(FkSrfEval, StatusTable) {
    kqt::LeakCheck lc;
    kqt::SrfPtr bsp(kqt::fxBicubic());
    FkSrfDef brokenDef{99, bsp->bsrf_p->data, nullptr, nullptr};
    // A shallow copy that shares its remaining pointers with bsp. It lives on the stack and must
    // not be released as a surface, since that would release parts bsp still owns.
    ysrfSP broken = *bsp;
    broken.bsrf_p = &brokenDef;
    struct Case {
        const char* name;
        const void* def;
        double uv[2];
        int32_t nflg;
        bool nrm;
        int32_t expected;  // 0, 2, or -1 for "negative"
    };
    // The knot range is closed at its upper end: (10, 10) succeeds, while 10.5 and -0.01 give
    // status 2. Asking for a normal without a place to store it is an error and not a request to
    // skip it.
    const Case cases[] = {
        {"inside", bsp.get(), {5, 5}, 1, true, 0},
        {"beyondKnots", bsp.get(), {10.5, 5}, 0, false, 2},
        {"belowKnots", bsp->bsrf_p, {5, -0.01}, 0, false, 2},
        {"knotEndIncluded", bsp.get(), {10, 10}, 0, false, 0},
        {"normalWithoutOutput", bsp.get(), {5, 5}, 1, false, -1},
        {"nullDefinition", nullptr, {5, 5}, 0, false, -1},
        {"recordOfUnknownKind", &broken, {5, 5}, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FkSrfEvl e;
        double n[3];
        int32_t st = FkSrfEval(c.def, c.uv, c.nflg, &e, c.nrm ? n : nullptr);
        // For errors just the sign is checked, so the kernel may change its negative codes without
        // breaking this table.
        if (c.expected < 0)
            EXPECT_LT(st, 0);
        else
            EXPECT_EQ(st, c.expected);
    }
}

// ---- curves ------------------------------------------------------------------

struct CrvCase {
    const char* name;
    std::function<ycrvSP*()> make;
    std::function<P3(const ycrvSP*, double)> pnt;
    // The range that FkCrvPrmRng must report for the untrimmed fixture, in the curve's own
    // parameter: a length for the line, an angle in radians for the circular and elliptic curves,
    // knot values for the B-splines.
    double ts, te;
};

std::vector<CrvCase> crvCases() {
    const double c30 = std::cos(kPi / 6), s30 = std::sin(kPi / 6);
    return {
        {"line", kqt::fxLine, [](const ycrvSP*, double t) { return P3{1 + 0.6 * t, 2 + 0.8 * t, 3}; }, 0, 5},
        {"arc", kqt::fxArc,
         [=](const ycrvSP*, double t) {
             // The arc's plane is tilted by 30° about the x direction, so the sine part splits
             // into c30 along y and s30 along z. Both are captured by value because the lambda
             // outlives this function's locals.
             return P3{1 + 5 * std::cos(t), 1 + 5 * std::sin(t) * c30, 5 * std::sin(t) * s30};
         },
         kPi / 6, 2 * kPi / 3},
        {"circle", kqt::fxCircle,
         [](const ycrvSP*, double t) { return P3{10 * std::cos(t), 10 * std::sin(t), 0}; }, 0, 2 * kPi},
        {"ellipseArc", kqt::fxEllipseArc,
         [](const ycrvSP*, double t) { return P3{8 * std::cos(t), 3 * std::sin(t), 0}; }, 0.2, 2.8},
        {"ratArc", kqt::fxRatArc,
         [](const ycrvSP* c, double t) { return refBspCrv(static_cast<FkBspCrvDat*>(c->def->data), t); }, 0, 3},
        {"bsplCurve", kqt::fxBsplCurve,
         [](const ycrvSP* c, double t) { return refBspCrv(static_cast<FkBspCrvDat*>(c->def->data), t); }, 0, 4},
    };
}

TEST(FkCrvEval, PointsDerivativesAndRangesMatchClosedForms) {
    kqt::LeakCheck lc;
    for (const CrvCase& c : crvCases()) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::CrvPtr crv(c.make());
            ASSERT_NE(crv, nullptr);
            double ts, te;
            ASSERT_EQ(FkCrvPrmRng(crv.get(), &ts, &te), 0);
            EXPECT_NEAR(ts, c.ts, 1e-15);
            EXPECT_NEAR(te, c.te, 1e-15);
            const double h = 1e-6 * (te - ts);
            for (double f : {0.0, 0.13, 0.5, 0.77, 1.0}) {
                const double t = ts + f * (te - ts);
                double p[3], d[3], pp[3], pm[3];
                ASSERT_EQ(FkCrvEval(crv.get(), t, 1, p, d), 0);
                EXPECT_LT(dist(p, c.pnt(crv.get(), t)), 1e-9) << t;
                double q[3];
                ASSERT_EQ(FkCrvEval(crv->def, t, 0, q, nullptr), 0);
                EXPECT_EQ(p[0], q[0]);
                // At the two ends the step is clamped to the range and the difference becomes
                // one-sided, which is less accurate. The divisor is therefore the real distance t1
                // - t0 and the bound is looser than for the surfaces. For the line h is 5e-6, and
                // at t = 0 the difference spans h instead of 2h.
                const double t0 = std::max(ts, t - h), t1 = std::min(te, t + h);
                FkCrvEval(crv.get(), t1, 0, pp, nullptr);
                FkCrvEval(crv.get(), t0, 0, pm, nullptr);
                const double sc = 1.0 + std::hypot(d[0], d[1], d[2]);
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(d[k], (pp[k] - pm[k]) / (t1 - t0), 2e-5 * sc) << t;
            }
        }();
    }
}

TEST(FkCrvEval, RationalArcLiesOnItsCircleWithQuarterTurnsAtKnots) {
    kqt::LeakCheck lc;
    kqt::CrvPtr c(kqt::fxRatArc());
    for (int k = 0; k <= 60; ++k) {
        double p[3];
        ASSERT_EQ(FkCrvEval(c.get(), 3.0 * k / 60, 0, p, nullptr), 0);
        EXPECT_NEAR(std::hypot(p[0], p[1]), 5.0, 1e-12);
        EXPECT_EQ(p[2], 0.0);
    }
    // At the knots 0, 1, 2 and 3 the angle must be a multiple of 90°, so k = 1 gives (0, 5).
    // Between knots the loop above checks just the distance to the axis and the plane, as a
    // rational arc need not run at an even angular speed.
    for (int k = 0; k <= 3; ++k) {
        double p[3];
        FkCrvEval(c.get(), k, 0, p, nullptr);
        EXPECT_LT(dist(p, {5 * std::cos(k * kPi / 2), 5 * std::sin(k * kPi / 2), 0}), 1e-12);
    }
}

TEST(FkCrvEndPnt, FollowsTheTrimTypeInCurveOrder) {
    kqt::LeakCheck lc;
    kqt::CrvPtr c(kqt::fxCircle());
    struct Case {
        const char* name;
        int32_t type;
        double ts, te;
        double rs, re;  // range in curve order
    };
    // Curve order means that a reversed curve reports its start above its end. A range that
    // crosses the seam has its end raised by a full turn: from 5 to 1 becomes 5 to 1 + 2π, about
    // 7.28, so the parameter still rises along the curve.
    const Case cases[] = {
        {"whole", FK_TRM_WHOLE, 0, 2 * kPi, 0, 2 * kPi},
        {"reversed", FK_TRM_REVERSED, 0, 2 * kPi, 2 * kPi, 0},
        {"range", FK_TRM_RANGE, 1, 2, 1, 2},
        {"acrossSeam", FK_TRM_RANGE, 5, 1, 5, 1 + 2 * kPi},
    };
    // One circle serves all rows, and its trim block is overwritten as a whole each time, so no
    // row depends on what the previous one left.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A failed assertion ends this row only.
        [&] {
            *c->trm_p = FkTrim{k.type, 0, k.ts, k.te};
            double ts, te, s[3], e[3];
            ASSERT_EQ(FkCrvPrmRng(c.get(), &ts, &te), 0);
            EXPECT_DOUBLE_EQ(ts, k.rs);
            EXPECT_DOUBLE_EQ(te, k.re);
            ASSERT_EQ(FkCrvEndPnt(c.get(), 0, s), 0);
            ASSERT_EQ(FkCrvEndPnt(c.get(), 1, e), 0);
            EXPECT_LT(dist(s, {10 * std::cos(k.rs), 10 * std::sin(k.rs), 0}), 1e-12);
            EXPECT_LT(dist(e, {10 * std::cos(k.re), 10 * std::sin(k.re), 0}), 1e-12);
        }();
    }
    double p[3];
    // The second argument selects the start with 0 and the end with 1. Any result below zero is
    // accepted for the invalid 2 and for a null curve.
    EXPECT_LT(FkCrvEndPnt(c.get(), 2, p), 0);
    EXPECT_LT(FkCrvEndPnt(nullptr, 0, p), 0);
}

// ---- records ---------------------------------------------------------------------

TEST(FkSrfNew, RecordsAreConsistentAndCarryTheirDegeneracy) {
    struct Case {
        const char* name;
        std::function<ysrfSP*()> make;
        int32_t kind, ucode, vcode;
        P3 vpolS, vpolE;
        double vprmS, vprmE;
    };
    // Pole points and parameters matter just for the sides named by vcode. The zeros and empty
    // points elsewhere are fillers that the loop skips, such as the start values of revolutionArc.
    const Case cases[] = {
        {"plane", kqt::fxPlane, 1, 0, 0, {}, {}, 0, 0},
        {"tabCyl", [] { return kqt::fxTabCyl(kqt::Directrix::Ellipse); }, 2, 0, 0, {}, {}, 0, 0},
        {"revolutionLine", [] { return kqt::fxRevolution(kqt::Profile::Line); }, 3, 0, 0, {}, {}, 0, 0},
        {"revolutionArc", [] { return kqt::fxRevolution(kqt::Profile::Arc); }, 3, 0, DGN_END, {},
         {0, 0, 10}, 0, kPi / 2},
        {"cylinder", kqt::fxFullCylinder, 4, 0, 0, {}, {}, 0, 0},
        {"cone", kqt::fxCone, 5, 0, DGN_START, {0, 0, -10}, {}, -10, 10},
        {"sphere", kqt::fxSphere, 6, 0, DGN_BOTH, {0, 0, -10}, {0, 0, 10}, -kPi / 2, kPi / 2},
        {"bicubic", [] { return kqt::fxBicubic(true); }, 7, 0, 0, {}, {}, 0, 10},
        {"bsplSphere", kqt::fxBsplSphere, 7, 0, DGN_BOTH, {0, 0, -10}, {0, 0, 10}, 0, 2},
    };
    kqt::LeakCheck lc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::SrfPtr s(c.make());
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->mtype, c.kind);
            EXPECT_EQ(s->bsrf_p->kind, c.kind);
            ASSERT_NE(s->prmA, nullptr);
            EXPECT_EQ(s->boxflg, 0);
            EXPECT_EQ(s->bsrf_p->bsp != nullptr, c.kind == 7);
            const dgnInf* g = nullptr;
            // The degeneracy record hangs in a different place for each kind. Kinds 1, 2 and 4
            // have none to look up, so the default branch returns from the lambda and ends the
            // row.
            switch (c.kind) {
                case 3: g = static_cast<FkRvlDat*>(s->bsrf_p->data)->dgn; break;
                case 5: g = static_cast<FkConDat*>(s->bsrf_p->data)->dgn; break;
                case 6: g = static_cast<FkSphDat*>(s->bsrf_p->data)->dgn; break;
                case 7: g = s->bsrf_p->bsp->dgn; break;
                default: return;
            }
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->ucode, c.ucode);
            EXPECT_EQ(g->vcode, c.vcode);
            // Pole points are exact surface points of their side.
            for (int side = 0; side < 2; ++side) {
                // Side 0 is the start and side 1 the end. DGN_BOTH covers both, so the sphere runs
                // through twice and the cone just for its start at v = -10.
                const bool on = g->vcode == DGN_BOTH || g->vcode == (side ? DGN_END : DGN_START);
                if (!on) continue;
                const double prm = side ? g->vprmE : g->vprmS;
                EXPECT_DOUBLE_EQ(prm, side ? c.vprmE : c.vprmS);
                EXPECT_LT(dist(side ? g->vpolE : g->vpolS, side ? c.vpolE : c.vpolS), 1e-9);
                // At the pole parameter the whole u range must collapse to one point, so both ends
                // and a value between are tried. The status is not read, since singular points
                // report 3 and not 0.
                for (double f : {0.0, 0.4, 1.0}) {
                    const double uv[2] = {s->prmA[0] + f * (s->prmA[1] - s->prmA[0]), prm};
                    FkSrfEvl e;
                    FkSrfEval(s.get(), uv, 0, &e, nullptr);
                    EXPECT_LT(dist(e.pnt, side ? c.vpolE : c.vpolS), 1e-9);
                }
            }
        }();
    }
}

TEST(FkCrvNew, RecordsShareOneTrimBlockAndRejectBadInput) {
    kqt::LeakCheck lc;
    for (const CrvCase& c : crvCases()) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::CrvPtr crv(c.make());
            ASSERT_NE(crv, nullptr);
            // The definition and the record must point to the same trim block. A change made
            // through one, as the end point test does through trm_p, is then seen through the
            // other.
            EXPECT_EQ(crv->def->trm, crv->trm_p);
            EXPECT_EQ(crv->trm_p->type, FK_TRM_WHOLE);
            EXPECT_EQ(crv->boxflg, 0);
            // Indexed by the definition's kind, so the order follows the kind numbers: kind 1
            // expects 5 and kind 3 expects 4. A new kind needs its entry at the matching position.
            const int32_t ltyp[] = {0, 5, 2, 4, 6};
            EXPECT_EQ(crv->ltyp, ltyp[crv->def->kind]);
        }();
    }
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {2, 0, 0};
    EXPECT_EQ(FkCrvNewCir(o, x, y, 1, 0, 1), nullptr);  // parallel axes
    EXPECT_EQ(FkCrvNewCir(o, x, o, 1, 0, 1), nullptr);
    const double cp[9] = {0, 0, 0, 1, 0, 0, 2, 1, 0};
    // The knot value drops from 1 to 0.5, which breaks the rule that knots must not decrease. The
    // count is right, so the order is the reason for the refusal.
    const double falling[6] = {0, 0, 0, 1, 0.5, 1};
    EXPECT_EQ(FkCrvNewBsp(2, 3, cp, 0, falling), nullptr);
    const double knt[6] = {0, 0, 0, 1, 1, 1};
    EXPECT_EQ(FkCrvNewBsp(16, 3, cp, 0, knt), nullptr);
    // Three control points of degree 2 need 3 + 2 + 1 = 6 knots, which knt provides. Its one
    // nonempty span, from 0 to 1, matches the expected sgm of 1.
    kqt::CrvPtr ok(FkCrvNewBsp(2, 3, cp, 0, knt));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(static_cast<FkBspCrvDat*>(ok->def->data)->sgm, 1);
}

TEST(FkSrfCopy, IsDeepAndEqualAndReleasesEverything) {
    kqt::LeakCheck lc;
    const std::function<ysrfSP*()> makers[] = {
        kqt::fxPlaneHole, kqt::fxCone, kqt::fxSphere,
        [] { return kqt::fxRevolution(kqt::Profile::Bspl); },
        [] { return kqt::fxTabCyl(kqt::Directrix::Bspl); },
        [] { return kqt::fxBicubic(true); }};
    int row = 0;
    for (const auto& mk : makers) {
        SCOPED_TRACE("maker " + std::to_string(row++));
        // A failed assertion ends this row only.
        [&] {
            kqt::SrfPtr s(mk());
            ASSERT_NE(s, nullptr);
            kqt::SrfPtr c(FkSrfCopy(s.get()));
            ASSERT_NE(c, nullptr);
            SCOPED_TRACE(s->mtype);
            EXPECT_NE(c->bsrf_p, s->bsrf_p);
            EXPECT_NE(c->bsrf_p->data, s->bsrf_p->data);
            EXPECT_EQ(c->nlop, s->nlop);
            for (auto uv : samples(s->prmA)) {
                FkSrfEvl a, b;
                FkSrfEval(s.get(), uv.data(), 0, &a, nullptr);
                FkSrfEval(c.get(), uv.data(), 0, &b, nullptr);
                // The copy holds the same numbers, so evaluation must agree to the last bit and
                // the distance is compared with exactly zero.
                EXPECT_EQ(dist(a.pnt, {b.pnt[0], b.pnt[1], b.pnt[2]}), 0.0);
            }
            // The copy's area is its own.
            c->prmA[0] += 1.0;
            // The two values were equal before the shift above. If the copy shared the array, the
            // shift would show in both and they would still be equal.
            EXPECT_NE(c->prmA[0], s->prmA[0]);
        }();
    }
}

TEST(FkSrfTrmSet, ReplacesTheLoopsAndTakesThemOver) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxPlaneHole());
    ASSERT_EQ(s->nlop, 2);
    EXPECT_EQ(s->lopA[1].ncrv, 4);
    // The loop and its curve array are allocated under FK_OWNER because the surface takes them
    // over and later releases them. After the successful call the test must not free them itself.
    auto* lop = static_cast<FkTrmLop*>(RsMemCAlloc(FK_OWNER, sizeof(FkTrmLop)));
    lop->ncrv = 1;
    lop->crvA = static_cast<ycrvSP**>(RsMemCAlloc(FK_OWNER, sizeof(ycrvSP*)));
    lop->crvA[0] = kqt::fxLine();
    EXPECT_EQ(FkSrfTrmSet(s.get(), 1, lop), 0);
    EXPECT_EQ(s->nlop, 1);
    EXPECT_EQ(s->lopA, lop);
    EXPECT_LT(FkSrfTrmSet(nullptr, 0, nullptr), 0);
    EXPECT_LT(FkSrfTrmSet(s.get(), 1, nullptr), 0);
}

TEST(EsFreeSrf, ReleasesEveryPartAndAcceptsNull) {
    kqt::LeakCheck lc;
    EXPECT_EQ(EsFreeSrf(nullptr), 0);
    EXPECT_EQ(EsFreeCrv(nullptr), 0);
    // The level is read before the surface is built, so the final comparison does not assume that
    // nothing else is held. The check in the middle shows that the fixture does allocate under
    // this owner.
    const int64_t before = RsMemHeld(FK_OWNER);
    ysrfSP* s = kqt::fxPlaneHole();
    EXPECT_GT(RsMemHeld(FK_OWNER), before);
    EXPECT_EQ(EsFreeSrf(s), 0);
    EXPECT_EQ(RsMemHeld(FK_OWNER), before);
}

// Every allocation of a constructor may fail: null and nothing held.
TEST(FkSrfNew, AllocationFailuresLeaveNothingHeld) {
    const std::function<ysrfSP*()> makers[] = {
        kqt::fxPlaneHole, kqt::fxCone, kqt::fxBsplSphere,
        [] { return kqt::fxRevolution(kqt::Profile::Bspl); },
        [] { return kqt::fxTabCyl(kqt::Directrix::Circle); }};
    int row = 0;
    for (const auto& mk : makers) {
        SCOPED_TRACE("maker " + std::to_string(row++));
        kqt::sweepAllocFailures(
            [&] {
                ysrfSP* s = mk();
                // Copying is attempted just when the surface was built, so the sweep reaches the
                // allocations of the constructor as well as those of the copy. A failure in either
                // one yields the same -1.
                ysrfSP* c = s ? FkSrfCopy(s) : nullptr;
                const int32_t st = s && c ? 0 : -1;
                // Either pointer may be null here, which both calls accept. Releasing before the
                // return means that a failed copy does not leave the finished original behind.
                EsFreeSrf(c);
                EsFreeSrf(s);
                return st;
            },
            [](int32_t st, bool failed) { EXPECT_EQ(st, failed ? -1 : 0); });
    }
}

}  // namespace
