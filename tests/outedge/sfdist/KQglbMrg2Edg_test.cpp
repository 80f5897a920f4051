// The merge test within the check distance on valid intervals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "KQglbOutEdg.h"
#include "kqoeref.h"
#include "kqoetest.h"
#include "rtsup.h"

namespace {

using namespace kqt;

// Lays a short or parallel boundary beside one on the x axis and checks how the merge test classes
// the stretch they share. glbAxis makes the first boundary, and Pair holds both with their merge
// records, runs the test and releases everything. Points on the axis are one unit apart, so a
// parameter on boundary 1 is also its x coordinate and the expected values can be read straight
// from the table.
double tolA[2] = {kTolA[0], kTolA[1]};

// Two boundaries with their merge records, released at the end.
struct Pair {
    // The point lists belong to the Pair from here on, so it must not be copied: both copies would
    // release them.
    edgBndInf b1, b2;
    bndMrgInf* m1;
    bndMrgInf* m2;
    Pair(edgBndInf a, edgBndInf b) : b1(a), b2(b) {
        m1 = static_cast<bndMrgInf*>(RsMemCAlloc(1, sizeof(bndMrgInf)));
        m2 = static_cast<bndMrgInf*>(RsMemCAlloc(1, sizeof(bndMrgInf)));
        m1->bndId = b1.bndId;
        m2->bndId = b2.bndId;
    }
    // The records are released through a loop record built just for this, as KQglbFreMrgInf works
    // on loops. It uses m1 and m2 as they stand after the run, which receives their addresses and
    // may change them.
    ~Pair() {
        auto* l = static_cast<lopMrgInf*>(RsMemCAlloc(1, sizeof(lopMrgInf)));
        l->numBnd = 2;
        l->bndmrgInfSPP = static_cast<bndMrgInf**>(RsMemCAlloc(1, 2 * sizeof(bndMrgInf*)));
        l->bndmrgInfSPP[0] = m1;
        l->bndmrgInfSPP[1] = m2;
        EXPECT_EQ(KQglbFreMrgInf(1, l), 0);
        RsMemFree(b1.pntsSP);
        RsMemFree(b2.pntsSP);
    }
    int32_t run(double chkTol) { return KQglbMrg2Edg(nullptr, nullptr, &b1, &b2, 0, 1, tolA, chkTol, &m1, &m2); }
};

// Boundary 1 along x from 0 to 10 in unit segments, its valid interval
// [s, e] (the whole list when s is 0 and e 10).
edgBndInf glbAxis(double s, double e) {
    edgBndInf b = oeBnd(oeLine({0, 0, 0}, {10, 0, 0}, 10), 11, 100);
    b.lopno = 1;
    if (s != 0.0 || e != 10.0) {
        b.prm[0] = s;
        b.prm[1] = e;
        // The count takes in the whole points around the interval: for [2.5, 7] it is 7 - 2 + 1 =
        // 6, points 2 to 7.
        b.numValidPnt = static_cast<int32_t>(std::ceil(e) - std::floor(s)) + 1;
        b.spnt[0] = s;
        b.epnt[0] = e;
    }
    return b;
}

TEST(KQglbMrg2Edg, Cases) {
    struct Row {
        const char* name;
        double s, e;          // valid interval of boundary 1
        double x0, x1, y;     // boundary 2 from (x0, y) to (x1, y)
        double chkTol;
        int32_t sts;
        int32_t cls1, cls2;   // classes of the entries (0: none)
        int32_t sdiv1, ediv1;
        double sprm1, eprm1;  // where boundary 2's ends fall on boundary 1
    };
    // In beforeTheValidStart boundary 2 covers x 0 to 4 but boundary 1 is valid only from 2.5, so
    // the shared stretch is 2.5 to 4: it begins at the valid start, with no division there, and
    // divides boundary 1 at 4. The last row lies beside the point list yet beyond 7, and so does
    // not merge.
    const Row rows[] = {
        {"parallelTooFar", 0, 10, 0, 10, 0.3, 0.2, MRG2EDG_NOT, 0, 0, 0, 0, 0, 0},
        {"parallelWithin", 0, 10, 0, 10, 0.3, 0.5, MRG2EDG_OK, MRG_WHOLE, MRG_WHOLE, 0, 0, 0, 10},
        {"shortInsideLong", 0, 10, 2, 3, 0.1, 0.2, MRG2EDG_OK, MRG_MIDDLE, MRG_WHOLE, 1, 1, 2, 3},
        {"validIntervalWhole", 2.5, 7, 2.5, 7, 0.1, 0.2, MRG2EDG_OK, MRG_WHOLE, MRG_WHOLE, 0, 0, 2.5, 7},
        {"validIntervalMiddle", 2.5, 7, 4, 6, 0.1, 0.2, MRG2EDG_OK, MRG_MIDDLE, MRG_WHOLE, 1, 1, 4, 6},
        {"beforeTheValidStart", 2.5, 7, 0, 4, 0.1, 0.2, MRG2EDG_OK, MRG_START, MRG_END, 0, 1, 2.5, 4},
        {"wholeListOutsideTheInterval", 2.5, 7, 8, 9.5, 0.1, 0.2, MRG2EDG_NOT, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StdoutCapture out;
        LeakCheck lc;
        {
            Pair p(glbAxis(r.s, r.e), oeBnd(oeLine({r.x0, r.y, 0}, {r.x1, r.y, 0}, 3), 22, 200));
            p.b2.lopno = 0;
            ASSERT_EQ(p.run(r.chkTol), r.sts);
            // A refused pair must leave no trace: no entries and no partner surface. The checks
            // further down read entry 0, which does not exist here.
            if (r.sts == MRG2EDG_NOT) {
                EXPECT_EQ(p.m1->mrgnum, 0);
                EXPECT_EQ(p.m2->mrgnum, 0);
                EXPECT_EQ(p.b1.wsrfId, 0);
                continue;
            }
            // Each boundary takes the surface of the other as its partner.
            EXPECT_EQ(p.b1.wsrfId, 200);
            EXPECT_EQ(p.b2.wsrfId, 100);
            ASSERT_EQ(p.m1->mrgnum, r.cls1 ? 1 : 0);
            ASSERT_EQ(p.m2->mrgnum, r.cls2 ? 1 : 0);
            if (r.cls1) {
                EXPECT_EQ(p.m1->outflg[0], r.cls1);
                EXPECT_EQ(p.m1->sdivflg[0], r.sdiv1);
                EXPECT_EQ(p.m1->edivflg[0], r.ediv1);
                EXPECT_NEAR(p.m1->sdivprm[0], r.sprm1, 1e-9);
                EXPECT_NEAR(p.m1->edivprm[0], r.eprm1, 1e-9);
                // lopno is the boundary's own loop number, while srfId and mrgInf point to the
                // other side.
                EXPECT_EQ(p.m1->lopno[0], 1);
                EXPECT_EQ(p.m1->srfId[0], 200);
                EXPECT_EQ(p.m1->mrgInf[0], p.m2);
                // The boundaries are parallel, so the distance is simply the y offset.
                EXPECT_NEAR(p.m1->dist[0], r.y, 1e-9);
            }
            if (r.cls2) {
                EXPECT_EQ(p.m2->outflg[0], r.cls2);
                EXPECT_EQ(p.m2->lopno[0], 0);
                EXPECT_EQ(p.m2->srfId[0], 100);
            }
        }
    }
}

// A not-outer boundary with a partner surface keeps it.
TEST(KQglbMrg2Edg, SettledPartnerSurfaceIsKept) {
    StdoutCapture out;
    LeakCheck lc;
    Pair p(glbAxis(0, 10), oeBnd(oeLine({0, 0.1, 0}, {10, 0.1, 0}, 3), 22, 200));
    // Both conditions are set on boundary 1 alone, so boundary 2 still takes 100 as usual.
    p.b1.outFlg = EDG_OUT_NOT;
    p.b1.wsrfId = 300;
    ASSERT_EQ(p.run(0.2), MRG2EDG_OK);
    EXPECT_EQ(p.b1.wsrfId, 300);
    EXPECT_EQ(p.b2.wsrfId, 100);
}

TEST(KQglbMrg2Edg, EveryAllocationFailureKeepsTheRecordsSound) {
    StdoutCapture out;
    // Resetting the Pair after a failed run also tests the records, since its destructor expects
    // their release to return 0.
    sweepAllocWith([] { return std::make_unique<Pair>(glbAxis(0, 10), oeBnd(oeLine({2, 0.1, 0}, {3, 0.1, 0}, 3), 22, 200)); },
                   [](std::unique_ptr<Pair>& p) { return p->run(0.2); },
                   [](std::unique_ptr<Pair>& p) { p.reset(); },
                   [](int32_t sts, bool failed) { return failed ? sts == MRG2EDG_MEM : sts == MRG2EDG_OK; });
    // The kernel failing.
    LeakCheck lc;
    Pair p(glbAxis(0, 10), oeBnd(oeLine({2, 0.1, 0}, {3, 0.1, 0}, 3), 22, 200));
    PfFaultSet("FkPntNeaSeg", 0, 0, -1);
    // An ASSERT would leave the test here on a mismatch, before the fault is cleared.
    EXPECT_EQ(p.run(0.2), MRG2EDG_NEAR);
    PfFaultClear();
}

}  // namespace
