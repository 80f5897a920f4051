// Polyline 1, the point append and the spike correction of the older
// passage tree, and their dumps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KQglbMdl.h"
#include "kqgrid.h"
#include "kqntr.h"
#include "kqtest.h"

namespace {

using kqt::UV;

struct Ply1 {
    kqt::NPool pool;
    ntmpPly ply{};
    int32_t st = 0;
    Ply1(kqt::NLoops& loops, mshRec* m, int32_t lpidx = 0, double ptol = 1e-4) {
        double tolA[2] = {0.01, 0.01}, ptolA[2] = {ptol, ptol};
        st = KQglbNTmpPly(pool.p, kqt::kNSrf, m, &loops.lops[0], lpidx, tolA, ptolA, &ply);
    }
    const ntmpPnt& operator[](int32_t i) const { return ply.tpntSP[i]; }
};

TEST(KQglbNTmpPly, OneLineLoop) {
    auto g = kqt::planeGrid(10, 10);
    kqt::NLoops loops({{{2.0, 2.0}, {5.0, 2.0}}}, 4);
    loops.lines[0].resize(1);  // only the line (2,2) → (5,2)
    loops.lops[0].nbnd = 1;
    Ply1 p(loops, g->get(), 3);
    ASSERT_EQ(p.st, NTMPPLY_OK);
    EXPECT_EQ(p.ply.lpno, 3);
    EXPECT_EQ(p.ply.bndnum, 1);
    ASSERT_EQ(p.ply.pntnum, 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i].pntno, i + 1);
        EXPECT_EQ(p[i].prm, double(i));
        EXPECT_EQ(p[i].bndno, 1);
        EXPECT_EQ(p[i].seflg, 0);
    }
    EXPECT_EQ(p[0].bndid, 1000);
    EXPECT_EQ(p[0].vtxid, 100);
    EXPECT_EQ(p[1].vtxid, 0);
    EXPECT_EQ(p[3].bndid, 0);
    EXPECT_EQ(p[3].vtxid, 101);
    EXPECT_DOUBLE_EQ(p[3].uvA[0], 5.0);
}

TEST(KQglbNTmpPly, LinesJoinCloseAndClamp) {
    auto g = kqt::planeGrid(10, 10);
    kqt::NLoops loops({{{1.0, 1.0}, {4.0, 1.0}, {4.0, 12.0}, {-2.0, 3.0}}}, 3);
    // A line of one point in the middle contributes nothing.
    bndlinPnt lone{};
    lone.lsprm[0] = 7.0;
    lone.lsprm[1] = 7.0;
    bndlinSP one{};
    one.npnt = 1;
    one.pntSP = &lone;
    one.bndid = 77;
    one.lsfid = kqt::kNSrf;
    loops.lines[0].insert(loops.lines[0].begin() + 1, one);
    loops.lops[0].bndSP = loops.lines[0].data();
    loops.lops[0].nbnd = 5;
    // The right-face parameters where the line's right face is ours.
    loops.lines[0][0].rsfid = kqt::kNSrf;
    for (int k = 0; k < 3; ++k) loops.pts[0][0][size_t(k)].rsprm[0] = 1.0 + k, loops.pts[0][0][size_t(k)].rsprm[1] = 0.5;
    Ply1 p(loops, g->get());
    ASSERT_EQ(p.st, 0);
    // 4 lines of 3 points joined end to start, and the closing point.
    ASSERT_EQ(p.ply.pntnum, 9);
    EXPECT_EQ(p[0].uvA[1], 0.5) << "right-face parameters";
    EXPECT_EQ(p[2].bndid, 1001) << "the first line's last point is the next line's first";
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_GE(p[i].uvA[0], 0.0);
        EXPECT_LE(p[i].uvA[1], 10.0);
        EXPECT_NE(p[i].bndid, 77);
    }
    EXPECT_EQ(p[3].uvA[1], 6.5 > 10 ? 10 : 6.5);
    EXPECT_EQ(p[4].uvA[1], 10.0) << "clamped";
    EXPECT_EQ(p[6].uvA[0], 0.0) << "clamped";
    EXPECT_EQ(p[8].bndid, 0);
}

TEST(KQglbNTmpPly, NearPointsCollapseIntoTheFirst) {
    auto g = kqt::planeGrid(10, 10);
    kqt::NLoops loops({{{1.0, 1.0}, {4.0, 1.0}, {4.0, 4.0}}}, 3);
    // The middle of the first line 0.5e-4 from its start: dropped; the
    // closing point 0.5e-4 from the point before it: dropped too (it is
    // compared with its predecessor, not with the first point).
    loops.pts[0][0][1].lsprm[0] = 1.00005;
    loops.pts[0][0][1].lsprm[1] = 1.0;
    loops.pts[0][2][1].lsprm[0] = 1.0;
    loops.pts[0][2][1].lsprm[1] = 1.00005;
    Ply1 p(loops, g->get());
    ASSERT_EQ(p.st, 0);
    ASSERT_EQ(p.ply.pntnum, 5);
    EXPECT_EQ(p[0].uvA[0], 1.0);
    EXPECT_EQ(p[1].uvA[0], 4.0);
    EXPECT_EQ(p[4].uvA[1], 1.00005);
    EXPECT_EQ(p[4].bndid, 1002) << "the loop's last stored point is not its closing point";
}

TEST(KQglbNTmpPly, FailedGrowthKeepsThePointsSoFar) {
    auto g = kqt::planeGrid(10, 10);
    kqt::NLoops small({{{1.0, 1.0}, {9.0, 1.0}, {9.0, 9.0}}}, 10);
    kqt::NLoops loops({{{1.0, 1.0}, {9.0, 1.0}, {9.0, 9.0}}}, 60);
    kqt::LeakCheck lc;
    kqt::NPool pool;
    ntmpPly ply{};
    double tolA[2] = {0.01, 0.01}, ptolA[2] = {1e-4, 1e-4};
    // A first loop leaves an array of 100 points; the longer loop after it
    // outgrows it at its 101st point.
    ASSERT_EQ(KQglbNTmpPly(pool.p, kqt::kNSrf, g->get(), &small.lops[0], 0, tolA, ptolA, &ply), 0);
    EXPECT_EQ(ply.pntmax, 100);
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbNTmpPly(pool.p, kqt::kNSrf, g->get(), &loops.lops[0], 0, tolA, ptolA, &ply), NTMPPLY_NOMEM);
    RsFailReset();
    EXPECT_EQ(ply.pntnum, 100);
    EXPECT_EQ(ply.pntmax, 100);
    EXPECT_EQ(ply.tpntSP[99].pntno, 100);
}

TEST(KQglbNTmpPyRg, AppendsMovesAndFails) {
    kqt::LeakCheck lc;
    kqt::NPool pool;
    ntmpPly ply{};
    ntmpPnt* np = nullptr;
    double uv[2] = {1.5, 2.5};
    EXPECT_EQ(KQglbNTmpPyRg(pool.p, 2, 9, 3, 0.5, uv, 11, 12, &np, &ply), NTMPPYRG_MOVED);
    ASSERT_NE(np, nullptr);
    EXPECT_EQ(np->pntno, 1);
    EXPECT_EQ(np->seflg, 2);
    EXPECT_EQ(np->seno, 9);
    EXPECT_EQ(np->bndno, 3);
    EXPECT_EQ(np->bndid, 11);
    EXPECT_EQ(np->vtxid, 12);
    EXPECT_EQ(ply.pntmax, 1000);
    for (int i = 1; i < 1000; ++i) ASSERT_EQ(KQglbNTmpPyRg(pool.p, 0, 0, 1, i, uv, 0, 0, &np, &ply), NTMPPYRG_OK);
    // The values may come from the array that moves.
    EXPECT_EQ(KQglbNTmpPyRg(pool.p, 0, 0, 1, 5, ply.tpntSP[0].uvA, 0, 0, &np, &ply), NTMPPYRG_MOVED);
    EXPECT_EQ(np->uvA[1], 2.5);
    EXPECT_EQ(np->pntno, 1001);
    // A failure appends nothing.
    for (int i = ply.pntnum; i < 2000; ++i) KQglbNTmpPyRg(pool.p, 0, 0, 1, i, uv, 0, 0, &np, &ply);
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbNTmpPyRg(pool.p, 0, 0, 1, 0, uv, 0, 0, &np, &ply), NTMPPYRG_NOMEM);
    RsFailReset();
    EXPECT_EQ(np, nullptr);
    EXPECT_EQ(ply.pntnum, 2000);
    EXPECT_EQ(ply.tpntSP[1999].pntno, 2000);
}

// ---- spike correction --------------------------------------------------------

struct Owned {
    kqt::NPool pool;
    ntmpPly ply{};
    explicit Owned(const std::vector<UV>& uv) {
        for (size_t i = 0; i < uv.size(); ++i) {
            double p[2] = {uv[i][0], uv[i][1]};
            KQglbNTmpPyRg(pool.p, 0, 0, int32_t(i / 2 + 1), double(i), p, int32_t(1000 + i / 2), int32_t(i), nullptr, &ply);
        }
    }
};

// A loop (0,0) → (4,0) → X → (1.5,4) → (-1,3) → (0,0) turning at (4,0) by
// the given angle.
std::vector<UV> spikeLoop(double deg) {
    const double a = deg * 3.14159265358979323846 / 180.0;
    return {{0, 0}, {4, 0}, {4 + 3 * std::cos(a), 3 * std::sin(a)}, {1.5, 4}, {-1, 3}, {0, 0}};
}

TEST(KQglbNTmpPyAs, SpikeOf160Removed140Kept) {
    {
        Owned o(spikeLoop(160));
        double ptol[2] = {1e-4, 1e-4};
        ASSERT_EQ(KQglbNTmpPyAs(o.pool.p, &o.ply, ptol), NTMPPYAS_OK);
        ASSERT_EQ(o.ply.pntnum, 5);
        EXPECT_EQ(o.ply.pntmax, 6) << "capacity of the new array";
        EXPECT_EQ(o.ply.tpntSP[1].uvA[0], 4 + 3 * std::cos(160 * 3.14159265358979323846 / 180.0));
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(o.ply.tpntSP[i].pntno, i + 1);
            EXPECT_EQ(o.ply.tpntSP[i].prm, double(i));
        }
        // The ends apart: closed again with the first point, prm = pntno.
        const ntmpPnt& c = o.ply.tpntSP[4];
        EXPECT_EQ(c.uvA[0], 0.0);
        EXPECT_EQ(c.uvA[1], 0.0);
        EXPECT_EQ(c.pntno, 5);
        EXPECT_EQ(c.prm, 5.0);
        EXPECT_EQ(c.vtxid, 0);
        EXPECT_EQ(c.bndid, o.ply.tpntSP[3].bndid);
        EXPECT_EQ(c.bndno, o.ply.tpntSP[3].bndno);
        EXPECT_EQ(o.ply.tpntSP[2].vtxid, 3) << "fields kept";
    }
    {
        Owned o(spikeLoop(140));
        double ptol[2] = {1e-4, 1e-4};
        EXPECT_EQ(KQglbNTmpPyAs(o.pool.p, &o.ply, ptol), NTMPPYAS_NONE);
        EXPECT_EQ(o.ply.pntnum, 6);
    }
}

TEST(KQglbNTmpPyAs, Statuses) {
    double ptol[2] = {1e-4, 1e-4};
    {
        // Fewer than 4 points: "corrected", unchanged.
        Owned o({{0, 0}, {1, 0}, {0, 0}});
        EXPECT_EQ(KQglbNTmpPyAs(o.pool.p, &o.ply, ptol), NTMPPYAS_OK);
        EXPECT_EQ(o.ply.pntnum, 3);
    }
    {
        // A thin triangle: its spike removed leaves 3 points.
        Owned o({{0.3, 2.5}, {0, 2.5}, {0, 4.5}, {0.3, 2.5}});
        const ntmpPnt* before = o.ply.tpntSP;
        EXPECT_EQ(KQglbNTmpPyAs(o.pool.p, &o.ply, ptol), NTMPPYAS_FEW);
        EXPECT_EQ(o.ply.pntnum, 4);
        EXPECT_EQ(o.ply.tpntSP, before);
    }
    {
        // Every point within the tolerance of the others: the neighbour
        // search ends after one wrap, and all but the closing go.
        Owned o({{1, 1}, {1.00002, 1}, {1.00004, 1.00001}, {1.00001, 1.00003}, {1, 1}});
        EXPECT_EQ(KQglbNTmpPyAs(o.pool.p, &o.ply, ptol), NTMPPYAS_FEW);
    }
    {
        // A point within ptolA of its neighbour in both coordinates goes,
        // although polyline 1 kept it (its distance is above ptolA).
        Owned o({{0, 0}, {4, 0}, {4.00009, 0.00009}, {4, 4}, {0, 4}, {0, 0}});
        EXPECT_EQ(KQglbNTmpPyAs(o.pool.p, &o.ply, ptol), NTMPPYAS_OK);
        EXPECT_EQ(o.ply.pntnum, 5);
        // The point goes, not its neighbour; the ends then lie apart and
        // the first point closes the loop again.
        EXPECT_EQ(o.ply.tpntSP[1].uvA[0], 4.00009);
        EXPECT_EQ(o.ply.tpntSP[3].uvA[1], 4.0);
        EXPECT_EQ(o.ply.tpntSP[4].uvA[1], 0.0);
    }
    {
        kqt::LeakCheck lc;
        Owned o(spikeLoop(160));
        RsFailAllocAt(1);
        EXPECT_EQ(KQglbNTmpPyAs(o.pool.p, &o.ply, ptol), NTMPPYAS_NOMEM);
        RsFailAllocAt(2);
        EXPECT_EQ(KQglbNTmpPyAs(o.pool.p, &o.ply, ptol), NTMPPYAS_NOMEM);
        RsFailReset();
        EXPECT_EQ(o.ply.pntnum, 6);
    }
}

TEST(KQglbNTPlySnp, DumpsExactly) {
    kqt::NPly p({{1.5, 2.25}, {3.0, 4.0}});
    p.pts[0].vtxid = 7;
    kqt::TraceCapture tc({77765});
    {
        // A framed caller with tracing on.
        kqt::NPool pool;
        double ptol[2] = {1e-4, 1e-4};
        KQglbNTmpPyAs(pool.p, &p.rec, ptol);
    }
    const auto& l = tc.lines();
    // "=-=-= 境界線点データ（補正前） =-=-=", the count, the block.
    ASSERT_GE(l.size(), 6u);
    EXPECT_EQ(l[1], "=-=-= \x8b\xab\x8a" "E\x90\xfc\x93_\x83" "f\x81[\x83^\x81i\x95\xe2\x90\xb3\x91O\x81j =-=-=");
    EXPECT_EQ(l[2], "\x90\xdc\x82\xea\x90\xfc\x93_\x83" "f\x81[\x83^\x90\x94\x81" "F2");
    EXPECT_EQ(l[3], "$$%% PLY START");
    EXPECT_EQ(l[4], "C     1.500000     2.250000 0.0");
    EXPECT_EQ(l[6], "$$%% PLY END");
    tc.clear();
    {
        kqt::NPool pool;
        double ptol[2] = {1e-4, 1e-4};
        kqt::TraceCapture t2({77738});
        ntmpPnt* np = nullptr;
        double uv[2] = {0, 0};
        ntmpPly q{};
        KQglbNTmpPyRg(pool.p, 0, 0, 1, 0, uv, 0, 0, &np, &q);
        (void)ptol;
    }
    kqt::TraceCapture t3({77737});
    auto g = kqt::planeGrid(10, 10);
    kqt::NLoops loops({{{1.5, 2.25}, {3.0, 4.0}}}, 2);
    Ply1 p1(loops, g->get());
    bool row = false;
    for (const auto& s : t3.lines()) row |= s == "(   1)     1       0.0000     1.500000     2.250000        1000         100";
    EXPECT_TRUE(row) << t3.text();
    EXPECT_TRUE(t3.has("\x93_\x94\xd4\x8d\x86 \x8b\xab\x8a" "E\x90\xfc   \x90\xfc\x8f\xe3\x83p\x83\x89\x83\x81\x83^"));
    EXPECT_TRUE(t3.has("flg : 0  uv : 1.500000 2.250000"));
}

}  // namespace
