/*
 * Checks the classification of a grid model by the z components of its vertex normals: 1 for up or
 * flat, 2 for mixed, 3 for down. Vertices count when a face marked inside or crossed uses them.
 * depOf builds a model from editable parts and runs the call under test; bruteDep finds the answer
 * straight from the faces' vertex numbers, as a reference for chosen cases and random grids.
 */
#include <random>

#include "KQglbMdl.h"
#include "kqmdl.h"
#include "kqtest.h"

namespace {

// The classification from the faces' own vertex numbers: a vertex is used
// when an inside or crossed face names it.
int32_t bruteDep(const kqt::MdlParts& p) {
    std::vector<bool> used(p.vtx.size(), false);
    for (const mdlFac& f : p.fac)
        if (f.vldflg == FAC_INSIDE || f.vldflg == FAC_CROSSED)
            for (int32_t v : f.vtxno) used[v - 1] = true;
    int up = 0, flat = 0, down = 0, n = 0;
    for (size_t i = 0; i < p.vtx.size(); ++i) {
        if (!used[i]) continue;
        // A z above 0 is up, -1e-5 to 0 is flat, and below that is down, so 1e-9 counts as up and
        // -2e-5 as down.
        double z = p.vtx[i].nrmA[2];
        (z > 0 ? up : z >= -1e-5 ? flat : down)++;
        ++n;
    }
    // Has to come first: an all-flat model has no up vertex either and would give 3 in the next
    // line. It also covers a model without used vertices, where both counts are 0.
    if (n == flat) return 1;
    if (up == 0) return 3;
    if (down == 0) return 1;
    return 2;
}

int32_t depOf(const kqt::MdlParts& p, kqt::MdlPtr* keep = nullptr) {
    auto m = p.build();
    EXPECT_TRUE(m);
    if (!m) return -1;
    // Not a valid class, so a call that left dep unwritten shows up.
    int32_t dep = -1;
    EXPECT_EQ(KQglbNDepChk(m.get(), &dep), 0);
    if (keep) *keep = std::move(m);
    return dep;
}

TEST(KQglbNDepChk, ClassifiesByTheNormalsOfUsedPoints) {
    struct Case {
        const char* name;
        double z[3];  // normals z of grid points (0,0), (1,1), (2,2); the rest up
        int32_t expected;
    } cases[] = {
        {"all up", {1, 1, 1}, 1},
        {"tiny positive z counts up", {1e-9, 1, 1}, 1},
        {"one down among up", {-2e-5, 1, 1}, 2},
        {"within the flat band", {-1e-6, 1, 1}, 1},
        {"flat band edge", {-1e-5, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = kqt::gridParts(2, 2);
        for (int k = 0; k < 3; ++k) p.vtx[p.vno(k, k) - 1].nrmA[2] = c.z[k];
        EXPECT_EQ(depOf(p), c.expected);
        EXPECT_EQ(bruteDep(p), c.expected);
    }
}

TEST(KQglbNDepChk, AllDownOrAllFlat) {
    auto p = kqt::gridParts(2, 1);
    for (auto& v : p.vtx) v.nrmA[2] = -0.5;
    EXPECT_EQ(depOf(p), 3);
    for (auto& v : p.vtx) v.nrmA[2] = -1e-7;
    kqt::MdlPtr m;
    EXPECT_EQ(depOf(p, &m), 1);
    // The call also writes to the model: these normals inside the flat band are set to 0, which
    // can be seen because depOf hands the model back.
    for (int32_t i = 0; i < m->vtxnum; ++i) EXPECT_EQ(m->vtxSP[i].nrmA[2], 0.0) << i;
}

TEST(KQglbNDepChk, PointsOfOutsideFacesAreIgnored) {
    // The bottom-right point lies in face 2·unum alone and the top-left in
    // face 2·(vnum-1)·unum + 1 alone: a downward normal there matters only
    // while that one face is used.
    const int32_t un = 3, vn = 2;
    struct Case {
        const char* name;
        int32_t r, c, face;
    } cases[] = {
        {"bottom-right", 0, un, 2 * un},
        {"top-left", vn, 0, 2 * (vn - 1) * un + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = kqt::gridParts(un, vn);
        p.vtx[p.vno(c.r, c.c) - 1].nrmA[2] = -1.0;
        EXPECT_EQ(depOf(p), 2);
        p.fac[c.face - 1].vldflg = FAC_OUTSIDE;
        EXPECT_EQ(depOf(p), 1);
        p.fac[c.face - 1].vldflg = FAC_CROSSED;
        EXPECT_EQ(depOf(p), 2);
        // the down point and nothing else used
        for (auto& f : p.fac) f.vldflg = FAC_OUTSIDE;
        p.fac[c.face - 1].vldflg = FAC_INSIDE;
        // With the face's other points made flat there is no up vertex and one down, which is 3.
        for (int32_t v : p.fac[c.face - 1].vtxno)
            if (v != p.vno(c.r, c.c)) p.vtx[v - 1].nrmA[2] = 0.0;
        EXPECT_EQ(depOf(p), 3);
        for (auto& f : p.fac) f.vldflg = FAC_OUTSIDE;
        EXPECT_EQ(depOf(p), 1) << "no used point";
    }
}

TEST(KQglbNDepChk, AgreesWithTheFacesOnRandomGrids) {
    std::mt19937 rng(7);
    // The values lie on both sides of 0 and of the band's limit -1e-5, and the fixed seed repeats
    // the same grids in each run.
    const double zs[] = {1.0, 1e-9, 0.0, -1e-6, -1e-5, -2e-5, -1.0};
    for (int trial = 0; trial < 200; ++trial) {
        int32_t un = 1 + int32_t(rng() % 4), vn = 1 + int32_t(rng() % 4);
        auto p = kqt::gridParts(un, vn);
        for (auto& f : p.fac) f.vldflg = uint8_t(1 + rng() % 3);
        for (auto& v : p.vtx) v.nrmA[2] = zs[rng() % 7];
        SCOPED_TRACE("trial " + std::to_string(trial));
        kqt::MdlPtr m;
        EXPECT_EQ(depOf(p, &m), bruteDep(p));
    }
}

TEST(KQglbNDepChk, TracesFlagAndStatus) {
    kqt::TraceCapture tc({77720});
    auto p = kqt::gridParts(1, 1);
    p.vtx[0].nrmA[2] = -1;
    EXPECT_EQ(depOf(p), 2);
    EXPECT_TRUE(tc.has("*depflgP =\n 2\nstat =\n 0\n")) << tc.text();
}

TEST(KQglbNDepChk, NullArgumentsAreHarmless) {
    int32_t dep = 0;
    // Without a model the result is 1, the same as for a model without used points.
    EXPECT_EQ(KQglbNDepChk(nullptr, &dep), 0);
    EXPECT_EQ(dep, 1);
    auto m = kqt::gridParts(1, 1).build();
    EXPECT_EQ(KQglbNDepChk(m.get(), nullptr), 0);
}

}  // namespace
