// Base tangents from the edge curve, and from the neighbours without it.
#include <gtest/gtest.h>

#include <cmath>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

double kTolA[2] = {0.01, 0.0002617993877991494};

// Without a foot on the edge curve a base point takes the directions to
// its neighbours: the first following point at least 1e-4 away.
TEST(KQglbBdPlyVct, NeighboursWhereTheCurveGivesNoFoot) {
    kqt::ModelDb db;
    kqt::JobData jd;
    const kqt::BdPair pr = kqt::planarPair(db, 90);
    kqt::BdLine bl(db, pr.a, pr.shared);
    ASSERT_NE(bl.line(), nullptr);
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    plylinSP* ply = ar.poly({{0, 0, 0}, {0.00005, 0.00005, 0}, {0, 1, 0}, {0, 2, 0}});
    PfFaultSet("FkPntPrjCrv", 0, 0, -3);
    ASSERT_EQ(KQglbBdPlyVct(bl.line()->bndid, bl.line(), 0, kTolA, ply), 0);
    EXPECT_NEAR(ply->spntSP->vecA[0], 0.0, 1e-12);
    EXPECT_NEAR(ply->spntSP->vecA[1], 1.0, 1e-12);
    PfFaultClear();
    // With the curve: the edge's own direction everywhere.
    ASSERT_EQ(KQglbBdPlyVct(bl.line()->bndid, bl.line(), 0, kTolA, ply), 0);
    for (plyPnt* p = ply->spntSP; p; p = p->next) EXPECT_NEAR(p->vecA[0], 1.0, 1e-12);
    EXPECT_EQ(KQglbBdPlyVct(db.id(pr.a), bl.line(), 0, kTolA, ply), BDPLYVCT_TOP);
}

}  // namespace
