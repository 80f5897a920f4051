// Reversal: station parameters counted from the new first point, codes
// mirrored, kinds kept; sections reversed in place.
#include <gtest/gtest.h>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqtest.h"

namespace {

TEST(KQglbBdPlyRvr, PolylineParametersFromTheOtherEnd) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    plylinSP* ply = ar.poly({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2.4, 0, 0}});
    ASSERT_NE(ply, nullptr);
    ply->epntSP->prm = 2.4;
    ply->epntSP->cretyp = BD_ADDED;
    const uint8_t codes[4] = {1, 3, 9, 6};
    int i = 0;
    for (plyPnt* p = ply->spntSP; p; p = p->next) p->outflg = codes[i++];
    ASSERT_EQ(KQglbBdPlyRvr(&ar.ctr, BD_LIN_PLY, ply), 0);
    // Parameters are mirrored about 3, the next whole station after 2.4: 3 - 2.4 = 0.6, 3 - 2 = 1,
    // 3 - 1 = 2 and 3 - 0 = 3. Own points therefore stay on whole numbers and the added one stays
    // fractional.
    const double prm[4] = {0.6, 1, 2, 3};
    const int32_t kind[4] = {2, 1, 1, 1};
    // Read from the old tail: 6 becomes 7, 9 becomes 10, 3 stays 3 and 1 becomes 2.
    const uint8_t mir[4] = {7, 10, 3, 2};
    const double x[4] = {2.4, 2, 1, 0};
    i = 0;
    for (plyPnt* p = ply->spntSP; p; p = p->next, ++i) {
        EXPECT_NEAR(p->prm, prm[i], 1e-12) << i;
        EXPECT_EQ(p->cretyp, kind[i]) << i;
        EXPECT_EQ(p->outflg, mir[i]) << i;
        EXPECT_EQ(p->pntA[0], x[i]) << i;
    }
    EXPECT_EQ(i, 4);
    EXPECT_EQ(ply->epntSP->next, nullptr);
    EXPECT_EQ(ply->spntSP->prev, nullptr);
}

TEST(KQglbBdPlyRvr, SectionInPlaceAndFailures) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    ItpLin st{};
    void* p[3];
    for (int k = 0; k < 3; ++k) {
        double q[3] = {double(k), 0, 0};
        ASSERT_EQ(KQglbBdPntCre(&ar.ctr, BD_PNT_ITP, 0, 0, 0, q, nullptr, &p[k]), 0);
        ASSERT_EQ(KQglbBdPntAdd(BD_LIN_ITP, &st, BD_ADD_TAIL, nullptr, nullptr, p[k]), 0);
    }
    ASSERT_EQ(KQglbBdPlyRvr(&ar.ctr, BD_LIN_ITP, &st), 0);
    // The points were appended with x = 0, 1, 2, so the same station must now read 2, 1, 0.
    double x = 2;
    for (itpPnt* q = st.spntSP; q; q = q->next, --x) EXPECT_EQ(q->pntA[0], x);
    EXPECT_EQ(KQglbBdPlyRvr(&ar.ctr, 0, &st), BDPLYRVR_ARG);
    plylinSP* ply = ar.poly({{0, 0, 0}, {1, 0, 0}});
    // A fresh arena has no block yet, so its first request has to allocate and meets the armed
    // failure. The block already held by ar could serve the request without allocating.
    memctr none{};
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbBdPlyRvr(&none, BD_LIN_PLY, ply), BDPLYRVR_NOMEM);
    RsFailReset();
}

}  // namespace
