// The mesh trace of a loop: polyline 2 and the cell passages.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "KQglbMdl.h"
#include "kqgrid.h"
#include "kqntr.h"
#include "kqtest.h"

namespace {

using kqt::UV;

struct Trace {
    kqt::NPool pool;
    ntmpPly p2{};
    mhTrcLst lst{};
    int32_t st = 0;
    Trace(kqt::NPly& p1, mshRec* m) {
        double tolA[2] = {0.01, 0.01}, ptolA[2] = {1e-4, 1e-4};
        st = KQglbNTrMhCre(pool.p, &p1.rec, tolA, ptolA, m, &p2, &lst);
    }
    const ntmpPnt& pt(int32_t no) const { return p2.tpntSP[no - 1]; }
};

bool onGridLine(const mshRec* m, const double* uv) {
    for (int32_t i = 0; i <= m->unum; ++i)
        if (std::fabs(uv[0] - m->uprmSP[i]) < 1e-9) return true;
    for (int32_t j = 0; j <= m->vnum; ++j)
        if (std::fabs(uv[1] - m->vprmSP[j]) < 1e-9) return true;
    return false;
}

bool inCell(const mshRec* m, int32_t u, int32_t v, const double* uv, double t = 1e-6) {
    return uv[0] >= m->uprmSP[u - 1] - t && uv[0] <= m->uprmSP[u] + t && uv[1] >= m->vprmSP[v - 1] - t &&
           uv[1] <= m->vprmSP[v] + t;
}

// Polyline 2 is polyline 1 plus points on grid lines; consecutive points
// share a cell; passages chain, each holding its points.
void checkInvariants(const Trace& t, const kqt::NPly& p1, const mshRec* m, const std::string& nm) {
    ASSERT_EQ(t.st, NTRMHCRE_OK) << nm;
    ASSERT_GT(t.p2.pntnum, 0) << nm;
    int32_t k = 0;
    for (int32_t i = 1; i <= t.p2.pntnum; ++i) {
        const ntmpPnt& q = t.pt(i);
        EXPECT_EQ(q.pntno, i) << nm;
        if (k < p1.rec.pntnum && std::fabs(q.uvA[0] - p1.pts[size_t(k)].uvA[0]) < 1e-12 &&
            std::fabs(q.uvA[1] - p1.pts[size_t(k)].uvA[1]) < 1e-12) {
            ++k;
        } else {
            EXPECT_TRUE(onGridLine(m, q.uvA)) << nm << ": point " << i << " neither of polyline 1 nor on a grid line";
            EXPECT_EQ(q.vtxid, 0) << nm;
        }
    }
    EXPECT_EQ(k, p1.rec.pntnum) << nm << ": polyline 1 in order";
    EXPECT_EQ(t.pt(t.p2.pntnum).bndid, 0) << nm << ": closing point";
    // Passages: two-point ones chain; one-point ones sit at the joint.
    int32_t last = 1;
    for (int32_t r = 0; r < t.lst.trcnum; ++r) {
        const mhTrc& c = t.lst.mtrcSP[r];
        EXPECT_EQ(c.pnum, c.eno - c.sno + 1) << nm;
        EXPECT_EQ(c.sprm, t.pt(c.sno).prm) << nm;
        EXPECT_EQ(c.eprm, t.pt(c.eno).prm) << nm;
        if (c.sno == c.eno) {
            // A cell touched at one point of a passage still going on.
            EXPECT_LE(c.sno, t.p2.pntnum) << nm;
        } else {
            EXPECT_EQ(c.sno, last) << nm << ": passage " << r << " starts where the last ended";
            last = c.eno;
        }
        for (int32_t i = c.sno; i <= c.eno; ++i)
            EXPECT_TRUE(inCell(m, c.uno, c.vno, t.pt(i).uvA)) << nm << ": point " << i << " in cell " << c.uno << "," << c.vno;
    }
    EXPECT_EQ(last, t.p2.pntnum) << nm << ": the passages cover the loop";
}

TEST(KQglbNTrMhCre, RandomLoopsHoldTheInvariants) {
    auto g = kqt::makeGrid({0, 0.7, 1.9, 2.4, 4.0, 5.0}, {-1, 0.5, 0.8, 2.0, 3.5},
                           [](double u, double v, double* p, double* n) {
                               p[0] = u, p[1] = v, p[2] = 0, n[0] = n[1] = 0, n[2] = 1;
                           });
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> U(0.0, 5.0), V(-1.0, 3.5);
    for (int it = 0; it < 40; ++it) {
        std::vector<UV> uv;
        const int n = 3 + it % 6;
        for (int i = 0; i < n; ++i) uv.push_back({U(rng), V(rng)});
        uv.push_back(uv.front());
        kqt::NPly p1(uv);
        Trace t(p1, g->get());
        checkInvariants(t, p1, g->get(), "loop " + std::to_string(it));
    }
}

TEST(KQglbNTrMhCre, LoopInsideOneCell) {
    auto g = kqt::planeGrid(10, 10);
    kqt::NPly p1({{3.2, 3.1}, {3.8, 3.2}, {3.5, 3.7}, {3.2, 3.1}});
    Trace t(p1, g->get());
    ASSERT_EQ(t.st, 0);
    ASSERT_EQ(t.lst.trcnum, 1);
    const mhTrc& c = t.lst.mtrcSP[0];
    EXPECT_EQ(c.uno, 4);
    EXPECT_EQ(c.vno, 4);
    EXPECT_EQ(c.sno, 1);
    EXPECT_EQ(c.eno, 4);
    EXPECT_EQ(c.spos, NPOS_INSIDE);
    EXPECT_EQ(c.epos, NPOS_INSIDE);
    EXPECT_EQ(t.p2.lpno, 1);
    EXPECT_EQ(t.p2.pntnum, 4);
}

// Diagonally through the grid vertex (5, 5): a crossing point there, the
// passage of the cell left, a one-point passage of a cell beside the
// vertex, and on in the diagonal neighbour.
TEST(KQglbNTrMhCre, CornerPassGoesDiagonally) {
    auto g = kqt::planeGrid(10, 10);
    kqt::NPly p1({{4.5, 4.5}, {5.5, 5.5}, {5.5, 4.6}, {4.5, 4.5}});
    Trace t(p1, g->get());
    checkInvariants(t, p1, g->get(), "corner pass");
    ASSERT_GE(t.lst.trcnum, 3);
    const mhTrc& a = t.lst.mtrcSP[0];
    const mhTrc& b = t.lst.mtrcSP[1];
    const mhTrc& c = t.lst.mtrcSP[2];
    EXPECT_EQ(a.uno, 5);
    EXPECT_EQ(a.vno, 5);
    EXPECT_EQ(a.epos, NPOS_UR);
    EXPECT_EQ(t.pt(a.eno).uvA[0], 5.0);
    EXPECT_EQ(t.pt(a.eno).uvA[1], 5.0);
    EXPECT_EQ(b.sno, b.eno);
    EXPECT_EQ(b.uno, 5);
    EXPECT_EQ(b.vno, 6);
    EXPECT_EQ(b.spos, NPOS_LR);
    EXPECT_EQ(c.uno, 6);
    EXPECT_EQ(c.vno, 6);
    EXPECT_EQ(c.spos, NPOS_LL);
}

// A point on a cell side where the loop turns right and stays in the
// cell: a one-point passage in the cell across; turning left, none.
TEST(KQglbNTrMhCre, TurnOnASide) {
    auto g = kqt::planeGrid(10, 10);
    struct C {
        const char* name;
        std::vector<UV> uv;
        int32_t touches;
    };
    const C cases[] = {
        // Cell (6, 6) = [5, 6]²; (5.5, 5.0) lies on its bottom side.
        {"right turn", {{5.8, 5.5}, {5.5, 5.0}, {5.2, 5.5}, {5.8, 5.5}}, 1},
        {"left turn", {{5.2, 5.5}, {5.5, 5.0}, {5.8, 5.5}, {5.2, 5.5}}, 0},
    };
    for (const C& c : cases) {
        kqt::NPly p1(c.uv);
        Trace t(p1, g->get());
        checkInvariants(t, p1, g->get(), c.name);
        int32_t n = 0;
        for (int32_t r = 0; r < t.lst.trcnum; ++r) {
            const mhTrc& m = t.lst.mtrcSP[r];
            if (m.sno == m.eno) {
                ++n;
                EXPECT_EQ(m.uno, 6) << c.name;
                EXPECT_EQ(m.vno, 5) << c.name;
                EXPECT_EQ(m.spos, NPOS_TOP) << c.name;
            }
        }
        EXPECT_EQ(n, c.touches) << c.name;
    }
}

TEST(KQglbNTrMhCre, DegenerateSegmentsAndStatuses) {
    auto g = kqt::planeGrid(10, 10);
    {
        // Coincident points (within 1e-8) are passed over, also at the end.
        kqt::NPly p1({{3.2, 3.1}, {3.2 + 5e-9, 3.1}, {4.8, 3.2}, {3.5, 4.7}, {3.2, 3.1}, {3.2, 3.1 + 5e-9}});
        p1.pts[5].vtxid = 44;
        Trace t(p1, g->get());
        ASSERT_EQ(t.st, 0);
        const ntmpPnt& z = t.pt(t.p2.pntnum);
        EXPECT_EQ(z.vtxid, 44) << "the loop ends at the last point of polyline 1";
        EXPECT_EQ(z.bndid, 0);
        EXPECT_EQ(t.lst.mtrcSP[t.lst.trcnum - 1].eno, t.p2.pntnum);
    }
    {
        kqt::NPly p1({{3.2, 3.1}});
        Trace t(p1, g->get());
        EXPECT_EQ(t.st, NTRMHCRE_FEW);
    }
    {
        // Every point at one place: no direction for the first segment.
        kqt::NPly p1({{3.2, 3.1}, {3.2, 3.1}, {3.2, 3.1}});
        Trace t(p1, g->get());
        EXPECT_EQ(t.st, NTRMHCRE_NOCELL);
    }
    {
        // A border point whose next point lies within 1e-8: no direction.
        kqt::NPly p1({{3.5, 3.3}, {5.0, 3.3}, {5.0 + 5e-9, 3.3}, {6.5, 3.3}, {6.5, 4.5}, {3.5, 3.3}});
        Trace t(p1, g->get());
        EXPECT_EQ(t.st, NTRMHCRE_NOCELL);
    }
}

// Along the grid's border with the grid on the right (up the left
// border, left along the bottom, down the right border, right along the
// top): the cell on the left lies beyond the grid, and the trace goes on
// along the border in the cell beside it.
TEST(KQglbNTrMhCre, AlongTheBorderClockwise) {
    auto g = kqt::planeGrid(10, 10);
    const std::vector<std::vector<UV>> loops = {
        {{2.0, 2.5}, {0.0, 2.5}, {0.0, 4.5}, {2.0, 4.5}, {2.0, 2.5}},
        {{0.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}, {10.0, 0.0}, {0.0, 0.0}},
        {{3.5, 0.0}, {3.5, 2.5}, {6.5, 2.5}, {6.5, 0.0}, {3.5, 0.0}},
    };
    for (size_t i = 0; i < loops.size(); ++i) {
        kqt::NPly p1(loops[i]);
        Trace t(p1, g->get());
        checkInvariants(t, p1, g->get(), "clockwise loop " + std::to_string(i));
    }
}

TEST(KQglbNTrMhCre, AllocationFailures) {
    auto g = kqt::planeGrid(10, 10);
    std::vector<UV> uv;
    for (int i = 0; i < 1200; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / 1200;
        uv.push_back({5 + 4 * std::cos(a), 5 + 4 * std::sin(a)});
    }
    uv.push_back(uv.front());
    kqt::NPly p1(uv);
    kqt::sweepAllocFailures(
        [&] {
            Trace t(p1, g->get());
            return t.st;
        },
        [&](int32_t st, bool failed) {
            if (failed) {
                EXPECT_TRUE(st == NTRMHCRE_APPEND || st == NTRMHCRE_RECORD || st == NTRMHCRE_FEW) << st;
            } else {
                EXPECT_EQ(st, 0);
            }
        });
}

}  // namespace
