// Arc of one surface section: the side of the centre, tiny circles, and
// sections that give no circle.
#include <gtest/gtest.h>

#include <cmath>

#include "KQglbAna.h"
#include "kqfc.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;

struct Out {
    int32_t arctyp = 77;
    double rad = -1, cp[3] = {-1, -1, -1}, sp[3] = {0, 0, 0}, ep[3] = {0, 0, 0};
};

int32_t arcOf(ysrfSP* srf, double s0, double s1, double c0, double c1, double e0, double e1,
              Out& o) {
    double s[2] = {s0, s1}, c[2] = {c0, c1}, e[2] = {e0, e1};
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    return KQglbChkArc(srf, s, c, e, tol, &o.arctyp, &o.rad, o.cp, o.sp, o.ep);
}

TEST(KQglbChkArc, CentreWithinToleranceOfTheMiddleGivesNoArcButItsCircle) {
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fcTinyCylinder());
    Out o;
    ASSERT_EQ(arcOf(srf.get(), 0, 0.5, kPi / 4, 0.5, kPi / 2, 0.5, o), CHKARC_OK);
    EXPECT_EQ(o.arctyp, CHKARC_NONE);
    EXPECT_NEAR(o.rad, 0.005, 1e-12);
    EXPECT_NEAR(o.cp[0], 0, 1e-12);
    EXPECT_NEAR(o.cp[1], 0, 1e-12);
    EXPECT_NEAR(o.cp[2], 0.5, 1e-12);
    EXPECT_NEAR(o.sp[0], 0.005, 1e-12);
    EXPECT_NEAR(o.ep[1], 0.005, 1e-12);
}

TEST(KQglbChkArc, SideOfTheCentreFollowsTheUpturnedNormal) {
    // Upper half of the sphere of radius 10 (normal outward): a meridian
    // arc has its centre against the normal (2). The lower half seen from
    // its downward normal: turned up, the normal points to the centre (1).
    kqt::LeakCheck lc;
    kqt::SrfPtr sph(kqt::fxSphere());
    Out up, low;
    ASSERT_EQ(arcOf(sph.get(), 1, 0.1, 1, 0.7, 1, 1.3, up), CHKARC_OK);
    EXPECT_EQ(up.arctyp, CHKARC_OSIDE);
    EXPECT_NEAR(up.rad, 10, 1e-9);
    ASSERT_EQ(arcOf(sph.get(), 1, -1.3, 1, -0.7, 1, -0.1, low), CHKARC_OK);
    EXPECT_EQ(low.arctyp, CHKARC_NSIDE);
    // The plane gives no circle: positive answer of the fit, status 0.
    kqt::SrfPtr pln(kqt::fxPlane());
    Out flat;
    ASSERT_EQ(arcOf(pln.get(), 1, 1, 5, 5, 9, 9, flat), CHKARC_OK);
    EXPECT_EQ(flat.arctyp, CHKARC_NONE);
    EXPECT_EQ(flat.rad, -1);
}

TEST(KQglbChkArc, Failures) {
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fcBoxTopEdge());
    Out o;
    EXPECT_EQ(arcOf(nullptr, 0, 50, kPi / 4, 50, kPi / 2, 50, o), CHKARC_ERR_SRF);
    EXPECT_EQ(o.arctyp, 77);
    PfFaultSet("FkSrfEval", 0, 1, -1);
    EXPECT_EQ(arcOf(srf.get(), 0, 50, kPi / 4, 50, kPi / 2, 50, o), CHKARC_ERR_PNT);
    PfFaultClear();
    PfFaultSet("FkCirThruPnt", 0, 1, -3);
    EXPECT_EQ(arcOf(srf.get(), 0, 50, kPi / 4, 50, kPi / 2, 50, o), CHKARC_ERR_FIT);
    EXPECT_EQ(o.arctyp, CHKARC_NONE);
}

}  // namespace
