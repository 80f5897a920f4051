/*
 * Checks that KQglbNMshPrAd puts a grid line through the middle of each hole, across the direction
 * with fewer cells, and skips a middle within the parameter tolerance of another one or of an
 * existing line. The first test builds a mesh in a pool, gives the loops as boxes and compares
 * both rows exactly; the second drives the error returns. The result is 0 when a line went in, 1
 * when the rows stay as they were and negative on failure.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqtest.h"

namespace {

// Rows 0..4 (u) and 0..2 or 0..6 (v) with parameter tolerance 0.01; the
// loop boxes are {umin, vmin, umax, vmax}, the first the outer loop.
TEST(KQglbNMshPrAd, OneLineThroughTheMiddleOfEachHole) {
    struct Case {
        const char* name;
        int32_t vnum;
        std::vector<std::array<double, 4>> loops;
        int32_t expected;
        // Middles 2.5 and (2.45 + 2.555)/2 = 2.5025 differ by 0.0025, under the tolerance of 0.01,
        // so one line serves both holes. Likewise (1.5 + 2.495)/2 = 1.9975 counts as the line at 2
        // and nothing is added.
        std::vector<double> u, v;  // rows afterwards
    } cases[] = {
        {"one loop only", 6, {{0, 0, 4, 6}}, 1, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5, 6}},
        {"a hole along u (fewer cells)", 6, {{0, 0, 4, 6}, {1.2, 2, 1.6, 3}}, 0,
         {0, 1, 1.4, 2, 3, 4}, {0, 1, 2, 3, 4, 5, 6}},
        {"two holes with one middle", 6, {{0, 0, 4, 6}, {2.2, 1, 2.8, 2}, {2.45, 3, 2.555, 4}}, 0,
         {0, 1, 2, 2.5, 3, 4}, {0, 1, 2, 3, 4, 5, 6}},
        {"middles sorted", 6, {{0, 0, 4, 6}, {3.25, 1, 3.75, 2}, {0.125, 3, 0.5, 4}}, 0,
         {0, 0.3125, 1, 2, 3, 3.5, 4}, {0, 1, 2, 3, 4, 5, 6}},
        {"middle on a grid line", 6, {{0, 0, 4, 6}, {1.5, 1, 2.495, 2}}, 1, {0, 1, 2, 3, 4},
         {0, 1, 2, 3, 4, 5, 6}},
        {"along v when v has fewer cells", 2, {{0, 0, 4, 2}, {1, 0.2, 2, 0.6}}, 0, {0, 1, 2, 3, 4},
         {0, 0.4, 1, 2}},
    };
    double prmtol[2] = {0.01, 0.01};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        RsPool* pool = RsPoolCreate(77733, 40960);
        // The mesh's rows live in the pool, as the initial mesh makes them.
        auto* U = static_cast<double*>(RsPoolAlloc(pool, 5 * sizeof(double)));
        auto* V = static_cast<double*>(RsPoolAlloc(pool, size_t(c.vnum + 1) * sizeof(double)));
        for (int k = 0; k <= 4; ++k) U[k] = k;
        for (int k = 0; k <= c.vnum; ++k) V[k] = k;
        mshRec m{};
        m.unum = 4;
        m.vnum = c.vnum;
        m.uprmSP = U;
        m.vprmSP = V;
        kqt::LoopBoxes lop(c.loops);
        EXPECT_EQ(KQglbNMshPrAd(pool, &lop.rec, nullptr, prmtol, &m), c.expected);
        // Read through m, as the call may have replaced the row and its count, and before the pool
        // that holds it is deleted.
        EXPECT_EQ(std::vector<double>(m.uprmSP, m.uprmSP + m.unum + 1), c.u);
        EXPECT_EQ(std::vector<double>(m.vprmSP, m.vprmSP + m.vnum + 1), c.v);
        RsPoolDelete(pool);
    }
}

TEST(KQglbNMshPrAd, Statuses) {
    double prmtol[2] = {0.01, 0.01};
    double U[3] = {0, 1, 2}, V[2] = {0, 1};
    mshRec m{};
    m.unum = 0;
    m.vnum = 1;
    m.uprmSP = U;
    m.vprmSP = V;
    kqt::LoopBoxes lop({{0, 0, 2, 1}, {0.2, 0.2, 0.6, 0.6}});
    // Zero cells must be refused even though there is no pool to allocate from.
    EXPECT_EQ(KQglbNMshPrAd(nullptr, &lop.rec, nullptr, prmtol, &m), -2);
    m.unum = 2;
    kqt::LeakCheck lc;
    RsPool* pool = RsPoolCreate(77733, 40960);
    // Armed after the pool exists, so that its creation is not counted.
    RsFailAllocAt(2);  // the row; the middles' table is the first
    EXPECT_EQ(KQglbNMshPrAd(pool, &lop.rec, nullptr, prmtol, &m), -1);
    RsFailReset();
    // After a failed call the mesh still refers to the caller's row.
    EXPECT_EQ(m.uprmSP, U);
    RsPoolDelete(pool);
}

}  // namespace
