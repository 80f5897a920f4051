// The per-surface driver on hand-built grid models: which lines, of which
// status and area, a flat region gives; refused input; memory.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
