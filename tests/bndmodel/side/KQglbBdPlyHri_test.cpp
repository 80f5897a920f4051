// The virtual side: a quarter across the base tangent, corrected where
// the tangent is vertical.
#include <gtest/gtest.h>

#include <cmath>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

double kTolA[2] = {0.01, 0.0002617993877991494};

// Without the corner flag a vertical base tangent first sets the virtual
// point straight back (b - D·x), then the correction turns it a quarter
// about the tangent.
TEST(KQglbBdPlyHri, VerticalTangentCorrected) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    kqt::BdArena ar;
    plylinSP* bas = ar.poly({{0, 0, 0}, {1, 0, 0}}, {1, 0, 0});
    bas->spntSP->vecA[0] = 0, bas->spntSP->vecA[2] = 1;
    plylinSP* ref = ar.poly({{0, 2, 0}, {1, 2, 0}});
    plylinSP* h = nullptr;
    ASSERT_EQ(KQglbBdPlyHri(&ar.ctr, 1, 1, 2.0, kTolA, bas, ref, &h), 0);
    EXPECT_EQ(h->hriflg, 1);
    // t × u with t = Z, u = +Y: -X, length 2.
    EXPECT_NEAR(h->spntSP->pntA[0], -2.0, 1e-12);
    EXPECT_NEAR(h->spntSP->pntA[1], 0.0, 1e-12);
    // The level point: across the tangent, level.
    EXPECT_NEAR(h->epntSP->pntA[2], 0.0, 1e-12);
    EXPECT_NEAR(std::hypot(h->epntSP->pntA[0] - 1, h->epntSP->pntA[1]), 2.0, 1e-12);
    // All vertical: status 1.
    bas->epntSP->vecA[0] = 0, bas->epntSP->vecA[2] = 1;
    EXPECT_EQ(KQglbBdPlyHri(&ar.ctr, 1, 1, 2.0, kTolA, bas, ref, &h), BDPLYHRI_VERTICAL);
    plylinSP* shortRef = ar.poly({{0, 2, 0}});
    EXPECT_EQ(KQglbBdPlyHri(&ar.ctr, 1, 1, 2.0, kTolA, bas, shortRef, &h), BDPLYHRI_ARG);
}

}  // namespace
