// The sample-face builder: every ready-made model builds without a
// failure, and each kind of bad request gives its own status, leaves the
// database without the bad entity and keeps the first failure; the pairs
// of faces along one edge join where and as their comments say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "fk.h"
#include "kqsample.h"
#include "kqsurf.h"
#include "kqtest.h"
#include "vadir.h"

namespace {

using kqt::Curve;
using kqt::SampleDb;

struct Made {
    const char* name;
    std::function<int32_t(SampleDb&)> make;
};

template <class M, int32_t (*Make)(SampleDb&, M*)>
int32_t glbMake(SampleDb& db) {
    M m;
    return Make(db, &m);
}

class KQsampleMade : public ::testing::TestWithParam<Made> {};

TEST_P(KQsampleMade, BuildsWithoutFailure) {
    SampleDb db;
    EXPECT_EQ(GetParam().make(db), kqt::KQS_OK);
    EXPECT_EQ(db.status(), kqt::KQS_OK);
    EXPECT_EQ(db.failures(), 0) << db.failure();
    EXPECT_GE(KQapixIdTblBuf[0].facCnt, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Models, KQsampleMade,
    ::testing::Values(
        Made{"plane_hole", [](SampleDb& db) { kqt::PlaneHole m; return kqt::makePlaneHole(db, &m); }},
        Made{"half_cylinder", glbMake<kqt::HalfCyl, kqt::makeHalfCylinder>},
        Made{"full_cylinder", [](SampleDb& db) { kqt::FullCyl m; return kqt::makeFullCylinder(db, &m); }},
        Made{"cone_apex", glbMake<kqt::ConeApex, kqt::makeConeApex>},
        Made{"sphere_cap", glbMake<kqt::SphereCap, kqt::makeSphereCap>},
        Made{"revolution", glbMake<kqt::Revol, kqt::makeRevolution>},
        Made{"tab_cylinder", glbMake<kqt::TabCyl, kqt::makeTabCylinder>},
        Made{"bicubic", glbMake<kqt::Bicubic, kqt::makeBicubic>},
        Made{"sharp_edge", glbMake<kqt::SharpEdge, kqt::makeSharpEdge>}),
    [](const ::testing::TestParamInfo<Made>& i) { return std::string(i.param.name); });

// One bad request each; the status it must give.
struct Bad {
    const char* name;
    std::function<void(SampleDb&)> ask;
    int32_t status;
};

class KQsampleBad : public ::testing::TestWithParam<Bad> {};

TEST_P(KQsampleBad, GivesItsStatus) {
    SampleDb db;
    GetParam().ask(db);
    EXPECT_EQ(db.status(), GetParam().status) << db.failure();
    EXPECT_GE(db.failures(), 1);
    EXPECT_FALSE(db.failure().empty());
}

const kqt::Vec3 kX{1, 0, 0}, kY{0, 1, 0};

INSTANTIATE_TEST_SUITE_P(
    Requests, KQsampleBad,
    ::testing::Values(
        Bad{"file_out_of_range", [](SampleDb& db) { db.file(256); }, kqt::KQS_ERR_FILE},
        Bad{"face_without_surface", [](SampleDb& db) { db.face(nullptr); }, kqt::KQS_ERR_SURFACE},
        // The first failure stays the status when later calls use its empty handle.
        Bad{"loop_of_a_failed_face",
            [](SampleDb& db) {
                kqt::Face f = db.face(nullptr);
                kqt::Edge e = db.edge(Curve::circle({5, 5, 0}, kX, kY, 2));
                db.loop(f, {kqt::rev(e)});
            },
            kqt::KQS_ERR_SURFACE},
        Bad{"edge_on_an_empty_vertex",
            [](SampleDb& db) { db.edge(Curve::line({0, 0, 0}, {1, 0, 0}), kqt::Vtx{}, kqt::Vtx{}); },
            kqt::KQS_ERR_HANDLE},
        Bad{"uv_edge_on_a_failed_face",
            [](SampleDb& db) {
                kqt::Face f = db.face(nullptr);
                db.edge(Curve::uvLine(f, {1, 1}, {9, 2}));
            },
            kqt::KQS_ERR_SURFACE},
        Bad{"uv_edge_on_an_empty_face",
            [](SampleDb& db) { db.edge(Curve::uvLine(kqt::Face{}, {1, 1}, {9, 2})); },
            kqt::KQS_ERR_HANDLE},
        Bad{"vertex_off_its_curve",
            [](SampleDb& db) {
                kqt::Vtx a = db.vertex({0, 0, 0}), b = db.vertex({2, 0, 0});
                db.edge(Curve::line({0, 0, 0}, {1, 0, 0}), a, b);
            },
            kqt::KQS_ERR_VERTEX},
        Bad{"loop_not_head_to_tail",
            [](SampleDb& db) {
                kqt::Face f = db.face(kqt::fxPlane());
                kqt::Edge a = db.edge(Curve::line({0, 0, 0}, {10, 0, 0}));
                kqt::Edge b = db.edge(Curve::line({0, 10, 0}, {0, 0, 0}));
                db.loop(f, {kqt::fwd(a), kqt::fwd(b)});
            },
            kqt::KQS_ERR_CHAIN},
        Bad{"period_on_a_plane",
            [](SampleDb& db) {
                kqt::Face f = db.face(kqt::fxPlane());
                kqt::Edge c = db.edge(Curve::circle({5, 5, 0}, kX, kY, 2));
                db.loop(f, {kqt::rev(c)}, 1);
            },
            kqt::KQS_ERR_PERIOD}),
    [](const ::testing::TestParamInfo<Bad>& i) { return std::string(i.param.name); });

TEST(KQsampleBad, FailedLoopIsNotStored) {
    SampleDb db;
    kqt::Face f = db.face(kqt::fxPlane());
    kqt::Edge a = db.edge(Curve::line({0, 0, 0}, {10, 0, 0}));
    kqt::Edge b = db.edge(Curve::line({0, 10, 0}, {0, 0, 0}));
    kqt::Loop l = db.loop(f, {kqt::fwd(a), kqt::fwd(b)});
    EXPECT_EQ(l.idx, -1);
    EXPECT_EQ(KQapixIdTblBuf[0].lopCnt, 0);
}

// ---- pairs of faces along one edge --------------------------------------------
// Each pair builds, the shared edge has a as its left and b as its right
// face, and along the edge both surfaces pass through the edge's points
// with their normals at the pair's closed-form angle.
struct PairCase {
    const char* name;
    std::function<int32_t(SampleDb&, kqt::FacePair*)> make;
    double normalAngle;  // between a's and b's unit normals on the edge, radians
};

class KQsamplePair : public ::testing::TestWithParam<PairCase> {};

// The foot of p on s: its distance and the unit normal there.
double glbFoot(const ysrfSP* s, const kqt::Vec3& p, double nrm[3]) {
    const double tolA[2] = {1e-10, 1e-8};
    double uv[2] = {0, 0};
    if (FkPntPrjSrf(s, p.data(), tolA, uv) < 0) return 1e30;
    FkSrfEvl ev{};
    if (FkSrfEval(s, uv, 1, &ev, nrm) < 0) return 1e30;
    return std::hypot(ev.pnt[0] - p[0], ev.pnt[1] - p[1], ev.pnt[2] - p[2]);
}

TEST_P(KQsamplePair, SharedEdgeLiesOnBothFacesAtItsAngle) {
    SampleDb db;
    kqt::FacePair m;
    ASSERT_EQ(GetParam().make(db, &m), kqt::KQS_OK) << db.failure();
    ASSERT_EQ(db.failures(), 0) << db.failure();

    int32_t right = 0, left = 0, o2 = 0, o4 = 0;
    ASSERT_EQ(VAdirInqEdgFc(db.id(m.shared), &right, &o2, &left, &o4), 0);
    EXPECT_EQ(left, db.id(m.a));
    EXPECT_EQ(right, db.id(m.b));
    for (const kqt::Edge& e : m.others) EXPECT_NE(db.id(e), db.id(m.shared));

    const auto rng = db.edgeRange(m.shared);
    for (int k = 0; k <= 8; ++k) {
        const double t = rng[0] + (rng[1] - rng[0]) * k / 8.0;
        const kqt::Vec3 p = db.edgePoint(m.shared, t);
        double na[3], nb[3];
        EXPECT_LT(glbFoot(db.surface(m.a), p, na), 1e-7) << "t " << t;
        EXPECT_LT(glbFoot(db.surface(m.b), p, nb), 1e-7) << "t " << t;
        const double c = na[0] * nb[0] + na[1] * nb[1] + na[2] * nb[2];
        EXPECT_NEAR(std::acos(std::clamp(c, -1.0, 1.0)), GetParam().normalAngle, 1e-6) << "t " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, KQsamplePair,
    ::testing::Values(
        PairCase{"planar_90", [](SampleDb& db, kqt::FacePair* m) { return kqt::makePlanarPair(db, m, 90); },
                 kqt::kPi / 2},
        PairCase{"planar_135", [](SampleDb& db, kqt::FacePair* m) { return kqt::makePlanarPair(db, m, 135); },
                 kqt::kPi / 4},
        PairCase{"tangent", kqt::makeTangentPair, 0.0},
        PairCase{"capped_cylinder", kqt::makeCappedCylinder, kqt::kPi / 2}),
    [](const ::testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

}  // namespace
