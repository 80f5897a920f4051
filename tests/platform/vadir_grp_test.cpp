// Surface groups in the model database: group records, the group list,
// outer loops of groups, loop edges and the sorting of free edges.
#include <gtest/gtest.h>

#include <vector>

#include "kqoe.h"
#include "kqtest.h"
#include "vadir.h"

namespace {

using namespace kqt;

// Queries groups, free edges and loop edges of small OeModel models and compares the answers with
// the ids and directions held by the model. Each test builds its model first and then opens a
// LeakCheck, so the check spans the queries and not the building. Returned records and arrays
// belong to the caller and are released with VAdirWkFree01 or VAdirWkFree02 before the test ends.
// This helper copies a counted C array into a vector, so that one comparison covers length, order
// and values.
std::vector<int32_t> lst(const int32_t* p, int32_t n) { return std::vector<int32_t>(p, p + n); }

TEST(VAdirGroups, RecordsListTypeAndCadId) {
    ModelDb db;
    OeModel m(db);
    auto sq = oeTwoSquares(m, OeTouch::Shifted);
    LeakCheck lc;
    int32_t lid = 0;
    ASSERT_EQ(VAdirInqSeq01(1, VADIR_TYP_GRPLST, &lid), 0);
    EXPECT_EQ(lid, db.groupListId());
    int32_t other = 0;
    EXPECT_LT(VAdirInqSeq01(1, 999, &other), 0);
    // The first argument counts from 1, and there is one group list, so asking for a second one
    // fails.
    EXPECT_LT(VAdirInqSeq01(2, VADIR_TYP_GRPLST, &other), 0);
    VAdirRec* rec = nullptr;
    ASSERT_EQ(VAdirGetGeo(lid, 1, &rec), 0);
    const auto* d = static_cast<const VAdirGrpDat*>(rec->data);
    EXPECT_EQ(d->word, VADIR_TYP_GRPLST);
    EXPECT_EQ(lst(d->ids, d->count), (std::vector<int32_t>{db.id(sq.ga), db.id(sq.gb)}));
    // The record has to be released before rec is reused, because the next VAdirGetGeo overwrites
    // the pointer. It also ends the life of d, which is read anew from the next record.
    ASSERT_EQ(VAdirWkFree01(1, reinterpret_cast<void**>(&rec)), 0);
    ASSERT_EQ(VAdirGetGeo(db.id(sq.gb), 1, &rec), 0);
    d = static_cast<const VAdirGrpDat*>(rec->data);
    EXPECT_EQ(rec->type, VADIR_TYP_GROUP);
    EXPECT_EQ(lst(d->ids, d->count), (std::vector<int32_t>{m.faceId(sq.b)}));
    ASSERT_EQ(VAdirWkFree01(1, reinterpret_cast<void**>(&rec)), 0);
    int32_t typ = 0;
    ASSERT_EQ(VAdirInqTyp(db.id(sq.ga), &typ), 0);
    EXPECT_EQ(typ, VADIR_TYP_GROUP);
    // Starts at 1 so that the 0 expected below proves the call wrote its output.
    uint32_t cad = 1;
    EXPECT_EQ(VAdirInqCadId(db.id(sq.ga), &cad), 0);
    EXPECT_EQ(cad, 0u);
}

TEST(VAdirInqEdgOt, FreeEdgesChainedOpenChainsHandedOut) {
    ModelDb db;
    OeModel m(db);
    auto sq = oeTwoSquares(m, OeTouch::Shared);
    LeakCheck lc;
    int32_t n = 0, *cnt = nullptr, *ids = nullptr;
    ASSERT_EQ(VAdirInqEdgOt(db.id(sq.ga), &n, &cnt, &ids), 0);
    // One chain of three edges: a square has four, and the one shared with the other square is not
    // free. cnt holds the edges per chain.
    ASSERT_EQ(n, 1);
    EXPECT_EQ(cnt[0], 3);  // the shared edge has two faces: an open chain
    // Head to tail: each edge starts where the one before ends.
    for (int32_t i = 0; i + 1 < cnt[0]; ++i) {
        int32_t s0, e0, s1, e1;
        VAdirInqEdgVx(ids[i], &s0, &e0);
        VAdirInqEdgVx(ids[i + 1], &s1, &e1);
        EXPECT_EQ(e0, s1);
    }
    VAdirWkFree02(cnt);
    VAdirWkFree02(ids);
    // Makes the query fail with -7 for group gb; the caller must get that same code back. The
    // arrays of the first query are already released here, because the later calls are given the
    // same pointers.
    PfFaultSet("VAdirInqEdgOt", db.id(sq.gb), 1, -7);
    EXPECT_EQ(VAdirInqEdgOt(db.id(sq.gb), &n, &cnt, &ids), -7);
    EXPECT_EQ(VAdirInqEdgOt(m.faceId(sq.a), &n, &cnt, &ids), VADIR_ERR_NOREC);
}

TEST(VAdirSrtOutEg, ClosedLoopsOnlyDeterministic) {
    ModelDb db;
    OeModel m(db);
    auto pl = oePlateIsland(m);
    (void)pl;
    LeakCheck lc;
    std::vector<int32_t> all;
    // Edges go in by model index, so the first three entries of all are the square sides used for
    // the open case below.
    for (size_t e = 0; e < m.edges.size(); ++e) all.push_back(m.edgeId(static_cast<int32_t>(e)));
    int32_t n = 0, *cnt = nullptr, *ids = nullptr;
    ASSERT_EQ(VAdirSrtOutEg(static_cast<int32_t>(all.size()), all.data(), &n, &cnt, &ids), 0);
    EXPECT_EQ(n, 3);  // the square, the hole, the island
    EXPECT_EQ(cnt[0], 4);
    VAdirWkFree02(cnt);
    VAdirWkFree02(ids);
    // Three sides of the square close nothing.
    EXPECT_EQ(VAdirSrtOutEg(3, all.data(), &n, &cnt, &ids), VADIR_NOTHING);
    // cnt still held the released array before this call, so null shows that the call resets its
    // output and leaves nothing to free.
    EXPECT_EQ(cnt, nullptr);
}

TEST(VAdirInqLopBd, EdgesAndDirections) {
    ModelDb db;
    OeModel m(db);
    auto t = oeTargetHole(m);
    LeakCheck lc;
    int32_t nl = 0, *lops = nullptr;
    ASSERT_EQ(VAdirInqFacLp(m.faceId(t.target), &nl, &lops), 0);
    ASSERT_EQ(nl, 2);
    int32_t n = 0, *ids = nullptr;
    void* flg = nullptr;
    ASSERT_EQ(VAdirInqLopBd(lops[1], &n, &ids, &flg), 0);
    ASSERT_EQ(n, 4);
    for (int32_t i = 0; i < n; ++i) {
        // Edges come back in the loop's own order, and flg runs parallel to ids as int32 values: 1
        // for an edge used forward, 2 for a reversed one.
        EXPECT_EQ(ids[i], m.edgeId(m.faces[t.target].loops[1][i].edge));
        EXPECT_EQ(static_cast<int32_t*>(flg)[i], m.faces[t.target].loops[1][i].rev ? 2 : 1);
    }
    VAdirWkFree02(ids);
    VAdirWkFree02(flg);
    VAdirWkFree02(lops);
    // A face id is not accepted in place of a loop id.
    EXPECT_EQ(VAdirInqLopBd(m.faceId(t.target), &n, &ids, &flg), VADIR_ERR_NOREC);
}

}  // namespace
