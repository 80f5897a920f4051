// The surface-distance check on edge information made by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "KQglbOutEdg.h"
#include "kqoeref.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

// Joins two facing unit squares across a 0.3 gap, or leaves them apart, depending on their
// surfaces, the check distance and the contact length. Apart owns the edge information and the
// surface list; KQglbChkSfDst gets the addresses of both pointers, and the destructor releases
// whatever they hold afterwards. The last two tests repeat the run with failing allocations and
// releases.
double tolA[2] = {kTolA[0], kTolA[1]};

// Two unit squares 0.3 apart in one group (as the loop closing leaves
// them); surfaces 100 and 101, or both 100.
struct Apart {
    OeInfo info;
    grpSrfInf* sf;
    explicit Apart(bool oneSet)
        : info({{oeSquare(0, 0, 0), oeSquare(1.3, 0, 1)}}), sf(oeSfList(oneSet ? std::vector<int32_t>{100} : std::vector<int32_t>{100, 101})) {
        // Both loops must carry surface 100, because the list then holds no 101.
        if (oneSet)
            for (int32_t b = 0; b < info.lop(0, 1).numBnd; ++b) info.bnd(0, 1, b).srfId = 100;
    }
    ~Apart() { EXPECT_EQ(KQglbFreSfInf(sf), 0); }
};

TEST(KQglbChkSfDst, DifferentSetsMergeAcrossTheGapOneSetNever) {
    struct Row {
        const char* name;
        bool oneSet;
        // Compared with the 0.3 gap: 0.5 reaches across it, 0.2 does not.
        double chkTol;
        int32_t loops;
        bool linked;
    };
    const Row rows[] = {
        {"differentWithin", false, 0.5, 1, true},
        {"differentTooFar", false, 0.2, 2, false},
        {"oneSetWithin", true, 0.5, 2, false},
    };
    for (const Row& r : rows) {
        StdoutCapture out;
        LeakCheck lc;
        Apart A(r.oneSet);
        ASSERT_EQ(KQglbChkSfDst(&A.info.gsf, 0.01, tolA, r.chkTol, 0.0, &A.sf), 0) << r.name;
        // The check is handed the group pointer but not the count, so the count is set by hand
        // after the call.
        A.info.num = 1;
        ASSERT_EQ(A.info.gsf[0].numLop, r.loops) << r.name;
        double area = 0;
        for (int32_t l = 0; l < r.loops; ++l) area += oeShoelace(oeLoopPts(A.info.gsf[0].lopSP[l]));
        // Joined, the squares take in the strip between them: 1 + 1 + 0.3 * 1 = 2.3. Apart they
        // stay at 2.0.
        EXPECT_NEAR(area, r.loops == 1 ? 2.3 : 2.0, 1e-9) << r.name;
        if (!r.oneSet) {
            EXPECT_EQ(oeLinked(A.sf, 100, 101), r.linked) << r.name;
        }
    }
}

// The contact is given back exactly when chkVal is not 0 and the length
// within chkTol (1: the facing sides) is at most chkVal.
TEST(KQglbChkSfDst, ShortContactsAreGivenBack) {
    // The contact is 1 long. 0.0 switches the give-back off, 0.5 and 0.99 are too short to reach
    // it, and 1.01 and 3.0 undo the join, leaving two loops.
    for (double chkVal : {0.0, 0.5, 0.99, 1.01, 3.0}) {
        StdoutCapture out;
        LeakCheck lc;
        Apart A(false);
        ASSERT_EQ(KQglbChkSfDst(&A.info.gsf, 0.01, tolA, 0.5, chkVal, &A.sf), 0);
        A.info.num = 1;
        const int32_t want = chkVal != 0.0 && 1.0 <= chkVal ? 2 : 1;
        EXPECT_EQ(A.info.gsf[0].numLop, want) << "chkVal " << chkVal;
    }
}

TEST(KQglbChkSfDst, EveryAllocationFailureGivesAFailureAndHoldsNothing) {
    StdoutCapture out;
    // With 0.0 the join is kept; with 3.0 it is also undone, so allocations on that path get their
    // turn to fail.
    for (double chkVal : {0.0, 3.0}) {
        sweepAllocWith([] { return std::make_unique<Apart>(false); },
                       [&](std::unique_ptr<Apart>& A) {
                           const int32_t sts = KQglbChkSfDst(&A->info.gsf, 0.01, tolA, 0.5, chkVal, &A->sf);
                           A->info.num = 1;
                           return sts;
                       },
                       [](std::unique_ptr<Apart>& A) { A.reset(); },
                       [](int32_t sts, bool failed) { return failed ? sts < 0 : sts == 0; });
    }
}

// Each release failing in turn: a failure status, at most the failed area
// held.
TEST(KQglbChkSfDst, EveryReleaseFailureIsContained) {
    StdoutCapture out;
    sweepFreeWith([] { return std::make_unique<Apart>(false); },
                  [](std::unique_ptr<Apart>& A) {
                      // 3.0 is longer than the contact, so the releases made in giving it back are
                      // covered as well.
                      const int32_t sts = KQglbChkSfDst(&A->info.gsf, 0.01, tolA, 0.5, 3.0, &A->sf);
                      A->info.num = 1;
                      return sts;
                  },
                  [](std::unique_ptr<Apart>& A, int32_t) { A.reset(); },
                  [](int32_t sts) { return sts < 0 || sts == 0; });
}

}  // namespace
