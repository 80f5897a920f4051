#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "KQglbMdl.h"
#include "entsup.h"
#include "kqmsh.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;

constexpr double kOfs = 2.0;  // offset along the normal, OfsDir 1

// A pool and everything a grid build hands out, released on every path.
struct Build {
    RsPool* pool = RsPoolCreate(77723, 40960);
    kqt::SrfPtr srf;
    double prmtol[2] = {0, 0};
    pcRec* pc = nullptr;
    mshRec* msh = nullptr;
    int32_t mhst = -99, vxst = -99;

    ~Build() {
        if (msh) {
            std::free(msh->facflgSP);
            std::free(msh->vtxSP);
            std::free(msh->dgnfacSP);
        }
        RsPoolDelete(pool);
    }
    // Patch rows, mesh and vertices as the model builder makes them;
    // false when a stage before the mesh fails.
    bool run(ysrfSP* s, double chktol, plopSP* lop, bool vertices = true) {
        srf.reset(s);
        double* tolA = const_cast<double*>(kqt::kTolA);
        if (KQglbNPrTolEx(s, tolA, std::fmin(chktol, 0.001), 1, kOfs, prmtol) != 0) return false;
        const int32_t kind = s->bsrf_p->kind;
        const double plytol = chktol - (kind == FK_SRF_REVOL || kind == FK_SRF_SPHERE ? 0.5 : 0.25) * chktol;
        if (KQglbNInPcCre(pool, s, 1, kOfs, tolA, prmtol, chktol, plytol, &pc) != 0) return false;
        mhst = KQglbNInMhCre(pool, pc, s, lop, 1, kOfs, tolA, prmtol, chktol, plytol, &msh);
        if (mhst < 0 || !vertices) return true;
        vxst = KQglbEVtxCre(pool, s, tolA, 1e-4, 1, msh);
        return true;
    }
};

// One loop whose box is the surface's area.
std::vector<std::array<double, 4>> areaBox(const ysrfSP* s) {
    return {{s->prmA[0], s->prmA[2], s->prmA[1], s->prmA[3]}};
}

struct Surface {
    const char* name;
    std::function<ysrfSP*()> make;
    kqt::Analytic an;
};

std::vector<Surface> surfaces() {
    return {
        {"plane", kqt::fxPlane, kqt::anPlane()},
        {"half cylinder", kqt::fxHalfCylinder, kqt::anCylinder()},
        {"full cylinder", kqt::fxFullCylinder, kqt::anCylinder()},
        {"cone with apex", kqt::fxCone, kqt::anCone()},
        {"sphere with poles", kqt::fxSphere, kqt::anSphere()},
        {"revolution (line)", [] { return kqt::fxRevolution(kqt::Profile::Line); }, kqt::anRevLine()},
        {"revolution (arc)", [] { return kqt::fxRevolution(kqt::Profile::Arc); }, kqt::anRevArc()},
        {"tabulated (line)", [] { return kqt::fxTabCyl(kqt::Directrix::Line); }, kqt::anTabLine()},
        {"tabulated (circle)", [] { return kqt::fxTabCyl(kqt::Directrix::Circle); }, kqt::anTabCircle()},
        {"tabulated (ellipse)", [] { return kqt::fxTabCyl(kqt::Directrix::Ellipse); }, kqt::anTabEllipse()},
        {"twisted bicubic", [] { return kqt::fxBicubic(); }, kqt::anBicubic()},
    };
}

// Largest distance of the exact offset surface, sampled at every cell
// edge's middle and every cell's centre, from the grid of offset vertices.
double worstDeviation(const mshRec* m, const kqt::Analytic& an) {
    const int32_t nu = m->unum;
    auto Q = [&](int32_t i, int32_t j, double* q) {
        const mdlVtx& x = m->vtxSP[j * (nu + 1) + i];
        for (int k = 0; k < 3; ++k) q[k] = x.pntA[k] + kOfs * x.nrmA[k];
    };
    const double* U = m->uprmSP;
    const double* V = m->vprmSP;
    double worst = 0;
    for (int32_t j = 0; j <= m->vnum; ++j)
        for (int32_t i = 0; i <= nu; ++i) {
            double a[3], b[3], c[3], d[3];
            Q(i, j, a);
            bool ok = false;
            if (i < nu) {  // U-direction edge
                Q(i + 1, j, b);
                const auto s = an.off((U[i] + U[i + 1]) / 2, V[j], kOfs, &ok);
                if (ok) worst = std::fmax(worst, kqt::segDist(s.data(), a, b));
            }
            if (j < m->vnum) {  // V-direction edge
                Q(i, j + 1, b);
                const auto s = an.off(U[i], (V[j] + V[j + 1]) / 2, kOfs, &ok);
                if (ok) worst = std::fmax(worst, kqt::segDist(s.data(), a, b));
            }
            if (i < nu && j < m->vnum) {  // centre: nearer of the two faces
                Q(i + 1, j, b);
                Q(i + 1, j + 1, c);
                Q(i, j + 1, d);
                const auto s = an.off((U[i] + U[i + 1]) / 2, (V[j] + V[j + 1]) / 2, kOfs, &ok);
                if (ok)
                    worst = std::fmax(worst, std::fmin(kqt::triDist(s.data(), a, b, c),
                                                       kqt::triDist(s.data(), a, c, d)));
            }
        }
    return worst;
}

// The grid of every fixture surface follows its exact offset surface
// within the chord tolerance, measured independently of the kernel.
TEST(KQglbNInMhCre, GridFollowsTheOffsetSurfaceWithinTheChordTolerance) {
    for (const Surface& sf : surfaces())
        for (double chktol : {0.01, 0.001}) {
            SCOPED_TRACE(std::string(sf.name) + " chktol " + std::to_string(chktol));
            Build b;
            ysrfSP* s = sf.make();
            ASSERT_NE(s, nullptr);
            kqt::LoopBoxes lop(areaBox(s));
            ASSERT_TRUE(b.run(s, chktol, &lop.rec));
            ASSERT_GE(b.mhst, 0);
            ASSERT_EQ(b.vxst, 0);
            const double dev = worstDeviation(b.msh, sf.an);
            RecordProperty(std::string(sf.name) + std::to_string(chktol), std::to_string(dev));
            if (b.mhst == NINMHCRE_CAPPED) continue;  // the cap is reported instead
            EXPECT_LE(dev, chktol) << b.msh->unum << "x" << b.msh->vnum;
            std::printf("    %-22s chktol %.3f  grid %4dx%-4d  worst %.6f\n", sf.name, chktol,
                        b.msh->unum, b.msh->vnum, dev);
        }
}

TEST(KQglbNInMhCre, PlaneGivesOneCellAndNoCollapsedSide) {
    Build b;
    ysrfSP* s = kqt::fxPlane();
    kqt::LoopBoxes lop(areaBox(s));
    ASSERT_TRUE(b.run(s, 0.01, &lop.rec, false));
    ASSERT_EQ(b.mhst, 0);
    ASSERT_EQ(b.msh->unum, 1);
    ASSERT_EQ(b.msh->vnum, 1);
    EXPECT_EQ(b.msh->uprmSP[0], 0.0);
    EXPECT_EQ(b.msh->uprmSP[1], 10.0);
    EXPECT_EQ(b.msh->US + b.msh->UE + b.msh->VS + b.msh->VE, 0);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(b.msh->facflgSP[k], 0);
}

TEST(KQglbNInMhCre, CollapsedSidesFromTheDegeneracyRecord) {
    {
        SCOPED_TRACE("sphere: both poles");
        Build b;
        ysrfSP* s = kqt::fxSphere();
        kqt::LoopBoxes lop(areaBox(s));
        ASSERT_TRUE(b.run(s, 0.01, &lop.rec, false));
        EXPECT_EQ(b.msh->VS, 1);
        EXPECT_EQ(b.msh->VE, 1);
        EXPECT_EQ(b.msh->vsprm, -kPi / 2);
        EXPECT_EQ(b.msh->veprm, kPi / 2);
        EXPECT_EQ(b.msh->US + b.msh->UE, 0);
    }
    {
        SCOPED_TRACE("cone: apex only; a parameter outside the area sets nothing");
        Build b;
        ysrfSP* s = kqt::fxCone();
        kqt::LoopBoxes lop(areaBox(s));
        ASSERT_TRUE(b.run(s, 0.01, &lop.rec, false));
        EXPECT_EQ(b.msh->VS, 1);
        EXPECT_EQ(b.msh->VE, 0);
        Build c;
        ysrfSP* s2 = kqt::fxCone();
        s2->prmA[2] = -9.0;  // the apex at -10 now lies outside
        kqt::LoopBoxes lop2(areaBox(s2));
        ASSERT_TRUE(c.run(s2, 0.01, &lop2.rec, false));
        EXPECT_EQ(c.msh->VS, 0);
    }
}

// A free-form face whose outer loop cuts into the rows: the rows start and
// end on the box and keep their inner values at least the tolerance inside.
TEST(KQglbNInMhCre, FreeFormRowsAreLimitedToTheOuterLoop) {
    Build b;
    ysrfSP* s = kqt::fxBicubic();
    kqt::LoopBoxes lop({{1.3, 2.2, 8.4, 9.1}});
    ASSERT_TRUE(b.run(s, 0.01, &lop.rec, false));
    ASSERT_GE(b.mhst, 0);
    const mshRec* m = b.msh;
    EXPECT_EQ(m->uprmSP[0], 1.3);
    EXPECT_EQ(m->uprmSP[m->unum], 8.4);
    EXPECT_EQ(m->vprmSP[0], 2.2);
    EXPECT_EQ(m->vprmSP[m->vnum], 9.1);
    for (int32_t k = 1; k < m->unum; ++k) {
        EXPECT_GE(m->uprmSP[k], 1.3 + b.prmtol[0]);
        EXPECT_LE(m->uprmSP[k], 8.4 - b.prmtol[0]);
        EXPECT_LT(m->uprmSP[k - 1], m->uprmSP[k]);
    }
    for (int32_t k = 1; k < m->vnum; ++k) EXPECT_LT(m->vprmSP[k - 1], m->vprmSP[k]);

    // A box covering the area keeps the rows, within the tolerance too.
    Build c;
    kqt::LoopBoxes whole({{-1e-5, 0, 10, 10.00001}});
    ASSERT_TRUE(c.run(kqt::fxBicubic(), 0.01, &whole.rec, false));
    EXPECT_EQ(c.msh->uprmSP[0], 0.0);
    EXPECT_EQ(c.msh->vprmSP[c.msh->vnum], 10.0);
}

TEST(KQglbNInMhCre, Statuses) {
    Build b;
    kqt::SrfPtr s(kqt::fxBicubic());
    double* tolA = const_cast<double*>(kqt::kTolA);
    double prmtol[2] = {0.001, 0.001};
    double U[2] = {0, 10}, V[2] = {0, 10};
    pcRec pc{};
    pc.unum = 0;
    pc.vnum = 1;
    pc.uprmSP = U;
    pc.vprmSP = V;
    pc.udvtyp = pc.vdvtyp = 1;
    kqt::LoopBoxes lop({{0, 0, 10, 10}});
    mshRec* m = reinterpret_cast<mshRec*>(8);
    EXPECT_EQ(KQglbNInMhCre(b.pool, &pc, s.get(), &lop.rec, 1, 2, tolA, prmtol, 0.01, 0.0075, &m),
              NINMHCRE_COUNT);
    EXPECT_EQ(m, nullptr);
    pc.unum = 1;
    PfFaultSet("FkSrfEval", 0, 0, -1);  // every evaluation fails
    EXPECT_EQ(KQglbNInMhCre(b.pool, &pc, s.get(), &lop.rec, 1, 2, tolA, prmtol, 0.01, 0.0075, &m),
              NINMHCRE_DIVIDE);
    PfFaultClear();
    // The tolerance check's row evaluations
    struct Fault {
        const char* name;
        const char* op;
        int64_t nth;
        int32_t want;
    };
    const Fault faults[] = {
        {"a row of the check fails", "FkSrfRowEval", 3, NINMHCRE_TOLEVAL},
        {"a row of the check cannot be made", "FkSrfRowNew", 2, NINMHCRE_NOMEM},
    };
    for (const Fault& fc : faults) {
        SCOPED_TRACE(fc.name);
        kqt::LeakCheck lc;
        m = nullptr;
        PfFaultSet(fc.op, 0, fc.nth, -1);
        EXPECT_EQ(KQglbNInMhCre(b.pool, &pc, s.get(), &lop.rec, 1, 2, tolA, prmtol, 0.01, 0.0075, &m),
                  fc.want);
        PfFaultClear();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->vtxSP, nullptr);
        EXPECT_EQ(m->facflgSP, nullptr);
    }
}

// The points and normals measured at the final rows are the vertices: the
// vertex stage that takes them over makes the same vertices as one that
// evaluates the rows afresh.
TEST(KQglbNInMhCre, MeasuredVerticesAreTakenOver) {
    struct Face {
        const char* name;
        ysrfSP* (*make)();
        double chktol;
    };
    const Face faces[] = {
        {"bicubic, split once", [] { return kqt::fxBicubic(); }, 0.001},
        {"sphere, measured", kqt::fxSphere, 0.0003},
        {"cone with apex", kqt::fxCone, 0.003},
    };
    for (const Face& fc : faces) {
        [&] {
            SCOPED_TRACE(fc.name);
            Build b;
            ysrfSP* s = fc.make();
            kqt::LoopBoxes lop(areaBox(s));
            ASSERT_TRUE(b.run(s, fc.chktol, &lop.rec, false));
            ASSERT_GE(b.mhst, 0);
            mshRec* m = b.msh;
            ASSERT_NE(m->vtxSP, nullptr);
            EXPECT_EQ(m->vtxnum, 0);
            // A copy of the mesh without them
            mshRec fresh = *m;
            fresh.vtxSP = nullptr;
            fresh.facflgSP = nullptr;
            double* tolA = const_cast<double*>(kqt::kTolA);
            ASSERT_GE(KQglbEVtxCre(b.pool, s, tolA, 1e-4, 1, &fresh), 0);
            ASSERT_GE(KQglbEVtxCre(b.pool, s, tolA, 1e-4, 1, m), 0);
            ASSERT_EQ(m->vtxnum, fresh.vtxnum);
            EXPECT_EQ(std::memcmp(m->vtxSP, fresh.vtxSP, sizeof(mdlVtx) * size_t(m->vtxnum)), 0);
            EXPECT_EQ(std::memcmp(m->dgnfacSP, fresh.dgnfacSP, size_t(2) * m->unum * m->vnum), 0);
            std::free(fresh.vtxSP);
            std::free(fresh.dgnfacSP);
        }();
    }
}

// One bilinear free-form patch, a saddle so steep that after the patch
// division (itself capped at 50) its cells still want more than 50 lines
// each: the re-division caps them, and the mesh is complete and says so.
TEST(KQglbNInMhCre, CappedReDivisionStillGivesAMesh) {
    Build b;
    const double H = 1000;
    const double cp[] = {0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, H};
    const double kn[] = {0, 0, 10, 10};
    const double area[] = {0, 10, 0, 10};
    kqt::SrfPtr s(FkSrfNewBsp(1, 1, 2, 2, cp, 0, kn, kn, area));
    ASSERT_NE(s, nullptr);
    double* tolA = const_cast<double*>(kqt::kTolA);
    double prmtol[2] = {1e-6, 1e-6};
    double U[2] = {0, 10}, V[2] = {0, 10};
    pcRec pc{};
    pc.unum = pc.vnum = 1;
    pc.uprmSP = U;
    pc.vprmSP = V;
    pc.udvtyp = pc.vdvtyp = 1;
    kqt::LoopBoxes lop({{0, 0, 10, 10}});
    ASSERT_EQ(KQglbNInMhCre(b.pool, &pc, s.get(), &lop.rec, 0, 0, tolA, prmtol, 1e-6, 0.75e-6, &b.msh),
              NINMHCRE_CAPPED);
    const mshRec* m = b.msh;
    ASSERT_NE(m->facflgSP, nullptr);
    EXPECT_EQ(m->uprmSP[0], 0.0);
    EXPECT_EQ(m->uprmSP[m->unum], 10.0);
    for (int32_t k = 1; k <= m->unum; ++k) EXPECT_LT(m->uprmSP[k - 1], m->uprmSP[k]);
    for (int32_t k = 1; k <= m->vnum; ++k) EXPECT_LT(m->vprmSP[k - 1], m->vprmSP[k]);
}

// A failure at any allocation gives its status and leaves nothing held
// once the pool is gone; the state bytes are the only malloc block.
TEST(KQglbNInMhCre, EveryAllocationFailureIsReported) {
    kqt::SrfPtr s(kqt::fxBicubic());
    double* tolA = const_cast<double*>(kqt::kTolA);
    double prmtol[2] = {0.001, 0.001};
    double U[5] = {0, 2, 5, 7.5, 10}, V[4] = {0, 3, 6, 10};
    pcRec pc{};
    pc.unum = 4;
    pc.vnum = 3;
    pc.uprmSP = U;
    pc.vprmSP = V;
    pc.udvtyp = pc.vdvtyp = 1;
    kqt::LoopBoxes lop({{0, 0, 10, 10}, {4, 4, 6, 6}});
    kqt::sweepAllocFailures(
        [&] {
            RsPool* pool = RsPoolCreate(77723, 40960);
            if (!pool) return int32_t(NINMHCRE_NOMEM);
            mshRec* m = nullptr;
            const int32_t st =
                KQglbNInMhCre(pool, &pc, s.get(), &lop.rec, 1, 2, tolA, prmtol, 0.01, 0.0075, &m);
            if (m) {
                std::free(m->facflgSP);
                std::free(m->vtxSP);
            }
            RsPoolDelete(pool);
            return st;
        },
        [](int32_t st, bool failed) {
            if (failed) {
                // The hole lines' and the re-division's own memory failures
                // come back as their stage's status.
                EXPECT_TRUE(st == NINMHCRE_NOMEM || st == NINMHCRE_HOLE || st == NINMHCRE_REDIV ||
                            st == NINMHCRE_OK || st == NINMHCRE_CAPPED)
                    << st;
            } else {
                EXPECT_GE(st, 0);
            }
        });
}

}  // namespace
