// The boundary line as a polyline; thinning of added points.
#include <gtest/gtest.h>

#include <vector>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqtest.h"

namespace {

// The returned line only points into pts, so pts must outlive it, and another call on the same
// vector replaces the points of the earlier line. Each outflg is the input position plus one,
// which lets a surviving point be traced to its source.
bndlinSP glbLine(std::vector<bndlinPnt>& pts, const std::vector<kqt::Vec3>& xyz) {
    pts.assign(xyz.size(), bndlinPnt{});
    for (size_t i = 0; i < xyz.size(); ++i) {
        for (int k = 0; k < 3; ++k) pts[i].pntA[k] = xyz[i][k];
        pts[i].outflg = uint8_t(i + 1);
    }
    bndlinSP ln{};
    ln.npnt = int32_t(pts.size());
    ln.pntSP = pts.data();
    return ln;
}

TEST(KQglbBdPlyChg, DropsNearPointsKeepingTheEnd) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    std::vector<bndlinPnt> pts;
    bndlinSP ln = glbLine(pts, {{0, 0, 0}, {1, 0, 0}, {1.00005, 0, 0}});
    plylinSP* ply = nullptr;
    ASSERT_EQ(KQglbBdPlyChg(&ar.ctr, &ln, &ply), 0);
    ASSERT_EQ(ply->npnt, 2);
    EXPECT_EQ(ply->spntSP->pntA[0], 0.0);
    // The last two inputs lie 0.00005 apart. The middle one gives way, so the end keeps its exact
    // position and takes station parameter 1.0.
    EXPECT_EQ(ply->epntSP->pntA[0], 1.00005);
    EXPECT_EQ(ply->epntSP->outflg, 3);  // the line's last point
    EXPECT_EQ(ply->epntSP->prm, 1.0);
    EXPECT_EQ(ply->epntSP->cretyp, BD_OWN);
    ln = glbLine(pts, {{0, 0, 0}, {0.00001, 0, 0}, {0, 0.00002, 0}});
    EXPECT_EQ(KQglbBdPlyChg(&ar.ctr, &ln, &ply), BDPLYCHG_FEW);
    EXPECT_EQ(ply, nullptr);
    // The line is still the too-short one, so NOMEM in place of FEW shows that memory is requested
    // before the count is judged.
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbBdPlyChg(&ar.ctr, &ln, &ply), BDPLYCHG_NOMEM);
    RsFailReset();
}

TEST(KQglbBdPlyDel, OwnPointsStayAddedOnesGo) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    plylinSP* ply = ar.poly({{0, 0, 0}, {0, 0, 0}, {1e-15, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    ASSERT_NE(ply, nullptr);
    // Points 2 and 3 (0-based) become added; 2 sits on own point 1.
    plyPnt* p2 = ply->spntSP->next->next;
    // This point lies 1e-15 from own point 1, inside the 1e-14 tolerance, and now shares its
    // parameter. Only it is removed: 5 - 1 = 4.
    p2->cretyp = BD_ADDED;
    p2->prm = 1.0;
    ASSERT_EQ(KQglbBdPlyDel(ply, 1e-14, 1e-14), 0);
    EXPECT_EQ(ply->npnt, 4);
    int32_t own = 0;
    for (plyPnt* p = ply->spntSP; p; p = p->next) own += p->cretyp == BD_OWN;
    EXPECT_EQ(own, 4);  // coincident own points both stay
    EXPECT_EQ(KQglbBdPlyDel(ply, 0.0, 1e-14), BDPLYDEL_ARG);
}

}  // namespace
