#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KQglbGau.h"
#include "KQglbMdl.h"
#include "gaufix.h"
#include "kqgrid.h"
#include "kqjob.h"
#include "kqtest.h"
#include "kqsurf.h"

namespace {

using gfx::P2;

// The job's gouge settings used throughout: check length 0.01, angle 0.2
// (read as degrees by the touch check, as radians by the judgment), width
// 0.05.
struct GauJob {
    kqt::JobData job;
    GauJob() {
        job.cam.gauChkLen = 0.01;
        job.cam.gauChkAng = 0.2;
        job.cam.gauDelWid = 0.05;
    }
};

struct LoopRun {
    int32_t st = 0;
    std::string out;
    int32_t ply3n = 0;
    double area = 0;
    int32_t crossings = 0;
    int32_t keep = 0;
    std::vector<etmpPnt> pts;
};

// One loop through KQglbEGauPly on a 10 × 10 plane grid.
LoopRun runLoop(const std::vector<P2>& corners, int32_t lpno = 1) {
    GauJob gj;
    gfx::Pool pool;
    auto g = kqt::planeGrid(10, 10);
    etmpPly ply2{}, ply3{};
    egauHdr inf{};
    gfx::fill(pool.p, g->get(), gfx::densify(corners), &ply2, lpno);
    double tol[2] = {1e-6, 1e-6};
    kq::gauKeepFlg = 0;
    kq::gauSrfId = 4711;
    LoopRun r;
    testing::internal::CaptureStdout();
    r.st = KQglbEGauPly(pool.p, g->get(), &ply2, &inf, tol, &ply3);
    r.out = testing::internal::GetCapturedStdout();
    r.keep = kq::gauKeepFlg;
    r.ply3n = ply3.pntnum;
    if (ply3.pntnum > 1) {
        r.area = gfx::area(&ply3, 1, ply3.pntnum);
        r.crossings = gfx::selfCrossings(&ply3, 1, ply3.pntnum);
        r.pts.assign(ply3.tpntSP, ply3.tpntSP + ply3.pntnum);
    }
    return r;
}

double polyArea(const std::vector<P2>& c) {
    double s = 0;
    for (size_t k = 0; k < c.size(); ++k) {
        const P2 &a = c[k], &b = c[(k + 1) % c.size()];
        s += a[0] * b[1] - a[1] * b[0];
    }
    return 0.5 * s;
}

int count(const std::string& s, const std::string& what) {
    int n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
}

const std::vector<P2> kSquare = {{1, 1.3}, {8, 1.3}, {8, 8}, {1, 8}};

struct Case {
    const char* name;
    std::vector<P2> loop;
    bool kept;          // a gouge section stays
    double areaLeft;    // signed area of what reaches polyline 3
};

// The loop square with a knot on its lower edge: a small clockwise loop
// (the fold of an offset at a concave corner), a wide counter-clockwise
// curl, and a counter-clockwise sliver narrower than the removal width.
const Case kCases[] = {
    {"fold_in_face",
     {{1, 1.3}, {5.25, 1.3}, {4.65, 0.7}, {4.65, 1.9}, {8, 1.9}, {8, 8}, {1, 8}},
     false,
     polyArea({{1, 1.3}, {4.65, 1.3}, {4.65, 1.9}, {8, 1.9}, {8, 8}, {1, 8}})},
    {"fold_through_chain_end",
     {{5.25, 1.3}, {4.65, 0.7}, {4.65, 1.9}, {8, 1.9}, {8, 8}, {1, 8}, {1, 1.3}},
     false,
     polyArea({{1, 1.3}, {4.65, 1.3}, {4.65, 1.9}, {8, 1.9}, {8, 8}, {1, 8}})},
    {"fold_on_grid_line",
     {{1, 1}, {5.2, 1}, {4.6, 0.4}, {4.6, 1.6}, {8, 1.6}, {8, 8}, {1, 8}},
     false,
     polyArea({{1, 1}, {4.6, 1}, {4.6, 1.6}, {8, 1.6}, {8, 8}, {1, 8}})},
    {"wide_curl_kept",
     {{1, 1.3}, {6.25, 1.3}, {6.25, 2.5}, {4.65, 2.5}, {4.65, 0.7}, {8, 0.7}, {8, 8}, {1, 8}},
     true,
     polyArea({{1, 1.3}, {6.25, 1.3}, {6.25, 2.5}, {4.65, 2.5}, {4.65, 0.7}, {8, 0.7}, {8, 8}, {1, 8}})},
    {"narrow_sliver",
     {{1, 1.3}, {5.25, 1.3}, {4.65, 1.32}, {4.65, 0.7}, {8, 0.7}, {8, 8}, {1, 8}},
     false,
     polyArea({{1, 1.3}, {4.65, 1.3}, {4.65, 0.7}, {8, 0.7}, {8, 8}, {1, 8}})},
};

class KQglbEGauPlyCase : public testing::TestWithParam<Case> {};

TEST_P(KQglbEGauPlyCase, FoldFoundReportedAndRemovedOrKept) {
    const Case& c = GetParam();
    kqt::LeakCheck lc;
    LoopRun r = runLoop(c.loop);
    ASSERT_GE(r.st, 0);
    // One judgment, reported once, and the flag only for a kept section.
    EXPECT_EQ(count(r.out, "### Gauji Removal Judgment Information ###\n"), 1) << r.out;
    EXPECT_NE(r.out.find("\tGauji Target Surface ID : 4711\n"), std::string::npos);
    EXPECT_NE(r.out.find(c.kept ? "\tGauji Judgment : Removal -> Not Removal\n"
                                : "\tGauji Judgment : Removal -> Removal\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.keep, c.kept ? 1 : 0);
    // What is left encloses the region the fold does not cover; a removed
    // fold leaves a loop that no longer crosses itself.
    EXPECT_NEAR(r.area, c.areaLeft, 1e-9);
    if (!c.kept) {
        EXPECT_EQ(r.crossings, 0);
    }
    // Closed and marked as one loop.
    ASSERT_GT(r.ply3n, 3);
    EXPECT_EQ(r.pts.front().seflg, 1);
    EXPECT_EQ(r.pts.front().seno, r.ply3n);
    EXPECT_EQ(r.pts.back().seflg, 2);
    EXPECT_EQ(r.pts.back().seno, 1);
    EXPECT_DOUBLE_EQ(r.pts.front().pntA[0], r.pts.back().pntA[0]);
    EXPECT_DOUBLE_EQ(r.pts.front().pntA[1], r.pts.back().pntA[1]);
}

INSTANTIATE_TEST_SUITE_P(Loops, KQglbEGauPlyCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(KQglbEGauPly, CleanLoopPassesUnchanged) {
    kqt::LeakCheck lc;
    LoopRun r = runLoop(kSquare);
    EXPECT_GE(r.st, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.keep, 0);
    EXPECT_EQ(r.ply3n, int32_t(gfx::densify(kSquare).pts.size()));
    EXPECT_NEAR(r.area, polyArea(kSquare), 1e-9);
}

TEST(KQglbEGauPly, LoopTurningTheWrongWayIsDropped) {
    // An outer loop that runs clockwise, and a hole that runs
    // counter-clockwise, leave nothing.
    kqt::LeakCheck lc;
    std::vector<P2> cw(kSquare.rbegin(), kSquare.rend());
    EXPECT_EQ(runLoop(cw, 1).ply3n, 0);
    EXPECT_EQ(runLoop(kSquare, 2).ply3n, 0);
    EXPECT_GT(runLoop(cw, 2).ply3n, 0);
}

TEST(KQglbEGauPly, RepeatedPointsCollapseAndComeBack) {
    // A point repeated closer than 1e-8 makes no record of its own but is
    // copied back behind its record's point.
    GauJob gj;
    kqt::LeakCheck lc;
    gfx::Pool pool;
    auto g = kqt::planeGrid(10, 10);
    etmpPly ply2{}, ply3{};
    egauHdr inf{};
    gfx::fill(pool.p, g->get(), gfx::densify(kSquare), &ply2);
    const int32_t n = ply2.pntnum;
    etmpPnt dup = ply2.tpntSP[3];
    dup.pntA[0] += 1e-9;
    etmpPnt* np = nullptr;
    // Insert the duplicate after point 4 by rebuilding the tail.
    std::vector<etmpPnt> all(ply2.tpntSP, ply2.tpntSP + n);
    all.insert(all.begin() + 4, dup);
    ply2.pntnum = 0;
    for (auto& p : all)
        KQglbETmpPyRg(pool.p, p.bndno, p.prm, p.uvA, p.pntA, p.nrmA, 0, p.orgflg, p.outflg, 0, p.toptyp, 0,
                      p.bptno, p.bndid, p.vtxid, p.topid, &np, &ply2);
    double tol[2] = {1e-6, 1e-6};
    ASSERT_GE(KQglbEGauPly(pool.p, g->get(), &ply2, &inf, tol, &ply3), 0);
    EXPECT_EQ(inf.infnum, n);
    EXPECT_EQ(inf.infSP[3].samnum, 1);
    EXPECT_EQ(ply3.pntnum, n + 1);
}

TEST(KQglbEGauPly, LongLoopsStayWithinTheGroupTable) {
    // 3000 and 3500 points: the group size grows so that no more than 100
    // groups are made, and every point still comes through.
    for (int32_t npt : {3000, 3500}) {
        SCOPED_TRACE(npt);
        // A failed assertion ends this row only.
        [&] {
            GauJob gj;
            kqt::LeakCheck lc;
            gfx::Pool pool;
            auto g = kqt::planeGrid(10, 10);
            etmpPly ply2{}, ply3{};
            egauHdr inf{};
            std::vector<P2> circle;
            for (int32_t k = 0; k < npt - 1; ++k) {
                const double a = 2 * kqt::kPi * k / (npt - 1);
                circle.push_back({5 + 3.7 * std::cos(a), 5 + 3.7 * std::sin(a)});
            }
            gfx::Dense d;
            for (auto& p : circle) {
                d.pts.push_back(p);
                d.corner.push_back(-1);
                d.side.push_back(0);
            }
            d.pts.push_back(circle[0]);
            d.corner.push_back(-1);
            d.side.push_back(0);
            gfx::fill(pool.p, g->get(), d, &ply2);
            double tol[2] = {1e-6, 1e-6};
            ASSERT_GE(KQglbEGauPly(pool.p, g->get(), &ply2, &inf, tol, &ply3), 0);
            EXPECT_EQ(ply3.pntnum, npt);
        }();
    }
}

TEST(KQglbEGauPly, AllocationFailuresReturnTheirStatus) {
    GauJob gj;
    auto g = kqt::planeGrid(10, 10);
    const std::vector<P2> loop = kCases[0].loop;
    kqt::sweepAllocFailures(
        [&]() {
            RsPool* pool = RsPoolCreate(77780, 40960);
            if (!pool) return int32_t(-100);
            etmpPly ply2{}, ply3{};
            egauHdr inf{};
            gfx::fill(pool, g->get(), gfx::densify(loop), &ply2);
            double tol[2] = {1e-6, 1e-6};
            testing::internal::CaptureStdout();
            int32_t st = ply2.pntnum == int32_t(gfx::densify(loop).pts.size())
                             ? KQglbEGauPly(pool, g->get(), &ply2, &inf, tol, &ply3)
                             : -200;
            testing::internal::GetCapturedStdout();
            RsPoolDelete(pool);
            return st;
        },
        [](int32_t st, bool failed) {
            if (!failed) {
                EXPECT_GE(st, 0);
            } else if (st != -100 && st != -200) {
                EXPECT_TRUE(st >= 0 || st == EGAUPLY_NOMEM || st == EGAUPLY_SEARCH ||
                            st == EGAUPLY_REMOVE || st == EGAUPLY_APPEND || st == EGAUPLY_JUDGE)
                    << st;
            }
        });
}

}  // namespace
