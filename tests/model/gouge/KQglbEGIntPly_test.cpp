// The crossing search over segment groups: passing groups over by their
// boxes must not change what is found, so every grouping of one chain
// gives the records of a single group holding every segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KQglbMdl.h"
#include "gaufix.h"
#include "kqgrid.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

using gfx::P2;

struct Found {
    int32_t st = 0;
    int32_t pntnum = 0;
    int32_t chain = 0;  // records before the search
    std::vector<egauInf> recs;
};

// Chain of polyline 2 in groups of g segments (boxes enlarged by tol),
// searched once.
Found glbSearch(const std::vector<P2>& corners, int32_t g) {
    kqt::JobData job;
    gfx::Pool pool;
    auto grid = kqt::planeGrid(10, 10);
    etmpPly ply{};
    gfx::fill(pool.p, grid->get(), gfx::densify(corners), &ply);
    double tol[2] = {1e-6, 1e-6};
    const int32_t n = ply.pntnum;
    egauHdr inf{};
    inf.infmax = n;
    inf.infSP = static_cast<egauInf*>(RsPoolCAlloc(pool.p, sizeof(egauInf) * size_t(n)));
    std::vector<egauGrp> grp;
    for (int32_t k = 1; k <= n; ++k) {
        egauInf& r = inf.infSP[k - 1];
        r.prvno = k - 1;
        r.nxtno = k < n ? k + 1 : 0;
        r.pntno = k;
        const double* a = ply.tpntSP[k - 1].pntA;
        const double* b = ply.tpntSP[k < n ? k : k - 1].pntA;
        for (int q = 0; q < 3; ++q) {
            r.segmnmxA[2 * q] = std::min(a[q], b[q]) - tol[0];
            r.segmnmxA[2 * q + 1] = std::max(a[q], b[q]) + tol[0];
        }
        if (k == n) break;
        if ((k - 1) % g == 0) {
            egauGrp G{};
            G.sinfno = k;
            std::copy(r.segmnmxA, r.segmnmxA + 6, G.grpmnmxA);
            grp.push_back(G);
        }
        egauGrp& G = grp.back();
        for (int q = 0; q < 3; ++q) {
            G.grpmnmxA[2 * q] = std::min(G.grpmnmxA[2 * q], r.segmnmxA[2 * q]);
            G.grpmnmxA[2 * q + 1] = std::max(G.grpmnmxA[2 * q + 1], r.segmnmxA[2 * q + 1]);
        }
        G.einfno = k + 1;
    }
    inf.infnum = n;
    inf.sinfno = 1;
    inf.einfno = n;
    Found f;
    f.chain = n;
    f.st = KQglbEGIntPly(pool.p, grid->get(), &ply, &inf, tol, int32_t(grp.size()), grp.data(),
                         nullptr);
    f.pntnum = ply.pntnum;
    f.recs.assign(inf.infSP, inf.infSP + inf.infnum);
    return f;
}

struct Case {
    const char* name;
    std::vector<P2> loop;
};

// A fold near the loop's start, one half way round (its segments in
// groups far apart in the chain) and a loop that crosses itself inside a
// face.
const Case kCases[] = {
    {"fold_near_start", {{1, 1.3}, {5.25, 1.3}, {4.65, 0.7}, {4.65, 1.9}, {8, 1.9}, {8, 8}, {1, 8}}},
    {"fold_half_way", {{1, 1.3}, {8, 1.3}, {8, 8}, {4.35, 8}, {4.95, 8.6}, {4.95, 7.4}, {1, 7.4}}},
    {"crossing", {{1, 1}, {8, 1}, {8, 5.6}, {3, 5.6}, {3, 2}, {6.3, 2}, {6.3, 8}, {1, 8}}},
};

TEST(KQglbEGIntPly, EveryGroupingFindsWhatOneGroupFinds) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Found one = glbSearch(c.loop, 1 << 20);
        ASSERT_EQ(one.st, EGINTPLY_OK);
        // Every loop crosses or touches itself: the search adds records.
        EXPECT_GT(static_cast<int32_t>(one.recs.size()), one.chain);
        for (int32_t g : {1, 3, 30}) {
            SCOPED_TRACE(g);
            const Found f = glbSearch(c.loop, g);
            ASSERT_EQ(f.st, EGINTPLY_OK);
            EXPECT_EQ(f.pntnum, one.pntnum);
            ASSERT_EQ(f.recs.size(), one.recs.size());
            for (size_t k = 0; k < f.recs.size(); ++k) {
                SCOPED_TRACE(k);
                EXPECT_EQ(f.recs[k].prvno, one.recs[k].prvno);
                EXPECT_EQ(f.recs[k].nxtno, one.recs[k].nxtno);
                EXPECT_EQ(f.recs[k].pntno, one.recs[k].pntno);
                EXPECT_EQ(f.recs[k].ovlno, one.recs[k].ovlno);
            }
        }
    }
}

}  // namespace
