// Polyline 1 from hand-made loop lists on fixture surfaces, and the whole
// way to polyline 2: consecutive points share a face, inserted points lie
// on grid edges or vertices, the parameter grows and the loop closes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbMdl.h"
#include "kqdb.h"
#include "kqgrid.h"
#include "kqjob.h"
#include "kqsurf.h"
#include "kqtest.h"

int32_t glbETmpPyUV(struct ysrfSP* srf, const double* uvin, const double* point,
                    const double* prjtolA, double* uvout, double umin, double umax,
                    double vmin, double vmax);

namespace {

double prjtol[2] = {1e-6, 1e-6};
double tolA[2] = {0.01, 0.0002617993877991494};
constexpr double kPntTol = 1e-4;
constexpr int32_t kSrfId = 0x01000010;
using kqt::kPi;

struct Pool {
    RsPool* p = RsPoolCreate(77798, 40960);
    ~Pool() { RsPoolDelete(p); }
};

// One point of a hand-made boundary line: (u, v) on the face, section
// state.
struct BP {
    double u, v;
    uint8_t outflg = 0;
};

// A loop list in plain storage; the points of line j run in lines[j].
struct Loop {
    std::vector<std::vector<bndlinPnt>> pts;
    std::vector<bndlinSP> lines;
    lopLn loop{};

    // rside: line indices whose face of this surface is the right one
    // (their left parameters are made wrong on purpose).
    Loop(const kqt::Grid& g, const std::vector<std::vector<BP>>& src,
         std::vector<int> rside = {}) {
        pts.resize(src.size());
        for (size_t j = 0; j < src.size(); ++j) {
            bool r = std::find(rside.begin(), rside.end(), int(j)) != rside.end();
            for (const BP& b : src[j]) {
                bndlinPnt p{};
                double n[3];
                g.eval(b.u, b.v, p.pntA, n);
                double* mine = r ? p.rsprm : p.lsprm;
                double* other = r ? p.lsprm : p.rsprm;
                mine[0] = b.u;
                mine[1] = b.v;
                other[0] = -77.0;
                other[1] = 99.0;
                p.outflg = b.outflg;
                pts[j].push_back(p);
            }
        }
        lines.resize(src.size());
        for (size_t j = 0; j < src.size(); ++j) {
            bndlinSP& l = lines[j];
            l.npnt = int32_t(pts[j].size());
            l.pntSP = pts[j].data();
            l.bndid = 200 + int32_t(j);
            l.svtxid = 100 + int32_t(j);
            l.evtxid = 100 + int32_t((j + 1) % src.size());
            bool r = std::find(rside.begin(), rside.end(), int(j)) != rside.end();
            l.lsfid = r ? 0x01000099 : kSrfId;
            l.rsfid = r ? kSrfId : 0x01000099;
        }
        loop.nbnd = int32_t(lines.size());
        loop.bndSP = lines.data();
    }
};

// A square on the plane [0, 4]²: four lines of four points, counter-
// clockwise, corners inside cells.
std::vector<std::vector<BP>> square() {
    return {{{0.3, 0.2}, {1.4, 0.2}, {2.6, 0.2}, {3.7, 0.2}},
            {{3.7, 0.2}, {3.7, 1.3}, {3.7, 2.4}, {3.7, 3.6}},
            {{3.7, 3.6}, {2.5, 3.6}, {1.1, 3.6}, {0.3, 3.6}},
            {{0.3, 3.6}, {0.3, 2.2}, {0.3, 1.3}, {0.3, 0.2}}};
}

void expectShare(const mshRec* m, const etmpPly& p) {
    for (int32_t i = 1; i < p.pntnum; ++i) {
        const etmpPnt &a = p.tpntSP[i - 1], &b = p.tpntSP[i];
        EXPECT_TRUE(kqt::shareFace(m, a.toptyp, a.topid, b.toptyp, b.topid))
            << "points " << i << "," << i + 1;
    }
}

TEST(KQglbETmpPly, SquareOnAPlane) {
    auto g = kqt::planeGrid(4, 4);
    kqt::SrfPtr srf(kqt::fxPlane());
    Loop l(*g, square(), {2});
    kqt::LeakCheck lc;
    Pool pool;
    etmpPly p1{};
    ASSERT_EQ(KQglbETmpPly(pool.p, kSrfId, srf.get(), g->get(), &l.loop, 2, tolA, prjtol,
                           kPntTol, &p1),
              ETMPPLY_OK);
    EXPECT_EQ(p1.lpno, 2);
    EXPECT_EQ(p1.bndnum, 4);
    // Three points from each of the first three lines, four from the last.
    ASSERT_EQ(p1.pntnum, 13);
    for (int32_t k = 0; k < 13; ++k) {
        const etmpPnt& p = p1.tpntSP[k];
        SCOPED_TRACE(k);
        int32_t j = k < 12 ? k / 3 : 3;
        EXPECT_EQ(p.pntno, k + 1);
        EXPECT_EQ(p.prm, double(k));
        EXPECT_EQ(p.bndno, j + 1);
        EXPECT_EQ(p.bptno, k < 12 ? k % 3 + 1 : 4);
        EXPECT_EQ(p.orgflg, 1);
        EXPECT_NE(p.toptyp, 0);
        // The line with this surface on its right gave its right parameters.
        EXPECT_NEAR(p.pntA[0], p.uvA[0], 1e-12);
        EXPECT_NEAR(p.pntA[1], p.uvA[1], 1e-12);
        EXPECT_NEAR(p.nrmA[2], 1.0, 1e-12);
    }
    // Vertex ids at the lines' starts and at the loop's end; no line id on
    // the closing point.
    EXPECT_EQ(p1.tpntSP[0].vtxid, 100);
    EXPECT_EQ(p1.tpntSP[3].vtxid, 101);
    EXPECT_EQ(p1.tpntSP[1].vtxid, 0);
    EXPECT_EQ(p1.tpntSP[12].vtxid, 100);
    EXPECT_EQ(p1.tpntSP[12].bndid, 0);
    EXPECT_EQ(p1.tpntSP[11].bndid, 203);
    EXPECT_NEAR(p1.tpntSP[7].uvA[0], 2.5, 1e-12);

    // On to polyline 2.
    etmpPly p15{}, p2{};
    ASSERT_EQ(KQglbEPrjPol(pool.p, g->get(), &p1, &p15), 0);
    ASSERT_EQ(p15.pntnum, 13);
    ASSERT_EQ(KQglbEPrjPly(pool.p, g->get(), &p15, prjtol, kPntTol, &p2), 0);
    expectShare(g->get(), p2);
    int own = 0;
    for (int32_t k = 0; k < p2.pntnum; ++k) {
        const etmpPnt& x = p2.tpntSP[k];
        if (x.orgflg) {
            ++own;
        } else {
            EXPECT_TRUE(x.toptyp >= ETOP_UBND && x.toptyp <= ETOP_VTX) << k;
        }
        if (k) {
            EXPECT_GT(x.prm, p2.tpntSP[k - 1].prm) << k;
        }
    }
    EXPECT_EQ(own, 13);
    // The square crosses 3 V lines twice, 3 U lines twice and the
    // diagonals between: every crossing of its straight sides is there.
    int ucross = 0, vcross = 0;
    for (int32_t k = 0; k < p2.pntnum; ++k) {
        if (p2.tpntSP[k].toptyp == ETOP_UBND && !p2.tpntSP[k].orgflg) ++ucross;
        if (p2.tpntSP[k].toptyp == ETOP_VBND && !p2.tpntSP[k].orgflg) ++vcross;
    }
    EXPECT_EQ(ucross, 6);
    EXPECT_EQ(vcross, 6);
    const etmpPnt &a = p2.tpntSP[0], &z = p2.tpntSP[p2.pntnum - 1];
    EXPECT_EQ(a.toptyp, z.toptyp);
    EXPECT_EQ(a.topid, z.topid);
    EXPECT_EQ(a.pntA[0], z.pntA[0]);
    EXPECT_EQ(a.pntA[1], z.pntA[1]);
    // The pool holds the three polylines' arrays and nothing else.
    EXPECT_EQ(RsPoolBlocks(pool.p), 3);
}

// A loop over the north pole of a sphere: polyline 1 takes the pole
// vertex, polyline 1.5 runs along the collapsed row, polyline 2 joins it
// all face by face.
TEST(KQglbETmpPly, LoopOverASpherePole) {
    auto g = kqt::sphereGrid(8, 6);
    kqt::SrfPtr srf(kqt::fxSphere());
    Loop l(*g, {{{0.5, 1.2}, {2.0, 1.25}, {3.0, kPi / 2 - 0.0002}, {4.5, 1.2}},
                {{4.5, 1.2}, {3.0, 0.8}, {0.5, 1.2}}});
    kqt::LeakCheck lc;
    Pool pool;
    etmpPly p1{}, p15{}, p2{};
    ASSERT_EQ(KQglbETmpPly(pool.p, kSrfId, srf.get(), g->get(), &l.loop, 0, tolA, prjtol,
                           kPntTol, &p1),
              0);
    ASSERT_EQ(p1.pntnum, 6);
    EXPECT_EQ(p1.tpntSP[2].toptyp, ETOP_VTX);
    EXPECT_EQ(p1.tpntSP[2].topid, 63);
    ASSERT_EQ(KQglbEPrjPol(pool.p, g->get(), &p1, &p15), 0);
    EXPECT_GT(p15.pntnum, 6);
    ASSERT_EQ(KQglbEPrjPly(pool.p, g->get(), &p15, prjtol, kPntTol, &p2), 0);
    expectShare(g->get(), p2);
    for (int32_t k = 1; k < p2.pntnum; ++k) EXPECT_GE(p2.tpntSP[k].prm, p2.tpntSP[k - 1].prm);
    EXPECT_EQ(p2.tpntSP[0].topid, p2.tpntSP[p2.pntnum - 1].topid);
}

struct MergeCase {
    const char* name;
    std::vector<std::vector<BP>> lines;
    int32_t pntnum;
    int32_t at;  // the point to look at (index), -1 none
    int32_t vtxid, bndid, bptno;
    uint8_t outflg;
    double u;
};

// Coincident neighbours (5e-5 apart) are dropped, merged or kept by their
// vertex ids (only line starts and the loop's end carry one) and codes.
TEST(KQglbETmpPly, CoincidentPoints) {
    const double e = 5e-5;
    const MergeCase cases[] = {
        {"neither has a vertex id, both plain: dropped",
         {{{0.3, 0.2}, {1.3, 0.4}, {1.3 + e, 0.4}, {2.6, 2.6}}, {{2.6, 2.6}, {0.4, 2.2}, {0.3, 0.2}}},
         5, 1, 0, 200, 2, 0, 1.3},
        {"neither, only the candidate not plain: merged, code kept",
         {{{0.3, 0.2}, {1.3, 0.4}, {1.3 + e, 0.4, 1}, {2.6, 2.6}}, {{2.6, 2.6}, {0.4, 2.2}, {0.3, 0.2}}},
         5, 1, 0, 200, 3, 0, 1.3 + e},
        {"neither, both not plain: stored",
         {{{0.3, 0.2}, {1.3, 0.4, 1}, {1.3 + e, 0.4, 2}, {2.6, 2.6}}, {{2.6, 2.6}, {0.4, 2.2}, {0.3, 0.2}}},
         6, 2, 0, 200, 3, 2, 1.3 + e},
        {"only the candidate has one, the last plain: merged",
         {{{0.3, 0.2}, {2.6, 2.3}, {2.6 + e, 2.3}}, {{2.6 + e, 2.3}, {0.4, 2.2}, {0.3, 0.2}}},
         4, 1, 101, 201, 1, 0, 2.6 + e},
        {"only the candidate has one, the last not plain: stored",
         {{{0.3, 0.2}, {1.3, 0.4}, {2.6, 2.3, 6}, {3.0, 3.0}}, {{2.6 + e, 2.3}, {0.4, 2.2}, {0.3, 0.2}}},
         6, 3, 101, 201, 1, 0, 2.6 + e},
        {"only the last has one, the candidate plain: dropped",
         {{{0.3, 0.2}, {0.3 + e, 0.2}, {1.3, 0.4}, {2.6, 2.6}}, {{2.6, 2.6}, {0.4, 2.2}, {0.3, 0.2}}},
         5, 0, 100, 200, 1, 0, 0.3},
        {"only the last has one, the candidate not plain: stored",
         {{{0.3, 0.2}, {0.3 + e, 0.2, 1}, {1.3, 0.4}, {2.6, 2.6}}, {{2.6, 2.6}, {0.4, 2.2}, {0.3, 0.2}}},
         6, 1, 0, 200, 2, 1, 0.3 + e},
    };
    auto g = kqt::planeGrid(4, 4);
    kqt::SrfPtr srf(kqt::fxPlane());
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            Loop l(*g, c.lines);
            Pool pool;
            etmpPly p1{};
            ASSERT_EQ(KQglbETmpPly(pool.p, kSrfId, srf.get(), g->get(), &l.loop, 0, tolA, prjtol,
                                   kPntTol, &p1),
                      0);
            ASSERT_EQ(p1.pntnum, c.pntnum);
            const etmpPnt& p = p1.tpntSP[c.at];
            EXPECT_EQ(p.vtxid, c.vtxid);
            EXPECT_EQ(p.bndid, c.bndid);
            EXPECT_EQ(p.bptno, c.bptno);
            EXPECT_EQ(p.outflg, c.outflg);
            EXPECT_NEAR(p.uvA[0], c.u, 1e-12);
            EXPECT_EQ(p.pntno, c.at + 1);
            for (int32_t k = 0; k < p1.pntnum; ++k) EXPECT_EQ(p1.tpntSP[k].prm, double(k));
        }();
    }
}

TEST(KQglbETmpPly, TooFewPointsAndBadInput) {
    auto g = kqt::planeGrid(4, 4);
    kqt::SrfPtr srf(kqt::fxPlane());
    Pool pool;
    // One line of two points: two points in all, still stored.
    Loop l(*g, {{{0.3, 0.2}, {1.3, 0.4}}});
    etmpPly p1{};
    ASSERT_EQ(KQglbETmpPly(pool.p, kSrfId, srf.get(), g->get(), &l.loop, 0, tolA, prjtol,
                           kPntTol, &p1),
              ETMPPLY_FEW);
    EXPECT_EQ(p1.pntnum, 2);
    // A loop without lines.
    lopLn empty{};
    EXPECT_EQ(KQglbETmpPly(pool.p, kSrfId, srf.get(), g->get(), &empty, 0, tolA, prjtol,
                           kPntTol, &p1),
              ETMPPLY_FEW);
    EXPECT_EQ(p1.pntnum, 0);
    // Grid rows that hold no cell for a point.
    auto bad = kqt::planeGrid(4, 4);
    bad->u[1] = std::nan("");
    Loop l2(*g, square());
    EXPECT_EQ(KQglbETmpPly(pool.p, kSrfId, srf.get(), bad->get(), &l2.loop, 0, tolA, prjtol,
                           kPntTol, &p1),
              ETMPPLY_PMSH);
}

struct KernelCase {
    const char* name;
    const char* op;
    int32_t sts;
    int32_t expected;
};

// Kernel failures on the way: a point beyond the half cylinder's range is
// projected from the other end, and the surface is evaluated.
TEST(KQglbETmpPly, KernelFailures) {
    const KernelCase cases[] = {
        {"projection out of memory", "FkPntPrjSrfSt", -10, ETMPPLY_NOMEM},
        {"projection -50", "FkPntPrjSrfSt", -50, ETMPPLY_PRJ},
        {"projection -1", "FkPntPrjSrfSt", -1, ETMPPLY_PRJ},
        {"projection, other", "FkPntPrjSrfSt", -7, ETMPPLY_KERNEL},
        {"evaluation at the near end", "FkSrfEval", -3, ETMPPLY_KERNEL},
    };
    auto g = kqt::makeGrid({0, kPi / 4, kPi / 2, 3 * kPi / 4, kPi}, {0, 5, 10, 15, 20},
                           [](double u, double v, double* p, double* n) {
                               n[0] = std::cos(u);
                               n[1] = std::sin(u);
                               n[2] = 0;
                               p[0] = 10 * n[0];
                               p[1] = 10 * n[1];
                               p[2] = v;
                           });
    kqt::SrfPtr srf(kqt::fxHalfCylinder());
    // The first point lies at u = −0.5, beyond the range.
    Loop l(*g, {{{-0.5, 2.0}, {1.0, 3.0}, {2.0, 8.0}}, {{2.0, 8.0}, {1.0, 9.0}, {-0.5, 2.0}}});
    for (const KernelCase& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        Pool pool;
        etmpPly p1{};
        PfFaultSet(c.op, 0, 1, c.sts);
        EXPECT_EQ(KQglbETmpPly(pool.p, kSrfId, srf.get(), g->get(), &l.loop, 0, tolA, prjtol,
                               kPntTol, &p1),
                  c.expected);
        PfFaultClear();
    }
    // The surface point of a boundary point cannot be evaluated.
    Pool pool;
    etmpPly p1{};
    {
        auto pg = kqt::planeGrid(4, 4);
        kqt::SrfPtr pln(kqt::fxPlane());
        Loop sq(*pg, square());
        kqt::LeakCheck lc;
        PfFaultSet("FkSrfEval", 0, 0, -3);
        EXPECT_EQ(KQglbETmpPly(pool.p, kSrfId, pln.get(), pg->get(), &sq.loop, 0, tolA, prjtol,
                               kPntTol, &p1),
                  ETMPPLY_PTNRM);
        EXPECT_EQ(p1.pntnum, 0);
    }
    // Without failures, the point beyond u = 0 is found at u = 0.
    p1 = etmpPly{};
    ASSERT_EQ(KQglbETmpPly(pool.p, kSrfId, srf.get(), g->get(), &l.loop, 0, tolA, prjtol,
                           kPntTol, &p1),
              0);
    EXPECT_EQ(p1.tpntSP[0].uvA[0], 0.0);
}

struct UvCase {
    const char* name;
    double u, v;
    double eu, ev;
};

// The parameter refinement on the full cylinder (range [0, 2π]): near the
// seam a point moves onto it, farther out a period away; the plane clamps.
TEST(glbETmpPyUV, PeriodicAndClampedParameters) {
    kqt::SrfPtr cyl(kqt::fxFullCylinder());
    kqt::SrfPtr pln(kqt::fxPlane());
    const UvCase cc[] = {
        {"inside", 1.0, 3.0, 1.0, 3.0},
        {"0.05 below the seam", -0.05, 3.0, 0.0, 3.0},
        {"0.5 below the seam", -0.5, 3.0, 2 * kPi - 0.5, 3.0},
        {"0.5 above the seam", 2 * kPi + 0.5, 3.0, 0.5, 3.0},
        {"beyond v", 1.0, 25.0, 1.0, 20.0},
    };
    for (const UvCase& c : cc) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            double uv[2] = {c.u, c.v}, pnt[3] = {10 * std::cos(c.u), 10 * std::sin(c.u), c.v}, out[2];
            ASSERT_EQ(glbETmpPyUV(cyl.get(), uv, pnt, prjtol, out, 0, 2 * kPi, 0, 20), 0);
            EXPECT_NEAR(out[0], c.eu, 1e-9);
            EXPECT_NEAR(out[1], c.ev, 1e-9);
        }();
    }
    double uv[2] = {-3, 12}, pnt[3] = {-3, 12, 0}, out[2];
    ASSERT_EQ(glbETmpPyUV(pln.get(), uv, pnt, prjtol, out, 0, 10, 0, 10), 0);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 10.0);
}

TEST(KQglbETmpPyRg, GrowthAndFailure) {
    kqt::LeakCheck lc;
    Pool pool;
    etmpPly p{};
    double uv[2] = {1, 2}, pt[3] = {3, 4, 5}, nr[3] = {0, 0, 1};
    etmpPnt* np = nullptr;
    // The first point makes the array.
    ASSERT_EQ(KQglbETmpPyRg(pool.p, 1, 0.5, uv, pt, nr, 1, 1, 3, 2, 5, 9, 4, 7, 8, 6, &np, &p),
              ETMPPYRG_MOVED);
    ASSERT_EQ(np, &p.tpntSP[0]);
    EXPECT_EQ(np->pntno, 1);
    EXPECT_EQ(np->bndno, 1);
    EXPECT_EQ(np->prm, 0.5);
    EXPECT_EQ(np->seflg, 1);
    EXPECT_EQ(np->orgflg, 1);
    EXPECT_EQ(np->outflg, 3);
    EXPECT_EQ(np->dgnflg, 2);
    EXPECT_EQ(np->toptyp, 5);
    EXPECT_EQ(np->seno, 9);
    EXPECT_EQ(np->bptno, 4);
    EXPECT_EQ(np->bndid, 7);
    EXPECT_EQ(np->vtxid, 8);
    EXPECT_EQ(np->topid, 6);
    EXPECT_EQ(np->pntA[2], 5.0);
    // A small first block, then doubling: appending 1000 points moves the
    // array only a handful of times.
    const int32_t first = p.pntmax;
    EXPECT_GE(first, 16);
    EXPECT_LE(first, 256);
    int32_t moves = 0, cap = first;
    for (int k = 1; k < 1000; ++k) {
        pt[0] = k;
        const int32_t st = KQglbETmpPyRg(pool.p, 1, k, uv, pt, nr, 0, 0, 0, 0, 1, 0, 0, 7, 0, 1, &np, &p);
        ASSERT_EQ(st, k < cap ? ETMPPYRG_OK : ETMPPYRG_MOVED) << k;
        if (st == ETMPPYRG_MOVED) {
            ++moves;
            EXPECT_EQ(p.pntmax, 2 * cap) << k;
            cap = p.pntmax;
        }
        ASSERT_EQ(np, &p.tpntSP[k]);
    }
    EXPECT_LE(moves, 6);
    // Fill to the capacity; the next one fails to grow: nothing changes.
    while (p.pntnum < p.pntmax)
        ASSERT_EQ(KQglbETmpPyRg(pool.p, 1, 0, uv, pt, nr, 0, 0, 0, 0, 1, 0, 0, 7, 0, 1, &np, &p),
                  ETMPPYRG_OK);
    const int32_t full = p.pntnum;
    etmpPnt* old = p.tpntSP;
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbETmpPyRg(pool.p, 1, 0, uv, pt, nr, 0, 0, 0, 0, 1, 0, 0, 7, 0, 1, &np, &p),
              ETMPPYRG_NOMEM);
    RsFailReset();
    EXPECT_EQ(np, nullptr);
    EXPECT_EQ(p.pntnum, full);
    EXPECT_EQ(p.pntmax, full);
    EXPECT_EQ(p.tpntSP, old);
    // It grows, with its values read from the array that moves.
    etmpPnt* src = &p.tpntSP[0];
    ASSERT_EQ(KQglbETmpPyRg(pool.p, src->bndno, src->prm, src->uvA, src->pntA, src->nrmA, 0, 0,
                            0, 0, 1, 0, 0, src->bndid, 0, 1, &np, &p),
              ETMPPYRG_MOVED);
    EXPECT_EQ(p.pntnum, full + 1);
    EXPECT_EQ(p.pntmax, 2 * full);
    EXPECT_EQ(np->pntno, full + 1);
    EXPECT_EQ(np->pntA[0], 3.0);
    EXPECT_EQ(np->prm, 0.5);
    EXPECT_EQ(p.tpntSP[999].pntA[0], 999.0);
    for (int32_t k = 0; k < p.pntnum; ++k) ASSERT_EQ(p.tpntSP[k].pntno, k + 1) << k;
    EXPECT_EQ(RsPoolBlocks(pool.p), 1);
}

// The dumps while tracing: the point table and the dumped polyline block.
TEST(KQglbETPlySnp, DumpsOfPolylineOne) {
    auto g = kqt::planeGrid(4, 4);
    kqt::SrfPtr srf(kqt::fxPlane());
    Loop l(*g, square());
    Pool pool;
    etmpPly p1{};
    {
    kqt::TraceCapture tc({77798});
    ASSERT_EQ(KQglbETmpPly(pool.p, kSrfId, srf.get(), g->get(), &l.loop, 0, tolA, prjtol,
                           kPntTol, &p1),
              0);
    const auto& ln = tc.lines();
    auto at = [&](const std::string& s) {
        return std::find(ln.begin(), ln.end(), s) - ln.begin();
    };
    auto st = at("$$%% PLY START"), en = at("$$%% PLY END");
    ASSERT_LT(st, long(ln.size()));
    ASSERT_EQ(en - st - 1, p1.pntnum);
    char buf[128];
    std::snprintf(buf, sizeof buf, "C %12.6f %12.6f %12.6f", 0.3, 0.2, 0.0);
    EXPECT_EQ(ln[size_t(st + 1)], buf);
    // The title (Shift-JIS "#####  中間折れ線１の印書  #####") and the count.
    EXPECT_TRUE(tc.has("#####  \x92\x86\x8a\xd4\x90\xdc\x82\xea\x90\xfc\x82P\x82\xcc\x88\xf3\x8f\x91  #####"));
    EXPECT_TRUE(tc.has("\x90\xdc\x82\xea\x90\xfc\x93_\x83" "f\x81[\x83^\x90\x94\x81" "F13"));
    std::snprintf(buf, sizeof buf, "(%4d)  %4d  %10.4f %12.6f %12.6f  %8d  %8d  %1d    %1d %1d", 2,
                  1, 1.0, 1.4, 0.2, 200, 0, 1, 0, 0);
    EXPECT_TRUE(tc.has(buf)) << tc.text();
    }
    // Silent when tracing is off for the function.
    kqt::TraceCapture quiet({}, true);
    etmpPly q{};
    ASSERT_EQ(KQglbETmpPly(pool.p, kSrfId, srf.get(), g->get(), &l.loop, 0, tolA, prjtol,
                           kPntTol, &q),
              0);
    EXPECT_FALSE(quiet.has("PLY START"));
}

}  // namespace

namespace {

void freeLoops(plopSP* pl) { kqt::freeLoopList(pl); }

// The boundary lines of database faces, traced into grids of the same
// surfaces: every loop's polyline 2 holds the invariants.
// Signed area enclosed in (u, v) by a closed point sequence.
double uvArea(const std::vector<kqt::Vec2>& p) {
    double a = 0;
    for (size_t k = 0; k + 1 < p.size(); ++k) a += p[k][0] * p[k + 1][1] - p[k + 1][0] * p[k][1];
    return a / 2;
}
double uvArea(const etmpPly& ply) {
    std::vector<kqt::Vec2> p;
    for (int32_t k = 0; k < ply.pntnum; ++k) p.push_back({ply.tpntSP[k].uvA[0], ply.tpntSP[k].uvA[1]});
    return uvArea(p);
}

TEST(KQglbETmpPly, FixtureFacesToPolylineTwo) {
    const double pi = kPi;
    for (int which = 0; which < 5; ++which) {
        kqt::ModelDb db;
        kqt::Face face;
        std::vector<kqt::Loop> loops;
        kqt::GridPtr g;
        if (which == 0) {
            auto ph = kqt::planeHole(db);
            face = ph.face;
            loops = {ph.outer, ph.hole};
            std::vector<double> r;
            for (int k = 0; k <= 10; ++k) r.push_back(k);
            g = kqt::makeGrid(r, r, [](double u, double v, double* p, double* n) {
                p[0] = u;
                p[1] = v;
                p[2] = 0;
                n[0] = n[1] = 0;
                n[2] = 1;
            });
        } else if (which == 1) {
            auto hc = kqt::halfCylinder(db);
            face = hc.face;
            loops = {hc.outer};
            std::vector<double> ur, vr;
            for (int k = 0; k <= 6; ++k) ur.push_back(pi * k / 6);
            for (int k = 0; k <= 5; ++k) vr.push_back(4.0 * k);
            g = kqt::makeGrid(ur, vr, [](double u, double v, double* p, double* n) {
                n[0] = std::cos(u);
                n[1] = std::sin(u);
                n[2] = 0;
                p[0] = 10 * n[0];
                p[1] = 10 * n[1];
                p[2] = v;
            });
        } else if (which == 2) {
            auto ca = kqt::coneApex(db);
            face = ca.face;
            loops = {ca.outer};
            g = kqt::coneGrid(8, 6);
        } else if (which == 4) {
            auto fc = kqt::fullCylinder(db);
            face = fc.face;
            loops = {fc.outer};
            std::vector<double> ur, vr;
            for (int k = 0; k <= 8; ++k) ur.push_back(2 * pi * k / 8);
            for (int k = 0; k <= 4; ++k) vr.push_back(5.0 * k);
            g = kqt::makeGrid(ur, vr, [](double u, double v, double* p, double* n) {
                n[0] = std::cos(u);
                n[1] = std::sin(u);
                n[2] = 0;
                p[0] = 10 * n[0];
                p[1] = 10 * n[1];
                p[2] = v;
            });
        } else {
            auto sc = kqt::sphereCap(db);
            face = sc.face;
            loops = {sc.outer};
            std::vector<double> ur, vr;
            for (int k = 0; k <= 12; ++k) ur.push_back(2 * pi * k / 12);
            for (int k = 0; k <= 4; ++k) vr.push_back(pi / 6 + (pi / 3) * k / 4);
            vr.back() = pi / 2;
            g = kqt::makeGrid(
                ur, vr,
                [pi](double u, double v, double* p, double* n) {
                    if (v == pi / 2) {
                        p[0] = p[1] = 0;
                        p[2] = 10;
                        n[0] = n[1] = 0;
                        n[2] = 1;
                        return;
                    }
                    n[0] = std::cos(v) * std::cos(u);
                    n[1] = std::cos(v) * std::sin(u);
                    n[2] = std::sin(v);
                    for (int k = 0; k < 3; ++k) p[k] = 10 * n[k];
                },
                0, 0, 0, 1);
        }
        SCOPED_TRACE(::testing::Message() << "fixture " << which);
        const int32_t srfid = db.id(face);
        plopSP* pl = nullptr;
        ASSERT_EQ(KQglbMdlBndLp(srfid, 1, 0.0, 0.05, 0.001, tolA, &pl), 0);
        ASSERT_NE(pl, nullptr);
        ASSERT_GE(pl->nlop, which == 0 ? 2 : 1);
        auto* srf = const_cast<ysrfSP*>(db.surface(face));
        {
            kqt::LeakCheck lc;
            Pool pool;
            etmpPly p1{}, p15{}, p2{};
            for (int32_t i = 0; i < pl->nlop; ++i) {
                SCOPED_TRACE(::testing::Message() << "loop " << i);
                ASSERT_EQ(KQglbETmpPly(pool.p, srfid, srf, g->get(), &pl->lopSP[i], i, tolA,
                                       prjtol, kPntTol, &p1),
                          0);
                ASSERT_EQ(KQglbEPrjPol(pool.p, g->get(), &p1, &p15), 0);
                ASSERT_EQ(KQglbEPrjPly(pool.p, g->get(), &p15, prjtol, kPntTol, &p2), 0);
                expectShare(g->get(), p2);
                int32_t own = 0;
                for (int32_t k = 0; k < p2.pntnum; ++k) {
                    const etmpPnt& x = p2.tpntSP[k];
                    if (x.orgflg) {
                        ++own;
                    } else {
                        EXPECT_TRUE(x.toptyp >= ETOP_UBND && x.toptyp <= ETOP_VTX) << k;
                    }
                    if (k > 0) {
                        EXPECT_GE(x.prm, p2.tpntSP[k - 1].prm) << k;
                    }
                }
                EXPECT_GE(own, 3);
                EXPECT_GT(p2.pntnum, p1.pntnum);
                const etmpPnt &a = p2.tpntSP[0], &z = p2.tpntSP[p2.pntnum - 1];
                EXPECT_EQ(a.toptyp, z.toptyp);
                EXPECT_EQ(a.topid, z.topid);
                for (int k = 0; k < 3; ++k) EXPECT_EQ(a.pntA[k], z.pntA[k]);
                EXPECT_GT(z.prm, a.prm);
                // The loop encloses in (u, v) what the database's loop
                // encloses: on a seam a point takes the side its loop runs
                // on, so no stretch runs back over the loop's own start.
                // (Next to a pole a point on the grid's diagonal, which there
                // is the seam in space, gets interpolated parameters: the
                // cap loses a little area.)
                double ref = uvArea(db.loopUv(loops[size_t(i)], 1024));
                EXPECT_NEAR(uvArea(p2), ref, 0.01 * std::fabs(ref));
            }
            EXPECT_EQ(RsPoolBlocks(pool.p), 3);
        }
        freeLoops(pl);
    }
}

}  // namespace

namespace {

// A loop of 250 points round a circle: polyline 1 grows its array twice.
// Every allocation failing in turn ends with -1, keeps the points stored
// so far within the array it holds, and returns every replaced array.
TEST(KQglbETmpPly, AllocationFailuresKeepThePolylineSound) {
    auto g = kqt::planeGrid(4, 4);
    kqt::SrfPtr srf(kqt::fxPlane());
    std::vector<BP> pts;
    for (int k = 0; k <= 250; ++k) {
        double a = 2 * kPi * k / 250;
        pts.push_back({2.0 + 1.7 * std::cos(a), 2.0 + 1.7 * std::sin(a)});
    }
    Loop l(*g, {pts});
    Pool pool;
    const int64_t base = RsPoolBlocks(pool.p);
    kqt::sweepAllocFailures(
        [&]() {
            etmpPly p1{};
            int32_t st = KQglbETmpPly(pool.p, kSrfId, srf.get(), g->get(), &l.loop, 0, tolA,
                                      prjtol, kPntTol, &p1);
            EXPECT_LE(p1.pntnum, p1.pntmax);
            for (int32_t k = 0; k < p1.pntnum; ++k) EXPECT_EQ(p1.tpntSP[k].pntno, k + 1);
            RsPoolFree(p1.tpntSP);
            EXPECT_EQ(RsPoolBlocks(pool.p), base);
            return st;
        },
        [](int32_t st, bool failed) { EXPECT_EQ(st, failed ? ETMPPLY_NOMEM : ETMPPLY_OK); });
}

// Missing records and numbers outside the grid end in the functions'
// negative statuses, never in a crash.
TEST(KQglbETmpPly, BadArgumentsEndInStatuses) {
    auto g = kqt::planeGrid(2, 2);
    kqt::SrfPtr srf(kqt::fxPlane());
    Pool pool;
    Loop l(*g, square());
    etmpPly p{};
    etmpPnt a{}, b{};
    a.toptyp = ETOP_FACE;
    a.topid = 1;
    b.toptyp = ETOP_FACE;
    b.topid = 8;
    mshEdg e{};
    e.facno = 1;
    e.stvtx = 1;
    e.edvtx = 99;
    crsPnt x{};
    EXPECT_LT(KQglbETmpPly(pool.p, kSrfId, nullptr, g->get(), &l.loop, 0, tolA, prjtol, kPntTol,
                           &p),
              0);
    EXPECT_LT(KQglbETmpPly(pool.p, kSrfId, srf.get(), g->get(), &l.loop, 0, tolA, prjtol,
                           kPntTol, nullptr),
              0);
    EXPECT_EQ(KQglbEPrjInt2(g->get(), &a, &b, &e, prjtol, kPntTol, &x), EPRJINT_NOCRS);
    EXPECT_EQ(KQglbEPrjInt3(g->get(), &a, &b, &e, prjtol, kPntTol, &x), EPRJINT_NOCRS);
    EXPECT_EQ(KQglbEPrjLnEg(g->get(), &a, &b, 1, &e, prjtol, kPntTol, &x), EPRJLNEG_NONE);
    EXPECT_EQ(KQglbEPrjLnEg(g->get(), &a, &b, 3, nullptr, prjtol, kPntTol, &x), EPRJLNEG_NONE);
    EXPECT_EQ(KQglbEPrjLnFc(pool.p, nullptr, nullptr, &a, &b, prjtol, kPntTol, &p),
              EPRJLNFC_TYPE);
    b.toptyp = 9;
    EXPECT_EQ(KQglbEPrjLnFc(pool.p, g->get(), nullptr, &b, &a, prjtol, kPntTol, &p),
              EPRJLNFC_TYPE);
    EXPECT_EQ(KQglbEPrjPol(pool.p, nullptr, &p, &p), EPRJPOL_APPEND);
    EXPECT_EQ(KQglbEPrjPly(pool.p, g->get(), nullptr, prjtol, kPntTol, &p), EPRJPLY_WALK);
    EXPECT_EQ(KQglbETmpPyRg(pool.p, 1, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            nullptr, &p),
              ETMPPYRG_NOMEM);
    EXPECT_EQ(KQglbETPlySnp(nullptr, nullptr), 0);
    EXPECT_EQ(KQglbEWPlySnp(nullptr, nullptr), 0);
    // A vertex number beyond the grid in polyline 1.5 is copied, not
    // looked up.
    etmpPly p1{}, p15{};
    double z[3] = {};
    etmpPnt* np;
    for (int32_t id : {1, 999, 1}) {
        KQglbETmpPyRg(pool.p, 1, 0, z, z, z, 0, 1, 0, 0, ETOP_VTX, 0, 0, 0, 0, id, &np, &p1);
    }
    EXPECT_EQ(KQglbEPrjPol(pool.p, g->get(), &p1, &p15), EPRJPOL_OK);
    EXPECT_EQ(p15.pntnum, 3);
}

}  // namespace
