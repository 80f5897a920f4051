/*
 * Runs KQglbETrIfCre, which inserts a face's boundary loops into a grid, and checks the boundary
 * points, passage records and boundary lines it hands out. Loops builds the input from plain
 * polygons, insert makes one call in a fresh environment and copies the output into a Result, and
 * checkSections tests that the three lists and the face marks agree with each other. The tests
 * then cover offset directions, the removal of a fold, section states, input too small to insert,
 * and failures. The allocation sweep calls the function directly, because it needs a new pool for
 * each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "KQglbETrIfCre.h"
#include "KQglbGau.h"
#include "KQglbMdl.h"
#include "gaufix.h"
#include "kqgrid.h"
#include "kqjob.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using gfx::P2;

// The same id has to appear on the boundary lines, in the call and in kq::gauSrfId, so all of them
// take it from here.
constexpr int32_t kSrf = 0x01000001;

// Loop list of closed polygons in (u, v) of the plane fixture: one
// boundary line per side, three points each (start, middle, end), edge id
// 1000·loop + side, vertex ids 100·loop + corner. codes[loop][side] is the
// section state of that side's points as {start, middle, end}.
struct Loops {
    // rec points into lops, lops into lines, and lines into pts. None of these vectors may grow
    // once its data() has been taken, and a copied Loops would still point into the object it was
    // copied from.
    std::vector<std::vector<std::vector<bndlinPnt>>> pts;
    std::vector<std::vector<bndlinSP>> lines;
    std::vector<lopLn> lops;
    plopSP rec{};
    using Codes = std::vector<std::vector<std::array<uint8_t, 3>>>;

    explicit Loops(const std::vector<std::vector<P2>>& polys, const Codes& codes = {}) {
        pts.resize(polys.size());
        lines.resize(polys.size());
        for (size_t l = 0; l < polys.size(); ++l) {
            const auto& c = polys[l];
            pts[l].resize(c.size());
            for (size_t s = 0; s < c.size(); ++s) {
                const P2 a = c[s], b = c[(s + 1) % c.size()];
                for (int k = 0; k < 3; ++k) {
                    // Each corner is written twice, as the end of one side and the start of the
                    // next, and the two copies can carry different section states.
                    bndlinPnt p{};
                    p.lsprm[0] = a[0] + 0.5 * k * (b[0] - a[0]);
                    p.lsprm[1] = a[1] + 0.5 * k * (b[1] - a[1]);
                    p.pntA[0] = p.lsprm[0];
                    p.pntA[1] = p.lsprm[1];
                    p.prm = k;
                    // Sides that codes does not reach keep state 0, so a shorter or empty list is
                    // allowed.
                    if (l < codes.size() && s < codes[l].size()) p.outflg = codes[l][s][size_t(k)];
                    pts[l][s].push_back(p);
                }
            }
            for (size_t s = 0; s < c.size(); ++s) {
                bndlinSP ln{};
                ln.npnt = 3;
                ln.pntSP = pts[l][s].data();
                ln.bndid = int32_t(1000 * (l + 1) + s);
                ln.svtxid = int32_t(100 * (l + 1) + s);
                // The remainder closes the loop: the last side of a first loop with four corners
                // runs from vertex 103 back to vertex 100.
                ln.evtxid = int32_t(100 * (l + 1) + (s + 1) % c.size());
                ln.lsfid = kSrf;
                lines[l].push_back(ln);
            }
        }
        // Separate pass, because ls.data() is final only when all lines of the loop have been
        // pushed.
        for (auto& ls : lines) {
            lopLn lp{};
            lp.nbnd = int32_t(ls.size());
            lp.bndSP = ls.data();
            lops.push_back(lp);
        }
        rec.nlop = int32_t(lops.size());
        rec.lopSP = lops.data();
    }
};

// Holds copies, since the arrays handed out come from a pool that ends with insert. The lists stay
// empty when st is not 0.
struct Result {
    int32_t st = 0;
    std::string out;
    std::vector<mdlBpt> bpt;
    std::vector<mdlTrc> trc;
    std::vector<mdlBln> bln;
    std::vector<uint8_t> facflg;
};

// Only srf is passed to the function under test. job is filled beforehand and kept alive across
// the call, but never handed over.
struct Env {
    kqt::JobData job;
    kqt::SrfPtr srf{kqt::fxPlane()};
    Env() {
        job.cam.gauChkLen = 0.01;
        job.cam.gauChkAng = 0.2;
        job.cam.gauDelWid = 0.05;
    }
};

// Pass a grid when the test needs its faces afterwards, as checkSections does; otherwise a 10 by
// 10 plane grid is made and dropped here. The arrays are read only on status 0, and on any other
// status the outputs must be zero and null.
Result insert(Loops& loops, int32_t OfsDir = 0, kqt::Grid* grid = nullptr) {
    Env env;
    gfx::Pool pool;
    auto own = kqt::planeGrid(10, 10);
    kqt::Grid* g = grid ? grid : own.get();
    double tol[2] = {0.01, 0.0002617993877991494}, prj[2] = {1e-6, 1e-6};
    Result r;
    // Counts start at -1 so that the 0 expected after a failure cannot be a leftover.
    int32_t nb = -1, nt = -1, nl = -1;
    mdlBpt* b = nullptr;
    mdlTrc* t = nullptr;
    mdlBln* l = nullptr;
    kq::gauSrfId = kSrf;
    testing::internal::CaptureStdout();
    r.st = KQglbETrIfCre(pool.p, kSrf, env.srf.get(), &loops.rec, g->get(), OfsDir, tol, prj, &nb, &b, &nt,
                         &t, &nl, &l, 0.5, 1e-4);
    r.out = testing::internal::GetCapturedStdout();
    if (r.st == 0) {
        r.bpt.assign(b, b + nb);
        r.trc.assign(t, t + nt);
        r.bln.assign(l, l + nl);
    } else {
        EXPECT_EQ(nb, 0);
        EXPECT_EQ(b, nullptr);
        EXPECT_EQ(t, nullptr);
        EXPECT_EQ(l, nullptr);
    }
    r.facflg = g->facflg;
    return r;
}

// The order of the corners matters: the outer loop runs counter-clockwise and the hole clockwise.
// Reversing kOuter is enough to get ETRIFCRE_SMALL, as a test below shows.
const std::vector<P2> kOuter = {{1.5, 1.5}, {8.5, 1.5}, {8.5, 8.5}, {1.5, 8.5}};
const std::vector<P2> kHole = {{4.2, 4.2}, {4.2, 6.3}, {6.3, 6.3}, {6.3, 4.2}};

// Every invariant of the boundary sections of a model record.
void checkSections(const Result& r, const mshRec* m, size_t nloops) {
    // A failed ASSERT leaves only this function, and the calling test runs on. The ASSERTs stand
    // where later lines use the value as an index.
    const int32_t nb = int32_t(r.bpt.size());
    // Loops closed, consecutive, outer first (counter-clockwise), holes
    // clockwise.
    std::vector<std::pair<int32_t, int32_t>> loops;
    for (int32_t k = 1; k <= nb; ++k) {
        // Point, face and record numbers count from 1, so each array access subtracts 1.
        const mdlBpt& p = r.bpt[size_t(k - 1)];
        if (p.seflg == 1) {
            ASSERT_GT(p.seno, k);
            const mdlBpt& q = r.bpt[size_t(p.seno - 1)];
            EXPECT_EQ(q.seflg, 2);
            EXPECT_EQ(q.seno, k);
            EXPECT_EQ(q.pntA[0], p.pntA[0]);
            EXPECT_EQ(q.pntA[1], p.pntA[1]);
            loops.push_back({k, p.seno});
        }
    }
    ASSERT_EQ(loops.size(), nloops);
    EXPECT_EQ(loops.front().first, 1);
    EXPECT_EQ(loops.back().second, nb);
    for (size_t i = 0; i < loops.size(); ++i) {
        if (i) {
            EXPECT_EQ(loops[i].first, loops[i - 1].second + 1);
        }
        // Twice the signed area, by the shoelace sum. The closing point repeats the start, so no
        // wrap-around term is needed. kOuter, a square of side 7, gives 98; kHole, of side 2.1 and
        // clockwise, gives -8.82.
        double a = 0;
        for (int32_t k = loops[i].first; k < loops[i].second; ++k)
            a += r.bpt[size_t(k - 1)].pntA[0] * r.bpt[size_t(k)].pntA[1] -
                 r.bpt[size_t(k - 1)].pntA[1] * r.bpt[size_t(k)].pntA[0];
        if (i == 0) {
            EXPECT_GT(a, 0);
        } else {
            EXPECT_LT(a, 0);
        }
    }
    // Passages sorted, on crossed faces, over points that touch the face.
    ASSERT_FALSE(r.trc.empty());
    for (size_t i = 0; i < r.trc.size(); ++i) {
        const mdlTrc& t = r.trc[i];
        if (i) {
            // Equal neighbours pass: the order is checked, not that records are unique.
            EXPECT_LE(std::make_tuple(r.trc[i - 1].fno, r.trc[i - 1].spno, r.trc[i - 1].epno),
                      std::make_tuple(t.fno, t.spno, t.epno));
        }
        ASSERT_GE(t.fno, 1);
        ASSERT_LE(t.fno, 2 * m->unum * m->vnum);
        EXPECT_EQ(r.facflg[size_t(t.fno - 1)], FAC_CROSSED);
        ASSERT_GE(t.spno, 1);
        ASSERT_LE(t.epno, nb);
    }
    // The converse of the check above: a marked face must have a record, so marks and records name
    // exactly the same faces.
    for (size_t f = 0; f < r.facflg.size(); ++f)
        if (r.facflg[f] == FAC_CROSSED) {
            bool named = std::any_of(r.trc.begin(), r.trc.end(), [&](const mdlTrc& t) { return t.fno == int32_t(f + 1); });
            EXPECT_TRUE(named) << f + 1;
        }
    // Boundary lines: runs of one line that share their joints and end
    // each loop at its closing point.
    ASSERT_FALSE(r.bln.empty());
    // li is the loop that line i belongs to. A line starting at the loop's first point has no
    // joint with the line before it; any other must start where its predecessor ended. Reaching
    // the closing point moves li on, which happens only on a line that does not start the loop, so
    // each loop needs at least two lines.
    size_t li = 0;
    for (size_t i = 0; i < r.bln.size(); ++i) {
        const mdlBln& b = r.bln[i];
        EXPECT_EQ(b.gauflg, 0);
        EXPECT_LT(b.spno, b.epno);
        EXPECT_EQ(r.bpt[size_t(b.spno - 1)].bndid, b.bndid);
        if (b.spno == loops[li].first) continue;
        ASSERT_GT(i, 0u);
        EXPECT_EQ(b.spno, r.bln[i - 1].epno) << i;
        if (b.epno == loops[li].second && li + 1 < loops.size()) ++li;
    }
    EXPECT_EQ(r.bln.back().epno, nb);
}

TEST(KQglbETrIfCre, OuterLoopAndHoleGiveConsistentSections) {
    kqt::LeakCheck lc;
    Loops loops({kOuter, kHole});
    auto g = kqt::planeGrid(10, 10);
    Result r = insert(loops, 0, g.get());
    ASSERT_EQ(r.st, ETRIFCRE_OK);
    EXPECT_EQ(r.out, "");
    checkSections(r, g->get(), 2);
    EXPECT_EQ(r.bln.size(), 8u);
    for (const mdlBpt& b : r.bpt)
        for (double c : b.nrmA) EXPECT_EQ(c, 0.0);
    // The model vertices of the corners come through on the points.
    int32_t withVtx = 0;
    for (const mdlBpt& b : r.bpt) withVtx += b.vtxid != 0;
    EXPECT_EQ(withVtx, 10);  // four corners and the closing point, per loop
}

TEST(KQglbETrIfCre, OffsetSideGivesOffsetDirections) {
    Loops loops({kOuter});
    Result r = insert(loops, 1);
    ASSERT_EQ(r.st, ETRIFCRE_OK);
    for (const mdlBpt& b : r.bpt) {
        EXPECT_NEAR(b.nrmA[0], 0, 1e-12);
        EXPECT_NEAR(b.nrmA[2], 1, 1e-12);
    }
}

// The third side, x = 4.65 from y = 0.7 to 1.9, crosses the first side, y = 1.3, at (4.65, 1.3).
// This cuts off a triangle with legs of 0.6 that runs clockwise, against the sense of the loop.
TEST(KQglbETrIfCre, FoldOfTheOuterLoopIsRemoved) {
    kqt::LeakCheck lc;
    Loops loops({{{1, 1.3}, {5.25, 1.3}, {4.65, 0.7}, {4.65, 1.9}, {8, 1.9}, {8, 8}, {1, 8}}});
    auto g = kqt::planeGrid(10, 10);
    Result r = insert(loops, 0, g.get());
    ASSERT_EQ(r.st, ETRIFCRE_OK);
    EXPECT_NE(r.out.find("\tGauji Judgment : Removal -> Removal\n"), std::string::npos) << r.out;
    checkSections(r, g->get(), 1);
    // No crossing left, and the points the removal left carry no code 5.
    int32_t cross = 0;
    for (size_t i = 0; i + 1 < r.bpt.size(); ++i)
        for (size_t j = i + 2; j + 1 < r.bpt.size(); ++j)
            cross += gfx::segsCross(r.bpt[i].pntA, r.bpt[i + 1].pntA, r.bpt[j].pntA, r.bpt[j + 1].pntA);
    EXPECT_EQ(cross, 0);
    for (const mdlBpt& b : r.bpt) EXPECT_NE(b.outflg, 5);
}

TEST(KQglbETrIfCre, SectionStatesAreOneSequencePerLoop) {
    // The outer loop's second side is a flag-3 section; its last side
    // starts an other section that runs to the loop's closing point. The
    // hole has no sections and must not inherit the open state.
    Loops::Codes codes = {{{0, 0, 0}, {1, 3, 2}, {0, 0, 0}, {6, 8, 8}}, {}};
    Loops loops({kOuter, kHole}, codes);
    Result r = insert(loops);
    ASSERT_EQ(r.st, ETRIFCRE_OK);
    const int32_t side2 = 1001, side4 = 1003;
    bool inSec = false;
    // Point 1 opens the outer loop, so its seno is the closing point and every later point belongs
    // to the hole.
    int32_t outerEnd = r.bpt[0].seno;
    for (int32_t k = 1; k <= int32_t(r.bpt.size()); ++k) {
        const mdlBpt& b = r.bpt[size_t(k - 1)];
        SCOPED_TRACE(k);
        if (k > outerEnd) {
            EXPECT_EQ(b.outflg, 0);  // the hole
            continue;
        }
        if (b.bndid == side2 && b.vtxid != 0) {
            EXPECT_EQ(b.outflg, 1);
            inSec = true;
        } else if (inSec && b.bndid == side2) {
            EXPECT_EQ(b.outflg, 3);
        } else if (inSec) {
            // The input holds this corner twice, with state 2 as the end of side 2 and state 0 as
            // the start of side 3. The single point that comes out must keep the 2.
            EXPECT_EQ(b.outflg, 2);  // the section's end, on the next corner
            inSec = false;
        } else if (b.bndid == side4 && b.vtxid != 0) {
            EXPECT_EQ(b.outflg, 6);
        } else if (b.bndid == side4 || k == outerEnd) {
            // The closing point went in as 8 and must come out as 11, which marks it off from the
            // points inside the section.
            EXPECT_EQ(b.outflg, k == outerEnd ? 11 : 8);
        } else {
            EXPECT_EQ(b.outflg, 0);
        }
    }
}

// One bad loop is enough to refuse the whole call: the tiny triangle, with legs of 0.00002, comes
// after a sound outer loop. A list without loops gives the same status.
TEST(KQglbETrIfCre, NothingToInsertIsSmall) {
    struct Case {
        const char* name;
        std::vector<std::vector<P2>> polys;
    } cases[] = {
        {"two_points", {{{2, 2}, {2.00001, 2}}}},
        {"tiny_loop_among_sound_ones", {kOuter, {{5, 5}, {5.00002, 5}, {5, 5.00002}}}},
        {"outer_loop_clockwise", {std::vector<P2>(kOuter.rbegin(), kOuter.rend()), kHole}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        Loops loops(c.polys);
        EXPECT_EQ(insert(loops).st, ETRIFCRE_SMALL);
    }
    kqt::LeakCheck lc;
    Loops none(std::vector<std::vector<P2>>{});
    EXPECT_EQ(insert(none).st, ETRIFCRE_SMALL);
}

TEST(KQglbETrIfCre, StageFailuresAndAllocationFailures) {
    {
        kqt::LeakCheck lc;
        Loops loops({kOuter});
        PfFaultSet("FkSrfEval", 0, 1, -7);
        EXPECT_EQ(insert(loops).st, ETRIFCRE_PLY1);
    }
    Loops loops({kOuter, kHole});
    Env env;
    auto g = kqt::planeGrid(10, 10);
    double tol[2] = {0.01, 0.0002617993877991494}, prj[2] = {1e-6, 1e-6};
    // The pool is created inside the swept function, so its own allocations are made to fail as
    // well; -100 is this test's status for that case.
    kqt::sweepAllocFailures(
        [&]() {
            RsPool* pool = RsPoolCreate(77780, 40960);
            if (!pool) return int32_t(-100);
            // Left unset on purpose of the check below: after a failure, zero and null can be
            // relied on only if the call wrote them.
            int32_t nb, nt, nl;
            mdlBpt* b;
            mdlTrc* t;
            mdlBln* l;
            // The grid is shared by all runs, so marks left by the run before must be cleared.
            std::fill(g->facflg.begin(), g->facflg.end(), 0);
            int32_t st = KQglbETrIfCre(pool, kSrf, env.srf.get(), &loops.rec, g->get(), 1, tol, prj, &nb, &b, &nt,
                                       &t, &nl, &l, 0.5, 1e-4);
            if (st != 0) {
                EXPECT_TRUE(nb == 0 && !b && !t && !l);
            }
            RsPoolDelete(pool);
            return st;
        },
        [](int32_t st, bool failed) {
            if (!failed) {
                EXPECT_EQ(st, ETRIFCRE_OK);
            } else {
                // OK is accepted even when an allocation failed, so a run may get past a failure;
                // any other status must belong to one of the stages listed.
                EXPECT_TRUE(st == -100 || st == ETRIFCRE_PLY1 || st == ETRIFCRE_PLY15 || st == ETRIFCRE_PLY2 ||
                            st == ETRIFCRE_GAUGE || st == ETRIFCRE_TRACE || st == ETRIFCRE_BLN ||
                            st == ETRIFCRE_OK)
                    << st;
            }
        });
}

TEST(KQglbETrIfCre, TraceCarriesTheDumps) {
    Loops loops({kOuter});
    kqt::TraceCapture tc({77780});
    Result r = insert(loops);
    ASSERT_EQ(r.st, ETRIFCRE_OK);
    EXPECT_TRUE(tc.has("$$%% PLY START"));
    // Id 1000 is the first side of the first loop, as numbered by Loops.
    EXPECT_TRUE(tc.has(" (0) id:1000 outflg:0 setFlg:0"));
}

}  // namespace
