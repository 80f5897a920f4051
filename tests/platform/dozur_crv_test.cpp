// Edge-curve conversion: one parameterisation whatever the tolerance,
// agreement with the exact curve, exact ends, reversal, degenerate curves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "dozur.h"
#include "entsup.h"
#include "kqdb.h"
#include "kqsurf.h"
#include "kqtest.h"
#include "vadir.h"

namespace {

using kqt::Vec3;
constexpr double kPi = kqt::kPi;

// Owns one conversion result and releases its curve at the end of the scope, so hand it on by
// pointer: a copy would release the same curve twice. The start value -99 marks that no conversion
// ran and fails the callers' checks for status 0.
struct Conv {
    ycrvSP* crv = nullptr;
    int32_t sts = -99;
    ~Conv() { EsFreeCrv(crv); }
};

// Returns void because ASSERT_EQ needs that. A failed fetch leaves only this helper, not the
// calling test; out->sts then still holds -99, and the caller's own status check stops the test.
void convert(int32_t crvId, int32_t sense, const double tol[2], Conv* out) {
    VAdirRec* rec = nullptr;
    ASSERT_EQ(VAdirGetGeo(crvId, sense, &rec), 0);
    out->sts = DOzurChgCrvSY(rec, tol, &out->crv);
    // The record goes before the curve is looked at, so the curve must stand on its own without
    // it. The release call takes an array of void pointers, hence the local copy and the count 1.
    void* p = rec;
    VAdirWkFree01(1, &p);
}

// Reports a failed evaluation with EXPECT_EQ, since ASSERT_EQ cannot be used in a function that
// returns a value; the test then goes on with whatever p holds.
Vec3 eval(const ycrvSP* c, double t) {
    Vec3 p{};
    EXPECT_EQ(FkCrvEval(c, t, 0, p.data(), nullptr), 0);
    return p;
}

double dist(const Vec3& a, const Vec3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// One edge per curve form, with an independent closed form of its points
// and a check that a converted point lies on the exact curve.
struct Case {
    const char* name;
    kqt::Curve curve;
    int32_t kind;
    double ts, te;                                    // converted range
    // Null for the converted conics and the rational curve, whose parameter does not give the
    // angle between knots; those rows rely on offCurve instead. A null function is skipped by the
    // test.
    std::function<Vec3(double)> exact;                // point at the converted parameter, where known at every t
    std::function<double(const Vec3&)> offCurve;      // distance of a point from the exact curve
};

// The expected ranges follow from the form: a line runs by length, an open conic keeps its start
// and end angles, a full turn is mapped to 0..1, and a B-spline keeps its knot range.
std::vector<Case> cases() {
    const Vec3 X{1, 0, 0}, Y{0, 1, 0};
    const double c30 = std::cos(kPi / 6), s30 = std::sin(kPi / 6);
    // Y tilted by 30° towards Z, still of unit length and square to X. The tilted arc's plane
    // therefore has the normal X × Yt = (0, -s30, c30), the one handed to onCircle.
    const Vec3 Yt{0, c30, s30};
    std::vector<Case> v;
    // The offset (3, 4, 0) has length 5, hence the range 0..5 and the unit direction (0.6, 0.8,
    // 0); t = 5 gives (4, 6, 3).
    v.push_back({"line", kqt::Curve::line({1, 2, 3}, {4, 6, 3}), FK_CRV_LINE, 0, 5,
                 [](double t) { return Vec3{1 + 0.6 * t, 2 + 0.8 * t, 3}; }, nullptr});
    // Splits the offset from the centre into a height h along n and a part q in the plane, then
    // joins the radial miss and the height. n must have unit length. With centre (0, 0, 5), r = 10
    // and the point (13, 0, 9), h is 4, q has length 13 and the result is hypot(3, 4) = 5.
    auto onCircle = [=](Vec3 c, Vec3 n, double r) {
        return [=](const Vec3& p) {
            const Vec3 d{p[0] - c[0], p[1] - c[1], p[2] - c[2]};
            const double h = d[0] * n[0] + d[1] * n[1] + d[2] * n[2];
            const Vec3 q{d[0] - h * n[0], d[1] - h * n[1], d[2] - h * n[2]};
            return std::hypot(std::fabs(std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]) - r), h);
        };
    };
    v.push_back({"arc", kqt::Curve::arc({1, 1, 0}, X, Yt, 5, kPi / 6, 2 * kPi / 3), FK_CRV_BSPL,
                 kPi / 6, 2 * kPi / 3, nullptr, onCircle({1, 1, 0}, {0, -s30, c30}, 5)});
    v.push_back({"circle", kqt::Curve::circle({0, 0, 5}, X, Y, 10), FK_CRV_BSPL, 0, 1, nullptr,
                 onCircle({0, 0, 5}, {0, 0, 1}, 10)});
    v.push_back({"wide arc", kqt::Curve::arc({0, 0, 0}, X, Y, 3, -0.5, 4.0), FK_CRV_BSPL, -0.5, 4.0,
                 nullptr, onCircle({0, 0, 0}, {0, 0, 1}, 3)});
    // The residual of the ellipse equation plus the height, not a true distance. It holds only for
    // an ellipse centred at the origin in the plane z = 0 with its axes along X and Y. With a = 8,
    // the point (8.08, 0, 0) gives 1.01² - 1 = 0.0201.
    auto onEllipse = [](double a, double b) {
        return [=](const Vec3& p) { return std::fabs(p[0] * p[0] / (a * a) + p[1] * p[1] / (b * b) - 1) + std::fabs(p[2]); };
    };
    v.push_back({"ellipse arc", kqt::Curve::ellipse({0, 0, 0}, X, Y, 8, 3, 0.2, 2.8), FK_CRV_BSPL, 0.2, 2.8,
                 nullptr, onEllipse(8, 3)});
    v.push_back({"full ellipse", kqt::Curve::ellipse({0, 0, 0}, X, Y, 8, 3, 0, 2 * kPi), FK_CRV_BSPL, 0, 1,
                 nullptr, onEllipse(8, 3)});
    // Cubic Bézier with a closed form.
    v.push_back({"bspline", kqt::Curve::bspline(3, {0, 0, 0, 1, 2, 0, 3, 2, 1, 4, 0, 1}, {0, 0, 0, 0, 2, 2, 2, 2}),
                 FK_CRV_BSPL, 0, 2,
                 [](double t) {
                     // The knots run from 0 to 2, so s = t / 2 is the Bézier parameter. The first
                     // pole is the origin and its weight drops out. At t = 1, b and c are 0.375
                     // and d is 0.125, which gives (2, 1.5, 0.5).
                     const double s = t / 2, b = 3 * s * (1 - s) * (1 - s),
                                  c = 3 * s * s * (1 - s), d = s * s * s;
                     return Vec3{b + 3 * c + 4 * d, 2 * b + 2 * c, c + d};
                 },
                 nullptr});
    // Rational quadratic quarter circle, radius 5.
    const double w = std::sqrt(0.5);
    // Poles are x, y, z, weight, with coordinates not multiplied by the weight. The middle weight
    // cos 45° makes the arc exact: at t = 0.5 both x and y are (1.25 + 2.5w) / (0.5 + 0.5w) = 5 /
    // √2.
    v.push_back({"rational", kqt::Curve::bspline(2, {5, 0, 0, 1, 5, 5, 0, w, 0, 5, 0, 1}, {0, 0, 0, 1, 1, 1}, true),
                 FK_CRV_BSPL, 0, 1, nullptr, onCircle({0, 0, 0}, {0, 0, 1}, 5)});
    return v;
}

TEST(DOzurChgCrvSY, OneParameterisationWhateverTheTolerance) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::ModelDb db;
            kqt::Edge e = db.edge(c.curve);
            // Declared after the database and before the results. Locals are destroyed in reverse
            // order, so a, b and d release their curves while the check is still alive.
            kqt::LeakCheck lc;
            const double tols[3][2] = {{0.01, 0.0002617993877991494}, {1e-6, 1e-6}, {0.5, 0.3}};
            Conv a, b, d;
            convert(db.curveId(e), 1, tols[0], &a);
            convert(db.curveId(e), 1, tols[1], &b);
            convert(db.curveId(e), 1, tols[2], &d);
            ASSERT_EQ(a.sts, 0);
            ASSERT_EQ(b.sts, 0);
            ASSERT_EQ(d.sts, 0);
            EXPECT_EQ(a.crv->def->kind, c.kind);
            EXPECT_EQ(a.crv->trm_p->type, FK_TRM_WHOLE);
            EXPECT_EQ(a.crv->trm_p, a.crv->def->trm);
            EXPECT_NEAR(a.crv->trm_p->tsprm, c.ts, 1e-12);
            EXPECT_NEAR(a.crv->trm_p->teprm, c.te, 1e-12);
            for (int i = 0; i <= 40; ++i) {
                const double t = c.ts + (c.te - c.ts) * i / 40;
                const Vec3 p = eval(a.crv, t);
                // Compared without a tolerance: if the requested accuracy influenced poles or
                // knots even slightly, these points would differ.
                EXPECT_EQ(p, eval(b.crv, t)) << "t " << t;
                EXPECT_EQ(p, eval(d.crv, t)) << "t " << t;
                if (c.exact) { EXPECT_LT(dist(p, c.exact(t)), 1e-9) << "t " << t; }
                if (c.offCurve) { EXPECT_LT(c.offCurve(p), 1e-9) << "t " << t; }
            }
            // The ends are the edge's vertices.
            double sp[3], ep[3];
            // The vertices are asked for by the edge's id, while the conversions used its curve's
            // id, so this compares two separate routes through the database.
            ASSERT_EQ(VAdirGetEdgPt(db.id(e), sp, ep), 0);
            EXPECT_LT(dist(eval(a.crv, c.ts), {sp[0], sp[1], sp[2]}), 1e-12);
            EXPECT_LT(dist(eval(a.crv, c.te), {ep[0], ep[1], ep[2]}), 1e-12);
            // The library's later free-form conversion leaves kind 4 as it is.
            if (c.kind == FK_CRV_BSPL) {
                ycrvSP* f = nullptr;
                ASSERT_EQ(FkFcrvApx(0, a.crv, 1, tols[0], &f), 0);
                for (double t : {c.ts, (c.ts + c.te) / 3, c.te}) EXPECT_LT(dist(eval(f, t), eval(a.crv, t)), 1e-12);
                EsFreeCrv(f);
            }
        }();
    }
}

// Arcs keep their angles at the knots; closed conics put angle 2πk/n at k/n.
TEST(DOzurChgCrvSY, ConicsMeetTheirAnglesAtTheKnots) {
    kqt::ModelDb db;
    kqt::Edge arc = db.edge(kqt::Curve::arc({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2, 0.25, 0.25 + kPi));
    kqt::Edge cir = db.edge(kqt::Curve::circle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2));
    Conv a, c;
    convert(db.curveId(arc), 1, kqt::kTolA, &a);
    convert(db.curveId(cir), 1, kqt::kTolA, &c);
    ASSERT_EQ(a.sts, 0);
    ASSERT_EQ(c.sts, 0);
    for (int k = 0; k <= 2; ++k) {
        // Only multiples of a quarter turn from the start are compared, because a rational arc
        // does not run at constant angular speed between its knots.
        const double t = 0.25 + k * kPi / 2;
        EXPECT_LT(dist(eval(a.crv, t), {2 * std::cos(t), 2 * std::sin(t), 0}), 1e-12);
    }
    for (int k = 0; k <= 4; ++k) {
        const double ang = k * kPi / 2;
        // For k = 1 the parameter 0.25 must give the angle π/2, that is the point (0, 2, 0).
        EXPECT_LT(dist(eval(c.crv, k / 4.0), {2 * std::cos(ang), 2 * std::sin(ang), 0}), 1e-12);
    }
}

// Sense 2: the same curve run backwards over the same range.
TEST(DOzurChgCrvSY, ReversedRecordGivesTheReversedCurve) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::ModelDb db;
            kqt::Edge e = db.edge(c.curve);
            Conv f, r;
            convert(db.curveId(e), 1, kqt::kTolA, &f);
            convert(db.curveId(e), 2, kqt::kTolA, &r);
            ASSERT_EQ(f.sts, 0);
            ASSERT_EQ(r.sts, 0);
            const double a = f.crv->trm_p->tsprm, b = f.crv->trm_p->teprm;
            EXPECT_NEAR(r.crv->trm_p->tsprm, a, 1e-12);
            EXPECT_NEAR(r.crv->trm_p->teprm, b, 1e-12);
            for (int i = 0; i <= 20; ++i) {
                const double t = a + (b - a) * i / 20;
                // The range is not swapped, so parameter t of the reversed curve matches a + b - t
                // of the forward one. For the range -0.5..4, t = 0 is compared with 3.5.
                EXPECT_LT(dist(eval(r.crv, t), eval(f.crv, a + b - t)), 1e-9) << "t " << t;
            }
        }();
    }
}

// A curve given in a face's parameters: S(c(t)) within a small distance,
// exact at the ends; the edge on a bicubic face.
TEST(DOzurChgCrvSY, CurveInFaceParametersFollowsTheSurface) {
    kqt::ModelDb db;
    kqt::Bicubic m = kqt::bicubic(db);
    const ysrfSP* s = db.surface(m.face);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Conv c;
        convert(db.curveId(m.side[i]), 1, kqt::kTolA, &c);
        ASSERT_EQ(c.sts, 0);
        EXPECT_EQ(c.crv->def->kind, FK_CRV_BSPL);
        EXPECT_DOUBLE_EQ(c.crv->trm_p->tsprm, 0);
        EXPECT_DOUBLE_EQ(c.crv->trm_p->teprm, 1);
        // Side i runs from corner i to the next; the modulo brings side 3 back to corner 0.
        const kqt::Vec2 a = m.corner[i], b = m.corner[(i + 1) % 4];
        for (int k = 0; k <= 64; ++k) {
            const double t = k / 64.0;
            // The edge is straight in the face's parameters, so the exact point is the surface at
            // the linearly interpolated uv. In space the same edge may be curved.
            const double uv[2] = {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
            FkSrfEvl ev;
            ASSERT_GE(FkSrfEval(s, uv, 0, &ev, nullptr), 0);
            const double tol = (k % 2 == 0) ? 1e-12 : 1e-4;  // nodes every 2/64 are exact
            EXPECT_LT(dist(eval(c.crv, t), {ev.pnt[0], ev.pnt[1], ev.pnt[2]}), tol) << "t " << t;
        }
    }
}

TEST(DOzurChgCrvSY, DegenerateAndWrongRecords) {
    kqt::ModelDb db;
    kqt::ConeApex m = kqt::coneApex(db);
    kqt::LeakCheck lc;
    Conv apex;
    convert(db.curveId(m.apex), 1, kqt::kTolA, &apex);
    EXPECT_EQ(apex.sts, DOZUR_DEGENERATE);
    EXPECT_EQ(apex.crv, nullptr);

    VAdirRec* face = nullptr;
    ASSERT_EQ(VAdirGetGeo(db.id(m.face), 1, &face), 0);
    // A non-null start value that is never dereferenced: finding null afterwards proves that the
    // converter clears its output on failure too.
    ycrvSP* c = reinterpret_cast<ycrvSP*>(8);
    EXPECT_EQ(DOzurChgCrvSY(face, kqt::kTolA, &c), DOZUR_ERR_REC);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(DOzurChgCrvSY(nullptr, kqt::kTolA, &c), DOZUR_ERR_ARG);
    // The type says line but the second member is null, so the converter has to refuse the record
    // by its status.
    VAdirRec fake{VADIR_TYP_LINE, nullptr};
    EXPECT_EQ(DOzurChgCrvSY(&fake, kqt::kTolA, &c), DOZUR_ERR_REC);
    ysrfSP* s = reinterpret_cast<ysrfSP*>(8);
    VAdirRec* crv = nullptr;
    ASSERT_EQ(VAdirGetGeo(db.curveId(m.top), 1, &crv), 0);
    EXPECT_EQ(DOzurChgBSfSY(crv, kqt::kTolA, &s), DOZUR_ERR_REC);
    EXPECT_EQ(s, nullptr);
    // Makes the next conversion of a good record return -11, which must come back unchanged and
    // with no curve.
    PfFaultSet("DOzurChgCrvSY", 0, 1, -11);
    EXPECT_EQ(DOzurChgCrvSY(crv, kqt::kTolA, &c), -11);
    EXPECT_EQ(c, nullptr);
    for (VAdirRec* r : {face, crv}) {
        void* p = r;
        VAdirWkFree01(1, &p);
    }
}

TEST(DOzurChgCrvSY, AllocationFailuresLeaveNothing) {
    kqt::ModelDb db;
    kqt::Edge e = db.edge(kqt::Curve::circle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 3));
    VAdirRec* rec = nullptr;
    // Fetched once outside the sweep, so that the forced failures fall on the conversion alone.
    ASSERT_EQ(VAdirGetGeo(db.curveId(e), 1, &rec), 0);
    kqt::sweepAllocFailures(
        [&] {
            ycrvSP* c = nullptr;
            int32_t st = DOzurChgCrvSY(rec, kqt::kTolA, &c);
            // A failed conversion must hand out nothing. The release below runs either way, since
            // EsFreeCrv accepts null.
            if (st != 0) { EXPECT_EQ(c, nullptr); }
            EsFreeCrv(c);
            return st;
        },
        [](int32_t st, bool failed) {
            if (failed) { EXPECT_LT(st, 0); }
            else EXPECT_EQ(st, 0);
        });
    RsMemFree(rec);
}

}  // namespace
