// The face trace: cell passages split between the two triangles of each
// cell, diagonal crossings, collapsed triangles at poles; and the boundary
// points and sorted passages made from it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KQglbMdl.h"
#include "kqgrid.h"
#include "kqntr.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::UV;
constexpr double kPi = 3.14159265358979323846;

// Mesh trace and face trace of one loop.
struct Face {
    kqt::NPool pool;
    ntmpPly p2{}, p3{};
    mhTrcLst mh{};
    fcTrcLst fc{};
    int32_t st = 0;
    Face(const std::vector<UV>& uv, ysrfSP* srf, mshRec* m) {
        kqt::NPly p1(uv);
        double tolA[2] = {kqt::kTolA[0], kqt::kTolA[1]}, ptolA[2] = {1e-4, 1e-4};
        st = KQglbNTrMhCre(pool.p, &p1.rec, tolA, ptolA, m, &p2, &mh);
        if (st == 0) st = KQglbNTrFcCre(pool.p, srf, &mh, &p2, 0, 0.0, tolA, ptolA, m, &p3, &fc);
    }
    std::vector<mdlTrc> of(int32_t fno) const {
        std::vector<mdlTrc> r;
        for (int32_t i = 0; i < fc.trcnum; ++i)
            if (fc.ftrcSP[i].fno == fno) r.push_back(fc.ftrcSP[i]);
        return r;
    }
    const ntmpPnt& pt(int32_t no) const { return p3.tpntSP[no - 1]; }
};

// Cell (4, 4) = [3, 4]² of the 10×10 plane grid: m = 34.
constexpr int32_t kUp = 67, kLo = 68;

TEST(KQglbNTrFcCre, LoopInsideOneTriangle) {
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    Face f({{3.2, 3.6}, {3.4, 3.8}, {3.1, 3.9}, {3.2, 3.6}}, srf.get(), g->get());
    ASSERT_EQ(f.st, 0);
    ASSERT_EQ(f.fc.trcnum, 1);
    EXPECT_EQ(f.fc.ftrcSP[0].fno, kUp);
    EXPECT_EQ(f.fc.ftrcSP[0].spno, 1);
    EXPECT_EQ(f.fc.ftrcSP[0].epno, 4);
    EXPECT_EQ(f.pt(1).seflg, 1);
    EXPECT_EQ(f.pt(1).seno, 4);
    EXPECT_EQ(f.pt(4).seflg, 2);
    EXPECT_EQ(f.pt(4).seno, 1);
}

// Across the diagonal and back within one cell passage: each crossing on
// the diagonal belongs to both triangles; the triangle left and entered
// again gets two passages, the other one.
TEST(KQglbNTrFcCre, CrossingTheDiagonalTwice) {
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    Face f({{3.2, 3.6}, {3.8, 3.3}, {3.7, 3.9}, {3.2, 3.6}}, srf.get(), g->get());
    ASSERT_EQ(f.st, 0);
    ASSERT_EQ(f.p3.pntnum, 6);
    for (int32_t k : {2, 4}) EXPECT_NEAR(f.pt(k).uvA[0], f.pt(k).uvA[1], 1e-12) << "crossing " << k << " on the diagonal";
    // The crossing's parameter by the squared-distance ratio.
    const double t2 = (std::pow(f.pt(2).uvA[0] - 3.2, 2) + std::pow(f.pt(2).uvA[1] - 3.6, 2)) / (0.36 + 0.09);
    EXPECT_NEAR(f.pt(2).prm, t2, 1e-12);
    const auto up = f.of(kUp), lo = f.of(kLo);
    ASSERT_EQ(up.size(), 2u);
    ASSERT_EQ(lo.size(), 1u);
    EXPECT_EQ(up[0].spno, 1);
    EXPECT_EQ(up[0].epno, 2);
    EXPECT_EQ(up[1].spno, 4);
    EXPECT_EQ(up[1].epno, 6);
    EXPECT_EQ(lo[0].spno, 2);
    EXPECT_EQ(lo[0].epno, 4);
}

// Along the diagonal: the points where the loop runs straight on are left
// out of polyline 3.
TEST(KQglbNTrFcCre, StraightOnTheDiagonalLeftOut) {
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    Face f({{3.1, 3.1}, {3.3, 3.3}, {3.5, 3.5}, {3.7, 3.7}, {3.2, 3.8}, {3.1, 3.1}}, srf.get(), g->get());
    ASSERT_EQ(f.st, 0);
    EXPECT_EQ(f.p3.pntnum, 5);
    for (int32_t k = 1; k <= f.p3.pntnum; ++k) EXPECT_FALSE(f.pt(k).uvA[0] == 3.5) << k;
    // Along the diagonal the loop has the upper triangle on its left.
    EXPECT_EQ(f.of(kUp).size(), 1u);
}

// A point at the one noted last has no turn of its own (the turn would
// divide by their distance): it counts as noted and nothing is added.
TEST(KQglbNTrFcCre, PointAtTheLastNotedCountsAsNoted) {
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    kqt::NPly p2({{3.1, 3.1}, {3.3, 3.3}, {3.3, 3.3}, {3.7, 3.7}, {3.2, 3.8}, {3.1, 3.1}});
    mhTrc one{4, 4, 1, 6, 6, 9, 9, {0, 0}, 0, 5};
    mhTrcLst l{1, 1, &one};
    kqt::NPool pool;
    ntmpPly p3{};
    fcTrcLst fc{};
    double tolA[2] = {0.01, 0.01}, ptolA[2] = {1e-4, 1e-4};
    ASSERT_EQ(KQglbNTrFcCre(pool.p, srf.get(), &l, &p2.rec, 0, 0, tolA, ptolA, g->get(), &p3, &fc), 0);
    for (int32_t k = 2; k <= p3.pntnum; ++k) {
        const ntmpPnt& a = p3.tpntSP[k - 2];
        const ntmpPnt& b = p3.tpntSP[k - 1];
        EXPECT_FALSE(a.uvA[0] == b.uvA[0] && a.uvA[1] == b.uvA[1]) << "point " << k << " repeated";
        EXPECT_TRUE(std::isfinite(b.prm));
    }
    EXPECT_EQ(p3.pntnum, 5);
}

// In a cell at the sphere's north pole the upper triangle collapses: the
// passage goes to the lower one, which also keeps the ends lying on the
// collapsed side.
TEST(KQglbNTrFcCre, PoleCellsKeepTheTriangleWithArea) {
    kqt::SrfPtr srf(kqt::fxSphere());
    auto g = kqt::sphereGrid(8, 6);
    const double v5 = g->v[5], top = kPi / 2;
    const double u0 = g->u[2], u1 = g->u[3];  // cell (3, 6)
    Face f({{u0 + 0.2, v5 + 0.1}, {u1 - 0.2, v5 + 0.1}, {u1 - 0.2, top}, {u0 + 0.2, top}, {u0 + 0.2, v5 + 0.1}},
           srf.get(), g->get());
    ASSERT_EQ(f.st, 0);
    const int32_t m = 5 * 8 + 3;
    int32_t lower = 0;
    for (int32_t i = 0; i < f.fc.trcnum; ++i) {
        const mdlTrc& t = f.fc.ftrcSP[i];
        ASSERT_TRUE(t.fno == 2 * m || t.fno == 2 * m - 1) << t.fno;
        if (t.fno == 2 * m) {
            ++lower;
            EXPECT_EQ(t.spno, 1);
            EXPECT_EQ(t.epno, f.p3.pntnum);
        } else {
            EXPECT_EQ(t.spno, t.epno) << "the collapsed triangle only touched";
            EXPECT_NEAR(f.pt(t.spno).uvA[1], top, 1e-12);
        }
    }
    EXPECT_EQ(lower, 1);
}

TEST(KQglbNTrFcCre, Statuses) {
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    kqt::NPly p2({{3.2, 3.6}, {3.4, 3.8}, {3.1, 3.9}, {3.2, 3.6}});
    double tolA[2] = {0.01, 0.01}, ptolA[2] = {1e-4, 1e-4};
    {
        // A passage whose point lies outside its cell.
        kqt::NPool pool;
        mhTrc bad{5, 5, 1, 4, 4, 9, 9, {0, 0}, 0, 3};
        mhTrcLst l{1, 1, &bad};
        ntmpPly p3{};
        fcTrcLst fc{};
        EXPECT_EQ(KQglbNTrFcCre(pool.p, srf.get(), &l, &p2.rec, 0, 0, tolA, ptolA, g->get(), &p3, &fc),
                  NTRFCCRE_OUTSIDE);
    }
    kqt::sweepAllocFailures(
        [&] {
            kqt::NPool pool;
            mhTrc ok{4, 4, 1, 4, 4, 9, 9, {0, 0}, 0, 3};
            mhTrcLst l{1, 1, &ok};
            ntmpPly p3{};
            fcTrcLst fc{};
            return KQglbNTrFcCre(pool.p, srf.get(), &l, &p2.rec, 0, 0, tolA, ptolA, g->get(), &p3, &fc);
        },
        [](int32_t st, bool failed) {
            if (!failed) {
                EXPECT_EQ(st, 0);
            } else {
                EXPECT_TRUE(st == NTRFCCRE_NOMEM || st == NTRFCCRE_NOTE || st == NTRFCCRE_RECORD || st == 0) << st;
            }
        });
}

TEST(KQglbNTrFcIsc, CrossingOnThePlaneAndTheCylinder) {
    double tolA[2] = {kqt::kTolA[0], kqt::kTolA[1]}, tol[2] = {1e-6, 1e-6};
    {
        kqt::SrfPtr srf(kqt::fxPlane());
        double ds[2] = {3, 3}, de[2] = {4, 4}, a[2] = {3.2, 3.6}, b[2] = {3.8, 3.3}, pnt[3], prm[2];
        ASSERT_EQ(KQglbNTrFcIsc(srf.get(), ds, de, a, b, 0, 0.0, tolA, tol, pnt, prm), NTRFCISC_SPACE);
        // The closed form: 3.2 + 0.6 t = 3.6 - 0.3 t.
        const double t = 0.4 / 0.9;
        EXPECT_NEAR(prm[0], 3.2 + 0.6 * t, 1e-9);
        EXPECT_NEAR(prm[1], prm[0], 1e-9);
        EXPECT_NEAR(pnt[0], prm[0], 1e-9);
        EXPECT_NEAR(pnt[2], 0.0, 1e-12);
        // Offset along the normal: the same crossing, lifted.
        ASSERT_EQ(KQglbNTrFcIsc(srf.get(), ds, de, a, b, 1, 0.5, tolA, tol, pnt, prm), NTRFCISC_SPACE);
        EXPECT_NEAR(pnt[2], 0.5, 1e-12);
        EXPECT_NEAR(prm[0], 3.2 + 0.6 * t, 1e-9);
        // A failed parameter-space intersection fails the call.
        PfFaultSet("FkLinLinIsc", 0, 1, -3);
        EXPECT_EQ(KQglbNTrFcIsc(srf.get(), ds, de, a, b, 0, 0.0, tolA, tol, pnt, prm), NTRFCISC_FAIL);
        PfFaultClear();
        // Without a foot the parameter-space crossing is taken.
        PfFaultSet("FkPntNeaSrfSt", 0, 1, 1);
        EXPECT_EQ(KQglbNTrFcIsc(srf.get(), ds, de, a, b, 0, 0.0, tolA, tol, pnt, prm), NTRFCISC_PARAM);
        PfFaultClear();
        EXPECT_NEAR(prm[0], 3.2 + 0.6 * t, 1e-9);
    }
    {
        // On the cylinder the chord of the segment leaves the surface: the
        // parameter-space crossing, on the diagonal.
        kqt::SrfPtr srf(kqt::fxHalfCylinder());
        double ds[2] = {0.5, 2}, de[2] = {1.5, 6}, a[2] = {0.6, 5.5}, b[2] = {1.4, 2.5}, pnt[3], prm[2];
        const int32_t st = KQglbNTrFcIsc(srf.get(), ds, de, a, b, 0, 0.0, tolA, tol, pnt, prm);
        ASSERT_GE(st, 0);
        EXPECT_NEAR((prm[1] - 2) / 4, prm[0] - 0.5, 1e-9) << "on the diagonal";
        EXPECT_NEAR((prm[1] - 5.5) / -3.0, (prm[0] - 0.6) / 0.8, 1e-9) << "on the segment";
    }
}

TEST(KQglbNTrFcChk, CollapsedSides) {
    kqt::SrfPtr srf(kqt::fxSphere());
    auto g = kqt::sphereGrid(8, 6);
    double tolA[2] = {kqt::kTolA[0], kqt::kTolA[1]}, ptolA[2] = {1e-4, 1e-4};
    struct C {
        int32_t vno, expected;
    };
    for (const C c : {C{6, NPOL_UPPER}, C{1, NPOL_LOWER}, C{3, NPOL_NONE}}) {
        nmshCel cell{2, c.vno, g->u[1], g->v[size_t(c.vno - 1)], g->u[2], g->v[size_t(c.vno)]};
        int32_t pol = -1;
        EXPECT_EQ(KQglbNTrFcChk(srf.get(), g->get(), &cell, 0, 0.0, tolA, ptolA, &pol), NTRFCCHK_OK);
        EXPECT_EQ(pol, c.expected) << "row " << c.vno;
    }
    // The evaluation failing.
    nmshCel cell{2, 6, g->u[1], g->v[5], g->u[2], g->v[6]};
    int32_t pol = -1;
    PfFaultSet("FkSrfEval", 0, 0, -4);
    EXPECT_EQ(KQglbNTrFcChk(srf.get(), g->get(), &cell, 0, 0.0, tolA, ptolA, &pol), NTRFCCHK_EVAL);
    PfFaultClear();
    EXPECT_EQ(pol, NPOL_NONE);
}

// ---- boundary points and sorted passages ---------------------------------------

TEST(KQglbNTrFcSrt, SortsStablyAndMarksNamedFaces) {
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    kqt::NPly p3({{1.5, 0.5}, {1.5, 0.7}, {1.2, 0.6}, {1.5, 0.5}});
    p3.pts[0].seflg = 1, p3.pts[0].seno = 4, p3.pts[0].vtxid = 9;
    p3.pts[3].seflg = 2, p3.pts[3].seno = 1;
    mdlTrc recs[3] = {{7, 0, 1, 2}, {2, 0, 3, 3}, {7, 0, 2, 4}};
    fcTrcLst fl{3, 3, recs};
    kqt::NPool pool;
    double tolA[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    int32_t nb = 0, nt = 0;
    mdlBpt* b = nullptr;
    mdlTrc* t = nullptr;
    ASSERT_EQ(KQglbNTrFcSrt(pool.p, srf.get(), g->get(), &p3.rec, &fl, tolA, &nb, &b, &nt, &t), 0);
    ASSERT_EQ(nt, 3);
    EXPECT_EQ(t[0].fno, 2);
    EXPECT_EQ(t[1].fno, 7);
    EXPECT_EQ(t[1].spno, 1);
    EXPECT_EQ(t[2].spno, 2);
    for (int32_t f = 1; f <= 200; ++f) EXPECT_EQ(g->facflg[size_t(f - 1)], (f == 2 || f == 7) ? FAC_CROSSED : 0) << f;
    ASSERT_EQ(nb, 4);
    EXPECT_EQ(b[3].vtxid, 9) << "the closing point takes its loop's first vertex id";
    EXPECT_EQ(b[0].seflg, 1);
    EXPECT_EQ(b[3].seno, 1);
    EXPECT_EQ(b[1].pntA[1], 0.7);
    EXPECT_EQ(b[1].bndid, 1);
}

// Boundary points at the sphere's pole take the vertex id noted there;
// points and normals are the sphere's closed form.
TEST(KQglbNTrFcSrt, PolesAndTheClosedForm) {
    kqt::SrfPtr srf(kqt::fxSphere());
    auto g = kqt::sphereGrid(8, 6);
    const double top = kPi / 2;
    kqt::NPly p3({{1.0, 1.2}, {2.0, 1.2}, {2.0, top}, {1.5, top}, {1.0, top}, {1.0, 1.2}});
    p3.pts[2].vtxid = 102;
    p3.pts[4].vtxid = 103;
    p3.pts[0].seflg = 1, p3.pts[0].seno = 6;
    p3.pts[5].seflg = 2, p3.pts[5].seno = 1;
    fcTrcLst fl{};
    kqt::NPool pool;
    double tolA[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    int32_t nb = 0, nt = 0;
    mdlBpt* b = nullptr;
    mdlTrc* t = nullptr;
    ASSERT_EQ(KQglbNTrFcSrt(pool.p, srf.get(), g->get(), &p3.rec, &fl, tolA, &nb, &b, &nt, &t), 0);
    ASSERT_EQ(nb, 6);
    EXPECT_EQ(nt, 0);
    for (int32_t i = 0; i < nb; ++i) {
        const double u = p3.pts[size_t(i)].uvA[0], v = p3.pts[size_t(i)].uvA[1];
        const double n[3] = {std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v)};
        // At the pole the normal comes from the nearest regular point
        // (KQglbCSfPtNrm), a step away from the closed form's.
        const bool pole = std::fabs(v - top) < 1e-12;
        double len = 0.0;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b[i].pntA[k], 10 * n[k], 1e-9) << i;
            EXPECT_NEAR(b[i].nrmA[k], n[k], pole ? 5e-3 : 1e-9) << i;
            len += b[i].nrmA[k] * b[i].nrmA[k];
        }
        EXPECT_NEAR(len, 1.0, 1e-12) << i;
    }
    EXPECT_EQ(b[2].vtxid, 102);
    EXPECT_EQ(b[3].vtxid, 102) << "a point at the pole takes the pole's vertex id";
    EXPECT_EQ(b[4].vtxid, 102);
    EXPECT_EQ(b[1].vtxid, 0);
    PfFaultSet("FkSrfPrmStp", 0, 1, -1);
    EXPECT_EQ(KQglbNTrFcSrt(pool.p, srf.get(), g->get(), &p3.rec, &fl, tolA, &nb, &b, &nt, &t), NTRFCSRT_EVAL);
    PfFaultClear();
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(nb, 0);
}

}  // namespace

namespace {

// Settled here: a passage of one point inside the diagonal, with nothing
// before or after it, touches both triangles.
TEST(KQglbNTrFcCre, LoneDiagonalPointTouchesBoth) {
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    kqt::NPly p2({{3.4, 3.4}});
    mhTrc one{4, 4, 1, 1, 1, 9, 9, {0, 0}, 0, 0};
    mhTrcLst l{1, 1, &one};
    kqt::NPool pool;
    ntmpPly p3{};
    fcTrcLst fc{};
    double tolA[2] = {0.01, 0.01}, ptolA[2] = {1e-4, 1e-4};
    ASSERT_EQ(KQglbNTrFcCre(pool.p, srf.get(), &l, &p2.rec, 0, 0, tolA, ptolA, g->get(), &p3, &fc), 0);
    ASSERT_EQ(fc.trcnum, 2);
    EXPECT_EQ(fc.ftrcSP[0].fno, kUp);
    EXPECT_EQ(fc.ftrcSP[1].fno, kLo);
    EXPECT_EQ(fc.ftrcSP[1].spno, 1);
    EXPECT_EQ(fc.ftrcSP[1].epno, 1);
}

}  // namespace
