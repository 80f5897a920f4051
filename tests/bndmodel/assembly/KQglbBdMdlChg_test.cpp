// Kind-2 assembly: sizes and numbering, normals, boundary points, refusals.
#include <gtest/gtest.h>

#include <vector>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqtest.h"

namespace {

TEST(KQglbBdMdlChg, ThreeStationsOfFourPoints) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    std::vector<ItpLin> st(3);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k) {
            // The coordinates encode the origin, x being the station and y the point within it, so
            // a vertex in the model can be traced back to its source.
            double q[3] = {double(i), double(k), 0};
            void* nw = nullptr;
            ASSERT_EQ(KQglbBdPntCre(&ar.ctr, BD_PNT_ITP, 0, 0, 0, q, nullptr, &nw), 0);
            ASSERT_EQ(KQglbBdPntAdd(BD_LIN_ITP, &st[size_t(i)], BD_ADD_TAIL, nullptr, nullptr, nw), 0);
        }
    st[1].gujFlg = 1;
    itphdrSP hdr{3, st.data()};
    plylinSP* base = ar.poly({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // The base line has one point per station. Marking the middle one as added must show up as
    // orgflg 1 on the second boundary point, next to the gujFlg taken from the second station.
    base->spntSP->next->cretyp = BD_ADDED;
    base->spntSP->outflg = 6;
    bndlinSP ln{};
    ln.bndid = 0x01000009;
    mdlSP* m = nullptr;
    ASSERT_EQ(KQglbBdMdlChg(&hdr, base, ln.bndid, 1, 2, 3, 4, 2, &m), 0);
    // mp holds the first model, so m can serve as output for the refused calls below.
    kqt::BdMdlPtr mp(m);
    EXPECT_TRUE(kqt::bdModelViolations(m, &ln).empty());
    EXPECT_EQ(m->unum, 2);
    EXPECT_EQ(m->vnum, 3);
    // The grid has 3 - 1 = 2 by 4 - 1 = 3 cells with two facets each, hence 12. The 12 vertices
    // are 3 stations times 4 points.
    EXPECT_EQ(m->facnum, 12);
    EXPECT_EQ(m->vtxnum, 12);
    EXPECT_EQ(m->bptnum, 3);
    EXPECT_EQ(m->lsfid, 1);
    EXPECT_EQ(m->evtxid, 4);
    // Vertex j·S + i + 1 is point j of station i.
    EXPECT_EQ(m->vtxSP[2 * 3 + 1].pntA[0], 1.0);
    EXPECT_EQ(m->vtxSP[2 * 3 + 1].pntA[1], 2.0);
    for (int32_t i = 0; i < m->vtxnum; ++i) EXPECT_EQ(m->vtxSP[i].nrmA[2], -1.0);
    EXPECT_EQ(m->bptSP[1].orgflg, 1);
    EXPECT_EQ(m->bptSP[0].orgflg, 0);
    EXPECT_EQ(m->bptSP[0].outflg, 6);
    EXPECT_EQ(m->bptSP[1].gujFlg, 1);
    EXPECT_EQ(m->mnmxA[3], 3.0);  // MAX_Y
    // Counts that do not match are refused, never read short.
    base->npnt = 2;
    // Two base points against three stations are refused, and the output is cleared. npnt is then
    // restored so that the next refusal has a single cause, a third station with five points where
    // the others have four.
    EXPECT_EQ(KQglbBdMdlChg(&hdr, base, 1, 1, 2, 3, 4, 1, &m), BDMDLCHG_ARG);
    EXPECT_EQ(m, nullptr);
    base->npnt = 3;
    void* extra = nullptr;
    double q[3] = {9, 9, 9};
    ASSERT_EQ(KQglbBdPntCre(&ar.ctr, BD_PNT_ITP, 0, 0, 0, q, nullptr, &extra), 0);
    ASSERT_EQ(KQglbBdPntAdd(BD_LIN_ITP, &st[2], BD_ADD_TAIL, nullptr, nullptr, extra), 0);
    EXPECT_EQ(KQglbBdMdlChg(&hdr, base, 1, 1, 2, 3, 4, 1, &m), BDMDLCHG_ARG);
    EXPECT_EQ(m, nullptr);
}

}  // namespace
