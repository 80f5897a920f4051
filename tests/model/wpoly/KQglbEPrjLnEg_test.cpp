// Crossings of one segment with the candidate edges of its start, on a
// unit plane grid where every crossing has a closed form; and the plane
// line intersection behind the parameter-plane computation.
#include <gtest/gtest.h>

#include <cmath>

#include "KQglbMdl.h"
#include "kqgrid.h"
#include "kqtest.h"
#include "kqsurf.h"

int32_t glbXLin2(const double* p1, const double* d1, const double* p2, const double* d2,
                 double* iscA);

namespace {

double prjtol[2] = {1e-6, 1e-6};
constexpr double kPntTol = 1e-4;

etmpPnt placed(kqt::Grid& g, double u, double v) {
    etmpPnt p{};
    double n[3];
    p.uvA[0] = u;
    p.uvA[1] = v;
    g.eval(u, v, p.pntA, n);
    mshInf cell{};
    EXPECT_EQ(KQglbEInqPMsh(g.get(), p.uvA, &cell), 0);
    etmpPnt out{};
    EXPECT_EQ(KQglbEPrjPtFc(g.get(), &cell, &p, prjtol, kPntTol, &out), 0);
    return out;
}

// The candidate edges of a placed start, nothing excluded.
int32_t candidates(kqt::Grid& g, const etmpPnt& s, mshEdg* cand) {
    int32_t vtxedg[6];
    switch (s.toptyp) {
    case ETOP_FACE: EXPECT_EQ(KQglbEInqFcEg(s.topid, g.get(), cand), 0); return 3;
    case ETOP_UBND:
    case ETOP_VBND: EXPECT_EQ(KQglbEInqMhEg(0, 0, s.toptyp, s.topid, g.get(), cand), 0); return 4;
    case ETOP_DIAG: EXPECT_EQ(KQglbEInqDvEg(0, 0, s.topid, g.get(), cand), 0); return 4;
    default: EXPECT_EQ(KQglbEInqVtEg(0, 0, s.topid, g.get(), cand, vtxedg), 0); return 6;
    }
}

struct Case {
    const char* name;
    double su, sv, eu, ev;
    int32_t status, toptyp, topid;
    double xu, xv;  // expected crossing (u, v)
};

// 2×2 unit plane; vertex (i, j) is number j·3 + i + 1 for i, j from 0.
const Case kCases[] = {
    {"V boundary", 0.7, 0.2, 1.3, 0.2, 0, ETOP_VBND, 2, 1.0, 0.2},
    {"U boundary", 0.2, 0.7, 0.3, 1.6, 0, ETOP_UBND, 3, 0.2 + 0.1 / 3, 1.0},
    {"diagonal in its middle", 0.7, 0.2, 0.9, 1.4, 0, ETOP_DIAG, 1, 0.8, 0.8},
    {"exactly through a vertex", 0.6, 0.4, 1.4, 1.6, 0, ETOP_VTX, 5, 1.0, 1.0},
    {"5e-5 beside a vertex", 0.9, 0.5, 1.1, 1.5 - 1e-4, 0, ETOP_VTX, 5, 1.0, 1.0},
    {"ending on the edge", 0.7, 0.2, 1.0, 0.5, 0, ETOP_VBND, 2, 1.0, 0.5},
    {"border edge: nearer end vertex", 0.7, 0.2, 0.5, -0.2, 0, ETOP_VTX, 2, 1.0, 0.0},
    {"from an edge across a face", 1.0, 0.5, 1.5, 0.2, 0, ETOP_DIAG, 2, 1.3125, 0.3125},
    {"from a vertex to the border", 1.0, 1.0, 2.0, 1.7, 0, ETOP_VTX, 9, 2.0, 2.0},
    {"inside one face: none", 0.7, 0.2, 0.8, 0.3, EPRJLNEG_NONE, 0, 0, 0, 0},
};

TEST(KQglbEPrjLnEg, CrossingsOnAPlane) {
    auto g = kqt::planeGrid(2, 2);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            etmpPnt s = placed(*g, c.su, c.sv);
            etmpPnt e{};
            // The end is not placed: only its (u, v) and point are read.
            e.uvA[0] = c.eu;
            e.uvA[1] = c.ev;
            double n[3];
            g->eval(c.eu, c.ev, e.pntA, n);
            mshEdg cand[6] = {};
            int32_t nc = candidates(*g, s, cand);
            crsPnt x{};
            int32_t st = KQglbEPrjLnEg(g->get(), &s, &e, nc, cand, prjtol, kPntTol, &x);
            ASSERT_EQ(st, c.status);
            if (st != 0) {
                EXPECT_EQ(x.crstyp, 0);
                return;
            }
            EXPECT_EQ(x.toptyp, c.toptyp);
            EXPECT_EQ(x.topid, c.topid);
            EXPECT_NEAR(x.uvA[0], c.xu, 1e-9);
            EXPECT_NEAR(x.uvA[1], c.xv, 1e-9);
            EXPECT_NEAR(x.pntA[0], c.xu, 1e-9);
            EXPECT_NEAR(x.pntA[1], c.xv, 1e-9);
            if (x.toptyp == ETOP_VTX) {
                // A vertex keeps its exact point and parameters.
                EXPECT_EQ(x.uvA[0], c.xu);
                EXPECT_EQ(x.uvA[1], c.xv);
            }
        }();
    }
}

// Both computations find the same diagonal crossing; the space one is
// delivered.
TEST(KQglbEPrjLnEg, PlaneAndSpaceAgreeOnTheDiagonal) {
    auto g = kqt::planeGrid(2, 2);
    etmpPnt s = placed(*g, 0.7, 0.2), e = placed(*g, 0.3, 0.9);
    mshEdg cand[3];
    ASSERT_EQ(KQglbEInqFcEg(s.topid, g->get(), cand), 0);
    crsPnt c2{}, c3{};
    ASSERT_EQ(KQglbEPrjInt2(g->get(), &s, &e, &cand[2], prjtol, kPntTol, &c2), 0);
    ASSERT_EQ(KQglbEPrjInt3(g->get(), &s, &e, &cand[2], prjtol, kPntTol, &c3), 0);
    ASSERT_EQ(c2.crstyp, ECRS_INSIDE);
    ASSERT_EQ(c3.crstyp, ECRS_INSIDE);
    // The line (0.7,0.2)→(0.3,0.9) meets u = v at t = 0.5/1.1.
    double t = 0.5 / 1.1, xu = 0.7 - 0.4 * t;
    for (const crsPnt* c : {&c2, &c3}) {
        EXPECT_EQ(c->toptyp, ETOP_DIAG);
        EXPECT_EQ(c->topid, 1);
        EXPECT_NEAR(c->uvA[0], xu, 1e-12);
        EXPECT_NEAR(c->uvA[1], xu, 1e-12);
        EXPECT_NEAR(c->pntA[0], xu, 1e-12);
    }
    // The other two edges of face 2 are not crossed.
    for (int k = 0; k < 2; ++k) {
        crsPnt a{}, b{};
        EXPECT_EQ(KQglbEPrjInt2(g->get(), &s, &e, &cand[k], prjtol, kPntTol, &a), EPRJINT_NOCRS);
        EXPECT_EQ(KQglbEPrjInt3(g->get(), &s, &e, &cand[k], prjtol, kPntTol, &b), EPRJINT_NOCRS);
        EXPECT_EQ(a.crstyp, 0);
        EXPECT_EQ(b.crstyp, 0);
    }
    // An empty candidate record is no crossing and no failure.
    mshEdg empty{};
    crsPnt z{};
    z.crstyp = 9;
    EXPECT_EQ(KQglbEPrjInt2(g->get(), &s, &e, &empty, prjtol, kPntTol, &z), 0);
    EXPECT_EQ(z.crstyp, 0);
}

// A face beside a pole collapses: the space computation projects the
// start onto the edge line instead.
TEST(KQglbEPrjLnEg, CollapsedFaceAtAPole) {
    auto g = kqt::coneGrid(6, 4);
    const double pi = kqt::kPi;
    // The lower face of cell 1 touches the apex row: collapsed.
    ASSERT_EQ(g->dgnfac[1], 1);
    mshEdg cand[3];
    ASSERT_EQ(KQglbEInqFcEg(2, g->get(), cand), 0);
    // From the apex (vertex 1) towards a point in cell 1's lower face: the
    // edge LR→UR (edge 2 of face 2) starts at the apex, where the start
    // lies.
    etmpPnt s{}, e{};
    s.uvA[0] = 0.0;
    s.uvA[1] = -10.0;
    double n[3];
    g->eval(0.0, -10.0, s.pntA, n);
    e.uvA[0] = pi / 6;
    e.uvA[1] = -7.0;
    g->eval(pi / 6, -7.0, e.pntA, n);
    crsPnt c{};
    ASSERT_EQ(KQglbEPrjInt3(g->get(), &s, &e, &cand[1], prjtol, kPntTol, &c), 0);
    EXPECT_EQ(c.crstyp, ECRS_START);
    EXPECT_EQ(c.toptyp, ETOP_VTX);
    EXPECT_EQ(c.topid, cand[1].stvtx);
    // A kernel failure of the line projection is the computation's failure.
    {
        kqt::LeakCheck lc;
        PfFaultSet("FkPntPrjLin", 0, 1, -4);
        EXPECT_EQ(KQglbEPrjInt3(g->get(), &s, &e, &cand[1], prjtol, kPntTol, &c),
                  EPRJINT3_PRJLIN);
    }
}

TEST(KQglbEPrjLnEg, WithoutSpaceCrossingThePlaneOneIsDelivered) {
    auto g = kqt::planeGrid(2, 2);
    etmpPnt s = placed(*g, 0.7, 0.2), e = placed(*g, 1.3, 0.2);
    mshEdg cand[3];
    ASSERT_EQ(KQglbEInqFcEg(s.topid, g->get(), cand), 0);
    crsPnt x{};
    kqt::LeakCheck lc;
    PfFaultSet("FkLinLinNea", 0, 0, 1);
    // Lines the nearest-point search calls parallel give no space
    // crossing; the plane crossing is then delivered.
    ASSERT_EQ(KQglbEPrjLnEg(g->get(), &s, &e, 3, cand, prjtol, kPntTol, &x), 0);
    EXPECT_EQ(x.toptyp, ETOP_VBND);
    EXPECT_EQ(x.topid, 2);
    // A failing search is the computation's failure, not "no crossing".
    PfFaultClear();
    PfFaultSet("FkLinLinNea", 0, 0, -2);
    EXPECT_EQ(KQglbEPrjLnEg(g->get(), &s, &e, 3, cand, prjtol, kPntTol, &x), EPRJLNEG_INT3);
}

struct XCase {
    const char* name;
    double p1[2], d1[2], p2[2], d2[2];
    int32_t status;
    double x, y;
};

const double r2 = 1.0 / std::sqrt(2.0), r5 = 1.0 / std::sqrt(5.0);
// One row per pair of direction classes (x constant, y constant, other),
// with the intersection (2, 3) wherever there is one.
const XCase kX[] = {
    {"x const, x const", {2, 0}, {0, 1}, {1, 0}, {0, -1}, 1, 0, 0},
    {"x const, y const", {2, 0}, {0, 1}, {0, 3}, {1, 0}, 0, 2, 3},
    {"x const, other", {2, 0}, {0, 1}, {1, 2}, {r2, r2}, 0, 2, 3},
    {"y const, x const", {0, 3}, {1, 0}, {2, 0}, {0, 1}, 0, 2, 3},
    {"y const, y const", {0, 3}, {1, 0}, {0, 1}, {-1, 0}, 1, 0, 0},
    {"y const, other", {0, 3}, {1, 0}, {0, 1}, {r2, r2}, 0, 2, 3},
    {"other, x const", {0, 1}, {r2, r2}, {2, 0}, {0, 1}, 0, 2, 3},
    {"other, y const", {0, 1}, {r2, r2}, {5, 3}, {-1, 0}, 0, 2, 3},
    {"other, other", {0, 1}, {r2, r2}, {4, -1}, {-r5, 2 * r5}, 0, 2, 3},
    {"other, other parallel", {0, 1}, {r2, r2}, {4, -1}, {-r2, -r2}, 1, 0, 0},
    {"other, other through x = 0", {0, 1}, {r2, r2}, {0, 1}, {-r5, 2 * r5}, 0, 0, 1},
};

TEST(glbXLin2, EveryPairOfDirectionClasses) {
    for (const XCase& c : kX) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            double isc[9];
            ASSERT_EQ(glbXLin2(c.p1, c.d1, c.p2, c.d2, isc), c.status);
            if (c.status != 0) return;
            EXPECT_NEAR(isc[0], c.x, 1e-12);
            EXPECT_NEAR(isc[1], c.y, 1e-12);
            EXPECT_EQ(isc[4], isc[0]);
            EXPECT_EQ(isc[5], isc[1]);
            EXPECT_EQ(isc[2], 0.0);
            // The signed distances walk from each line's point to the
            // intersection along its direction.
            for (int k = 0; k < 2; ++k) {
                const double* p = k == 0 ? c.p1 : c.p2;
                const double* d = k == 0 ? c.d1 : c.d2;
                double t = isc[k == 0 ? 3 : 7];
                EXPECT_NEAR(p[0] + t * d[0], c.x, 1e-12);
                EXPECT_NEAR(p[1] + t * d[1], c.y, 1e-12);
            }
        }();
    }
}

}  // namespace
