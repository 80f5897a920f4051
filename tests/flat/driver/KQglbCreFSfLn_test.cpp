// The per-surface driver on hand-built grid models: which lines, of which
// status and area, a flat region gives; refused input; memory.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kqflt.h"
#include "kqtest.h"

namespace {

const double kZ[3] = {0, 0, 1};

kqt::FltGrid blockGrid(int32_t n, double lo, double hi) { return kqt::fltBlockGrid(n, lo, hi); }


struct Case {
    const char* name;
    kqt::FltGrid grid;
    int32_t status;             // of every line
    double area;                // signed, seen from +Z, of the one line
    double areaTol;
};

std::vector<Case> cases() {
    std::vector<Case> c;
    {
        kqt::FltGrid g;
        g.loops = {{{0.5, 0.5}, {3.5, 0.5}, {3.5, 3.5}, {0.5, 3.5}}};
        c.push_back({"all flat, inset loop: the loop", g, SRFLN_LOOP, 9.0, 1e-9});
    }
    // A flat block [2,6]² with tilted normals round it: the boundary lies
    // where the interpolated normal leaves the angle, ~0.35 outside
    c.push_back({"flat block inside the face: its trace", blockGrid(8, 2, 6), SRFLN_INSIDE, 21.94, 0.05});
    {
        kqt::FltGrid g = blockGrid(8, 2, 6);
        g.loops = {{{0, 0}, {4.3, 0}, {4.3, 8}, {0, 8}}};
        c.push_back({"trim through the block: a walked line", g, SRFLN_WALKED, 12.38, 0.05});
    }
    {
        kqt::FltGrid g;
        g.unum = g.vnum = 1;
        c.push_back({"1x1 all flat: one chain", g, SRFLN_WALKED, 1.0, 1e-9});
    }
    return c;
}

TEST(KQglbCreFSfLn, LinesOfHandBuiltModels) {
    for (Case& k : cases()) {
        SCOPED_TRACE(k.name);
        kqt::MdlPtr m = k.grid.build();
        ASSERT_TRUE(m);
        kqt::LeakCheck lc;
        kqt::FltArgs a;
        kqt::LineTable t;
        ASSERT_EQ(kqt::creFSfLn(3, m.get(), a, t), CREFSFLN_OK);
        ASSERT_EQ(t.num, 1);
        EXPECT_EQ(t[0].srfNo, 3);
        EXPECT_EQ(t[0].status, k.status);
        EXPECT_NEAR(kqt::lineArea(t[0], kZ), k.area, k.areaTol);
        kqt::expectLinesWellFormed(t);
        t.clear();
    }
}

}  // namespace

namespace {

// The flat block with a hole across it: the hole's left side runs along the
// grid line u = 3, so the flat trace starts segments inside it, its right
// side at u = 5.5 crosses the trace inside segments.
kqt::FltGrid holeAcrossBlock(bool against) {
    kqt::FltGrid g = kqt::fltBlockGrid(8, 2, 6,
                                       {{{0, 0}, {8, 0}, {8, 8}, {0, 8}},
                                        {{3, 0.5}, {3, 7.5}, {5.5, 7.5}, {5.5, 0.5}}});
    g.bptAgainst = against;
    return g;
}

}  // namespace

// A crossing reached twice by the walk skips the surface: warning 9 on
// standard output from the walk, the line assembly and the driver, none of
// this surface's lines kept (a first walk had entered one), the earlier
// surface's line untouched, nothing held once the host frees its table.
// The hole's offset directions against the normal turn the decisions at
// the trace starts on its left side (they take the boundary's normal) but
// not those on its right side: the walk comes back to a used crossing.
TEST(KQglbCreFSfLn, CrossingReachedTwiceSkipsTheSurface) {
    struct Row {
        const char* name;
        bool against;
        int32_t status;
        int32_t lines;   // of this surface
        double area;     // their sum, seen from +Z
        const char* out;
    } rows[] = {
        {"hole offset along the normal: the block's two pieces either side of it", false, CREFSFLN_OK, 2,
         21.94 - 2.5 * 4.70, ""},
        {"hole offset against the normal: a crossing reached twice", true, CREFSFLN_SKIP, 0, 0.0,
         "\n### KQglbMrgFBpLn WARNING(9):POINT(    5.500000,    6.349158,    0.000000)\n"
         "\n### KQglbMakFSfLn WARNING(9):Flat-Area-polyline connected error\n"
         "\n### KQglbCreFSfLn WARNING(9):Skip Surface (ID=16777233\x81\x6A\n"},
    };
    kqt::MdlPtr first = blockGrid(8, 2, 6).build();
    for (const Row& w : rows) {
        SCOPED_TRACE(w.name);
        kqt::MdlPtr m = holeAcrossBlock(w.against).build();
        kqt::LeakCheck lc;
        kqt::FltArgs a;
        kqt::LineTable t;
        ASSERT_EQ(kqt::creFSfLn(1, first.get(), a, t), CREFSFLN_OK);
        ASSERT_EQ(t.num, 1);
        const std::vector<fpt> kept(t[0].pntSP, t[0].pntSP + t[0].numPnt);
        int32_t entered = 0;
        {
            kqt::TraceCapture tc({FLT_TRC_ENTFSFLN});
            testing::internal::CaptureStdout();
            EXPECT_EQ(kqt::creFSfLn(2, m.get(), a, t), w.status);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), w.out);
            for (const std::string& l : tc.lines()) entered += l == "### Entry Surface unit Area Line Data ###";
        }
        EXPECT_GE(entered, 1) << "a walk entered a line before the crossing came round again";
        ASSERT_EQ(t.num, 1 + w.lines);
        ASSERT_EQ(t[0].numPnt, int32_t(kept.size()));
        EXPECT_EQ(t[0].srfNo, 1);
        for (size_t k = 0; k < kept.size(); ++k) {
            EXPECT_EQ(t[0].pntSP[k].x, kept[k].x);
            EXPECT_EQ(t[0].pntSP[k].y, kept[k].y);
            EXPECT_EQ(t[0].pntSP[k].flag, kept[k].flag);
        }
        double area = 0;
        for (int32_t i = 1; i < t.num; ++i) {
            EXPECT_EQ(t[i].srfNo, 2);
            EXPECT_EQ(t[i].status, SRFLN_WALKED);
            area += kqt::lineArea(t[i], kZ);
        }
        EXPECT_NEAR(area, w.area, 0.1);
        kqt::expectLinesWellFormed(t);
        t.clear();
    }
}
