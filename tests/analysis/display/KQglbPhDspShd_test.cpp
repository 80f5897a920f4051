// Model display and the dummy model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "KQglbAna.h"
#include "KQglbMdl.h"
#include "kqdb.h"
#include "kqmdl.h"
#include "kqtest.h"
#include "kqut.h"
#include "ov.h"

namespace {

using kqt::DrawScope;

// Hands the raw model to an owning pointer. EXPECT is used because a fatal gtest assertion needs a
// function returning void; a failed build therefore reaches the caller, which has to test the
// pointer itself.
kqt::MdlPtr dummy(double u, double v) {
    mdlSP* m = nullptr;
    EXPECT_EQ(KQglbDmyStb(u, v, &m), DMYSTB_OK);
    return kqt::MdlPtr(m);
}

TEST(KQglbDmyStb, GridAndTwoEllipticLoops) {
    kqt::LeakCheck lc;
    auto m = dummy(4.9, 3.0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mdltyp, 0);
    // The fraction of 4.9 is dropped, giving 4 by 3 cells. From that follow 2*4*3 = 24 facets, 5*4
    // = 20 grid vertices and 21 + 13 = 34 boundary points.
    EXPECT_EQ(m->unum, 4);
    EXPECT_EQ(m->vnum, 3);
    EXPECT_EQ(m->facnum, 24);
    EXPECT_EQ(m->vtxnum, 20);
    EXPECT_EQ(m->bptnum, 34);
    EXPECT_EQ(m->facSP, nullptr);
    EXPECT_EQ(m->vtxSP[0].pntA[0], 0.0);
    EXPECT_EQ(m->vtxSP[19].pntA[0], 40.0);
    EXPECT_EQ(m->vtxSP[19].pntA[1], 30.0);
    // Vertices run along u first: index = r * (unum + 1) + c, here 1*5 + 1 = 6. The cells are 10
    // wide, so the last vertex, 3*5 + 4 = 19, lies at (40, 30).
    EXPECT_EQ(m->vtxSP[6].pntA[0], 10.0);  // (c 1, r 1)
    EXPECT_EQ(m->vtxSP[6].pntA[1], 10.0);
    const mdlBpt* b = m->bptSP;
    // Both ellipses are centred on (20, 15) and start on the +u side: 20 + 16 = 36 for the outer
    // loop, and 20 + 8 = 28 for the inner one, which begins at index 21.
    EXPECT_NEAR(b[0].pntA[0], 36, 1e-12);
    EXPECT_NEAR(b[0].pntA[1], 15, 1e-12);
    EXPECT_NEAR(b[21].pntA[0], 28, 1e-12);
    EXPECT_NEAR(b[21].pntA[1], 15, 1e-12);
    for (int i = 0; i < 34; ++i) {
        const bool outer = i <= 20;
        const double ru = outer ? 16 : 8, rv = outer ? 12 : 6;
        const double q = std::pow((b[i].pntA[0] - 20) / ru, 2) + std::pow((b[i].pntA[1] - 15) / rv, 2);
        EXPECT_NEAR(q, 1.0, 1e-12) << i;
        EXPECT_EQ(b[i].bndid, outer ? 0 : 1);
        EXPECT_EQ(b[i].seflg, 0);
        EXPECT_EQ(b[i].nrmA[2], 0.0);
    }
    // Every fourth point is a vertex, numbered from 1 within its own loop. The closing point
    // repeats number 1 instead of taking a new one.
    const int vOut[] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 1};
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(b[i].vtxid, vOut[i]) << i;
    const int vIn[] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 1};
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(b[21 + i].vtxid, vIn[i]) << i;
    // The inner loop must close on identical bytes; a point that is merely close would fail.
    EXPECT_EQ(std::memcmp(b[33].pntA, b[21].pntA, sizeof b[21].pntA), 0);
}

TEST(KQglbDmyStb, RefusedCountsAndFailedAllocation) {
    kqt::LeakCheck lc;
    // A non-null start value that is never dereferenced: finding null afterwards proves that the
    // refusing call wrote the output.
    mdlSP* m = reinterpret_cast<mdlSP*>(&lc);
    // 0.5 is refused, as it leaves no whole cell in u.
    EXPECT_EQ(KQglbDmyStb(0.5, 3, &m), DMYSTB_ERR_ARG);
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(KQglbDmyStb(3, NAN, &m), DMYSTB_ERR_ARG);
    EXPECT_EQ(KQglbDmyStb(3, 3, nullptr), DMYSTB_ERR_ARG);
    RsFailAllocAt(1);
    m = reinterpret_cast<mdlSP*>(&lc);
    EXPECT_EQ(KQglbDmyStb(3, 3, &m), DMYSTB_ERR_MEM);
    EXPECT_EQ(m, nullptr);
}

TEST(KQglbPhDspShd, DummyModelGridAndLoops) {
    auto m = dummy(4.9, 3.0);
    DrawScope ds;
    kqt::LeakCheck lc;
    OvCurObjSet(42);
    kqt::TraceCapture tc({77099});
    EXPECT_EQ(KQglbPhDspShd(m.get()), 0);
    // 43 lines of the grid: 3*4*3 + 4 + 3, that is three per cell plus the two closing borders.
    // The 32 boundary segments below are the 34 points less one for each loop.
    EXPECT_EQ(DrawScope::count(1, 4), 43);
    EXPECT_EQ(DrawScope::count(2, 4), 20);
    EXPECT_EQ(DrawScope::count(1, 6), 32);
    // Boundary points: the loops' first points at vertex 1 (colour 7), the
    // other vertex points (2), the rest own points of no vertex... the
    // dummy's orgflg is 0 everywhere (colour 10).
    EXPECT_EQ(DrawScope::count(2, 7), 2);
    // The outer loop has five vertex points and the inner one three. Without the two first points,
    // 4 and 2 remain; the closing points are not drawn again.
    EXPECT_EQ(DrawScope::count(2, 2), 4 + 2);
    EXPECT_EQ(DrawScope::count(2, 10), 32 - 8);
    for (const auto& e : DrawScope::ents(1)) {
        EXPECT_EQ(e.kind, 0x21);
        EXPECT_EQ(e.style1, 3);
    }
    for (const auto& e : DrawScope::ents(2)) EXPECT_EQ(e.kind, 0x11);
    EXPECT_TRUE(tc.has("Objid"));
    EXPECT_TRUE(tc.has("mesh\x8f\x49\x97\xb9"));
    EXPECT_TRUE(tc.has("rtnv of FkLinCrvCre"));
    // The current object outlives this test, so it is put back to 0 for the tests that follow.
    OvCurObjSet(0);
}

TEST(KQglbPhDspShd, MarkedLoopsOfARealModelDrawEverySegment) {
    kqt::ModelDb db;
    kqt::PlaneHole ph = kqt::planeHole(db);
    RsPool* pool = RsPoolCreate(78403, 40960);
    tolIn tol = kqt::usualTol(0.05, 10.0);
    mdlSP* raw = nullptr;
    int32_t spare = 0, cad = 0;
    VAdirRec* geo = nullptr;
    ASSERT_GE(KQglbNMdlSrf(pool, db.id(ph.face), &tol, 1, 1, &raw, &spare, &cad, &geo), 0);
    // The pool goes before the model is read, so the model must not depend on memory from it.
    RsPoolDelete(pool);
    kqt::MdlPtr m(raw);
    ASSERT_TRUE(m);
    int32_t loops = 0, withVtx = 0;
    for (int32_t i = 0; i < m->bptnum; ++i) {
        // A seflg of 1 is counted once per loop here: one for the outer boundary and one for the
        // hole.
        loops += m->bptSP[i].seflg == 1;
        withVtx += m->bptSP[i].vtxid != 0;
    }
    ASSERT_EQ(loops, 2);
    // Makes sure the test has force: if segments were drawn just between vertex points, the count
    // below would fall well short.
    ASSERT_LT(withVtx, m->bptnum / 2);  // most points lie on no vertex
    DrawScope ds;
    kqt::LeakCheck lc;
    EXPECT_EQ(KQglbPhDspShd(m.get()), 0);
    // A loop of n points, its closing point included, has n - 1 segments, so each loop takes one
    // off the total.
    EXPECT_EQ(DrawScope::count(1, 6), m->bptnum - loops);
    const int32_t grid = 3 * m->unum * m->vnum + m->unum + m->vnum;
    EXPECT_EQ(DrawScope::count(1, 4), grid);
    EXPECT_EQ(DrawScope::count(2, 4), (m->unum + 1) * (m->vnum + 1));
}

TEST(KQglbPhDspShd, NullModelAndFailingDrawing) {
    DrawScope ds;
    kqt::LeakCheck lc;
    EXPECT_EQ(KQglbPhDspShd(nullptr), 0);
    EXPECT_EQ(EsDrwCount(), 0);
    // Built before the sweep, so that the failed allocations hit the drawing and not the model.
    auto m = dummy(2, 2);
    kqt::sweepAllocFailures([&] { return KQglbPhDspShd(m.get()); },
                            [](int32_t st, bool) { EXPECT_EQ(st, 0); });
}

}  // namespace
