// Placement of points on hand-built grids, checked against the grid's own
// geometry: the element a point is named on must be the one it lies on.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "KQglbMdl.h"
#include "kqgrid.h"
#include "kqtest.h"
#include "kqsurf.h"

namespace {

double prjtol[2] = {1e-6, 1e-6};
constexpr double kPntTol = 1e-4;

// A point at (u, v) of the grid's closed form, lifted by dz along +Z.
etmpPnt pointAt(const kqt::Grid& g, double u, double v, double dz = 0.0) {
    etmpPnt p{};
    double n[3];
    p.uvA[0] = u;
    p.uvA[1] = v;
    g.eval(u, v, p.pntA, n);
    p.pntA[2] += dz;
    p.bndid = 77;
    p.bptno = 3;
    p.outflg = 8;
    return p;
}

int32_t place(kqt::Grid& g, const etmpPnt& in, etmpPnt* out) {
    mshInf cell{};
    double uv[2] = {in.uvA[0], in.uvA[1]};
    int32_t st = KQglbEInqPMsh(g.get(), uv, &cell);
    if (st != 0) return 100 + st;
    etmpPnt c = in;
    return KQglbEPrjPtFc(g.get(), &cell, &c, prjtol, kPntTol, out);
}

struct Case {
    const char* name;
    double u, v, dz;
    int32_t toptyp, topid;
    double eu, ev;  // expected (u, v) after placement
};

// A 2×2 unit plane: cell 1 = [0,1]², vertex (i, j) number j·3 + i.
const Case kPlane[] = {
    {"inside lower", 0.7, 0.2, 0.0, ETOP_FACE, 2, 0.7, 0.2},
    {"inside upper", 0.2, 0.7, 0.0, ETOP_FACE, 1, 0.2, 0.7},
    {"inside, above the plane", 1.3, 1.8, 0.25, ETOP_FACE, 7, 1.3, 1.8},
    {"on the U line between rows", 0.5, 1.0, 0.0, ETOP_UBND, 3, 0.5, 1.0},
    {"on the V line between columns", 1.0, 0.5, 0.0, ETOP_VBND, 2, 1.0, 0.5},
    {"on the border U line", 1.5, 0.0, 0.0, ETOP_UBND, 2, 1.5, 0.0},
    {"on the border V line", 0.0, 1.5, 0.0, ETOP_VBND, 4, 0.0, 1.5},
    {"on the diagonal", 0.5, 0.5, 0.0, ETOP_DIAG, 1, 0.5, 0.5},
    {"on the diagonal of cell 4", 1.25, 1.25, 0.0, ETOP_DIAG, 4, 1.25, 1.25},
    {"at an inner vertex", 1.0, 1.0, 0.0, ETOP_VTX, 5, 1.0, 1.0},
    {"at a corner vertex", 2.0, 2.0, 0.0, ETOP_VTX, 9, 2.0, 2.0},
    {"within pnttol of a vertex", 1.0 + 3e-5, 1.0 - 3e-5, 0.0, ETOP_VTX, 5, 1.0, 1.0},
    {"5e-5 off the diagonal", 0.5 + 3.5e-5, 0.5 - 3.5e-5, 0.0, ETOP_DIAG, 1, 0.5, 0.5},
    {"5e-5 off a U line", 1.5, 1.0 + 5e-5, 0.0, ETOP_UBND, 4, 1.5, 1.0},
    {"5e-5 off a V line", 1.0 - 5e-5, 1.5, 0.0, ETOP_VBND, 5, 1.0, 1.5},
    {"2e-4 off a V line stays inside", 1.0 - 2e-4, 1.5, 0.0, ETOP_FACE, 6, 1.0 - 2e-4, 1.5},
    {"beyond the grid snaps to the border", 2.0, 0.5, 0.0, ETOP_VBND, 3, 2.0, 0.5},
};

TEST(KQglbEPrjPtFc, PlaneCases) {
    auto g = kqt::planeGrid(2, 2);
    for (const Case& c : kPlane) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            etmpPnt in = pointAt(*g, c.u, c.v, c.dz), out{};
            ASSERT_EQ(place(*g, in, &out), EPRJPTFC_OK);
            EXPECT_EQ(out.toptyp, c.toptyp);
            EXPECT_EQ(out.topid, c.topid);
            EXPECT_NEAR(out.uvA[0], c.eu, 1e-12);
            EXPECT_NEAR(out.uvA[1], c.ev, 1e-12);
            // On the plane the point is its parameters, and on the triangle.
            EXPECT_NEAR(out.pntA[0], out.uvA[0], 1e-12);
            EXPECT_NEAR(out.pntA[1], out.uvA[1], 1e-12);
            EXPECT_NEAR(out.pntA[2], 0.0, 1e-12);
            // Every other field is the input's.
            EXPECT_EQ(out.bndid, 77);
            EXPECT_EQ(out.bptno, 3);
            EXPECT_EQ(out.outflg, 8);
        }();
    }
}

// The grid's own classification of a point of the unit plane grid: the
// element within pnttol, or none when the point is too near a threshold
// to tell (those samples are skipped).
bool classify(const mshRec* m, double u, double v, int32_t* typ, int32_t* id) {
    const double lo = 0.5 * kPntTol, hi = 2.0 * kPntTol;
    double du = std::fabs(u - std::round(u)), dv = std::fabs(v - std::round(v));
    int32_t i = int32_t(std::floor(u)), j = int32_t(std::floor(v));
    if (i >= m->unum) i = m->unum - 1;
    if (j >= m->vnum) j = m->vnum - 1;
    double fu = u - i, fv = v - j;
    double dd = std::fabs(fu - fv) / std::sqrt(2.0);
    auto amb = [&](double d) { return d > lo && d < hi; };
    if (amb(du) || amb(dv) || amb(dd)) return false;
    int near = (du <= lo) + (dv <= lo) + (dd <= lo);
    if (near >= 2) {
        // Only the lattice points themselves.
        if (du > lo || dv > lo) return false;
        *typ = ETOP_VTX;
        *id = int32_t(std::round(v)) * (m->unum + 1) + int32_t(std::round(u)) + 1;
        return true;
    }
    int32_t cell = j * m->unum + i + 1;
    if (dv <= lo) {
        *typ = ETOP_UBND;
        *id = int32_t(std::round(v)) * m->unum + i + 1;
    } else if (du <= lo) {
        *typ = ETOP_VBND;
        *id = j * (m->unum + 1) + int32_t(std::round(u)) + 1;
    } else if (dd <= lo) {
        *typ = ETOP_DIAG;
        *id = cell;
    } else {
        *typ = ETOP_FACE;
        *id = fv > fu ? 2 * cell - 1 : 2 * cell;
    }
    return true;
}

// Random points of 1×1, 2×2 and 4×4 planes, many of them pulled onto grid lines,
// diagonals and vertices: the placement agrees with the classification,
// moves the point by at most the snap distance, and keeps point and
// parameters of one place.
TEST(KQglbEPrjPtFc, AgreesWithGridGeometry) {
    for (int32_t n : {1, 2, 4}) {
        SCOPED_TRACE(::testing::Message() << n << "x" << n);
        // A failed assertion ends this row only.
        [&] {
            auto g = kqt::planeGrid(n, n);
            std::mt19937 rng(12345 + n);
            std::uniform_real_distribution<double> U(0.0, n), off(-1.5e-4, 1.5e-4);
            std::uniform_int_distribution<int> kind(0, 4), kn(0, n);
            int checked = 0;
            int seen[6] = {};
            for (int s = 0; s < 4000; ++s) {
                double u = U(rng), v = U(rng);
                switch (kind(rng)) {
                case 1: v = kn(rng) + off(rng); break;
                case 2: u = kn(rng) + off(rng); break;
                case 3: v = u + off(rng); break;
                case 4: u = kn(rng) + off(rng); v = kn(rng) + off(rng); break;
                default: break;
                }
                u = std::clamp(u, 0.0, double(n));
                v = std::clamp(v, 0.0, double(n));
                int32_t typ, id;
                if (!classify(g->get(), u, v, &typ, &id)) continue;
                etmpPnt out{};
                ASSERT_EQ(place(*g, pointAt(*g, u, v), &out), EPRJPTFC_OK);
                SCOPED_TRACE(::testing::Message() << "u=" << u << " v=" << v);
                ASSERT_EQ(out.toptyp, typ);
                ASSERT_EQ(out.topid, id);
                EXPECT_LE(std::hypot(out.uvA[0] - u, out.uvA[1] - v), 1.5 * kPntTol);
                EXPECT_NEAR(out.pntA[0], out.uvA[0], 1e-12);
                EXPECT_NEAR(out.pntA[1], out.uvA[1], 1e-12);
                if (typ == ETOP_VTX) {
                    EXPECT_EQ(out.uvA[0], std::round(u));
                    EXPECT_EQ(out.uvA[1], std::round(v));
                }
                ++checked;
                ++seen[typ];
            }
            EXPECT_GT(checked, 2000);
            for (int t = 1; t <= 5; ++t) EXPECT_GT(seen[t], 50) << "placement type " << t;
        }();
    }
}

// On a curved grid the placed point lies on the triangle it is named on.
TEST(KQglbEPrjPtFc, SpherePointsLandOnTheirTriangle) {
    auto g = kqt::sphereGrid(8, 6);
    std::mt19937 rng(7);
    const double pi = kqt::kPi;
    std::uniform_real_distribution<double> U(0.0, 2 * pi), V(-pi / 3, pi / 3);
    for (int n = 0; n < 500; ++n) {
        double u = U(rng), v = V(rng);
        etmpPnt out{};
        ASSERT_EQ(place(*g, pointAt(*g, u, v), &out), EPRJPTFC_OK);
        auto faces = kqt::facesOf(g->get(), out.toptyp, out.topid);
        ASSERT_FALSE(faces.empty());
        // The point lies in the plane of one of its faces, inside it.
        bool onOne = false;
        for (int32_t f : faces) {
            int32_t m = (f + 1) / 2, r = (m - 1) / 8, c = (m - 1) % 8;
            int32_t LL = r * 9 + c + 1, LR = LL + 1, UL = LL + 9, UR = LL + 10;
            int32_t t[3] = {LL, f % 2 ? UR : LR, f % 2 ? UL : UR};
            const double *A = g->P(t[0]), *B = g->P(t[1]), *C = g->P(t[2]);
            double ab[3], ac[3], ap[3], nn[3];
            for (int k = 0; k < 3; ++k) {
                ab[k] = B[k] - A[k];
                ac[k] = C[k] - A[k];
                ap[k] = out.pntA[k] - A[k];
            }
            nn[0] = ab[1] * ac[2] - ab[2] * ac[1];
            nn[1] = ab[2] * ac[0] - ab[0] * ac[2];
            nn[2] = ab[0] * ac[1] - ab[1] * ac[0];
            double l = std::sqrt(nn[0] * nn[0] + nn[1] * nn[1] + nn[2] * nn[2]);
            double h = (ap[0] * nn[0] + ap[1] * nn[1] + ap[2] * nn[2]) / l;
            if (std::fabs(h) < 1e-9) onOne = true;
        }
        EXPECT_TRUE(onOne) << "u=" << u << " v=" << v << " type " << int(out.toptyp);
        // Its parameters stay within the cell of the input.
        EXPECT_NEAR(out.uvA[0], u, 2 * pi / 8);
        EXPECT_NEAR(out.uvA[1], v, pi / 6);
    }
}

// Near a pole the one vertex of the collapsed side takes the point, with
// the side's parameters: vertex 1 at the v start, the last at the v end.
TEST(KQglbEPrjPtFc, PolesTakeTheCollapsedVertex) {
    const double pi = kqt::kPi;
    struct PoleCase {
        const char* name;
        kqt::GridPtr g;
        double u, v;
        int32_t topid;
    };
    auto sph = kqt::sphereGrid(8, 6);
    auto sph2 = kqt::sphereGrid(8, 6);
    auto con = kqt::coneGrid(6, 4);
    const int32_t last = 9 * 7;
    PoleCase cases[] = {
        {"north pole", std::move(sph), 3.3, pi / 2 - 0.0005, last},
        {"south pole", std::move(sph2), 1.2, -pi / 2 + 0.0005, 1},
        {"cone apex", std::move(con), 4.0, -10 + 0.004, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            etmpPnt out{};
            ASSERT_EQ(place(*c.g, pointAt(*c.g, c.u, c.v), &out), EPRJPTFC_OK);
            EXPECT_EQ(out.toptyp, ETOP_VTX);
            EXPECT_EQ(out.topid, c.topid);
            const mshRec* m = c.g->get();
            double eu = c.topid == 1 ? m->uprmSP[0] : m->uprmSP[m->unum];
            double ev = c.topid == 1 ? m->vprmSP[0] : m->vprmSP[m->vnum];
            EXPECT_EQ(out.uvA[0], eu);
            EXPECT_EQ(out.uvA[1], ev);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(out.pntA[k], c.g->P(c.topid)[k]);
        }();
    }
    // Farther than 0.01 from the pole, an ordinary placement.
    auto g = kqt::sphereGrid(8, 6);
    etmpPnt out{};
    ASSERT_EQ(place(*g, pointAt(*g, 3.3, pi / 2 - 0.05), &out), EPRJPTFC_OK);
    EXPECT_NE(out.topid, last);
    EXPECT_GT(std::fabs(out.pntA[0]) + std::fabs(out.pntA[1]), 0.1);
}

// A cell folded along its diagonal (normals pointing apart): the side of
// the parameter-space diagonal alone picks the triangle, and a point off
// that triangle in space snaps onto its border.
TEST(KQglbEPrjPtFc, FoldedCellUsesTheParameterSide) {
    auto g = kqt::makeGrid({0.0, 1.0}, {0.0, 1.0}, [](double u, double v, double* p, double* n) {
        // LL (0,0,0), LR (1,0,0)... with UL folded over the diagonal.
        if (u == 0.0 && v == 1.0) {
            p[0] = 0.8;
            p[1] = 0.2;
            p[2] = -0.1;
        } else {
            p[0] = u;
            p[1] = v;
            p[2] = 0.0;
        }
        n[0] = n[1] = 0.0;
        n[2] = 1.0;
    });
    // The upper triangle's normal points away from the lower one's.
    double nu[3], nl[3];
    KQglbEGetFcPl(g->vtx[0].pntA, g->vtx[3].pntA, g->vtx[2].pntA, kPntTol, nu);
    KQglbEGetFcPl(g->vtx[0].pntA, g->vtx[1].pntA, g->vtx[3].pntA, kPntTol, nl);
    ASSERT_LT(nu[0] * nl[0] + nu[1] * nl[1] + nu[2] * nl[2], 0.0);

    // A point in space on the lower triangle, with parameters on the upper
    // side of the diagonal: named on the upper triangle's border.
    etmpPnt in{};
    in.uvA[0] = 0.3;
    in.uvA[1] = 0.6;
    in.pntA[0] = 0.7;
    in.pntA[1] = 0.3;
    etmpPnt out{};
    ASSERT_EQ(place(*g, in, &out), EPRJPTFC_OK);
    auto faces = kqt::facesOf(g->get(), out.toptyp, out.topid);
    EXPECT_NE(std::find(faces.begin(), faces.end(), 1), faces.end())
        << "type " << int(out.toptyp) << " id " << out.topid;
    // The same point with parameters below the diagonal: the lower face.
    in.uvA[0] = 0.7;
    in.uvA[1] = 0.3;
    ASSERT_EQ(place(*g, in, &out), EPRJPTFC_OK);
    EXPECT_EQ(out.toptyp, ETOP_FACE);
    EXPECT_EQ(out.topid, 2);
}

// A cell beside an apex or a pole has one face collapsed to a segment that
// runs along the diagonal. A point on that segment goes to the collapsed
// face (onto its side with a length) when its parameters lie on that
// face's side of the diagonal, and stays on the diagonal otherwise; a point
// off the segment belongs to the other face. The cone's apex row collapses
// the lower faces (its last cell's right side is the seam u = 2π), the
// sphere's north pole row the upper ones (its first cell's left side is
// the seam u = 0).
TEST(KQglbEPrjPtFc, CollapsedFaceTakesPointsOfItsSideByParameters) {
    const double pi = kqt::kPi;
    auto cone = kqt::coneGrid(6, 1);
    auto sph = kqt::sphereGrid(8, 6);
    // The segment of the cone's last cell: apex to rim at u = 2π.
    const double* apex = cone->P(cone->vno(7, 0));
    const double* rim = cone->P(cone->vno(7, 1));
    // The sphere's first pole-row cell: its side from (0, π/3) to the pole.
    const double* low = sph->P(sph->vno(1, 5));
    const double* pole = sph->P(sph->vno(1, 6));
    // The third corner of the cone cell's other face: the rim at u = 5π/3.
    const double* third = cone->P(cone->vno(6, 1));
    struct SegCase {
        const char* name;
        kqt::Grid* g;
        const double *a, *b;
        double f;       // the point at a + f (b - a) in space ...
        double u, v;    // ... with these parameters
        double off;     // moved this far off the segment towards the other face
        int32_t toptyp, topid;
        double eu, ev;  // expected parameters (NaN: not checked)
    };
    const double nan = std::nan("");
    const double cu = 11 * pi / 6, su = 2 * pi / 8 * 0.5;  // the cells' diagonals at mid-height
    const SegCase cases[] = {
        {"cone seam point on the collapsed side", cone.get(), apex, rim, 0.5, 2 * pi, 0.0, 0.0,
         ETOP_VBND, 7, 2 * pi, 0.0},
        {"cone seam point near the apex", cone.get(), apex, rim, 0.1, 2 * pi, -8.0, 0.0, ETOP_VBND,
         7, 2 * pi, -8.0},
        {"cone seam point within pnttol of the rim corner", cone.get(), apex, rim, 1.0 - 2e-6,
         2 * pi, 10.0 - 4e-5, 0.0, ETOP_VTX, 14, 2 * pi, 10.0},
        {"cone crossing of the diagonal", cone.get(), apex, rim, 0.5, cu, 0.0, 0.0, ETOP_DIAG, 6,
         cu, 0.0},
        {"cone point of the segment, parameters above the diagonal", cone.get(), apex, rim, 0.5,
         cu - 0.1, 0.0, 0.0, ETOP_DIAG, 6, cu, 0.0},
        {"cone point 1e-3 off the segment", cone.get(), apex, rim, 0.5, 2 * pi, 0.0, 1e-3,
         ETOP_FACE, 11, nan, nan},
        {"sphere seam point on the collapsed side", sph.get(), low, pole, 0.5, 0.0, 5 * pi / 12,
         0.0, ETOP_VBND, 46, 0.0, 5 * pi / 12},
        {"sphere crossing of the diagonal", sph.get(), low, pole, 0.5, su, 5 * pi / 12, 0.0,
         ETOP_DIAG, 41, su, 5 * pi / 12},
    };
    for (const SegCase& c : cases) {
        SCOPED_TRACE(c.name);
        [&] {
            etmpPnt in{};
            double e[3], w[3], sd[3];
            for (int k = 0; k < 3; ++k) {
                e[k] = c.b[k] - c.a[k];
                w[k] = third[k] - c.a[k];
            }
            // Sideways in the plane of the other face, square to the segment.
            const double r = (w[0] * e[0] + w[1] * e[1] + w[2] * e[2]) /
                             (e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
            for (int k = 0; k < 3; ++k) sd[k] = w[k] - r * e[k];
            const double l = std::hypot(sd[0], sd[1], sd[2]);
            for (int k = 0; k < 3; ++k)
                in.pntA[k] = c.a[k] + c.f * e[k] + (c.off != 0.0 ? c.off * sd[k] / l : 0.0);
            in.uvA[0] = c.u;
            in.uvA[1] = c.v;
            etmpPnt out{};
            ASSERT_EQ(place(*c.g, in, &out), EPRJPTFC_OK);
            EXPECT_EQ(out.toptyp, c.toptyp);
            EXPECT_EQ(out.topid, c.topid);
            if (!std::isnan(c.eu)) {
                EXPECT_NEAR(out.uvA[0], c.eu, 1e-9);
                EXPECT_NEAR(out.uvA[1], c.ev, 1e-9);
            }
            // Whatever it is named on, the point stays where it was in space
            // (up to the snap onto a corner).
            EXPECT_LE(std::hypot(out.pntA[0] - in.pntA[0], out.pntA[1] - in.pntA[1],
                                 out.pntA[2] - in.pntA[2]),
                      kPntTol);
        }();
    }
}

TEST(KQglbEPrjPtFc, BadInputFailsCleanly) {
    auto g = kqt::planeGrid(2, 2);
    etmpPnt in = pointAt(*g, 0.5, 0.5), out{};
    mshInf bad{};
    bad.upos = 3;
    bad.vpos = 1;
    bad.vtxll = 3;
    bad.vtxlr = 4;
    bad.vtxul = 6;
    bad.vtxur = 7;
    EXPECT_EQ(KQglbEPrjPtFc(g->get(), &bad, &in, prjtol, kPntTol, &out), EPRJPTFC_FCPL);
    EXPECT_EQ(out.toptyp, 0);
    EXPECT_EQ(KQglbEPrjPtFc(g->get(), nullptr, &in, prjtol, kPntTol, &out), EPRJPTFC_FCPL);
    // A failing line projection in the kernel.
    mshInf cell{};
    ASSERT_EQ(KQglbEInqPMsh(g->get(), in.uvA, &cell), 0);
    {
        kqt::LeakCheck lc;
        PfFaultSet("FkPntPrjLin", 0, 1, -3);
        EXPECT_EQ(KQglbEPrjPtFc(g->get(), &cell, &in, prjtol, kPntTol, &out), EPRJPTFC_PRJLIN);
    }
}

TEST(KQglbEPrjPtFc, TraceNamesTheDecision) {
    auto g = kqt::planeGrid(2, 2);
    kqt::TraceCapture tc({77797});
    etmpPnt out{};
    ASSERT_EQ(place(*g, pointAt(*g, 0.7, 0.2), &out), 0);
    // "projection face decision: lower face by the space test"
    EXPECT_TRUE(tc.has("\x93\x8a\x89\x65\x83\x74\x83\x46\x83\x43\x83\x58\x94\xbb\x92\xe8\x81\x46"
                       "\x82\x52\x8e\x9f\x8c\xb3\x94\xbb\x92\xe8\x82\xc5\x89\xba\x91\xa4\x83\x74"
                       "\x83\x46\x83\x43\x83\x58"))
        << tc.text();
    EXPECT_TRUE(tc.has("stat ="));
}

}  // namespace
