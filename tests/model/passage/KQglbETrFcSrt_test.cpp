/*
 * Checks how KQglbETrFcSrt turns a raw passage list and a polyline into sorted passage records,
 * face marks and boundary points. Each test starts from a fresh Fix, whose raw records are written
 * by hand and not walked from its polyline, so they can be judged only for filtering, order and
 * marks. The boundary points are compared with the polyline's own points, and a failing call must
 * hand out neither array.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "KQglbMdl.h"
#include "gaufix.h"
#include "kqgrid.h"
#include "kqtest.h"

namespace {

// Polyline and raw list are filled through the pool, so they are valid only while the Fix lives.
// Tests with a LeakCheck declare it before the Fix, so that the pool is gone when the check ends.
struct Fix {
    gfx::Pool pool;
    kqt::GridPtr g = kqt::planeGrid(3, 3);
    etmpPly ply{};
    fcTrcLst lst{};
    Fix() {
        gfx::fill(pool.p, g->get(), gfx::densify({{0.5, 0.5}, {2.5, 0.5}, {1.5, 2.5}}), &ply, 1, true);
        // Records with equal face and start come with the larger end first: {2, 1, 3} stands
        // before {2, 1, 2}, so sorting by face and start alone could leave them in the wrong
        // order.
        const int32_t raw[][3] = {{5, 3, 4}, {0, 1, 1}, {2, 4, 6}, {19, 2, 2}, {2, 1, 3},
                                  {5, 3, 3}, {2, 1, 2}, {-1, 1, 1}, {18, 7, 7}};
        for (auto& r : raw) KQglbETrcFcRg(pool.p, r[0], r[1], r[2], &lst);
    }
};

TEST(KQglbETrFcSrt, KeepsGridFacesSortedAndMarksThem) {
    kqt::LeakCheck lc;
    Fix x;
    int32_t nb = 0, nt = 0;
    mdlBpt* b = nullptr;
    mdlTrc* t = nullptr;
    ASSERT_EQ(KQglbETrFcSrt(x.pool.p, x.g->get(), &x.ply, &x.lst, 0, 0.5, &nb, &b, &nt, &t), ETRFCSRT_OK);
    // Faces 0, -1 and 19 (beyond 2·3·3) dropped; the rest in key order.
    const std::vector<std::tuple<int, int, int>> want = {{2, 1, 2}, {2, 1, 3}, {2, 4, 6},
                                                         {5, 3, 3}, {5, 3, 4}, {18, 7, 7}};
    ASSERT_EQ(nt, int32_t(want.size()));
    for (int32_t i = 0; i < nt; ++i) {
        EXPECT_EQ(std::make_tuple(t[i].fno, t[i].spno, t[i].epno), want[i]) << i;
        EXPECT_EQ(t[i].rsv, 0);
    }
    for (int32_t f = 1; f <= 18; ++f)
        EXPECT_EQ(x.g->facflg[f - 1], (f == 2 || f == 5 || f == 18) ? FAC_CROSSED : 0) << f;
    // One boundary point per point, without offset directions.
    ASSERT_EQ(nb, x.ply.pntnum);
    for (int32_t k = 0; k < nb; ++k) {
        const etmpPnt& p = x.ply.tpntSP[k];
        EXPECT_EQ(b[k].bndid, p.bndid);
        EXPECT_EQ(b[k].vtxid, p.vtxid);
        EXPECT_EQ(b[k].seflg, p.seflg);
        EXPECT_EQ(b[k].seno, p.seno);
        EXPECT_EQ(b[k].prm, p.prm);
        EXPECT_EQ(b[k].pntA[0], p.pntA[0]);
        EXPECT_EQ(b[k].gujFlg, 0);
        EXPECT_EQ(b[k].rsv0, 0);
        for (double c : b[k].nrmA) EXPECT_EQ(c, 0.0);
    }
}

TEST(KQglbETrFcSrt, OffsetDirectionsOnAFlatGridAreTheNormal) {
    Fix x;
    int32_t nb = 0, nt = 0;
    mdlBpt* b = nullptr;
    mdlTrc* t = nullptr;
    ASSERT_EQ(KQglbETrFcSrt(x.pool.p, x.g->get(), &x.ply, &x.lst, 1, 0.5, &nb, &b, &nt, &t), ETRFCSRT_OK);
    for (int32_t k = 0; k < nb; ++k) {
        EXPECT_NEAR(b[k].nrmA[0], 0, 1e-12);
        EXPECT_NEAR(b[k].nrmA[1], 0, 1e-12);
        EXPECT_NEAR(b[k].nrmA[2], 1, 1e-12);
    }
}

TEST(KQglbETrFcSrt, EmptyRawListAndFailures) {
    kqt::LeakCheck lc;
    Fix x;
    fcTrcLst none{};
    // nt starts at 5 so that the 0 expected below must have been written by the call.
    int32_t nb = 0, nt = 5;
    mdlBpt* b = nullptr;
    mdlTrc* t = nullptr;
    EXPECT_EQ(KQglbETrFcSrt(x.pool.p, x.g->get(), &x.ply, &none, 0, 0, &nb, &b, &nt, &t), ETRFCSRT_OK);
    EXPECT_EQ(nt, 0);
    // A point the offset direction cannot be made for: nothing handed out.
    x.ply.tpntSP[2].toptyp = 0;
    // b and nb still hold the first call's result here, so null and 0 show that the failing call
    // resets them.
    EXPECT_EQ(KQglbETrFcSrt(x.pool.p, x.g->get(), &x.ply, &x.lst, 1, 0.5, &nb, &b, &nt, &t), ETRFCSRT_NRM);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(nb, 0);
    // Fails the first and then the second allocation. Offset 0 keeps the point spoiled above from
    // deciding the status.
    for (int64_t n : {1, 2}) {
        RsFailAllocAt(n);
        EXPECT_EQ(KQglbETrFcSrt(x.pool.p, x.g->get(), &x.ply, &x.lst, 0, 0.5, &nb, &b, &nt, &t),
                  ETRFCSRT_NOMEM);
        EXPECT_EQ(b, nullptr);
        RsFailReset();
    }
}

}  // namespace
