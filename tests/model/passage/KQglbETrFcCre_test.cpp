#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KQglbMdl.h"
#include "gaufix.h"
#include "kqgrid.h"
#include "kqtest.h"

namespace {

using gfx::P2;

struct Loop {
    std::vector<P2> corners;
};

// Polyline 3 of the given loops (each closed and marked) on grid g.
void build(RsPool* pool, kqt::Grid& g, const std::vector<std::vector<P2>>& loops, etmpPly* ply) {
    int32_t id = 100;
    for (const auto& l : loops) {
        gfx::fill(pool, g.get(), gfx::densify(l), ply, 1, true, id);
        id += 100;
    }
}

int32_t faceAt(const mshRec* m, double x, double y) {
    uint8_t t = 0;
    int32_t id = 0;
    gfx::place(m, x, y, &t, &id);
    return t == ETOP_FACE ? id : 0;
}

// Checks the walk's records against the geometry alone: every point of a
// record touches its face, and every segment runs in (or, along a grid
// line, has on its left) a face whose record covers it.
void checkRecords(const mshRec* m, const etmpPly* ply, const fcTrcLst& lst) {
    for (int32_t i = 0; i < lst.trcnum; ++i) {
        const mdlTrc& r = lst.ftrcSP[i];
        ASSERT_LE(r.spno, r.epno);
        for (int32_t k = r.spno; k <= r.epno; ++k) {
            const etmpPnt& p = ply->tpntSP[k - 1];
            auto fs = kqt::facesOf(m, p.toptyp, p.topid);
            EXPECT_TRUE(std::find(fs.begin(), fs.end(), r.fno) != fs.end())
                << "record " << i << " face " << r.fno << " point " << k;
        }
    }
    for (int32_t k = 1; k < ply->pntnum; ++k) {
        const etmpPnt &a = ply->tpntSP[k - 1], &b = ply->tpntSP[k];
        if (a.seflg == 2) continue;
        if (std::hypot(b.pntA[0] - a.pntA[0], b.pntA[1] - a.pntA[1]) < 1e-12) continue;
        double mx = 0.5 * (a.pntA[0] + b.pntA[0]), my = 0.5 * (a.pntA[1] + b.pntA[1]);
        int32_t fc = faceAt(m, mx, my);
        if (fc == 0) {
            double dx = b.pntA[0] - a.pntA[0], dy = b.pntA[1] - a.pntA[1], l = std::hypot(dx, dy);
            fc = faceAt(m, mx - 1e-6 * dy / l, my + 1e-6 * dx / l);
        }
        if (fc == 0) continue;  // along the grid border, outside
        bool covered = false;
        for (int32_t i = 0; i < lst.trcnum && !covered; ++i) {
            const mdlTrc& r = lst.ftrcSP[i];
            covered = r.fno == fc && r.spno <= k && k + 1 <= r.epno;
        }
        EXPECT_TRUE(covered) << "segment " << k << " in face " << fc;
    }
}

struct Case {
    const char* name;
    std::vector<std::vector<P2>> loops;
};

const Case kCases[] = {
    {"interior_square", {{{1.5, 1.5}, {6.5, 1.5}, {6.5, 6.5}, {1.5, 6.5}}}},
    {"along_grid_lines", {{{1, 1}, {5, 1}, {5, 5}, {1, 5}}}},
    {"diamond_through_vertices", {{{3, 1}, {5, 3}, {3, 5}, {1, 3}}}},
    {"on_the_border", {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}},
    {"outer_and_hole",
     {{{0.5, 0.5}, {7.5, 0.5}, {7.5, 7.5}, {0.5, 7.5}}, {{3, 3}, {3, 5.5}, {5.5, 5.5}, {5.5, 3}}}},
    {"slanted", {{{0.3, 0.2}, {6.7, 1.1}, {5.2, 7.3}, {1.1, 4.4}}}},
};

class KQglbETrFcCreCase : public testing::TestWithParam<Case> {};

TEST_P(KQglbETrFcCreCase, RecordsFollowTheGeometry) {
    kqt::LeakCheck lc;
    gfx::Pool pool;
    auto g = kqt::planeGrid(8, 8);
    etmpPly ply{};
    build(pool.p, *g, GetParam().loops, &ply);
    fcTrcLst lst{};
    ASSERT_EQ(KQglbETrFcCre(pool.p, g->get(), &ply, 1e-4, &lst), ETRFCCRE_OK);
    EXPECT_GT(lst.trcnum, 0);
    checkRecords(g->get(), &ply, lst);
}

INSTANTIATE_TEST_SUITE_P(Loops, KQglbETrFcCreCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(KQglbETrFcCre, LoopInsideOneFaceIsOneRecord) {
    gfx::Pool pool;
    auto g = kqt::planeGrid(4, 4);
    etmpPly ply{};
    build(pool.p, *g, {{{0.6, 0.2}, {0.9, 0.2}, {0.9, 0.5}}}, &ply);
    fcTrcLst lst{};
    ASSERT_EQ(KQglbETrFcCre(pool.p, g->get(), &ply, 1e-4, &lst), ETRFCCRE_OK);
    ASSERT_EQ(lst.trcnum, 1);
    EXPECT_EQ(lst.ftrcSP[0].fno, 2);
    EXPECT_EQ(lst.ftrcSP[0].spno, 1);
    EXPECT_EQ(lst.ftrcSP[0].epno, 4);
}

TEST(KQglbETrFcCre, AlongAUBoundaryTheLeftFaceTakesTheRun) {
    // +u along line 1: the lower face of the cell above; passing the
    // vertex (2, 1) from the left neighbour to the right one touches the
    // upper face of the upper-right cell at that point only.
    gfx::Pool pool;
    auto g = kqt::planeGrid(4, 4);
    etmpPly ply{};
    build(pool.p, *g, {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}}, &ply);
    fcTrcLst lst{};
    ASSERT_EQ(KQglbETrFcCre(pool.p, g->get(), &ply, 1e-4, &lst), ETRFCCRE_OK);
    const int32_t above12 = g->cell(2, 2), above22 = g->cell(3, 2);
    auto has = [&](int32_t f, int32_t s, int32_t e) {
        for (int32_t i = 0; i < lst.trcnum; ++i)
            if (lst.ftrcSP[i].fno == f && lst.ftrcSP[i].spno == s && lst.ftrcSP[i].epno == e) return true;
        return false;
    };
    // Points: 1 (1,1), 2 (2,1), 3 (3,1), 4 (3,2); the lower face of the
    // cell above runs on up the V boundary on its right.
    EXPECT_TRUE(has(2 * above12, 1, 2));
    EXPECT_TRUE(has(2 * above22 - 1, 2, 2));
    EXPECT_TRUE(has(2 * above22, 2, 4));
}

TEST(KQglbETrFcCre, RepeatedVertexPointIsPassedOver) {
    // Two points on one grid vertex (both section ends) must not stop the
    // walk: the neighbour search looks past the repeat.
    gfx::Pool pool;
    auto g = kqt::planeGrid(4, 4);
    etmpPly ply{};
    gfx::Dense d = gfx::densify({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    d.pts.insert(d.pts.begin() + 1, d.pts[1]);
    d.corner.insert(d.corner.begin() + 1, -1);
    d.side.insert(d.side.begin() + 1, 0);
    gfx::fill(pool.p, g->get(), d, &ply, 1, true);
    fcTrcLst lst{};
    ASSERT_EQ(KQglbETrFcCre(pool.p, g->get(), &ply, 1e-4, &lst), ETRFCCRE_OK);
    checkRecords(g->get(), &ply, lst);
}

TEST(KQglbETrcFcRg, GrowingKeepsEveryRecordInOrder) {
    kqt::LeakCheck lc;
    gfx::Pool pool;
    fcTrcLst lst{};
    int32_t grew = 0;
    for (int32_t k = 1; k <= 2500; ++k) {
        int32_t st = KQglbETrcFcRg(pool.p, k, k + 1, k + 2, &lst);
        ASSERT_GE(st, 0);
        grew += st == ETRCFCRG_GREW;
    }
    EXPECT_EQ(grew, 3);
    ASSERT_EQ(lst.trcnum, 2500);
    for (int32_t k = 1; k <= 2500; ++k) {
        EXPECT_EQ(lst.ftrcSP[k - 1].fno, k);
        EXPECT_EQ(lst.ftrcSP[k - 1].epno, k + 2);
    }
    RsFailAllocAt(1);
    lst.trcnum = lst.trcmax;
    EXPECT_EQ(KQglbETrcFcRg(pool.p, 1, 1, 1, &lst), ETRCFCRG_NOMEM);
    EXPECT_EQ(lst.trcnum, lst.trcmax);
    RsFailReset();
}

}  // namespace
