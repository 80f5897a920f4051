#include <array>
#include <cmath>

#include "KQglbMdl.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;
using V = std::array<double, 3>;

void expectNear3(const double* got, const V& want, double tol, const char* what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], tol) << what << "[" << k << "]";
}

TEST(KQglbPolNVCal, NoParameterStepsWritesNothing) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxSphere());
    double uv[2] = {0, kPi / 2}, p[3] = {1, 2, 3}, n[3] = {4, 5, 6};
    PfFaultSet("FkSrfPrmStp", 0, 1, -1);
    EXPECT_EQ(KQglbPolNVCal(s.get(), uv, p, const_cast<double*>(kqt::kTolA), n), POLNVCAL_NOSTEP);
    EXPECT_EQ((V{p[0], p[1], p[2]}), (V{1, 2, 3}));
    EXPECT_EQ((V{n[0], n[1], n[2]}), (V{4, 5, 6}));
}

TEST(KQglbPolNVCal, AWalkWithoutOneNormalFails) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxCone());
    double uv[2] = {1, -10}, p[3] = {0, 0, -10}, n[3] = {4, 5, 6};
    PfFaultSet("FkSrfEval", 0, 0, -1);
    EXPECT_EQ(KQglbPolNVCal(s.get(), uv, p, const_cast<double*>(kqt::kTolA), n), POLNVCAL_NOEVAL);
    EXPECT_EQ((V{n[0], n[1], n[2]}), (V{4, 5, 6}));
}

TEST(KQglbPolNVCal, MovesAPointNearAPoleOntoIt) {
    // within squared distance 0.1 of the south pole, not on it
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxSphere());
    double uv[2] = {2.0, -kPi / 2 + 0.02}, p[3], n[3];
    double* tol = const_cast<double*>(kqt::kTolA);
    ASSERT_EQ(KQglbCSfPtNrm(s.get(), uv, 0, nullptr, p, nullptr), 0);
    EXPECT_EQ(KQglbPolNVCal(s.get(), uv, p, tol, n), POLNVCAL_OK);
    expectNear3(p, {0, 0, -10}, 1e-12, "pole");
    EXPECT_LT(n[2], -0.999);
    // farther off (0.4 from the pole) the point stays
    uv[1] = -kPi / 2 + 0.04;
    ASSERT_EQ(KQglbCSfPtNrm(s.get(), uv, 0, nullptr, p, nullptr), 0);
    V before = {p[0], p[1], p[2]};
    EXPECT_EQ(KQglbPolNVCal(s.get(), uv, p, tol, n), POLNVCAL_OK);
    expectNear3(p, before, 0, "unmoved");
}

}  // namespace
