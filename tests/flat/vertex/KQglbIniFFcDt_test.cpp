// Flat vertices: the vote of the flat sense, the demotion of isolated flat
// vertices and the flat face table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "kqflt.h"
#include "kqtest.h"

namespace {

// Copies of the results, so a test may stop at an ASSERT without holding raw tables. rev starts at
// -1, which differs from both results of the vote, 0 and 1.
struct Out {
    int32_t st = 0, rev = -1;
    std::vector<int32_t> fvtx;
    std::vector<ffac> ff;
};

Out run(const kqt::FltGrid& g, double eps, double atol = kqt::kTolA[1],
        double dir = 1.0) {
    // The model lives until the end of this function, while what is returned consists of copies.
    kqt::MdlPtr m = g.build();
    Out o;
    double v[3] = {0, 0, dir}, tolA[2] = {0.01, atol}, ftolA[2] = {0.01, atol};
    ffac* ff = nullptr;
    int32_t* fv = nullptr;
    o.st = KQglbIniFFcDt(m->unum, m->vnum, m->facnum, m->facSP, m->vtxnum, m->vtxSP, v, eps, tolA, ftolA, &ff,
                         &fv, &o.rev);
    // A table that was not handed out leaves its vector empty. Check the status or the size before
    // indexing it.
    if (fv) o.fvtx.assign(fv, fv + m->vtxnum);
    if (ff) o.ff.assign(ff, ff + m->facnum);
    RsMemFree(fv);
    RsMemFree(ff);
    return o;
}

constexpr double kPi = 3.14159265358979323846;
// Unit normal tilted by deg from +Z towards +X: at(0) is (0, 0, 1) and at(40) is about (0.643, 0,
// 0.766).
kqt::P3 at(double deg) { return {std::sin(deg * kPi / 180), 0, std::cos(deg * kPi / 180)}; }

constexpr double kEps = 10 * 3.14159265358979323846 / 180;

TEST(KQglbIniFFcDt, MajorityVoteOfTheFlatSense) {
    struct Case {
        const char* name;
        int down;  // vertices of the 1×1 grid (of 4) facing -Z
        int32_t rev;
    } cases[] = {{"tie keeps the direction", 2, 0}, {"more against: reversed", 3, 1}, {"fewer against", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::FltGrid g;
        g.unum = g.vnum = 1;
        const int down = c.down;
        g.normal = [down](double u, double v) {
            // Numbers the four vertices 0 to 3, row by row. With down = 3 the vertices 0, 1 and 2
            // face -Z and vertex 3 faces +Z.
            const int i = int(u) + 2 * int(v);
            return i < down ? kqt::P3{0, 0, -1} : kqt::P3{0, 0, 1};
        };
        kqt::LeakCheck lc;
        Out o = run(g, kEps);
        EXPECT_EQ(o.rev, c.rev);
        // The flat vertices are those along the check vector
        for (int i = 0; i < 4 && o.st == INIFFCDT_OK; ++i)
            if ((i < down) == (c.rev == 1)) {
                // The condition picks the winning side: with down = 3 and rev = 1 these are
                // vertices 0 to 2, with down = 1 and rev = 0 vertices 1 to 3.
                EXPECT_EQ(o.fvtx[i], FVTX_FLAT) << i;
            }
    }
    // Vertices of faces outside the trimmed face do not vote
    kqt::FltGrid g;
    g.unum = 2;
    g.vnum = 1;
    g.normal = [](double u, double) { return u < 1.5 ? kqt::P3{0, 0, -1} : kqt::P3{0, 0, 1}; };
    // Faces 1 and 2 are the left cell. With its vertices the count would be four against two and
    // the sense would be reversed; without them it is two against two, and a tie keeps the
    // direction.
    g.faceState = {{1, FAC_OUTSIDE}, {2, FAC_OUTSIDE}};
    Out o = run(g, kEps);
    EXPECT_EQ(o.rev, 0) << "only the right cell's vertices vote; u = 1 faces -Z, u = 2 +Z";
}

TEST(KQglbIniFFcDt, IsolatedFlatVerticesAreDemoted) {
    // One flat vertex in a tilted 4×4 grid, at (c, r), with normal n
    auto single = [](int c, int r, kqt::P3 n) {
        // Vertices sit at whole u and v, so the cast compares grid positions. The neighbours,
        // tilted by 40°, are far beyond the 10° limit.
        kqt::FltGrid g;
        g.normal = [c, r, n](double u, double v) { return (int(u) == c && int(v) == r) ? n : at(40); };
        return g;
    };
    // Vertex numbers count from 1, hence the -1 when the result is indexed below. Column 0 lies on
    // the border, column 2 inside.
    const int32_t inner = kqt::fltVno(4, 2, 2), border = kqt::fltVno(4, 0, 2);
    struct Case {
        const char* name;
        kqt::FltGrid g;
        int32_t vtx, state, st;
    } cases[] = {
        {"inner, exactly flat: demoted anyway", single(2, 2, at(0)), inner, FVTX_DEMOTED, INIFFCDT_NOFLAT},
        {"border, exactly flat: kept", single(0, 2, at(0)), border, FVTX_FLAT, INIFFCDT_OK},
        {"border, past the demotion angle: demoted", single(0, 2, at(9.99)), border, FVTX_DEMOTED, INIFFCDT_NOFLAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        Out o = run(c.g, kEps);
        ASSERT_EQ(o.st, c.st);
        // The state is compared only where a flat vertex is left. In the other cases the one
        // candidate is gone, and the status INIFFCDT_NOFLAT tells it.
        if (o.st == INIFFCDT_OK) {
            EXPECT_EQ(o.fvtx[c.vtx - 1], c.state);
        }
    }
}

TEST(KQglbIniFFcDt, OneWideChainsLoseTheirEndsPassByPass) {
    // A row of flat vertices along r = 2 of a 6×4 grid
    auto chain = [](kqt::P3 n) {
        // Vertices u = 1 to 5 of the row get the normal n. They lie inside the grid, and none has
        // a flat neighbour above or below the row.
        kqt::FltGrid g;
        g.unum = 6;
        g.normal = [n](double u, double v) { return (int(v) == 2 && u >= 1 && u <= 5) ? n : at(40); };
        return g;
    };
    kqt::LeakCheck lc;
    Out keep = run(chain(at(0)), kEps);
    ASSERT_EQ(keep.st, INIFFCDT_OK);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(keep.fvtx[kqt::fltVno(6, c, 2) - 1], FVTX_FLAT) << c;
    // Past the demotion angle (max(0.015°, 10° - 0.03°)) every end goes, then the next
    Out lose = run(chain(at(9.99)), kEps);
    // 9.99° is within the flat limit of 10° but past the demotion angle of 9.97°. The ends 1 and 5
    // go first, then 2 and 4, then 3, and nothing flat remains.
    EXPECT_EQ(lose.st, INIFFCDT_NOFLAT);
}

TEST(KQglbIniFFcDt, SmallAngleTakesTheToleranceAsDemotionAngle) {
    // epsang below 3·tolA[1]: the demotion angle is tolA[1]
    kqt::FltGrid g;
    const double atol = 0.01;
    // The vertex is on the border, column 0, because an isolated inner one is demoted whatever its
    // angle. Its tilt is 0.015 rad.
    g.normal = [atol](double u, double v) {
        return (int(u) == 0 && int(v) == 2) ? kqt::P3{std::sin(1.5 * atol), 0, std::cos(1.5 * atol)} : at(40);
    };
    kqt::LeakCheck lc;
    // The flat limit is 0.02, so 0.015 counts as flat at first, and the demotion angle of 0.01
    // then removes it. Below, with a limit of 0.05, the demotion angle is 0.03 and the vertex
    // stays.
    EXPECT_EQ(run(g, 2 * atol, atol).st, INIFFCDT_NOFLAT) << "1.5·tol is past the demotion angle tol";
    EXPECT_EQ(run(g, 5 * atol, atol).st, INIFFCDT_OK) << "demotion angle 3·tol";
}

TEST(KQglbIniFFcDt, FaceClassesAndDegenerateFaces) {
    kqt::FltGrid g;
    g.unum = 2;
    g.vnum = 1;
    // Column 0 is tilted and columns 1 and 2 are flat, so faces of the left cell are flat at some
    // of their vertices and faces of the right cell at all three.
    g.normal = [](double u, double) { return u < 0.5 ? at(40) : at(0); };
    // Squeeze the right column onto the middle one (a side below ftolA[0])
    g.point = [](double u, double v) { return kqt::P3{u > 1.5 ? 1.005 : u, v, 0}; };
    kqt::LeakCheck lc;
    Out o = run(g, kEps);
    ASSERT_EQ(o.st, INIFFCDT_OK);
    EXPECT_EQ(o.ff[0].cflg, FFAC_SOME);
    EXPECT_EQ(o.ff[2].cflg, FFAC_ALL);
    EXPECT_EQ(o.ff[0].sflg, 0);
    EXPECT_EQ(o.ff[3].sflg, 1) << "lower face of the squeezed cell";
    EXPECT_EQ(o.ff[3].vpnoA[1], kqt::fltVno(2, 2, 0));
}

TEST(KQglbIniFFcDt, NoMemoryLeavesNothing) {
    kqt::FltGrid g;
    // Refuses the first, second and third allocation in turn, so a failure after one or two
    // successful ones is covered too.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        kqt::LeakCheck lc;
        kqt::MdlPtr m = g.build();
        double v[3] = {0, 0, 1}, tolA[2] = {0.01, 0.001};
        // Starts from values that are not null and are never followed; finding null afterwards
        // proves that the call wrote both pointers.
        ffac* ff = reinterpret_cast<ffac*>(8);
        int32_t* fv = reinterpret_cast<int32_t*>(8);
        int32_t rev = 5;
        // Armed after the model is built, so that the count applies to the call under test.
        RsFailAllocAt(n);
        testing::internal::CaptureStdout();
        EXPECT_EQ(KQglbIniFFcDt(m->unum, m->vnum, m->facnum, m->facSP, m->vtxnum, m->vtxSP, v, kEps, tolA, tolA,
                                &ff, &fv, &rev),
                  INIFFCDT_NOMEM);
        testing::internal::GetCapturedStdout();
        RsFailReset();
        EXPECT_EQ(ff, nullptr);
        EXPECT_EQ(fv, nullptr);
    }
}

}  // namespace
