// Side polylines: sampling a model's boundary points, the fall-back on
// the line itself, repeated ends at one grid vertex, vertical runs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

double kTolA[2] = {0.01, 0.0002617993877991494};

// A model with only the boundary points and line records the sampling
// reads.
struct Bpts {
    // m points into b and at bl, which are members of the same object, so a copied Bpts would
    // still refer to the source's storage, and b must not grow after construction.
    mdlSP m{};
    std::vector<mdlBpt> b;
    mdlBln bl{};
    // An empty vtx leaves every vertex id at 0; otherwise it needs one entry for each point. pts
    // must not be empty, since front() and back() are written.
    Bpts(int32_t bndid, const std::vector<kqt::Vec3>& pts, const std::vector<int32_t>& vtx) {
        b.assign(pts.size(), mdlBpt{});
        for (size_t i = 0; i < pts.size(); ++i) {
            for (int k = 0; k < 3; ++k) b[i].pntA[k] = pts[i][k];
            b[i].nrmA[2] = 1;
            b[i].orgflg = 1;
            b[i].bptno = int32_t(i) + 1;
            b[i].prm = double(i) + 10;  // the loop's own count
            b[i].vtxid = vtx.empty() ? 0 : vtx[i];
            b[i].outflg = 3;
        }
        b.front().outflg = 4;
        b.back().outflg = 4;
        bl.bndid = bndid;
        bl.spno = 1;
        // Point numbers count from 1 and the last is included: three points give spno 1 and epno
        // 3.
        bl.epno = int32_t(pts.size());
        m.bptnum = int32_t(pts.size());
        m.bptSP = b.data();
        m.blnnum = 1;
        m.blnSP = &bl;
    }
};

// The returned line only points into pts, so the caller keeps that vector alive and unresized
// while the line is in use. Points lie along X, the left normal is +Z and the right one -Y.
bndlinSP glbLine(std::vector<bndlinPnt>& pts, int32_t bndid, int32_t n) {
    pts.assign(size_t(n), bndlinPnt{});
    for (int32_t i = 0; i < n; ++i) {
        pts[size_t(i)].pntA[0] = i;
        pts[size_t(i)].lsnrmA[2] = 1;
        pts[size_t(i)].rsnrmA[1] = -1;
    }
    bndlinSP ln{};
    ln.npnt = n;
    ln.pntSP = pts.data();
    ln.bndid = bndid;
    return ln;
}

TEST(KQglbBdPlySmp, RunOffsetAndOnItsIndex) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    std::vector<bndlinPnt> lp;
    bndlinSP ln = glbLine(lp, 5, 3);
    Bpts mb(5, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {});
    plylinSP* p = nullptr;
    ASSERT_EQ(KQglbBdPlySmp(&ar.ctr, &ln, &mb.m, 1, 1, 2.0, 0, kTolA, &p), 0);
    ASSERT_EQ(p->npnt, 3);
    double k = 0;
    for (plyPnt* q = p->spntSP; q; q = q->next, ++k) {
        // The model's own parameters run 10, 11, 12; the sampled ones must run 0, 1, 2.
        EXPECT_EQ(q->prm, k);
        EXPECT_EQ(q->pntA[2], 2.0);
    }
    EXPECT_EQ(p->spntSP->outflg, 1);
    EXPECT_EQ(p->epntSP->outflg, 2);
    // Reversed for the right side.
    ASSERT_EQ(KQglbBdPlySmp(&ar.ctr, &ln, &mb.m, 2, 2, 2.0, 1, kTolA, &p), 0);
    // Reversal puts the model's last point, x = 2, first, yet its parameter is again 0. Offset
    // direction 2 goes against the +Z normal, hence z = -2.
    EXPECT_EQ(p->spntSP->pntA[0], 2.0);
    EXPECT_EQ(p->spntSP->pntA[2], -2.0);
    EXPECT_EQ(p->spntSP->prm, 0.0);
}

TEST(KQglbBdPlySmp, FallBackOnTheLineInItsDirection) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    std::vector<bndlinPnt> lp;
    bndlinSP ln = glbLine(lp, 5, 4);
    Bpts mb(6, {{0, 0, 0}, {1, 0, 0}}, {});  // no record of line 5
    plylinSP* p = nullptr;
    ASSERT_EQ(KQglbBdPlySmp(&ar.ctr, &ln, &mb.m, 2, 1, 2.0, 1, kTolA, &p), BDPLYSMP_FALLBACK);
    // Four points show that the line was sampled, as the model has only two.
    ASSERT_EQ(p->npnt, 4);
    EXPECT_EQ(p->spntSP->pntA[0], 0.0);  // not reversed
    EXPECT_EQ(p->spntSP->pntA[1], -2.0); // along the right normal
}

TEST(KQglbBdPlySmp, RepeatedEndsAtOneVertex) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    std::vector<bndlinPnt> lp;
    bndlinSP ln = glbLine(lp, 5, 3);
    // The first three points share vertex 7 and merge into one, so five points become three, at x
    // = 0.6, 1 and 2.
    Bpts mb(5, {{0, 0, 0}, {0.3, 0, 0}, {0.6, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {7, 7, 7, 0, 9});
    mb.b[1].orgflg = mb.b[2].orgflg = 0;
    // The constructor numbered these two 4 and 5; with the two before them marked as not original,
    // they become 2 and 3.
    mb.b[3].bptno = 2, mb.b[4].bptno = 3;
    plylinSP* p = nullptr;
    ASSERT_EQ(KQglbBdPlySmp(&ar.ctr, &ln, &mb.m, 1, 3, 0.0, 0, kTolA, &p), 0);
    ASSERT_EQ(p->npnt, 3);
    // The first point's attributes at the third one's position.
    EXPECT_EQ(p->spntSP->pntA[0], 0.6);
    EXPECT_EQ(p->spntSP->cretyp, BD_OWN);
    EXPECT_EQ(p->spntSP->outflg, 1);
}

TEST(KQglbBdPlySmp, VerticalRun) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    std::vector<bndlinPnt> lp;
    bndlinSP ln = glbLine(lp, 5, 3);
    // x and y stay at 0 while z climbs from 0 to 7, so the run has no level extent.
    Bpts mb(5, {{0, 0, 0}, {0, 0, 0.5}, {0, 0, 7}}, {});
    plylinSP* p = nullptr;
    EXPECT_EQ(KQglbBdPlySmp(&ar.ctr, &ln, &mb.m, 1, 3, 0.0, 0, kTolA, &p), BDPLYSMP_VERTICAL);
    EXPECT_EQ(KQglbBdPlySmp(&ar.ctr, &ln, &mb.m, 3, 3, 0.0, 0, kTolA, &p), BDPLYSMP_ARG);
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbBdPlySmp(&ar.ctr, &ln, &mb.m, 1, 3, 0.0, 0, kTolA, &p), BDPLYSMP_NOMEM);
    // The injected failure is cleared here so that it cannot reach later allocations or tests.
    RsFailReset();
}

}  // namespace
