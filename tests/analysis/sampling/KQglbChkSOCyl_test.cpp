// Angular stepping of the cylinder, cone and sphere samplers: counts and
// positions of the evaluations.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "KQglbAna.h"
#include "kqfc.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;
constexpr double kDeg = kPi / 180.0;

// Expected stepped angles (degrees) over [s, e].
std::vector<double> stepsDeg(double s, double e) {
    // Mirrors the expected stepping: start half a degree inside the range, advance by 15°, and
    // always add the angle half a degree before the end. The 1e-9 keeps rounding from losing a
    // step that lands on the limit.
    std::vector<double> a;
    for (double x = s + 0.5; x <= e - 0.5 + 1e-9; x += 15) a.push_back(x);
    a.push_back(e - 0.5);
    return a;
}

using Sampler = int32_t (*)(ysrfSP*, double*, double*, double*, int32_t);

// The samplers share one signature, so a single loop can drive them. The trace number must belong
// to the sampler in fn, or no positions are captured.
struct Case {
    const char* name;
    Sampler fn;
    uint32_t trcno;
    std::function<ysrfSP*()> make;
    double u0, u1, vmid;  // area in u (degrees), the middle of v
};

TEST(KQglbChkSOCyl, StepsTheAngleAtTheMiddleOfV) {
    const Case cases[] = {
        {"halfCylinder", KQglbChkSOCyl, 77704, kqt::fxHalfCylinder, 0, 180, 10},
        {"fullCylinder", KQglbChkSOCyl, 77704, kqt::fxFullCylinder, 0, 360, 10},
        {"cone", KQglbChkSOCon, 77705, kqt::fxCone, 0, 360, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        kqt::SrfPtr srf(c.make());
        double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
        double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
        // The count restarts for each case, so it can be compared with that case alone.
        PfFaultClear();
        kqt::TraceCapture tc({c.trcno});
        ASSERT_EQ(c.fn(srf.get(), mx, mn, tol, 0), 0);
        const auto uv = kqt::tracedUv(tc.lines());
        const auto want = stepsDeg(c.u0, c.u1);
        // Exactly one evaluation is spent on each sample.
        EXPECT_EQ(PfCalls("FkSrfEval"), static_cast<int64_t>(want.size()));
        ASSERT_EQ(uv.size(), want.size());
        for (size_t i = 0; i < uv.size(); ++i) {
            EXPECT_NEAR(uv[i][0], want[i] * kDeg, 1e-12) << "sample " << i;
            EXPECT_NEAR(uv[i][1], c.vmid, 1e-12) << "sample " << i;
        }
    }
    // Checks the helper itself: 0.5° to 165.5° is 12 steps plus 179.5°, and 0.5° to 345.5° is 24
    // steps plus 359.5°.
    EXPECT_EQ(stepsDeg(0, 180).size(), 13u);
    EXPECT_EQ(stepsDeg(0, 360).size(), 25u);
}

TEST(KQglbChkSOCyl, NarrowRangeIsSampledAtItsMiddle) {
    kqt::LeakCheck lc;
    // The range is 0.4° wide, so the half degree insets would cross (10.5° against 9.9°) and leave
    // nothing to step over. The single sample is then (10 + 10.4) / 2 = 10.2°.
    kqt::SrfPtr srf(kqt::fcHorzCylinder(10 * kDeg, 10.4 * kDeg));
    double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    kqt::TraceCapture tc({77704});
    ASSERT_EQ(KQglbChkSOCyl(srf.get(), mx, mn, tol, 0), 0);
    const auto uv = kqt::tracedUv(tc.lines());
    ASSERT_EQ(uv.size(), 1u);
    EXPECT_NEAR(uv[0][0], 10.2 * kDeg, 1e-12);
}

TEST(KQglbChkSOCyl, FailedSamplesEndTheSampling) {
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fxHalfCylinder());
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    // The half cylinder has 13 samples: 1 and 12 are the first and last stepped angles, 13 is the
    // closing one, which has its own status -2.
    for (int nth : {1, 12, 13}) {
        SCOPED_TRACE(nth);
        double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
        PfFaultClear();
        PfFaultSet("FkSrfEval", 0, nth, -1);
        EXPECT_EQ(KQglbChkSOCyl(srf.get(), mx, mn, tol, 0), nth == 13 ? -2 : -1);
        EXPECT_EQ(PfCalls("FkSrfEval"), nth);
    }
}

TEST(KQglbChkSOSph, GridOfSteppedAnglesUOuter) {
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fxSphere());
    // The extremes start inverted, the maximum pointing down and the minimum up, so that sampled
    // normals can replace them.
    double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    kqt::TraceCapture tc({77706});
    ASSERT_EQ(KQglbChkSOSph(srf.get(), mx, mn, tol, 0), 0);
    const auto uv = kqt::tracedUv(tc.lines());
    const auto us = stepsDeg(0, 360), vs = stepsDeg(-90, 90);
    ASSERT_EQ(uv.size(), us.size() * vs.size());
    for (size_t i = 0; i < us.size(); ++i)
        for (size_t j = 0; j < vs.size(); ++j) {
            // With u outermost, each u angle owns a run of 13 consecutive v samples.
            const auto& p = uv[i * vs.size() + j];
            EXPECT_NEAR(p[0], us[i] * kDeg, 1e-12);
            EXPECT_NEAR(p[1], vs[j] * kDeg, 1e-12);
        }
    // On the sphere the elevation of the normal equals v, so the extremes come from v = 89.5° and
    // -89.5°.
    EXPECT_NEAR(mx[2], std::sin(89.5 * kDeg), 1e-12);
    EXPECT_NEAR(mn[2], -std::sin(89.5 * kDeg), 1e-12);
    PfFaultSet("FkSrfEval", 0, 5, -1);
    EXPECT_EQ(KQglbChkSOSph(srf.get(), mx, mn, tol, 0), -1);
}

TEST(KQglbChkSOPln, BothExtremesAreThePlaneNormal) {
    kqt::LeakCheck lc;
    kqt::SrfPtr up(kqt::fxPlane()), down(kqt::fcPlaneDown());
    double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
    PfFaultClear();
    ASSERT_EQ(KQglbChkSOPln(down.get(), mx, mn), 0);
    // No evaluation is needed, as a plane has one normal.
    EXPECT_EQ(PfCalls("FkSrfEval"), 0);
    EXPECT_EQ(mx[2], -1.0);
    EXPECT_EQ(mn[2], -1.0);
    // The same vectors are used again: mn goes from -1 back up to 1, so the normal is assigned and
    // not merged as a minimum.
    ASSERT_EQ(KQglbChkSOPln(up.get(), mx, mn), 0);
    EXPECT_EQ(mx[2], 1.0);
    EXPECT_EQ(mn[2], 1.0);
}

}  // namespace
