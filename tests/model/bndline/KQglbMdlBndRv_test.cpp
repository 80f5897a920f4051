/*
 * Checks the reversal of a boundary line: the points are read from the other end, what belongs to
 * the left and right face changes places, and the tangents turn round. One sample line of eight
 * points is mirrored once and compared point by point with its source, mirrored twice to get
 * itself back, and run under failing allocations. A line of one point has to be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbMdl.h"
#include "kqbnd.h"
#include "kqtest.h"

namespace {

using kqt::bndPnt;
using kqt::BndLine;

double tolA[2] = {0.01, 0.0002617993877991494};

std::vector<bndlinPnt> sample() {
    const uint8_t codes[] = {1, 3, 9, 8, 10, 2, 6, 7};
    std::vector<bndlinPnt> v;
    for (int i = 0; i < 8; ++i) {
        bndlinPnt p = bndPnt(i, i * i, 1, 0.6, 0.8, 0);
        // Uneven steps, from 2.5 up to 2.5 + 0.3 * 49 = 17.2; even steps would mirror into the
        // same values and hide a missing mirror step.
        p.prm = 2.5 + 0.3 * i * i;
        p.lsflg = 1;
        p.rsflg = i == 3 ? 2 : 1;
        p.lnrmflg = i == 0 ? 2 : 0;
        p.lsprm[0] = i;
        p.rsprm[1] = -i;
        p.lsnrmA[0] = 1;
        p.rsnrmA[2] = -1;
        p.insflg = i % 2;
        p.nearflg = i == 4;
        p.zflg = 7;
        p.vecflg = i == 5;
        p.outflg = codes[i];
        v.push_back(p);
    }
    return v;
}

TEST(KQglbMdlBndRv, MirrorsTheLine) {
    kqt::LeakCheck lc;
    std::vector<bndlinPnt> in = sample();
    BndLine ln(in);
    ASSERT_EQ(KQglbMdlBndRv(ln.get(), tolA), MDLBNDRV_OK);
    ASSERT_EQ(ln->npnt, 8);
    EXPECT_TRUE(ln.linked());
    // Codes 1 and 2, 6 and 7, 9 and 10 change places, while 3 and 8 stay: the last point's 7
    // becomes the first one's 6.
    const uint8_t mirrored[] = {6, 7, 1, 9, 8, 10, 3, 2};  // codes read backwards, ends exchanged
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const bndlinPnt& o = in[7 - k];
        const bndlinPnt& q = ln[k];
        // For k = 1 the source is point 6 with 13.3, which gives 2.5 + 17.2 - 13.3 = 6.4.
        EXPECT_NEAR(q.prm, in[0].prm + in[7].prm - o.prm, 1e-12);
        EXPECT_EQ(q.pntA[1], o.pntA[1]);
        EXPECT_EQ(q.tanA[0], -o.tanA[0]);
        EXPECT_EQ(q.lsflg, o.rsflg);
        EXPECT_EQ(q.rsflg, o.lsflg);
        EXPECT_EQ(q.rnrmflg, o.lnrmflg);
        EXPECT_EQ(q.lsprm[1], o.rsprm[1]);
        EXPECT_EQ(q.rsprm[0], o.lsprm[0]);
        EXPECT_EQ(q.lsnrmA[2], o.rsnrmA[2]);
        EXPECT_EQ(q.insflg, o.insflg);
        EXPECT_EQ(q.nearflg, o.nearflg);
        EXPECT_EQ(q.zflg, o.zflg);
        EXPECT_EQ(q.vecflg, o.vecflg);
        EXPECT_EQ(q.outflg, mirrored[k]);
    }
    // Parameters still increase from the first value to the last.
    for (int k = 0; k + 1 < 8; ++k) EXPECT_LT(ln[k].prm, ln[k + 1].prm);
    EXPECT_NEAR(ln[0].prm, in[0].prm, 1e-12);
}

TEST(KQglbMdlBndRv, TwiceGivesTheLineBack) {
    kqt::LeakCheck lc;
    std::vector<bndlinPnt> in = sample();
    BndLine ln(in);
    ASSERT_EQ(KQglbMdlBndRv(ln.get(), tolA), 0);
    ASSERT_EQ(KQglbMdlBndRv(ln.get(), tolA), 0);
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(ln[k].prm, in[k].prm, 1e-12);
        EXPECT_EQ(ln[k].outflg, in[k].outflg);
        EXPECT_EQ(ln[k].tanA[1], in[k].tanA[1]);
        EXPECT_EQ(ln[k].rsflg, in[k].rsflg);
    }
}

TEST(KQglbMdlBndRv, RefusesShortLinesAndReleasesOnFailure) {
    {
        kqt::LeakCheck lc;
        BndLine ln({bndPnt(1, 2, 3)});
        bndlinPnt* before = ln->pntSP;
        EXPECT_EQ(KQglbMdlBndRv(ln.get(), tolA), MDLBNDRV_FEW);
        // A refused line keeps its own array.
        EXPECT_EQ(ln->pntSP, before);
    }
    kqt::sweepAllocFailures(
        [] {
            BndLine ln(sample());
            // Here the failing allocation hit the building of the line, so there is no status to
            // judge.
            if (!ln.ok()) return kqt::kNoLine;
            return KQglbMdlBndRv(ln.get(), tolA);
        },
        [](int32_t st, bool failed) {
            if (st != kqt::kNoLine) {
                EXPECT_EQ(st, failed ? MDLBNDRV_NOMEM : MDLBNDRV_OK);
            }
        });
}

}  // namespace
