// The sample-face builder: every ready-made model builds without a
// failure, and each kind of bad request gives its own status, leaves the
// database without the bad entity and keeps the first failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kqsample.h"
#include "kqsurf.h"
#include "kqtest.h"
#include "vadir.h"

namespace {

using kqt::Curve;
using kqt::SampleDb;

// Runs the sample-face builder through two tables of cases, one of models that must build and one
// of requests that must fail. Each case gets a fresh SampleDb, runs its stored function on it and
// then reads the status, the failure count and the failure text from the database. A last test
// looks at the handle and the loop count after a refused loop. The status is that of the first
// failure, so a case made of several calls names the earliest one that goes wrong.
struct Made {
    // Becomes part of the gtest case name through the lambda that ends the suite below, so it must
    // be unique in the table and hold only letters, digits and underscores.
    const char* name;
    std::function<int32_t(SampleDb&)> make;
};

// The builder is a template argument, so each instance is a plain function that fits Made::make.
// The model it fills is dropped on return; the test needs only the status.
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
    // Read while db is still alive. The bound is a minimum, since the same check serves every
    // model in the table.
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
    // Returns nothing: the handles a request yields are dropped, and the outcome is read from the
    // database afterwards.
    std::function<void(SampleDb&)> ask;
    int32_t status;
};

class KQsampleBad : public ::testing::TestWithParam<Bad> {};

TEST_P(KQsampleBad, GivesItsStatus) {
    SampleDb db;
    GetParam().ask(db);
    EXPECT_EQ(db.status(), GetParam().status) << db.failure();
    // At least one and not exactly one, because a later call that uses the empty handle of a
    // failed one may count as a failure too.
    EXPECT_GE(db.failures(), 1);
    EXPECT_FALSE(db.failure().empty());
}

// Axes for the circles below. Being at namespace scope, they can be used in the lambdas without a
// capture.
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
                // The face fails first, so its surface status is kept. The next case passes an
                // empty face with no failure before it and gets the handle status instead.
                kqt::Face f = db.face(nullptr);
                db.edge(Curve::uvLine(f, {1, 1}, {9, 2}));
            },
            kqt::KQS_ERR_SURFACE},
        Bad{"uv_edge_on_an_empty_face",
            [](SampleDb& db) { db.edge(Curve::uvLine(kqt::Face{}, {1, 1}, {9, 2})); },
            kqt::KQS_ERR_HANDLE},
        Bad{"vertex_off_its_curve",
            [](SampleDb& db) {
                // Vertex a sits on the line's start, but b at x = 2 lies one unit past its end at
                // x = 1.
                kqt::Vtx a = db.vertex({0, 0, 0}), b = db.vertex({2, 0, 0});
                db.edge(Curve::line({0, 0, 0}, {1, 0, 0}), a, b);
            },
            kqt::KQS_ERR_VERTEX},
        Bad{"loop_not_head_to_tail",
            [](SampleDb& db) {
                kqt::Face f = db.face(kqt::fxPlane());
                kqt::Edge a = db.edge(Curve::line({0, 0, 0}, {10, 0, 0}));
                // Edge a ends at (10, 0, 0) while b starts at (0, 10, 0), so the chain breaks
                // there. The closing joint is good: b ends at the origin, where a starts.
                kqt::Edge b = db.edge(Curve::line({0, 10, 0}, {0, 0, 0}));
                db.loop(f, {kqt::fwd(a), kqt::fwd(b)});
            },
            kqt::KQS_ERR_CHAIN},
        Bad{"period_on_a_plane",
            [](SampleDb& db) {
                kqt::Face f = db.face(kqt::fxPlane());
                kqt::Edge c = db.edge(Curve::circle({5, 5, 0}, kX, kY, 2));
                // The trailing 1 asks for a period, which a plane does not have.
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
    // A refused loop gives a handle with index -1, and the count below stays 0 although the face
    // and both edges were accepted.
    EXPECT_EQ(l.idx, -1);
    EXPECT_EQ(KQapixIdTblBuf[0].lopCnt, 0);
}

}  // namespace
