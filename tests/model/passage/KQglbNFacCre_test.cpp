#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "KQglbMdl.h"
#include "kqdb.h"
#include "kqmsh.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;
using kqt::Vec2;
using Poly = std::vector<Vec2>;

std::vector<double> steps(double a, double b, int n) {
    std::vector<double> r;
    for (int k = 0; k <= n; ++k) r.push_back(a + (b - a) * k / n);
    return r;
}

double orient(const Vec2& a, const Vec2& b, const Vec2& c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}
bool segsMeet(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
    const double d1 = orient(c, d, a), d2 = orient(c, d, b), d3 = orient(a, b, c), d4 = orient(a, b, d);
    if (((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0)) {
        // Collinear pieces must overlap to meet.
        if (d1 == 0 && d2 == 0)
            return std::fmax(std::fmin(a[0], b[0]), std::fmin(c[0], d[0])) <=
                       std::fmin(std::fmax(a[0], b[0]), std::fmax(c[0], d[0])) &&
                   std::fmax(std::fmin(a[1], b[1]), std::fmin(c[1], d[1])) <=
                       std::fmin(std::fmax(a[1], b[1]), std::fmax(c[1], d[1]));
        return true;
    }
    return false;
}
bool inTri(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    const double s = orient(a, b, p), t = orient(b, c, p), u = orient(c, a, p);
    return (s >= 0 && t >= 0 && u >= 0) || (s <= 0 && t <= 0 && u <= 0);
}
// Even-odd point-in-loops test in (u, v).
bool inside(const std::vector<Poly>& loops, const Vec2& p) {
    bool in = false;
    for (const Poly& l : loops)
        for (size_t i = 0, j = l.size() - 1; i < l.size(); j = i++)
            if ((l[i][1] > p[1]) != (l[j][1] > p[1]) &&
                p[0] < (l[j][0] - l[i][0]) * (p[1] - l[i][1]) / (l[j][1] - l[i][1]) + l[i][0])
                in = !in;
    return in;
}

// The three uv corners of face index k (0-based) of the mesh.
std::array<Vec2, 3> corners(const kqt::GridMsh& g, int32_t k) {
    const int32_t nu = g.rec.unum, m = k / 2, r = m / nu, c = m % nu;
    const Vec2 ll{g.u[c], g.v[r]}, lr{g.u[c + 1], g.v[r]}, ul{g.u[c], g.v[r + 1]},
        ur{g.u[c + 1], g.v[r + 1]};
    if (k % 2 == 0) return {ll, ur, ul};
    return {ll, lr, ur};
}

// What the boundary insertion leaves: every face a loop polyline touches
// is crossed (3). The loops are given in the grid's own period.
void markCrossed(kqt::GridMsh& g, const std::vector<Poly>& loops) {
    for (int32_t k = 0; k < int32_t(g.facflg.size()); ++k) {
        const auto t = corners(g, k);
        bool hit = false;
        for (const Poly& l : loops)
            for (size_t i = 0; i < l.size() && !hit; ++i) {
                const Vec2& a = l[i];
                const Vec2& b = l[(i + 1) % l.size()];
                hit = inTri(a, t[0], t[1], t[2]) || segsMeet(a, b, t[0], t[1]) ||
                      segsMeet(a, b, t[1], t[2]) || segsMeet(a, b, t[2], t[0]);
            }
        g.facflg[size_t(k)] = hit ? FAC_CROSSED : 0;
    }
}

Poly shifted(const Poly& p, double du) {
    Poly q = p;
    for (Vec2& x : q) x[0] += du;
    return q;
}

struct Case {
    const char* name;
    std::function<std::vector<kqt::Loop>(kqt::ModelDb&, kqt::Face*)> make;
    std::vector<double> u, v;
    double period;   // u shift of the stored loops against the grid
    bool poles;      // v sides collapse (sphere)
};

// Every face the loops do not cross gets the state that an independent
// point-in-loop test of its centroid gives, by columns and by rows.
TEST(KQglbNFacCre, FreeFacesAgreeWithTheLoopsAtTheirCentroids) {
    const std::vector<Case> cases = {
        {"plane with a hole, by columns",
         [](kqt::ModelDb& db, kqt::Face* f) {
             auto m = kqt::planeHole(db);
             *f = m.face;
             return std::vector<kqt::Loop>{m.outer, m.hole};
         },
         steps(0, 10, 17), steps(0, 10, 23), 0, false},
        {"plane with a hole, by rows",
         [](kqt::ModelDb& db, kqt::Face* f) {
             auto m = kqt::planeHole(db);
             *f = m.face;
             return std::vector<kqt::Loop>{m.outer, m.hole};
         },
         steps(0, 10, 23), steps(0, 10, 17), 0, false},
        {"full cylinder, loops a period away",
         [](kqt::ModelDb& db, kqt::Face* f) {
             auto m = kqt::fullCylinder(db, 1);
             *f = m.face;
             return std::vector<kqt::Loop>{m.outer};
         },
         steps(0, 2 * kPi, 24), steps(0, 20, 9), 2 * kPi, false},
        {"sphere cap with its pole",
         [](kqt::ModelDb& db, kqt::Face* f) {
             auto m = kqt::sphereCap(db);
             *f = m.face;
             return std::vector<kqt::Loop>{m.outer};
         },
         steps(0, 2 * kPi, 24), steps(-kPi / 2, kPi / 2, 19), 0, true},
    };
    double* tolA = const_cast<double*>(kqt::kTolA);
    double prmtol[2] = {1e-4, 1e-4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::ModelDb db;
            kqt::Face face;
            const std::vector<kqt::Loop> lops = c.make(db, &face);
            kqt::SrfPtr srf(db.trimmed(face));
            ASSERT_NE(srf, nullptr);
            std::vector<Poly> uv, own;
            for (const kqt::Loop& l : lops) {
                uv.push_back(db.loopUv(l));
                own.push_back(shifted(uv.back(), -c.period));
            }
            kqt::GridMsh g(c.u, c.v);
            if (c.poles) {
                g.rec.VS = g.rec.VE = 1;
                g.rec.vsprm = -kPi / 2;
                g.rec.veprm = kPi / 2;
            }
            markCrossed(g, own);
            const std::array<double, 4> area = {srf->prmA[0], srf->prmA[1], srf->prmA[2], srf->prmA[3]};

            kqt::LeakCheck lc;
            const int64_t calls = PfCalls("FkSrfUvInOut");
            int32_t nv = 0, nf = 0;
            mdlVtx* vtx = nullptr;
            mdlFac* fac = nullptr;
            ASSERT_EQ(KQglbNFacCre(nullptr, srf.get(), &g.rec, tolA, prmtol, 1e-5, &nv, &vtx, &nf, &fac), 0);
            ASSERT_EQ(nf, 2 * g.rec.unum * g.rec.vnum);
            EXPECT_EQ(vtx, g.rec.vtxSP);
            EXPECT_EQ(nv, g.rec.vtxnum);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(srf->prmA[k], area[size_t(k)]);

            int32_t free = 0, in = 0;
            for (int32_t k = 0; k < nf; ++k) {
                const uint8_t st = fac[k].vldflg;
                EXPECT_EQ(st, g.facflg[size_t(k)]);
                if (st == FAC_CROSSED) continue;
                ++free;
                const auto t = corners(g, k);
                const Vec2 cen{(t[0][0] + t[1][0] + t[2][0]) / 3 + c.period, (t[0][1] + t[1][1] + t[2][1]) / 3};
                const bool want = inside(uv, cen);
                in += want;
                EXPECT_EQ(st, want ? FAC_INSIDE : FAC_OUTSIDE) << "face " << k + 1;
            }
            EXPECT_GT(in, 0);
            // Only the first free face after each wall is tested.
            EXPECT_LT(PfCalls("FkSrfUvInOut") - calls, free);
            std::free(fac);
        }();
    }
}

// One column of three cells, classified by its column (unum <= vnum);
// chain positions 0..5 are the faces 2, 1, 4, 3, 6, 5 (indices 1, 0, 3,
// 2, 5, 4). The plane is untrimmed, so every test answers inside.
struct ChainCase {
    const char* name;
    std::vector<uint8_t> flg;  // by face index, 3 = crossed
    int32_t US;
    std::vector<uint8_t> want;
    int64_t tests;
};

TEST(KQglbNFacCre, ChainRules) {
    const ChainCase cases[] = {
        // crossed, free, free, crossed: the first free face is tested, the
        // second copies it; after the last wall the chain is outside. The
        // ends pass across the rows then clears faces before a row's first
        // wall and after its last, so both tested faces end outside.
        {"two free faces between walls", {0, 3, 3, 0, 0, 0}, 0, {2, 3, 3, 2, 2, 2}, 1},
        // crossed, free, crossed (twice): each lone face is tested at its
        // centroid ...
        {"lone faces", {0, 3, 0, 3, 3, 3}, 0, {2, 3, 2, 3, 3, 3}, 2},
        // ... unless it touches a collapsed side: outside without a test.
        {"lone face at a collapsed side", {0, 3, 0, 3, 3, 3}, 1, {2, 3, 2, 3, 3, 3}, 0},
        // Rows whose both faces are crossed around a free one keep it inside.
        {"inside by column and row", {3, 3, 3, 3, 0, 3}, 0, {3, 3, 3, 3, 2, 3}, 0},
    };
    kqt::SrfPtr srf(kqt::fxPlane());
    double* tolA = const_cast<double*>(kqt::kTolA);
    double prmtol[2] = {1e-4, 1e-4};
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::GridMsh g(steps(0, 10, 1), steps(0, 10, 3));
            g.facflg = c.flg;
            g.rec.facflgSP = g.facflg.data();
            g.rec.US = c.US;
            g.rec.usprm = 0.0;
            const int64_t calls = PfCalls("FkSrfUvInOut");
            int32_t nv, nf;
            mdlVtx* vtx;
            mdlFac* fac;
            ASSERT_EQ(KQglbNFacCre(nullptr, srf.get(), &g.rec, tolA, prmtol, 0, &nv, &vtx, &nf, &fac), 0);
            EXPECT_EQ(PfCalls("FkSrfUvInOut") - calls, c.tests);
            for (int32_t k = 0; k < nf; ++k) EXPECT_EQ(fac[k].vldflg, c.want[size_t(k)]) << "index " << k;
            // Winding and numbering of the grid.
            EXPECT_EQ(fac[0].vtxno[0], 1);
            EXPECT_EQ(fac[0].vtxno[1], 4);
            EXPECT_EQ(fac[0].vtxno[2], 3);
            EXPECT_EQ(fac[1].vtxno[1], 2);
            std::free(fac);
        }();
    }
}

// While tracing: the grid line, the test count, and the faces and the
// vertices through the section dumps under their Shift-JIS titles. An
// untrimmed full cylinder has no loop to align its area to, so the area
// is not shifted (a shift would move every test a period away).
TEST(KQglbNFacCre, TracesItsScanAndDumps) {
    kqt::SrfPtr srf(kqt::fxFullCylinder());
    double* tolA = const_cast<double*>(kqt::kTolA);
    double prmtol[2] = {1e-4, 1e-4};
    kqt::GridMsh g(steps(0, 2 * kPi, 1), steps(0, 20, 3));
    g.facflg = {0, 3, 3, 0, 0, 0};
    g.rec.facflgSP = g.facflg.data();
    kqt::TraceCapture tc({77722});
    int32_t nv, nf;
    mdlVtx* vtx;
    mdlFac* fac;
    ASSERT_EQ(KQglbNFacCre(nullptr, srf.get(), &g.rec, tolA, prmtol, 0, &nv, &vtx, &nf, &fac), 0);
    std::free(fac);
    EXPECT_TRUE(tc.has("unum:1 vnum:3 us:0 ue:0 vs:0 ve:0"));
    EXPECT_TRUE(tc.has("U=1 V=1 pos=0 flg=0 chkflg=1 bflg=2"));
    EXPECT_TRUE(tc.has("#####  \x83t\x83" "F\x83" "C\x83X\x83" "f\x81[\x83^\x82\xcc\x88\xf3\x8f\x91  #####"));
    EXPECT_TRUE(tc.has("cnt"));
    EXPECT_FALSE(tc.has("\truv"));
}

TEST(KQglbNFacCre, NoMemoryLeavesNothing) {
    kqt::SrfPtr srf(kqt::fxPlane());
    double* tolA = const_cast<double*>(kqt::kTolA);
    double prmtol[2] = {1e-4, 1e-4};
    kqt::GridMsh g(2, 2);
    kqt::LeakCheck lc;
    RsFailAllocAt(1);
    int32_t nv = 5, nf = 5;
    mdlVtx* vtx = g.rec.vtxSP;
    mdlFac* fac = reinterpret_cast<mdlFac*>(8);
    EXPECT_EQ(KQglbNFacCre(nullptr, srf.get(), &g.rec, tolA, prmtol, 0, &nv, &vtx, &nf, &fac), -1);
    EXPECT_EQ(nv + nf, 0);
    EXPECT_EQ(vtx, nullptr);
    EXPECT_EQ(fac, nullptr);
}

}  // namespace
