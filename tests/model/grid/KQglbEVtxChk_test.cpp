#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqtest.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;

void setNrm(kqt::GridMsh& g, int32_t vno, double angDeg) {
    double* n = g.vtx[size_t(vno - 1)].nrmA;
    n[0] = 0;
    n[1] = std::sin(angDeg * kDeg);
    n[2] = std::cos(angDeg * kDeg);
}

// On a 1×1 grid the walk starts at vertex 1 and compares the other three
// with it; their normals stand at the given angle from vertex 1's.
TEST(KQglbEVtxChk, AngleBands) {
    struct Case {
        const char* name;
        double ang;
        int32_t expected;
    } cases[] = {
        {"exactly 5 degrees: consistent", 5, 0},  {"45 degrees: consistent", 45, 0},
        {"46 degrees: bad", 46, 2},               {"exactly 175 degrees: bad", 175, 2},
        {"176 degrees: reversed and repaired", 176, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::GridMsh g(1, 1);
        for (int32_t v = 2; v <= 4; ++v) setNrm(g, v, c.ang);
        const std::vector<mdlVtx> before = g.vtx;
        RsPool* pool = RsPoolCreate(77818, 40960);
        EXPECT_EQ(KQglbEVtxChk(pool, &g.rec), c.expected);
        RsPoolDelete(pool);
        if (c.expected == 1) {
            // Three of four were marked: the one unmarked vertex turns round.
            for (int32_t v = 2; v <= 4; ++v)
                EXPECT_EQ(std::memcmp(&g.vtx[size_t(v - 1)], &before[size_t(v - 1)], sizeof(mdlVtx)), 0);
            EXPECT_NEAR(g.vtx[0].nrmA[2], -1.0, 1e-15);
        } else {
            EXPECT_EQ(std::memcmp(g.vtx.data(), before.data(), sizeof(mdlVtx) * 4), 0);
        }
    }
}

// Normals flipped across one grid line: the side away from the centre is
// marked and, being the smaller, turned round; on a tie the marked half.
TEST(KQglbEVtxChk, FlipAcrossAGridLine) {
    struct Case {
        const char* name;
        int32_t unum, flipFrom;  // columns >= flipFrom (0-based) reversed
    } cases[] = {{"smaller side reversed", 6, 5}, {"tie", 3, 2}, {"larger side reversed", 6, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::GridMsh g(c.unum, 2);
        for (int32_t j = 0; j <= 2; ++j)
            for (int32_t i = c.flipFrom; i <= c.unum; ++i) g.vtx[size_t(g.vno(i, j) - 1)].nrmA[2] = -1;
        kqt::LeakCheck lc;
        RsPool* pool = RsPoolCreate(77818, 40960);
        EXPECT_EQ(KQglbEVtxChk(pool, &g.rec), 1);
        RsPoolDelete(pool);
        // All agree afterwards, pointing the way the centre's side did
        // unless the centre's side was the smaller.
        const double z0 = g.vtx[0].nrmA[2];
        for (const mdlVtx& x : g.vtx) EXPECT_EQ(x.nrmA[2], z0);
        const int32_t flipped = (c.unum + 1 - c.flipFrom) * 3, total = (c.unum + 1) * 3;
        EXPECT_EQ(z0, 2 * flipped > total ? -1.0 : 1.0);
    }
}

TEST(KQglbEVtxChk, Statuses) {
    kqt::GridMsh g(2, 2);
    RsPool* pool = RsPoolCreate(77818, 40960);
    EXPECT_EQ(KQglbEVtxChk(pool, &g.rec), 0);
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbEVtxChk(pool, &g.rec), -1);
    RsFailReset();
    g.rec.vtxnum = 5;  // not the grid's count
    EXPECT_EQ(KQglbEVtxChk(pool, &g.rec), -4);
    RsPoolDelete(pool);
}

}  // namespace
