/*
 * Runs KQglbEGDelPly on small closed loops over a plane grid, with the record chain linked by hand
 * instead of by the code that normally builds it. Chain turns a list of points into a point list
 * and a linked list of records, the call edits both in place, and walk() reads the result back
 * along the links. The sliver cases compare that walk with the expected outline, while the other
 * tests damage or shrink the input and look at the status alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KQglbGau.h"
#include "KQglbMdl.h"
#include "gaufix.h"
#include "kqgrid.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

using gfx::P2;

// A chain made by hand: one record per point of the closed list, the
// first and the given other record partners of each other.
struct Chain {
    // The records are allocated from this pool and are not released one by one, so they must not
    // be used after the Chain is gone.
    gfx::Pool pool;
    kqt::GridPtr g = kqt::planeGrid(6, 6);
    etmpPly ply{};
    egauHdr inf{};
    Chain(const std::vector<P2>& pts, int32_t partner) {
        gfx::Dense d;
        for (size_t i = 0; i < pts.size(); ++i) {
            d.pts.push_back(pts[i]);
            d.corner.push_back(int32_t(i));
            d.side.push_back(int32_t(i));
        }
        // The first point is repeated at the end, so six given points make seven records.
        d.pts.push_back(pts[0]);
        d.corner.push_back(0);
        d.side.push_back(int32_t(pts.size() - 1));
        gfx::fill(pool.p, g->get(), d, &ply);
        const int32_t n = ply.pntnum;
        inf.infSP = static_cast<egauInf*>(RsPoolCAlloc(pool.p, sizeof(egauInf) * size_t(n)));
        // infmax equals infnum, so the array starts without a spare record.
        inf.infmax = inf.infnum = n;
        for (int32_t k = 1; k <= n; ++k) {
            egauInf& r = inf.infSP[k - 1];
            // Record numbers count from 1 and record k lies in infSP[k - 1]. 0 means no neighbour,
            // so the chain is open at both ends although the outline it describes is closed.
            r.prvno = k - 1;
            r.nxtno = k < n ? k + 1 : 0;
            r.pntno = k;
        }
        inf.sinfno = 1;
        inf.einfno = n;
        // partner is a record number from 2 to n. The link has to be set on both sides; the other
        // records keep ovlno 0 from the zeroed allocation.
        inf.infSP[0].ovlno = partner;
        inf.infSP[partner - 1].ovlno = 1;
    }
    std::vector<std::array<double, 2>> walk() {
        std::vector<std::array<double, 2>> out;
        // The count stops the walk after infnum records, so links that run in a circle end in a
        // failed comparison and not in an endless loop.
        for (int32_t r = inf.sinfno, n = 0; r && n < inf.infnum; r = inf.infSP[r - 1].nxtno, ++n) {
            const etmpPnt& p = ply.tpntSP[inf.infSP[r - 1].pntno - 1];
            out.push_back({p.pntA[0], p.pntA[1]});
        }
        return out;
    }
};

struct Case {
    const char* name;
    std::vector<P2> pts;  // R first; Q is point 4
    std::vector<P2> expected;
};

// A sliver off a grid column from grid vertex R to grid vertex Q: cut out,
// and the grid vertices between R and Q come back in order from R.
const Case kCases[] = {
    {"up_the_column",
     {{2, 1}, {2.01, 1}, {2.01, 4}, {2, 4}, {0.5, 4}, {0.5, 1}},
     {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {0.5, 4}, {0.5, 1}, {2, 1}}},
    {"down_the_column",
     {{2, 4}, {1.99, 4}, {1.99, 1}, {2, 1}, {3.5, 1}, {3.5, 4}},
     {{2, 4}, {2, 3}, {2, 2}, {2, 1}, {3.5, 1}, {3.5, 4}, {2, 4}}},
    {"along_the_row",
     {{1, 2}, {1, 1.99}, {4, 1.99}, {4, 2}, {4, 4}, {1, 4}},
     {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 4}, {1, 4}, {1, 2}}},
};

class KQglbEGDelPlyCase : public testing::TestWithParam<Case> {};

TEST_P(KQglbEGDelPlyCase, SliverBetweenGridVerticesIsCutAndTheVerticesComeBack) {
    kqt::JobData job;
    job.cam.gauChkLen = 0.01;
    job.cam.gauChkAng = 0.2;
    // The slivers in the table are 0.01 wide, well under this 0.05.
    job.cam.gauDelWid = 0.05;
    Chain c(GetParam().pts, 4);
    double tol[2] = {1e-6, 1e-6};
    testing::internal::CaptureStdout();
    const int32_t st = KQglbEGDelPly(c.pool.p, c.g->get(), &c.ply, &c.inf, tol);
    // The capture is closed before the first ASSERT, which would otherwise leave the test with
    // stdout still redirected.
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(st, EGDELPLY_OK);
    EXPECT_NE(out.find("Removal -> Removal\n"), std::string::npos) << out;
    auto w = c.walk();
    ASSERT_EQ(w.size(), GetParam().expected.size());
    for (size_t i = 0; i < w.size(); ++i) {
        EXPECT_DOUBLE_EQ(w[i][0], GetParam().expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(w[i][1], GetParam().expected[i][1]) << i;
    }
    // The vertices put back sit on their grid vertices.
    for (int32_t k = 8; k <= c.ply.pntnum; ++k) {
        // Points 1 to 7 are the six given ones and the repeated first; the points put back are
        // appended from 8 on.
        const etmpPnt& p = c.ply.tpntSP[k - 1];
        EXPECT_EQ(p.toptyp, ETOP_VTX);
        EXPECT_DOUBLE_EQ(c.g->P(p.topid)[0], p.pntA[0]);
        EXPECT_DOUBLE_EQ(c.g->P(p.topid)[1], p.pntA[1]);
        EXPECT_EQ(p.outflg, 0);
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Slivers, KQglbEGDelPlyCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(KQglbEGDelPly, EmptyOrTooSmallLoopsAreDropped) {
    kqt::JobData job;
    job.cam.gauDelWid = 0.05;
    gfx::Pool pool;
    auto g = kqt::planeGrid(2, 2);
    etmpPly ply{};
    egauHdr inf{};
    double tol[2] = {1e-6, 1e-6};
    EXPECT_EQ(KQglbEGDelPly(pool.p, g->get(), &ply, &inf, tol), EGDELPLY_DROP);
    // A triangle smaller than four times the tolerance.
    Chain c({{1, 1}, {1 + 1e-7, 1}, {1, 1 + 1e-7}, {1 - 1e-7, 1 - 1e-7}}, 3);
    // Clearing both ends of the pair leaves no partners, so the size of the loop alone decides the
    // result.
    c.inf.infSP[0].ovlno = c.inf.infSP[2].ovlno = 0;
    EXPECT_EQ(KQglbEGDelPly(c.pool.p, c.g->get(), &c.ply, &c.inf, tol), EGDELPLY_DROP);
}

TEST(KQglbEGDelPly, BrokenChainIsReported) {
    Chain c({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 3);
    // Following the links from record 1 now ends at record 2, while einfno still names record 5.
    c.inf.infSP[1].nxtno = 0;
    double tol[2] = {1e-6, 1e-6};
    EXPECT_EQ(KQglbEGDelPly(c.pool.p, c.g->get(), &c.ply, &c.inf, tol), EGDELPLY_NOLINK);
}

}  // namespace
