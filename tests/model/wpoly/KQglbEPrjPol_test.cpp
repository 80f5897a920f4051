// Polyline 1.5 at the poles of a sphere grid: a point on a pole vertex
// becomes the run of the collapsed row's vertices between the positions of
// its neighbours.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbMdl.h"
#include "kqgrid.h"
#include "kqtest.h"

namespace {

struct Pool {
    RsPool* p = RsPoolCreate(77810, 40960);
    ~Pool() { RsPoolDelete(p); }
};

etmpPnt pt(int32_t toptyp, int32_t topid, uint8_t outflg = 0, int32_t bptno = 0) {
    etmpPnt p{};
    p.toptyp = uint8_t(toptyp);
    p.topid = topid;
    p.outflg = outflg;
    p.orgflg = 1;
    p.bptno = bptno;
    p.bndid = 5;
    p.bndno = 1;
    p.vtxid = 0;
    p.prm = bptno;
    p.uvA[0] = 0.1 * topid;
    p.pntA[0] = topid;
    return p;
}

void makePly(RsPool* pool, const std::vector<etmpPnt>& pts, etmpPly* ply) {
    *ply = etmpPly{};
    ply->lpno = 3;
    for (const etmpPnt& q : pts) {
        etmpPnt c = q;
        etmpPnt* np;
        ASSERT_GE(KQglbETmpPyRg(pool, c.bndno, c.prm, c.uvA, c.pntA, c.nrmA, c.seflg, c.orgflg,
                                c.outflg, c.dgnflg, c.toptyp, c.seno, c.bptno, c.bndid,
                                c.vtxid, c.topid, &np, ply),
                  0);
    }
    ply->bndnum = 2;
}

// Sphere 8×6: the north pole is line 6, vertices 55 (column 1) to 63
// (column 9); the south pole line 0, vertices 1 to 9. Top-row cell of
// column c is 40 + c (faces 79 + 2c upper, 80 + 2c lower).
struct Case {
    const char* name;
    std::vector<etmpPnt> ply1;
    int32_t at;                 // index in polyline 1.5 where the run starts
    std::vector<int32_t> run;   // the run's vertex numbers
    int32_t closing;            // topid of the closing point
};

TEST(KQglbEPrjPol, PoleRunsBetweenTheNeighbours) {
    auto g = kqt::sphereGrid(8, 6);
    const Case cases[] = {
        {"pole vertex 63 between columns 2 and 5",
         {pt(1, 83), pt(5, 63, 1, 2), pt(1, 89), pt(1, 50), pt(1, 83)},
         1, {56, 57, 58, 59, 60, 61, 62, 63}, 83},
        {"a middle pole vertex, walking down",
         {pt(1, 91), pt(5, 58, 8, 2), pt(1, 85), pt(1, 50), pt(1, 91)},
         1, {61, 60, 59, 58, 57}, 91},
        {"neighbour on a V line: no extra column",
         {pt(3, 5 * 9 + 3), pt(5, 59, 0, 2), pt(3, 5 * 9 + 7), pt(1, 50), pt(3, 5 * 9 + 3)},
         1, {57, 58, 59, 60, 61}, 5 * 9 + 3},
        {"first point on the south pole",
         {pt(5, 1, 6, 1), pt(1, 5), pt(1, 40), pt(1, 11), pt(5, 1, 6, 5)},
         0, {7, 6, 5, 4, 3, 2, 1}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::LeakCheck lc;
            Pool pool;
            etmpPly p1, p15{};
            makePly(pool.p, c.ply1, &p1);
            ASSERT_EQ(KQglbEPrjPol(pool.p, g->get(), &p1, &p15), EPRJPOL_OK);
            EXPECT_EQ(p15.lpno, 3);
            EXPECT_EQ(p15.bndnum, 2);
            ASSERT_EQ(p15.pntnum, p1.pntnum + int32_t(c.run.size()) - 1);
            const etmpPnt& P = p1.tpntSP[c.at];
            for (size_t k = 0; k < c.run.size(); ++k) {
                const etmpPnt& x = p15.tpntSP[size_t(c.at) + k];
                int32_t v = c.run[k];
                EXPECT_EQ(x.toptyp, ETOP_VTX) << k;
                EXPECT_EQ(x.topid, v) << k;
                // The vertex's own parameters, point and normal.
                int32_t col = (v - 1) % 9, row = (v - 1) / 9;
                EXPECT_EQ(x.uvA[0], g->u[size_t(col)]);
                EXPECT_EQ(x.uvA[1], g->v[size_t(row)]);
                for (int i = 0; i < 3; ++i) EXPECT_EQ(x.pntA[i], g->vtx[size_t(v - 1)].pntA[i]);
                // The first stands for P; the others are inserted inner points.
                EXPECT_EQ(x.bndid, P.bndid);
                EXPECT_EQ(x.prm, P.prm);
                if (k == 0) {
                    EXPECT_EQ(x.orgflg, P.orgflg);
                    EXPECT_EQ(x.outflg, P.outflg);
                    EXPECT_EQ(x.bptno, P.bptno);
                } else {
                    EXPECT_EQ(x.orgflg, 0);
                    EXPECT_EQ(x.bptno, 0);
                    uint8_t inner = (P.outflg == 1 || P.outflg == 3) ? 3 : (P.outflg == 6 || P.outflg == 8) ? 8 : 0;
                    EXPECT_EQ(x.outflg, inner);
                }
            }
            // Every point is numbered, and the loop closes on its first place.
            for (int32_t k = 0; k < p15.pntnum; ++k) EXPECT_EQ(p15.tpntSP[k].pntno, k + 1);
            const etmpPnt& z = p15.tpntSP[p15.pntnum - 1];
            const etmpPnt& l1 = p1.tpntSP[p1.pntnum - 1];
            EXPECT_EQ(z.topid, c.closing);
            EXPECT_EQ(z.toptyp, p15.tpntSP[0].toptyp);
            EXPECT_EQ(z.uvA[0], p15.tpntSP[0].uvA[0]);
            EXPECT_EQ(z.pntA[0], p15.tpntSP[0].pntA[0]);
            EXPECT_EQ(z.bptno, l1.bptno);
            EXPECT_EQ(z.outflg, l1.outflg);
        }();
    }
}

// Vertices off the collapsed sides, and grids without them, change nothing.
TEST(KQglbEPrjPol, OtherPointsAreCopied) {
    auto g = kqt::sphereGrid(8, 6);
    auto p = kqt::planeGrid(2, 2);
    kqt::LeakCheck lc;
    Pool pool;
    etmpPly p1, p15{};
    makePly(pool.p, {pt(5, 20), pt(2, 30), pt(4, 12), pt(5, 20)}, &p1);
    ASSERT_EQ(KQglbEPrjPol(pool.p, g->get(), &p1, &p15), 0);
    ASSERT_EQ(p15.pntnum, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p15.tpntSP[k].topid, p1.tpntSP[k].topid);
        EXPECT_EQ(p15.tpntSP[k].uvA[0], p1.tpntSP[k].uvA[0]);
    }
    makePly(pool.p, {pt(5, 1), pt(1, 2), pt(1, 5), pt(5, 1)}, &p1);
    ASSERT_EQ(KQglbEPrjPol(pool.p, p->get(), &p1, &p15), 0);
    EXPECT_EQ(p15.pntnum, 4);
}

TEST(KQglbEPrjPol, AppendFailureIsReported) {
    auto g = kqt::sphereGrid(8, 6);
    Pool pool;
    etmpPly p1{};
    makePly(pool.p, {pt(1, 83), pt(5, 63, 1, 2), pt(1, 89), pt(1, 83)}, &p1);
    const int64_t base = RsPoolBlocks(pool.p);
    kqt::sweepAllocFailures(
        [&]() {
            etmpPly p15{};
            int32_t st = KQglbEPrjPol(pool.p, g->get(), &p1, &p15);
            RsPoolFree(p15.tpntSP);
            EXPECT_EQ(RsPoolBlocks(pool.p), base);
            return st;
        },
        [](int32_t st, bool failed) { EXPECT_EQ(st, failed ? EPRJPOL_APPEND : EPRJPOL_OK); });
}

}  // namespace
