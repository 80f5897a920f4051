// The curve sampler by curve form, and the tabulated cylinder and
// revolution samplers that use it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbAna.h"
#include "kqfc.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;
constexpr double kDeg = kPi / 180.0;

// Tabulated cylinder along Z over the cubic B-spline with breaks 0, 2, 3.
ysrfSP* bsplTabCyl() {
    const double cp[15] = {0, 0, 0, 3, 4, 0, 6, -2, 0, 10, 3, 0, 13, 0, 0};
    // Nine knots are the 5 control points plus degree 3 plus 1. The fourfold end knots clamp the
    // curve to its end points, and the single inner knot 2 splits it into the segments [0, 2] and
    // [2, 3].
    const double knt[9] = {0, 0, 0, 0, 2, 3, 3, 3, 3};
    const double dir[3] = {0, 0, 1}, area[4] = {0, 3, 0, 10};
    return FkSrfNewTbc(FkCrvNewBsp(3, 5, cp, 0, knt), dir, area);
}

struct Sampled {
    int32_t sts;
    std::vector<std::array<double, 2>> uv;
};

Sampled run(ysrfSP* srf, ycrvSP* crv, int32_t index, double other) {
    double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    // Both elements start as other, so whichever one index leaves alone must still show that value
    // in the traced positions.
    double uv[2] = {other, other};
    // The capture has to exist before the call, because the positions are read back from the trace
    // and not from uv.
    kqt::TraceCapture tc({77708});
    Sampled r;
    r.sts = KQglbChkSOCbl(srf, crv, uv, mx, mn, index, tol, 0);
    r.uv = kqt::tracedUv(tc.lines());
    return r;
}

TEST(KQglbChkSOCbl, SamplesByCurveForm) {
    kqt::LeakCheck lc;
    // B-spline: 0.1, 0.5, 0.9 of each segment.
    kqt::SrfPtr bs(bsplTabCyl());
    // The curve is borrowed from the surface data, so bs must outlive each use of bc, including
    // the change of form at the end.
    ycrvSP* bc = static_cast<FkTbcDat*>(bs->bsrf_p->data)->crv;
    ASSERT_EQ(bc->ltyp, 6);
    const Sampled b = run(bs.get(), bc, 0, 5.0);
    ASSERT_EQ(b.sts, 0);
    // Segment [0, 2] has length 2 and gives 0.2, 1.0 and 1.8; segment [2, 3] has length 1 and
    // gives 2.1, 2.5 and 2.9.
    const double want[6] = {0.2, 1.0, 1.8, 2.1, 2.5, 2.9};
    ASSERT_EQ(b.uv.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(b.uv[i][0], want[i], 1e-12);
        EXPECT_EQ(b.uv[i][1], 5.0);  // the other element is kept
    }
    // Straight: one sample in the middle of the range.
    kqt::SrfPtr ln(kqt::fxTabCyl(kqt::Directrix::Line));
    const Sampled l = run(ln.get(), static_cast<FkTbcDat*>(ln->bsrf_p->data)->crv, 0, 5.0);
    ASSERT_EQ(l.sts, 0);
    ASSERT_EQ(l.uv.size(), 1u);
    EXPECT_NEAR(l.uv[0][0], 5.0, 1e-12);
    // Angle-parametrised (the half circle): 13 stepped angles.
    kqt::SrfPtr ci(kqt::fxTabCyl(kqt::Directrix::Circle));
    const Sampled c = run(ci.get(), static_cast<FkTbcDat*>(ci->bsrf_p->data)->crv, 0, 5.0);
    ASSERT_EQ(c.sts, 0);
    ASSERT_EQ(c.uv.size(), 13u);
    // Over [0°, 180°] the steps 0.5°, 15.5° and so on to 165.5° make 12 angles. The next, 180.5°,
    // is past the end, and 179.5° closes the range as the 13th.
    EXPECT_NEAR(c.uv.front()[0], 0.5 * kDeg, 1e-12);
    EXPECT_NEAR(c.uv.back()[0], 179.5 * kDeg, 1e-12);
    // Another form: nothing sampled.
    const int32_t keep = bc->ltyp;
    bc->ltyp = 3;
    const Sampled o = run(bs.get(), bc, 0, 5.0);
    bc->ltyp = keep;
    EXPECT_EQ(o.sts, CHKSOCBL_ERR_FORM);
    EXPECT_TRUE(o.uv.empty());
}

TEST(KQglbChkSOCbl, AFailedSampleIsReportedButTheOthersAreTaken) {
    kqt::LeakCheck lc;
    kqt::SrfPtr bs(bsplTabCyl());
    ycrvSP* bc = static_cast<FkTbcDat*>(bs->bsrf_p->data)->crv;
    // Clearing restarts the call count that is compared below.
    PfFaultClear();
    PfFaultSet("FkSrfEval", 0, 2, -1);
    const Sampled r = run(bs.get(), bc, 0, 5.0);
    EXPECT_EQ(r.sts, CHKSOCBL_ERR_SAMPLE);
    // Two segments of three samples make 6 evaluations, so the failure of the second does not cut
    // the loop short.
    EXPECT_EQ(PfCalls("FkSrfEval"), 6);
}

TEST(KQglbChkSORvl, StepsTheAngleAndSamplesTheProfileAtEach) {
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fxRevolution(kqt::Profile::Line));
    srf->prmA[1] = kPi / 2;  // a quarter turn
    double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    kqt::TraceCapture tc({77708});
    ASSERT_EQ(KQglbChkSORvl(srf.get(), mx, mn, tol, 0), 0);
    const auto uv = kqt::tracedUv(tc.lines());
    // The quarter turn allows steps up to 75.5°, since 90.5° is outside; 89.5° then closes the
    // range.
    const double want[7] = {0.5, 15.5, 30.5, 45.5, 60.5, 75.5, 89.5};
    ASSERT_EQ(uv.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(uv[i][0], want[i] * kDeg, 1e-12);
        // Each angle has one profile sample, at half of sqrt(116) = sqrt(10² + 4²), about 5.385.
        EXPECT_NEAR(uv[i][1], 0.5 * std::sqrt(116.0), 1e-12);
    }
}

TEST(KQglbChkSOSwt, UnsupportedCurveFormsAndKinds) {
    struct Case {
        const char* name;
        ysrfSP* (*make)();
        int32_t sts;
    };
    const Case cases[] = {
        {"tabulatedCylinder", [] { return kqt::fxTabCyl(kqt::Directrix::Bspl); }, -22},
        {"revolution", [] { return kqt::fxRevolution(kqt::Profile::Bspl); }, -23},
        {"kind8", [] { return kqt::fxPlane(); }, CHKSOSWT_ERR_KIND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        kqt::SrfPtr srf(c.make());
        // Stays null for the plane, which has no curve to alter; that case changes the surface
        // kind instead.
        ycrvSP* crv = nullptr;
        if (srf->mtype == FK_SRF_TABCYL) crv = static_cast<FkTbcDat*>(srf->bsrf_p->data)->crv;
        if (srf->mtype == FK_SRF_REVOL) crv = static_cast<FkRvlDat*>(srf->bsrf_p->data)->prof;
        const int32_t keepTyp = crv ? crv->ltyp : 0, keepKind = srf->mtype;
        if (crv) crv->ltyp = 1;
        else srf->mtype = 8;
        double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
        double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
        int32_t cls = 99;
        EXPECT_EQ(KQglbChkSOSwt(srf.get(), mx, mn, tol, &cls, 99, 0), c.sts);
        EXPECT_EQ(cls, 99);
        // The altered form or kind is put back before srf is released at the end of the iteration.
        if (crv) crv->ltyp = keepTyp;
        srf->mtype = keepKind;
    }
    double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
    int32_t cls = 99;
    // A null surface is answered like an unknown kind, even with a null tolerance.
    EXPECT_EQ(KQglbChkSOSwt(nullptr, mx, mn, nullptr, &cls, 99, 0), CHKSOSWT_ERR_KIND);
}

}  // namespace
