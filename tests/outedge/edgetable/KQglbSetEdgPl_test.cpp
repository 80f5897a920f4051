// Outer flags per file edge and vertex, and the loops as edge numbers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "KQglbOutEdg.h"
#include "kqoe.h"
#include "kqoetest.h"
#include "vadir.h"

namespace {

using namespace kqt;

// Edge information of one unit square face (one group), straight from
// the builder: four whole candidate boundaries.
struct Square {
    ModelDb db;
    OeModel m{db};
    int32_t num = 0;
    edgGSfInf* gsf = nullptr;
    grpSrfInf* sf = nullptr;
    int32_t numEdg = 0, numVtx = 0, numLop = 0;
    edgpl* E = nullptr;
    uint8_t* V = nullptr;
    edgNoLop* lops = nullptr;
    Square() {
        const int32_t f = m.polyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        m.group({f});
        EXPECT_EQ(KQglbCreEdgInf(&num, &gsf, 1, 0, nullptr, kTolA, 0.01, &sf), 0);
    }
    ~Square() {
        EXPECT_EQ(KQglbFreEdgPl(numEdg, E, V, numLop, lops), 0);
        EXPECT_EQ(KQglbFreEdgInf(num, gsf), 0);
        EXPECT_EQ(KQglbFreSfInf(sf), 0);
    }
    edgLopInf& L() { return gsf[0].lopSP[0]; }
    const VAdirIdRow& row() const { return KQapixIdTblBuf[0]; }
    int32_t edgeNo(int32_t id) const { return (id & 0xffffff) - row().facCnt - row().lopCnt; }
    int32_t vtxNo(Vtx v) { return (db.id(v) & 0xffffff) - row().facCnt - row().lopCnt - row().edgCnt; }
    int32_t run() { return KQglbSetEdgPl(num, &gsf, 1, &numEdg, &E, &numVtx, &V); }
};

TEST(KQglbSetEdgPl, WholeEdgesAndTheirVertices) {
    StdoutCapture out;
    LeakCheck lc;
    {
        Square s;
        ASSERT_EQ(s.run(), SETEDGPL_OK);
        EXPECT_EQ(s.numEdg, s.row().edgCnt);
        EXPECT_EQ(s.numVtx, s.row().vtxCnt);
        int32_t whole = 0;
        for (int32_t i = 0; i < s.numEdg; ++i) whole += s.E[i].outFlg == EDGPL_WHOLE;
        EXPECT_EQ(whole, 4);
        for (int32_t b = 0; b < s.L().numBnd; ++b) EXPECT_EQ(s.E[s.edgeNo(s.L().bndSP[b].bndId) - 1].outFlg, EDGPL_WHOLE);
        std::set<int32_t> want;
        for (const OeEdge& e : s.m.edges) want.insert(s.vtxNo(e.sv)), want.insert(s.vtxNo(e.ev));
        std::set<int32_t> got;
        for (int32_t i = 0; i < s.numVtx; ++i)
            if (s.V[i]) got.insert(i + 1);
        EXPECT_EQ(got, want);
    }
}

// Pieces: start piece marks the start vertex, end piece the end vertex, a
// middle piece none; two pieces of one edge in boundary order, numbered.
TEST(KQglbSetEdgPl, PiecesAndVertexBytes) {
    StdoutCapture out;
    LeakCheck lc;
    {
        Square s;
        edgLopInf& L = s.L();
        ASSERT_EQ(L.numBnd, 4);
        // Boundaries 1..3 not outer; boundary 0 outer over [0, 0.4] and,
        // as a copy in boundary 2's slot, over [0.6, 1].
        const int32_t id0 = L.bndSP[0].bndId;
        for (int32_t b = 1; b < 4; ++b) L.bndSP[b].outFlg = 4;
        L.bndSP[0].prm[0] = 0.0, L.bndSP[0].prm[1] = 0.4, L.bndSP[0].numValidPnt = 2;
        edgBndInf keep = L.bndSP[2];
        L.bndSP[2] = L.bndSP[0];
        L.bndSP[2].prm[0] = 0.6, L.bndSP[2].prm[1] = 1.0;
        ASSERT_EQ(s.run(), SETEDGPL_OK);
        const edgpl& P = s.E[s.edgeNo(id0) - 1];
        EXPECT_EQ(P.outFlg, EDGPL_PIECES);
        ASSERT_EQ(P.numseg, 2);
        EXPECT_EQ(P.edgseg[0].prm[0], 0.0);
        EXPECT_EQ(P.edgseg[0].prm[1], 0.4);
        EXPECT_EQ(P.edgseg[1].prm[0], 0.6);
        EXPECT_EQ(L.bndSP[0].numValidPnt, 1);
        EXPECT_EQ(L.bndSP[2].numValidPnt, 2);
        int32_t marked = 0;
        for (int32_t i = 0; i < s.numVtx; ++i) marked += s.V[i];
        EXPECT_EQ(marked, 2);  // both ends of edge 0, through its two pieces
        // The loop table reports the piece numbers.
        ASSERT_EQ(KQglbSetEdgLp(s.num, s.gsf, 1, &s.numLop, &s.lops), 0);
        ASSERT_EQ(s.numLop, 1);
        EXPECT_EQ(s.lops[0].segNo[0], 1);
        EXPECT_EQ(s.lops[0].segNo[2], 2);
        L.bndSP[2] = keep;
    }
}

TEST(KQglbSetEdgPl, ResetByALaterNotOuterWholeBoundary) {
    StdoutCapture out;
    LeakCheck lc;
    {
        Square s;
        edgLopInf& L = s.L();
        edgBndInf keep = L.bndSP[1];
        L.bndSP[0].prm[1] = 0.5, L.bndSP[0].numValidPnt = 2;  // a piece from the start
        L.bndSP[1] = L.bndSP[0];
        L.bndSP[1].numValidPnt = 0;
        L.bndSP[1].prm[1] = 1.0;
        L.bndSP[1].outFlg = EDG_OUT_NOT;  // the same edge, whole, not outer
        ASSERT_EQ(s.run(), SETEDGPL_OK);
        const edgpl& P = s.E[s.edgeNo(L.bndSP[0].bndId) - 1];
        EXPECT_EQ(P.outFlg, EDGPL_NONE);
        EXPECT_EQ(P.numseg, 0);
        EXPECT_EQ(P.edgseg, nullptr);
        L.bndSP[1] = keep;
    }
}

// A later whole boundary of an edge drops its pieces: their list is
// released and the boundaries numbered as them lose the number, so the
// loop table names no piece that is gone; a piece after the reset is
// numbered afresh. Slots 0 to 2 of the square's loop all hold edge 0.
TEST(KQglbSetEdgPl, ResetClearsTheNumbersOfTheDroppedPieces) {
    struct Slot {
        double s, e;  // a piece of [s, e]; whole when s < 0
        int32_t flg;  // outFlg
    };
    struct Row {
        const char* name;
        Slot slot[3];
        uint8_t edgeFlg;   // the edge's state at the end
        int32_t numseg;
        int32_t seg[3];    // numValidPnt of each slot afterwards (= segNo)
    };
    const Slot p1{0.0, 0.5, EDG_OUT_CAND}, p2{0.5, 0.7, EDG_OUT_CAND};
    const Row rows[] = {
        {"notOuter", {p1, p2, {-1, 0, EDG_OUT_NOT}}, EDGPL_NONE, 0, {0, 0, 0}},
        {"zeroFlag", {p1, p2, {-1, 0, 0}}, EDGPL_NONE, 0, {0, 0, 0}},
        {"outerWhole", {p1, p2, {-1, 0, EDG_OUT_CAND}}, EDGPL_WHOLE, 0, {0, 0, 0}},
        {"pieceAfterReset", {p1, {-1, 0, EDG_OUT_NOT}, p2}, EDGPL_PIECES, 1, {0, 0, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StdoutCapture out;
        LeakCheck lc;
        Square s;
        edgLopInf& L = s.L();
        const edgBndInf keep1 = L.bndSP[1], keep2 = L.bndSP[2];
        const edgBndInf whole = L.bndSP[0];
        for (int32_t k = 0; k < 3; ++k) {
            edgBndInf& B = L.bndSP[k];
            B = whole;
            B.outFlg = r.slot[k].flg;
            if (r.slot[k].s >= 0) {
                B.prm[0] = r.slot[k].s;
                B.prm[1] = r.slot[k].e;
                B.numValidPnt = 2;
            }
        }
        ASSERT_EQ(s.run(), SETEDGPL_OK);
        const edgpl& P = s.E[s.edgeNo(whole.bndId) - 1];
        EXPECT_EQ(P.outFlg, r.edgeFlg);
        ASSERT_EQ(P.numseg, r.numseg);
        EXPECT_EQ(P.edgseg == nullptr, r.numseg == 0);
        if (r.numseg == 1) {
            EXPECT_EQ(P.edgseg[0].prm[0], p2.s);
        }
        ASSERT_EQ(KQglbSetEdgLp(s.num, s.gsf, 1, &s.numLop, &s.lops), 0);
        ASSERT_EQ(s.numLop, 1);
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(L.bndSP[k].numValidPnt, r.seg[k]) << "slot " << k;
            EXPECT_EQ(s.lops[0].segNo[k], r.seg[k]) << "slot " << k;
        }
        L.bndSP[1] = keep1, L.bndSP[2] = keep2;
    }
}

TEST(KQglbSetEdgPl, NothingBadIdsAndEmptySlots) {
    {
        Square s;
        for (int32_t b = 0; b < 4; ++b) s.L().bndSP[b].outFlg = EDG_OUT_NOT;
        StdoutCapture out;
        EXPECT_EQ(s.run(), SETEDGPL_NONE);
        EXPECT_EQ(out.text(), "\n### KQglbSetEdgPl WARNING: OUTEDG Nothing\n");
    }
    {
        // An empty slot is passed over.
        Square s;
        const int32_t id = s.L().bndSP[3].bndId;
        s.L().bndSP[3].bndId = 0;
        StdoutCapture out;
        EXPECT_EQ(s.run(), SETEDGPL_OK);
        s.L().bndSP[3].bndId = id;
    }
    {
        Square s;
        const int32_t id = s.L().bndSP[3].bndId;
        s.L().bndSP[3].bndId = id & 0xffffff;  // file 0
        StdoutCapture out;
        EXPECT_EQ(s.run(), SETEDGPL_ID);
        EXPECT_EQ(out.text(), "\n### KQglbSetEdgPl ERROR(-3): Atr-Id ERR \n");
        s.L().bndSP[3].bndId = id;
    }
    {
        Square s;
        const int32_t id = s.L().bndSP[3].bndId;
        s.L().bndSP[3].bndId = id & ~0xffffff;  // element 0
        StdoutCapture out;
        EXPECT_EQ(s.run(), SETEDGPL_TYPE);
        EXPECT_EQ(out.text(), "\n### KQglbSetEdgPl ERROR(-5): Atr-Type ERR \n");
        s.L().bndSP[3].bndId = id;
    }
}

TEST(KQglbSetEdgLp, SeparatorsBeforeBridgedGaps) {
    StdoutCapture out;
    LeakCheck lc;
    {
        Square s;
        s.L().bndSP[1].gapFlg = EDG_GAP_BRIDGED;
        ASSERT_EQ(KQglbSetEdgLp(s.num, s.gsf, 1, &s.numLop, &s.lops), 0);
        ASSERT_EQ(s.numLop, 1);
        ASSERT_EQ(s.lops[0].numBnd, 5);
        EXPECT_EQ(s.lops[0].bndNo[0], s.edgeNo(s.L().bndSP[0].bndId));
        EXPECT_EQ(s.lops[0].bndNo[1], -1);
        EXPECT_EQ(s.lops[0].segNo[1], 0);
        EXPECT_EQ(s.lops[0].bndNo[2], s.edgeNo(s.L().bndSP[1].bndId));
    }
}

TEST(KQglbSetEdgPl, EveryAllocationFailureGivesAFailure) {
    StdoutCapture out;
    sweepAllocWith([] { return std::make_unique<Square>(); },
                   [](std::unique_ptr<Square>& s) {
                       const int32_t a = s->run();
                       if (a != 0) return a;
                       return KQglbSetEdgLp(s->num, s->gsf, 1, &s->numLop, &s->lops);
                   },
                   [](std::unique_ptr<Square>& s) { s.reset(); },
                   [](int32_t sts, bool failed) { return failed ? sts == SETEDGPL_MEM : sts == 0; });
}

}  // namespace
