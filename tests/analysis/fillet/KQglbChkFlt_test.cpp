// Fillet recognition on the kernel surfaces of a box with rounded edges,
// radii, centres and section ends against their closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "KQglbAna.h"
#include "kqfc.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;
using V3 = std::array<double, 3>;

struct Case {
    const char* name;
    std::function<ysrfSP*()> make;
    double rmin, rmax;
    int32_t type, fltuv;
    // Closed forms of the middle section of the fillet direction.
    double rad;
    V3 cen, sp, ep;
};

const double s = std::sin(0.2) / std::cos(0.2);  // tan a of the cone
const Case kCases[] = {
    // Sections of constant v (x) at x = 50: arcs from the side to the top.
    {"topEdge", kqt::fcBoxTopEdge, 1, 10, CHKFLT_CONST_O, CHKFLT_ARCS_IN_U, 5, {50, 55, 35},
     {50, 60, 35}, {50, 55, 40}},
    {"topEdgeBspline", kqt::fcBoxTopEdgeBsp, 1, 10, CHKFLT_CONST_O, CHKFLT_ARCS_IN_V, 5,
     {50, 55, 35}, {50, 60, 35}, {50, 55, 40}},
    {"pocketFloor", kqt::fcPocketFillet, 1, 10, CHKFLT_CONST_N, CHKFLT_ARCS_IN_U, 3, {33, 30, 23},
     {30, 30, 23}, {33, 30, 20}},
    {"verticalEdge", kqt::fcBoxVertEdge, 1, 10, CHKFLT_CONST_N, CHKFLT_ARCS_IN_U, 5, {95, 55, 20},
     {100, 55, 20}, {95, 60, 20}},
    {"cornerBall", kqt::fcBoxCorner, 1, 10, CHKFLT_NONE, 0, 0, {}, {}, {}},
    {"topFace", kqt::fcBoxTop, 1, 10, CHKFLT_NONE, 0, 0, {}, {}, {}},
    {"coneFrustum", kqt::fcBoxCone, 1, 10, CHKFLT_VAR_N, CHKFLT_ARCS_IN_U, 5 + 10 * s,
     {50, 30, 10}, {55 + 10 * s, 30, 10}, {50, 35 + 10 * s, 10}},
    {"topEdgeOutOfRange", kqt::fcBoxTopEdge, 6, 10, CHKFLT_NONE, 0, 0, {}, {}, {}},
};

TEST(KQglbChkFlt, BoxSurfacesAgainstClosedForms) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        kqt::SrfPtr srf(c.make());
        ASSERT_TRUE(srf);
        double rrng[2] = {c.rmin, c.rmax};
        double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
        int32_t type = 77, fltuv = 77;
        const double mark = -12345.0;
        double rad = mark, cp[3] = {mark, mark, mark}, sp[3] = {mark, mark, mark},
               ep[3] = {mark, mark, mark};
        ASSERT_EQ(KQglbChkFlt(srf.get(), rrng, tol, &type, &fltuv, &rad, cp, sp, ep), CHKFLT_OK);
        EXPECT_EQ(type, c.type);
        if (c.type == CHKFLT_NONE) {
            // Not a fillet: the outputs keep what they held.
            EXPECT_EQ(fltuv, 0);
            EXPECT_EQ(rad, mark);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(cp[k] + sp[k] + ep[k], 3 * mark);
            continue;
        }
        EXPECT_EQ(fltuv, c.fltuv);
        EXPECT_NEAR(rad, c.rad, 1e-9);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(cp[k], c.cen[k], 1e-9) << "centre " << k;
            EXPECT_NEAR(sp[k], c.sp[k], 1e-9) << "start " << k;
            EXPECT_NEAR(ep[k], c.ep[k], 1e-9) << "end " << k;
        }
    }
}

TEST(KQglbChkFlt, FailuresAndBadInput) {
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fcBoxTopEdge());
    double rrng[2] = {1, 10};
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    int32_t type = 7, fltuv = 7;
    double rad = 0, cp[3], sp[3], ep[3];
    EXPECT_EQ(KQglbChkFlt(nullptr, rrng, tol, &type, &fltuv, &rad, cp, sp, ep), CHKFLT_ERR_SRF);
    EXPECT_EQ(KQglbChkFlt(srf.get(), rrng, nullptr, &type, &fltuv, &rad, cp, sp, ep),
              CHKFLT_ERR_ARG);
    EXPECT_EQ(KQglbChkFlt(srf.get(), nullptr, tol, &type, &fltuv, &rad, cp, sp, ep),
              CHKFLT_ERR_ARG);
    // A failed circle fit in the second direction: type and fltuv stay 0.
    PfFaultSet("FkCirThruPnt", 0, 4, -3);
    EXPECT_EQ(KQglbChkFlt(srf.get(), rrng, tol, &type, &fltuv, &rad, cp, sp, ep), CHKFLT_ERR_ARC);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(fltuv, 0);
    PfFaultClear();
    // A failed evaluation.
    PfFaultSet("FkSrfEval", 0, 1, -1);
    EXPECT_EQ(KQglbChkFlt(srf.get(), rrng, tol, &type, &fltuv, &rad, cp, sp, ep), CHKFLT_ERR_ARC);
}

}  // namespace
