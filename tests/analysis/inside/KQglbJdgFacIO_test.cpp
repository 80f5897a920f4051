// Point-in-model test against brute-force winding numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "KQglbAna.h"
#include "kqana.h"
#include "kqdb.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

using Loop = std::vector<std::array<double, 3>>;

// Loops go in as given, without reorienting them; a hole is simply a further loop.
kqt::MdlPtr loopsModel(const std::vector<Loop>& loops) {
    kqt::HandModel h;
    for (const Loop& l : loops) kqt::addLoop(h, l);
    return h.build();
}

// Every query point off the boundary (1e-9) answers as the winding number says.
void expectWinding(const mdlSP* m, const std::vector<std::array<double, 2>>& pts, const char* name) {
    // Counts the points really compared, so that a model whose queries were all skipped as
    // boundary points cannot pass unnoticed.
    int32_t tested = 0;
    for (const auto& p : pts) {
        // On the boundary the answer is a convention of the function, not a matter of winding;
        // EdgeCases pins those points down.
        if (kqt::boundaryDistance(m, p[0], p[1]) < 1e-9) continue;
        const double q[3] = {p[0], p[1], 0.0};
        // Parity decides: in square_with_hole the hole runs against the outer loop, so a point in
        // it has winding 1 - 1 = 0 and is outside. Comparing with != 0 matters because -1 % 2 is
        // -1 for a clockwise loop.
        const int32_t want = kqt::windingNumber(m, p[0], p[1]) % 2 != 0 ? 1 : 0;
        EXPECT_EQ(KQglbJdgFacIO(q, m, 1, 0, nullptr, 0), want) << name << " at (" << p[0] << ", " << p[1] << ")";
        ++tested;
    }
    EXPECT_GT(tested, 0) << name;
}

// Random points over the loops' box and, for each vertex, points at its y.
std::vector<std::array<double, 2>> queries(const mdlSP* m, uint32_t seed) {
    std::mt19937 rng(seed);
    // Inverted limits, so the first point sets both ends.
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int32_t i = 0; i < m->bptnum; ++i)
        for (int a = 0; a < 2; ++a) lo[a] = std::min(lo[a], m->bptSP[i].pntA[a]), hi[a] = std::max(hi[a], m->bptSP[i].pntA[a]);
    // The margin of 1 makes some points fall outside the loops' box.
    std::uniform_real_distribution<double> ux(lo[0] - 1, hi[0] + 1), uy(lo[1] - 1, hi[1] + 1);
    std::vector<std::array<double, 2>> q;
    for (int i = 0; i < 400; ++i) q.push_back({ux(rng), uy(rng)});
    // A random y practically never equals a vertex's y, yet that is where a horizontal ray is hard
    // to count. Each vertex gets two points to its left and four to its right, with exactly its y.
    for (int32_t i = 0; i < m->bptnum; ++i)
        for (double dx : {-3.0, -0.5, 0.25, 0.5, 1.5, 3.0}) q.push_back({m->bptSP[i].pntA[0] + dx, m->bptSP[i].pntA[1]});
    return q;
}

struct Shape {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and
    // must be unique.
    const char* name;
    std::vector<Loop> loops;
};

class KQglbJdgFacIO_Shapes : public ::testing::TestWithParam<Shape> {};

TEST_P(KQglbJdgFacIO_Shapes, AgreesWithTheWindingNumber) {
    kqt::MdlPtr m = loopsModel(GetParam().loops);
    expectWinding(m.get(), queries(m.get(), 7), GetParam().name);
    // The traced walk (every segment looked at in turn) answers the same.
    kqt::TraceCapture tc({74560});
    // Same seed, hence the same points as in the untraced pass; only the capture differs.
    expectWinding(m.get(), queries(m.get(), 7), GetParam().name);
}

// In zigzag the query (1.5, 2) sends its ray through the turning points (2, 2) and (6, 2), which
// must not change the parity; the side x = 8 is the one real crossing, so the point is inside. In
// turn_on_run the two-segment run at y = 2 is entered from below and left upwards, so together it
// counts as one crossing.
INSTANTIATE_TEST_SUITE_P(
    KQglbJdgFacIO, KQglbJdgFacIO_Shapes,
    ::testing::Values(
        Shape{"square", {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}}},
        Shape{"square_with_hole", {{{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {0, 6, 0}}, {{2, 2, 0}, {2, 4, 0}, {4, 4, 0}, {4, 2, 0}}}},
        // Vertices sharing y: turning points (2, 2) and (6, 2), passing
        // vertices, horizontal runs at y 3 and 0 right of many queries.
        Shape{"zigzag",
              {{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 0}, {8, 0, 0}, {8, 3, 0}, {7, 3, 0}, {6, 3, 0}, {5, 4, 0},
                {3, 3, 0}, {1, 3, 0}, {0, 5, 0}}}},
        // A run on the ray's line through the loop's joint, passing and turning.
        Shape{"run_through_joint", {{{1, 2, 0}, {3, 2, 0}, {4, 0, 0}, {5, 3, 0}, {0, 4, 0}, {-1, 2, 0}}}},
        Shape{"turn_on_run", {{{0, 0, 0}, {5, 0, 0}, {5, 2, 0}, {3, 2, 0}, {2, 2, 0}, {2, 3, 0}, {0, 3, 0}}}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(KQglbJdgFacIO, EdgeCases) {
    kqt::MdlPtr sq = loopsModel({{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}});
    // The query is built afresh per call, with the attribute filter off.
    auto at = [&](double x, double y) {
        const double q[3] = {x, y, 0};
        return KQglbJdgFacIO(q, sq.get(), 1, 0, nullptr, 0);
    };
    EXPECT_EQ(at(2, 0), 0) << "on a horizontal segment";
    EXPECT_EQ(at(1, 4), 0) << "on the top run";
    EXPECT_EQ(at(-1, 0), 0) << "ray along the bottom run";
    EXPECT_EQ(at(2, 2), 1);
    EXPECT_EQ(at(5, 2), 0) << "segments left of the point never count";
    // On a sloped segment the crossing at px counts (the point answers inside).
    kqt::MdlPtr tri = loopsModel({{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}});
    // 2 + 2 = 4 puts the point exactly on the segment from (4, 0) to (0, 4). A sloped edge thus
    // answers 1 where a horizontal one answers 0.
    const double onSlope[3] = {2, 2, 0};
    EXPECT_EQ(KQglbJdgFacIO(onSlope, tri.get(), 1, 0, nullptr, 0), 1);
    // A null point or model gives 0, which a caller cannot tell from outside.
    EXPECT_EQ(KQglbJdgFacIO(nullptr, tri.get(), 1, 0, nullptr, 0), 0);
    EXPECT_EQ(KQglbJdgFacIO(onSlope, nullptr, 1, 0, nullptr, 0), 0);
}

TEST(KQglbJdgFacIO, AttributeFilter) {
    kqt::HandModel h;
    kqt::addLoop(h, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    // File 1 in the high byte, element 3 below it. Elements count from 1, so attr[2] is the entry
    // that applies.
    h.entid = (1 << 24) | 3;
    kqt::MdlPtr m = h.build();
    // Well inside the square, so each 0 below comes from the filter and not from the geometry.
    const double q[3] = {2, 2, 0};
    uint8_t attr[4] = {0, 0, 2, 0};
    EXPECT_EQ(KQglbJdgFacIO(q, m.get(), 1, 4, attr, 1), 1);
    attr[2] = 1;
    EXPECT_EQ(KQglbJdgFacIO(q, m.get(), 1, 4, attr, 1), 0);
    attr[2] = 2;
    EXPECT_EQ(KQglbJdgFacIO(q, m.get(), 2, 4, attr, 1), 0) << "another file";
    // A limit of 2 excludes element 3 although the array itself has four entries.
    EXPECT_EQ(KQglbJdgFacIO(q, m.get(), 1, 2, attr, 1), 0) << "element past maxelt";
    EXPECT_EQ(KQglbJdgFacIO(q, m.get(), 1, 4, attr, 0), 1) << "no filter";
}

TEST(KQglbJdgFacIO, PlaneWithHoleModel) {
    kqt::ModelDb db;
    kqt::JobData job;
    kqt::MdlPtr m = kqt::planeHoleModel(db);
    ASSERT_TRUE(m);
    expectWinding(m.get(), queries(m.get(), 11), "plane_with_hole");
    // Fixed answers besides the winding comparison, so an error shared by the function and the
    // reference would still show.
    const double in[3] = {1, 1, 0}, hole[3] = {5, 5, 0};
    EXPECT_EQ(KQglbJdgFacIO(in, m.get(), 1, 0, nullptr, 0), 1);
    EXPECT_EQ(KQglbJdgFacIO(hole, m.get(), 1, 0, nullptr, 0), 0);
}

TEST(KQglbJdgFacIO, TraceLines) {
    kqt::MdlPtr sq = loopsModel({{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}});
    kqt::TraceCapture tc({74560});
    // On the bottom segment, to drive the walk through its on-line branch; it ends with no
    // crossings and status 0.
    const double q[3] = {2, 0, 0};
    EXPECT_EQ(KQglbJdgFacIO(q, sq.get(), 1, 0, nullptr, 0), 0);
    EXPECT_TRUE(tc.has("Snap JdgFacIO Start ---------------"));
    EXPECT_TRUE(tc.has("Pnt:    2.00000,   0.00000,   0.00000"));
    EXPECT_TRUE(tc.has("Double Sesshoku"));
    EXPECT_TRUE(tc.has("OnLine"));
    EXPECT_TRUE(tc.has("crsNum = 0"));
    EXPECT_TRUE(tc.has("\tstatus ="));
}

}  // namespace
