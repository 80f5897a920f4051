// Overhang contour of surface models.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "KQglbAna.h"
#include "kqana.h"
#include "kqdb.h"
#include "kqjob.h"
#include "kqtest.h"
#include "rtsup.h"
#include "vadir.h"

namespace {

constexpr uint32_t kOwner = 566551;
constexpr double kDeg = 3.14159265358979323846 / 180.0;

// A horizontal cylinder of radius 10 about X, the angle from -45° to 225°
// in 15° rows (0° on +Y, 90° on top), x from 10 down to 0 in ncol columns
// so that the faces' normals point outwards; vertex normals exact.
kqt::HandModel cylinder(int32_t ncol) {
    const int32_t nrow = 18;
    return kqt::handGrid(
        ncol, nrow,
        [=](int c, int r) {
            const double a = (-45.0 + 15.0 * r) * kDeg;
            return std::array<double, 3>{10.0 - 10.0 * c / ncol, 10 * std::cos(a), 10 * std::sin(a)};
        },
        [](int, int r) {
            const double a = (-45.0 + 15.0 * r) * kDeg;
            return std::array<double, 3>{0, std::cos(a), std::sin(a)};
        });
}

struct Result {
    OhInf r{};
    ~Result() { RsMemFree(r.edges); }
};

TEST(KQglbChkSrfOh, HorizontalCylinderTurnsOverAtItsSides) {
    kqt::LeakCheck lc;
    kqt::HandModel h = cylinder(5);
    kqt::MdlPtr m = h.build();
    {
        Result res;
        ASSERT_EQ(KQglbChkSrfOh(m.get(), &res.r), KQ_OH_OK);
        EXPECT_EQ(res.r.entid, h.entid);
        // Classes against the closed-form normal at each centroid.
        for (int32_t k = 0; k < m->facnum; ++k) {
            double c[3] = {0, 0, 0};
            for (int32_t v : m->facSP[k].vtxno)
                for (int a = 0; a < 3; ++a) c[a] += m->vtxSP[v - 1].pntA[a] / 3;
            const double nz = std::sin(std::atan2(c[2], c[1]));
            EXPECT_EQ(m->facSP[k].rsv[0], nz > 0.001 ? OH_UP : OH_DOWN) << "face " << k + 1;
        }
        // Two open chains, along y = +10 and y = -10 at z = 0, over the full x range.
        int32_t chains = 0;
        for (int32_t i = 0; i < res.r.edgnum; ++i) {
            const OhEdg& e = res.r.edges[i];
            for (int32_t v : {e.a, e.b}) {
                EXPECT_NEAR(m->vtxSP[v - 1].pntA[2], 0.0, 1e-12);
                EXPECT_NEAR(std::fabs(m->vtxSP[v - 1].pntA[1]), 10.0, 1e-12);
            }
            if (e.prev != OH_LINK_OPEN) continue;
            ++chains;
            double xs = m->vtxSP[e.a - 1].pntA[0], xe = xs, y = m->vtxSP[e.a - 1].pntA[1];
            int32_t cur = i, steps = 1;
            while (res.r.edges[cur].next > 0 && steps <= res.r.edgnum) cur = res.r.edges[cur].next - 1, ++steps;
            EXPECT_EQ(res.r.edges[cur].next, OH_LINK_OPEN);
            xe = m->vtxSP[res.r.edges[cur].b - 1].pntA[0];
            EXPECT_EQ(steps, 5) << "one edge per column along y " << y;
            EXPECT_NEAR(std::fabs(xe - xs), 10.0, 1e-12);
        }
        EXPECT_EQ(chains, 2);
        EXPECT_EQ(res.r.edgnum, 10);
        EXPECT_NEAR(res.r.maxZval, 0.0, 1e-12);
    }
}

TEST(KQglbChkSrfOh, SurfaceFacingUpHasNoEdge) {
    kqt::ModelDb db;
    kqt::JobData job;
    kqt::Bicubic bc = kqt::bicubic(db);
    kqt::MdlPtr m = kqt::surfaceModel(db.id(bc.face));
    ASSERT_TRUE(m);
    kqt::LeakCheck lc;
    Result res;
    ASSERT_EQ(KQglbChkSrfOh(m.get(), &res.r), KQ_OH_OK);
    EXPECT_EQ(res.r.edgnum, 0);
    EXPECT_EQ(res.r.maxZval, -DBL_MAX);
    EXPECT_EQ(res.r.capacity, 1000);
    for (int32_t k = 0; k < m->facnum; ++k) EXPECT_EQ(m->facSP[k].rsv[0], OH_UP);
}

TEST(KQglbChkSrfOh, GrowthFailuresAndBadInput) {
    kqt::LeakCheck lc;
    kqt::MdlPtr m = cylinder(600).build();
    {
        Result res;
        ASSERT_EQ(KQglbChkSrfOh(m.get(), &res.r), KQ_OH_OK);
        EXPECT_EQ(res.r.edgnum, 1200);
        EXPECT_EQ(res.r.capacity, 1000 + 1024);
    }
    for (int64_t n : {1, 2}) {
        Result res;
        RsFailAllocAt(n);
        EXPECT_EQ(KQglbChkSrfOh(m.get(), &res.r), KQ_OH_ERR_MEM) << n;
        RsFailReset();
        if (n == 1) {
            EXPECT_EQ(res.r.edges, nullptr);
        } else {
            EXPECT_EQ(res.r.edgnum, 1000) << "edges found up to the failure stay";
        }
    }
    Result res;
    EXPECT_EQ(KQglbChkSrfOh(nullptr, &res.r), KQ_OH_ERR_ARG);
    EXPECT_EQ(res.r.edges, nullptr);
    EXPECT_EQ(KQglbChkSrfOh(m.get(), nullptr), KQ_OH_ERR_ARG);
    m->facSP[3].vtxno[1] = 99999;
    EXPECT_EQ(KQglbChkSrfOh(m.get(), &res.r), KQ_OH_ERR_ARG);
}

TEST(KQglbChkSrfOh, TraceDumpsChainsThroughTheInverseMatrix) {
    kqt::MdlPtr m = cylinder(2).build();
    const double t[16] = {1, 0, 0, 100, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    VAdirSetMtx02(t);
    Result res;
    {
        kqt::TraceCapture tc({566551});
        ASSERT_EQ(KQglbChkSrfOh(m.get(), &res.r), KQ_OH_OK);
        EXPECT_TRUE(tc.has("entid=16777217 edgnum=4 maxZval=0.000000"));
        int32_t starts = 0, ends = 0;
        for (const std::string& l : tc.lines()) starts += l == "$$%% PLY START", ends += l == "$$%% PLY END";
        EXPECT_EQ(starts, 2);
        EXPECT_EQ(ends, 2);
        // Points written back through the inverse: x - 100.
        EXPECT_TRUE(tc.has("C -90.000000 10.000000 0.000000") || tc.has("C -90.000000 -10.000000 0.000000"));
        EXPECT_TRUE(tc.has("# n=1  fac vtx="));
        EXPECT_TRUE(tc.has("\tstatus ="));
    }
    VAdirSetMtx02(nullptr);
}

// A sphere band (v from -30° to 60°, u from 0 to π) with a hole on the
// equator: the contour along the equator is cut by the hole into two
// pieces, each ending at boundary points of the loops that cut it (the
// band's border and the hole) next to the equator.
TEST(KQglbChkSrfOh, SphereBandCutByAHoleOnTheEquator) {
    kqt::ModelDb db;
    kqt::JobData job;
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
    const double pi = 3.14159265358979323846;
    const double area[4] = {0, pi, -pi / 6, pi / 3};
    kqt::Face f = db.face(FkSrfNewSph(o, x, y, z, 10.0, 1, area));
    const kqt::Vec2 c[4] = {{0, -pi / 6}, {pi, -pi / 6}, {pi, pi / 3}, {0, pi / 3}};
    std::vector<kqt::Use> outer, hole;
    for (int i = 0; i < 4; ++i) outer.push_back(kqt::fwd(db.edge(kqt::Curve::uvLine(f, c[i], c[(i + 1) % 4]))));
    const kqt::Vec2 h[4] = {{pi / 2 - 0.3, -0.2}, {pi / 2 - 0.3, 0.2}, {pi / 2 + 0.3, 0.2}, {pi / 2 + 0.3, -0.2}};
    for (int i = 0; i < 4; ++i) hole.push_back(kqt::fwd(db.edge(kqt::Curve::uvLine(f, h[i], h[(i + 1) % 4]))));
    db.loop(f, outer);
    db.loop(f, hole);
    kqt::MdlPtr m = kqt::surfaceModel(db.id(f), 0.05);
    ASSERT_TRUE(m);
    // The hole's boundary points follow the outer loop's closing point.
    int32_t holeFirst = 0;
    for (int32_t i = 0; i < m->bptnum && !holeFirst; ++i)
        if (m->bptSP[i].seflg == 2) holeFirst = i + 2;
    ASSERT_GT(holeFirst, 0);
    double row = 0.0;
    for (int32_t k = 0; k < m->vnum; ++k) row = std::max(row, m->vprmSP[k + 1] - m->vprmSP[k]);
    Result res;
    ASSERT_EQ(KQglbChkSrfOh(m.get(), &res.r), KQ_OH_OK);
    ASSERT_GT(res.r.edgnum, 0);
    int32_t bptEnds = 0, holeEnds = 0;
    for (int32_t i = 0; i < res.r.edgnum; ++i) {
        const OhEdg& e = res.r.edges[i];
        for (int end = 0; end < 2; ++end) {
            const int32_t link = end == 0 ? e.prev : e.next;
            const int32_t no = end == 0 ? e.a : e.b;
            if (link == OH_LINK_BPT) {
                ++bptEnds;
                holeEnds += no >= holeFirst;
                EXPECT_LE(std::fabs(std::asin(m->bptSP[no - 1].pntA[2] / 10.0)), row + 1e-9) << "edge " << i + 1;
            } else if (link == OH_LINK_OPEN) {
                // Open ends lie on the band's meridian borders (y = 0).
                EXPECT_NEAR(m->vtxSP[no - 1].pntA[1], 0.0, 1e-9) << "edge " << i + 1;
            }
        }
        for (int32_t v : {e.prev == OH_LINK_BPT ? 0 : e.a, e.next == OH_LINK_BPT ? 0 : e.b})
            if (v) {
                EXPECT_LE(std::fabs(std::asin(m->vtxSP[v - 1].pntA[2] / 10.0)), row + 1e-9) << "edge " << i + 1;
            }
    }
    // Two pieces, each from the band's border loop to the hole.
    EXPECT_EQ(bptEnds, 4);
    EXPECT_EQ(holeEnds, 2);
}

// A vertical face rising above a face that points up: the two classes 1
// and 3 meet with the vertical face rising, an edge of type 2.
TEST(KQglbChkSrfOh, VerticalFaceRisingOverAnUpFace) {
    kqt::HandModel h = kqt::handGrid(
        1, 1,
        [](int c, int r) {
            if (r == 0) return std::array<double, 3>{double(c), 0, 0};
            return c == 0 ? std::array<double, 3>{0, 0, 1} : std::array<double, 3>{1, 1, 0};
        },
        [](int, int) { return std::array<double, 3>{0, 0, 0}; });
    kqt::MdlPtr m = h.build();
    kqt::LeakCheck lc;
    Result res;
    ASSERT_EQ(KQglbChkSrfOh(m.get(), &res.r), KQ_OH_OK);
    EXPECT_EQ(m->facSP[0].rsv[0], OH_VERTICAL);
    EXPECT_EQ(m->facSP[1].rsv[0], OH_UP);
    ASSERT_EQ(res.r.edgnum, 1);
    EXPECT_EQ(res.r.edges[0].type, 2);
    EXPECT_EQ(res.r.edges[0].a, h.vno(1, 1));
    EXPECT_EQ(res.r.edges[0].b, h.vno(0, 0));
    EXPECT_EQ(res.r.edges[0].prev, OH_LINK_OPEN);
    EXPECT_EQ(res.r.edges[0].next, OH_LINK_OPEN);
}

}  // namespace
