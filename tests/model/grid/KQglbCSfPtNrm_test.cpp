#include <array>
#include <cmath>
#include <functional>

#include "KQglbMdl.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;
using V = std::array<double, 3>;

V unitv(V a) {
    double l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return {a[0] / l, a[1] / l, a[2] / l};
}

void expectNear3(const double* got, const V& want, double tol, const char* what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], tol) << what << "[" << k << "]";
}

// Regular points: point and unit normal against the closed forms of the
// fixtures.
TEST(KQglbCSfPtNrm, RegularPointsMatchTheAnalyticSurfaces) {
    const double r116 = std::sqrt(116.0);
    struct Case {
        const char* name;
        std::function<ysrfSP*()> make;
        double u, v;
        V pnt, nrm;
    } cases[] = {
        {"plane", kqt::fxPlane, 3, 4, {3, 4, 0}, {0, 0, 1}},
        {"half cylinder", kqt::fxHalfCylinder, 1.0, 5,
         {10 * std::cos(1.0), 10 * std::sin(1.0), 5}, {std::cos(1.0), std::sin(1.0), 0}},
        {"cone", kqt::fxCone, 0.7, 2, {6 * std::cos(0.7), 6 * std::sin(0.7), 2},
         unitv({std::cos(0.7), std::sin(0.7), -0.5})},
        {"sphere", kqt::fxSphere, 1.2, 0.3,
         {10 * std::cos(0.3) * std::cos(1.2), 10 * std::cos(0.3) * std::sin(1.2), 10 * std::sin(0.3)},
         {std::cos(0.3) * std::cos(1.2), std::cos(0.3) * std::sin(1.2), std::sin(0.3)}},
        {"revolution, arc profile", [] { return kqt::fxRevolution(kqt::Profile::Arc); }, 0.5, 0.4,
         {10 * std::cos(0.4) * std::cos(0.5), 10 * std::cos(0.4) * std::sin(0.5), 10 * std::sin(0.4)},
         {std::cos(0.4) * std::cos(0.5), std::cos(0.4) * std::sin(0.5), std::sin(0.4)}},
        {"revolution, line profile", [] { return kqt::fxRevolution(kqt::Profile::Line); }, 1.0, 3,
         {(4 + 12 / r116) * std::cos(1.0), (4 + 12 / r116) * std::sin(1.0), 30 / r116},
         unitv({10 * std::cos(1.0), 10 * std::sin(1.0), -4})},
        {"tabulated cylinder, ellipse", [] { return kqt::fxTabCyl(kqt::Directrix::Ellipse); }, 1.0,
         2, {10 * std::cos(1.0), 5 * std::sin(1.0), 2}, unitv({5 * std::cos(1.0), 10 * std::sin(1.0), 0})},
        {"saddle", [] { return kqt::fxBicubic(false, 0.0); }, 3, 4, {3, 4, 1.2},
         unitv({-0.4, -0.3, 1})},
    };
    kqt::LeakCheck lc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::SrfPtr s(c.make());
        ASSERT_TRUE(s);
        double uv[2] = {c.u, c.v}, p[3], n[3];
        EXPECT_EQ(KQglbCSfPtNrm(s.get(), uv, 1, const_cast<double*>(kqt::kTolA), p, n),
                  CSFPTNRM_REGULAR);
        expectNear3(p, c.pnt, 1e-9, "point");
        expectNear3(n, c.nrm, 1e-9, "normal");
        // the point alone
        double q[3];
        EXPECT_EQ(KQglbCSfPtNrm(s.get(), uv, 0, nullptr, q, nullptr), CSFPTNRM_REGULAR);
        expectNear3(q, c.pnt, 1e-9, "point only");
    }
}

TEST(KQglbCSfPtNrm, ConeApexGivesTheApexAndTheNormalBesideIt) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxCone());
    for (double u : {0.0, 1.0, 4.0}) {
        SCOPED_TRACE(u);
        double uv[2] = {u, -10}, p[3], n[3];
        EXPECT_EQ(KQglbCSfPtNrm(s.get(), uv, 1, const_cast<double*>(kqt::kTolA), p, n),
                  CSFPTNRM_POLE);
        expectNear3(p, {0, 0, -10}, 1e-12, "apex");
        // the cone's normal does not change along a ruling
        expectNear3(n, unitv({std::cos(u), std::sin(u), -0.5}), 1e-9, "normal");
        // with no normal asked for, the plain point
        EXPECT_EQ(KQglbCSfPtNrm(s.get(), uv, 0, nullptr, p, nullptr), CSFPTNRM_REGULAR);
        expectNear3(p, {0, 0, -10}, 1e-9, "apex");
    }
}

TEST(KQglbCSfPtNrm, SpherePolesAndPointsNearThem) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxSphere());
    const double u = 0.3;
    struct Case {
        const char* name;
        double v;
        int32_t expected;
        double zsign;
    } cases[] = {
        {"north pole", kPi / 2, CSFPTNRM_POLE, 1},
        {"south pole", -kPi / 2, CSFPTNRM_POLE, -1},
        // |Su|² = 100 cos² v = 5e-5, just under the limit
        {"beside the north pole", std::acos(std::sqrt(5e-7)), CSFPTNRM_SMALL, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double uv[2] = {u, c.v}, p[3], n[3];
        EXPECT_EQ(KQglbCSfPtNrm(s.get(), uv, 1, const_cast<double*>(kqt::kTolA), p, n), c.expected);
        V on = {10 * std::cos(c.v) * std::cos(u), 10 * std::cos(c.v) * std::sin(u), 10 * std::sin(c.v)};
        // a pole result moves the point onto the pole; a small-derivative
        // result keeps the evaluated point
        expectNear3(p, c.expected == CSFPTNRM_POLE ? V{0, 0, 10 * c.zsign} : on, 1e-9, "point");
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-12);
        if (c.expected == CSFPTNRM_POLE) {
            // the kernel's limit normal: the axis itself, so that an
            // offset pole stays one point
            expectNear3(n, {0, 0, c.zsign}, 1e-12, "limit normal");
            continue;
        }
        // the normal of a regular point on the same meridian a little way off
        EXPECT_GT(n[2] * c.zsign, 0.9999);
        EXPECT_LT(n[2] * c.zsign, 1.0);
        EXPECT_NEAR(n[1] * std::cos(u) - n[0] * std::sin(u), 0.0, 1e-12) << "off the meridian";
    }
}

TEST(KQglbCSfPtNrm, SmallDerivativesOnAPlaneStepTowardsTheMiddle) {
    // |Su|² = 2.5e-5: a regular plane whose u derivative is too short to
    // trust; it has no pole, so the normal comes from the diagonal walk.
    kqt::LeakCheck lc;
    const double o[3] = {0, 0, 0}, d1[3] = {0.005, 0, 0}, d2[3] = {0, 1, 0}, area[4] = {0, 10, 0, 10};
    kqt::SrfPtr s(FkSrfNewPln(o, d1, d2, area));
    ASSERT_TRUE(s);
    for (V uv3 : {V{1, 1, 0}, V{9, 9, 0}}) {
        double uv[2] = {uv3[0], uv3[1]}, p[3], n[3];
        EXPECT_EQ(KQglbCSfPtNrm(s.get(), uv, 1, const_cast<double*>(kqt::kTolA), p, n),
                  CSFPTNRM_SMALL);
        expectNear3(p, {0.005 * uv[0], uv[1], 0}, 1e-12, "point");
        expectNear3(n, {0, 0, 1}, 1e-12, "normal");
    }
}

TEST(KQglbCSfPtNrm, FailuresGiveMinusOne) {
    kqt::SrfPtr cone(kqt::fxCone());
    kqt::SrfPtr cyl(kqt::fxHalfCylinder());
    double* tol = const_cast<double*>(kqt::kTolA);
    struct Case {
        const char* name;
        ysrfSP* srf;
        double v;
        const char* op;
        int32_t nth, sts;
    } cases[] = {
        {"evaluation fails", cyl.get(), 5, "FkSrfEval", 1, -1},
        {"no point at uv", cyl.get(), 5, "FkSrfEval", 1, 2},
        {"evaluation answers 4", cyl.get(), 5, "FkSrfEval", 1, 4},
        // a point beside the pole with no way to find the normal of a
        // regular point: a failure, not the poor normal
        {"near a pole without parameter steps", cone.get(), -10 + 1e-9, "FkSrfPrmStp", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        double uv[2] = {1.0, c.v}, p[3] = {7, 7, 7}, n[3] = {7, 7, 7};
        PfFaultSet(c.op, 0, c.nth, c.sts);
        EXPECT_EQ(KQglbCSfPtNrm(c.srf, uv, 1, tol, p, n), CSFPTNRM_FAIL);
        PfFaultClear();
    }
    double uv[2] = {1, 1}, p[3], n[3];
    EXPECT_EQ(KQglbCSfPtNrm(nullptr, uv, 1, tol, p, n), CSFPTNRM_FAIL);
    EXPECT_EQ(KQglbCSfPtNrm(cyl.get(), nullptr, 1, tol, p, n), CSFPTNRM_FAIL);
    EXPECT_EQ(KQglbCSfPtNrm(cyl.get(), uv, 1, tol, p, nullptr), CSFPTNRM_FAIL);
}

TEST(KQglbCSfPtNrm, TracesItsStatus) {
    kqt::SrfPtr s(kqt::fxSphere());
    kqt::TraceCapture tc({77773, 77768});
    // beside the pole: small derivatives, the normal of a nearby point
    double uv[2] = {1.0, 1.5707963}, p[3], n[3];
    KQglbCSfPtNrm(s.get(), uv, 1, const_cast<double*>(kqt::kTolA), p, n);
    EXPECT_TRUE(tc.has("status =\n 2\n")) << tc.text();
    EXPECT_TRUE(tc.has("prmA\n 1.000000 1.570796\n")) << tc.text();
    EXPECT_TRUE(tc.has("nrmA\n")) << tc.text();
    EXPECT_TRUE(tc.has("stat\n 0\n")) << tc.text();
}

}  // namespace
