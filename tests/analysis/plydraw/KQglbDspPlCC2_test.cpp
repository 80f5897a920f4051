// Drawing of one dumped polyline block: segments, arcs, points, markers
// and their colours, as the drawing stand-ins record them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KQglbAna.h"
#include "esdrw.h"
#include "kqtest.h"
#include "kqut.h"
#include "vk.h"

namespace {

using kqt::DrawScope;
constexpr double kPi = 3.141592653589793;

// The usual quarter arc: (10, 0, 0) about the origin to (0, 10, 0).
struct ArcBlock {
    // Flat x, y, z triples. The 2 in ent makes the middle point an arc centre instead of a vertex,
    // so its two neighbours become the ends of an arc of radius 10. The direction is read from the
    // centre's entry in rev.
    std::vector<double> p{10, 0, 0, 0, 0, 0, 0, 10, 0};
    std::vector<int32_t> ct{0, 0, 0}, ent{0, 2, 0}, rev{0, 1, 0};
};

// Radius 10 and a centre at the origin are fixed here, so this serves only arcs made from
// ArcBlock.
void expectArc(const EsDrwEnt& e, const double sp[3], const double ep[3], double sweep,
               const double nrm[3]) {
    EXPECT_EQ(e.crvkind, FK_CRV_CIRCLE);
    EXPECT_NEAR(e.rad, 10.0, 1e-12);
    EXPECT_NEAR(e.sweep, sweep, 1e-12);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(e.cen[k], 0.0, 1e-12);
        EXPECT_NEAR(e.sp[k], sp[k], 1e-9);
        EXPECT_NEAR(e.ep[k], ep[k], 1e-9);
        EXPECT_NEAR(e.nrm[k], nrm[k], 1e-12);
    }
}

TEST(KQglbDspPlCC2, ArcAboutTheAxisOrThePlaneOfItsPoints) {
    const double a[3] = {10, 0, 0}, b[3] = {0, 10, 0}, pz[3] = {0, 0, 1};
    struct Case {
        const char* name;
        int32_t rev, axis;
        const double *sp, *ep;
        double sweep;
    };
    // About +Z, direction 1 turns from (10, 0, 0) a quarter round to (0, 10, 0). Direction 0 swaps
    // the ends and still turns the positive way, which takes three quarters. With the plane of the
    // points the normal follows from the points themselves, so direction 0 gives the quarter arc
    // there.
    const Case cases[] = {
        {"axis 5 revodir 1", 1, DSPPL_AX_PZ, a, b, kPi / 2},
        {"axis 5 revodir 0: from the third point", 0, DSPPL_AX_PZ, b, a, 3 * kPi / 2},
        {"axis 7 from the points' plane", 0, DSPPL_AX_PLANE, a, b, kPi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the leak check and so destroyed after it: the check ends while the
        // recorded drawing still exists.
        DrawScope ds;
        kqt::LeakCheck lc;
        ArcBlock blk;
        blk.rev[1] = c.rev;
        EXPECT_EQ(KQglbDspPlCC2(3, blk.p.data(), blk.ct.data(), blk.ent.data(), blk.rev.data(),
                                c.axis, 0, nullptr),
                  DSPPL_OK);
        auto crv = DrawScope::ents(1);
        ASSERT_EQ(crv.size(), 1u);  // one arc, no segments
        expectArc(crv[0], c.sp, c.ep, c.sweep, pz);
        // Colour 2 belongs to the polyline itself; contact geometry is drawn in 7, as the tests
        // below count it.
        EXPECT_EQ(crv[0].colour, 2);
        EXPECT_EQ(crv[0].kind, 0x21);
        EXPECT_EQ(crv[0].style1, 3);
        EXPECT_EQ(crv[0].style2, 3);
        EXPECT_EQ(DrawScope::count(2), 0);  // no point entities
        EXPECT_EQ(DrawScope::marks(-2).size(), 1u);
        EXPECT_EQ(DrawScope::marks(-1).size(), 1u);
        EXPECT_EQ(EsDrwLive(), 1);  // the header, kept by the stand-in
    }
}

TEST(KQglbDspPlCC2, ArcsThatCannotBeMadeAreSkippedOrStopTheDrawing) {
    // Axis 7 with collinear points: no plane normal, the arc is skipped and
    // the walk goes on after it (the segment 2→3 is drawn).
    {
        DrawScope ds;
        // The ends at 0 and 10 and the centre at 5 all lie on the x axis, so their cross product
        // is zero and gives no normal.
        std::vector<double> p{0, 0, 0, 5, 0, 0, 10, 0, 0, 10, 5, 0};
        std::vector<int32_t> ct(4, 0), ent{0, 2, 0, 0}, rev(4, 0);
        kqt::TraceCapture tc({75832});
        EXPECT_EQ(KQglbDspPlCC2(4, p.data(), ct.data(), ent.data(), rev.data(), DSPPL_AX_PLANE, 0,
                                nullptr),
                  DSPPL_OK);
        auto crv = DrawScope::ents(1);
        ASSERT_EQ(crv.size(), 1u);
        EXPECT_EQ(crv[0].sp[0], 10.0);
        EXPECT_EQ(crv[0].ep[1], 5.0);
        EXPECT_TRUE(tc.has("FkVecPlnNrm: \x96@\x90\xfc\x83x\x83N\x83g\x83\x8b\x82\xf0\x8b\x81\x82\xdf"
                           "\x82\xe9\x82\xcc\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xbd"));
    }
    // An end off the plane square to +Z: -5, the drawing ends at once.
    {
        DrawScope ds;
        // The centre is at z 0 but the third point at z 3, so no circle about +Z through the first
        // point can reach it.
        std::vector<double> p{10, 0, 0, 0, 0, 0, 0, 10, 3, 0, 20, 3};
        std::vector<int32_t> ct(4, 0), ent{0, 2, 0, 0}, rev{0, 1, 0, 0};
        EXPECT_EQ(KQglbDspPlCC2(4, p.data(), ct.data(), ent.data(), rev.data(), DSPPL_AX_PZ, 0,
                                nullptr),
                  DSPPL_ERR_ARC);
        // The segment from the third to the fourth point could have been drawn, but the error ends
        // the walk before it, and no markers are shown either.
        EXPECT_EQ(DrawScope::count(1), 0);
        EXPECT_EQ(VkMarkCount(), 0);
    }
    // No normal for the axis code, and an arc centre on the last point: the
    // arc is skipped, the last centre is a plain vertex.
    {
        DrawScope ds;
        std::vector<double> p{10, 0, 0, 0, 0, 0, 0, 10, 0, 5, 10, 0};
        // The second 2 stands on the last point, which has no following point to end an arc on. It
        // is taken as a vertex, and the one line runs from (0, 10, 0) to (5, 10, 0).
        std::vector<int32_t> ct(4, 0), ent{0, 2, 0, 2}, rev{0, 1, 0, 1};
        EXPECT_EQ(KQglbDspPlCC2(4, p.data(), ct.data(), ent.data(), rev.data(), 0, 0, nullptr),
                  DSPPL_OK);
        auto crv = DrawScope::ents(1);
        ASSERT_EQ(crv.size(), 1u);
        EXPECT_EQ(crv[0].crvkind, FK_CRV_LINE);
        EXPECT_EQ(crv[0].ep[0], 5.0);
    }
}

TEST(KQglbDspPlCC2, MarkersAndContactGeometry) {
    DrawScope ds;
    kqt::LeakCheck lc;
    // Points 0..3; point 2 is 0.005 from point 1; point 3 flagged. Three
    // contact points.
    std::vector<double> p{0, 0, 0, 1, 0, 0, 1.005, 0, 0, 2, 0, 0};
    std::vector<int32_t> ct{0, 0, 0, 1}, ent(4, 0), rev(4, 0);
    std::vector<double> cp{0, 1, 0, 1, 1, 0, 2, 1, 0};
    EXPECT_EQ(KQglbDspPlCC2(4, p.data(), ct.data(), ent.data(), rev.data(), DSPPL_AX_PZ, 3,
                            cp.data()),
              DSPPL_OK);
    // Nearly equal points are marked but not merged: the 0.005 long segment is drawn too, so four
    // points give three segments. The three contact points give two.
    EXPECT_EQ(DrawScope::count(1, 2), 3);
    EXPECT_EQ(DrawScope::count(1, 7), 2);
    EXPECT_EQ(DrawScope::count(2), 0);
    auto same = DrawScope::marks(4), flag = DrawScope::marks(3);
    // The marker of kind 4 sits on the later point of the close pair, at 1.005 and not at 1.
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].size, 1);
    EXPECT_EQ(same[0].pnt[0], 1.005);
    ASSERT_EQ(flag.size(), 1u);
    EXPECT_EQ(flag[0].size, 8);
    EXPECT_EQ(flag[0].pnt[0], 2.0);
    // The contact points form a polyline of their own with its own pair of end markers, hence two
    // of each kind.
    EXPECT_EQ(DrawScope::marks(-2).size(), 2u);  // first of each polyline
    EXPECT_EQ(DrawScope::marks(-1).size(), 2u);
    EXPECT_EQ(DrawScope::marks(-1)[0].size, 10);
}

TEST(KQglbDspPlCC2, SinglePointIsDrawnAloneButNotInTheVariant) {
    std::vector<double> p{1, 2, 3}, cp{0, 0, 0, 1, 0, 0, 2, 0, 0};
    std::vector<int32_t> z(1, 0);
    {
        DrawScope ds;
        // A single array with one zero serves as all three integer lists. The call stops after the
        // point: neither the three contact points nor a marker is drawn.
        EXPECT_EQ(KQglbDspPlCC2(1, p.data(), z.data(), z.data(), z.data(), 5, 3, cp.data()), 0);
        ASSERT_EQ(DrawScope::count(2), 1);
        EXPECT_EQ(DrawScope::ents(2)[0].colour, 2);
        EXPECT_EQ(DrawScope::ents(2)[0].kind, 0x11);
        EXPECT_EQ(DrawScope::count(1), 0);
        EXPECT_EQ(VkMarkCount(), 0);
    }
    {
        DrawScope ds;
        // The variant does not stop at a single point. It goes on to the contact points, drawing
        // all three with their two segments, and marks the start of both polylines.
        EXPECT_EQ(KQglbDspPlCrC(1, p.data(), z.data(), z.data(), z.data(), 5, 3, cp.data()), 0);
        EXPECT_EQ(DrawScope::count(2, 2), 1);
        EXPECT_EQ(DrawScope::count(2, 7), 3);
        EXPECT_EQ(DrawScope::count(1, 7), 2);
        EXPECT_EQ(DrawScope::marks(-2).size(), 2u);
    }
}

TEST(KQglbDspPlCre, SegmentsPointsAndMarkers) {
    DrawScope ds;
    kqt::LeakCheck lc;
    std::vector<double> p{0, 0, 0, 1, 0, 0, 1.005, 0, 0, 2, 0, 0};
    // The first point is the flagged one, so it gets two markers and their order can be checked.
    std::vector<int32_t> ct{1, 0, 0, 0};
    std::vector<double> cp{0, 1, 0, 1, 1, 0};
    kqt::TraceCapture tc({75661});
    EXPECT_EQ(KQglbDspPlCre(4, p.data(), ct.data(), 2, cp.data()), 0);
    EXPECT_EQ(DrawScope::count(1, 2), 3);
    // Here the points themselves are drawn as well as the segments, which KQglbDspPlCC2 does only
    // for a single point.
    EXPECT_EQ(DrawScope::count(2, 2), 4);
    EXPECT_EQ(DrawScope::count(1, 7), 1);
    EXPECT_EQ(DrawScope::count(2, 7), 2);
    EXPECT_EQ(DrawScope::marks(4).size(), 1u);
    ASSERT_EQ(DrawScope::marks(3).size(), 1u);
    EXPECT_EQ(DrawScope::marks(3)[0].pnt[0], 0.0);
    // Markers per point in order: first, then flagged.
    ASSERT_GE(VkMarkCount(), 2);
    EXPECT_EQ(VkMarkGet(0)->kind, -2);
    EXPECT_EQ(VkMarkGet(1)->kind, 3);
    EXPECT_TRUE(tc.has("\x8dH\x8b\xef\x92\x86\x90S\x93_\x90\x94 = 4"));  // tool-centre count
    EXPECT_TRUE(tc.has("\x93\xaf\x88\xea\x93_"));                          // same point
}

TEST(KQglbDspPlCre, FailingDrawingCallsDrawLessButHoldNothing) {
    std::vector<double> p{0, 0, 0, 1, 0, 0, 2, 0, 0};
    // The middle point is a centre with both ends 1 away from it, a half circle that can be made.
    // Without it FkArcCrvCre would not be reached, since KQglbDspPlCre takes no arc data.
    std::vector<int32_t> ct(3, 0), ent{0, 2, 0}, rev{0, 1, 0};
    for (const char* op : {"FkLinCrvCre", "FkArcCrvCre", "EsCrvHdrNew", "EsDrwCrvCre", "EsPntRecNew",
                           "EsDrwPntCre", "VkMarkShow"}) {
        SCOPED_TRACE(op);
        DrawScope ds;
        kqt::LeakCheck lc;
        PfFaultSet(op, 0, 0, -1);
        // The status stays 0 even when a drawing call fails, so a caller cannot learn from it that
        // something is absent from the picture.
        EXPECT_EQ(KQglbDspPlCre(3, p.data(), ct.data(), 0, nullptr), 0);
        EXPECT_EQ(KQglbDspPlCrC(3, p.data(), ct.data(), ent.data(), rev.data(), 5, 0, nullptr), 0);
    }
}

}  // namespace
