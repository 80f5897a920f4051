#include <gtest/gtest.h>

#include <vector>

#include "KQglbMdl.h"
#include "gaufix.h"
#include "kqgrid.h"
#include "kqtest.h"

namespace {

using gfx::P2;

// Two loops: the outer one of three boundary lines (ids 100, 101, 102), a
// hole of one line (id 200).
struct TwoLoops {
    gfx::Pool pool;
    kqt::GridPtr g = kqt::planeGrid(8, 8);
    etmpPly ply{};
    TwoLoops() {
        gfx::fill(pool.p, g->get(), gfx::densify({{1, 1}, {6.5, 1.5}, {3, 6}}), &ply, 1, true, 100);
        gfx::Dense h = gfx::densify({{3, 2.5}, {3, 3.5}, {4, 3.5}});
        for (auto& s : h.side) s = 0;
        gfx::fill(pool.p, g->get(), h, &ply, 2, true, 200);
        ply.bndnum = 4;
    }
};

TEST(KQglbEBifCre, RunsShareTheirJointsAndEndAtTheClosingPoint) {
    kqt::LeakCheck lc;
    TwoLoops t;
    int32_t n = -1;
    mdlBln* bln = nullptr;
    ASSERT_EQ(KQglbEBifCre(t.pool.p, &t.ply, &n, &bln), EBIFCRE_OK);
    ASSERT_EQ(n, 4);
    const int32_t ids[4] = {100, 101, 102, 200};
    for (int32_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bln[i].bndid, ids[i]);
        EXPECT_EQ(bln[i].gauflg, 0);
        EXPECT_LT(bln[i].spno, bln[i].epno);
        // Every point of the run belongs to the line (the closing point
        // excepted, which carries no line).
        for (int32_t k = bln[i].spno; k < bln[i].epno; ++k) EXPECT_EQ(t.ply.tpntSP[k - 1].bndid, ids[i]);
    }
    // Joints shared within a loop; each loop's last run ends at its
    // closing point, the next loop starts after it.
    EXPECT_EQ(bln[0].spno, 1);
    EXPECT_EQ(bln[1].spno, bln[0].epno);
    EXPECT_EQ(bln[2].spno, bln[1].epno);
    EXPECT_EQ(t.ply.tpntSP[bln[2].epno - 1].seflg, 2);
    EXPECT_EQ(bln[3].spno, bln[2].epno + 1);
    EXPECT_EQ(bln[3].epno, t.ply.pntnum);
}

TEST(KQglbEBifCre, MoreRunsThanRoomFailsWithNothingHeld) {
    kqt::LeakCheck lc;
    TwoLoops t;
    t.ply.bndnum = 3;
    int32_t n = 7;
    mdlBln* bln = reinterpret_cast<mdlBln*>(&n);
    EXPECT_EQ(KQglbEBifCre(t.pool.p, &t.ply, &n, &bln), EBIFCRE_RUNS);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(bln, nullptr);
    RsFailAllocAt(1);
    t.ply.bndnum = 4;
    EXPECT_EQ(KQglbEBifCre(t.pool.p, &t.ply, &n, &bln), EBIFCRE_NOMEM);
    EXPECT_EQ(bln, nullptr);
}

}  // namespace
