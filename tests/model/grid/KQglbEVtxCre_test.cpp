#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "KQglbMdl.h"
#include "entsup.h"
#include "kqmsh.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;

std::vector<double> steps(double a, double b, int n) {
    std::vector<double> r;
    for (int k = 0; k <= n; ++k) r.push_back(a + (b - a) * k / n);
    return r;
}

// Runs the vertex stage on rows over a surface and frees what the mesh
// received.
struct VtxRun {
    kqt::GridMsh g;
    RsPool* pool = RsPoolCreate(77808, 40960);
    int32_t st = -99;
    VtxRun(std::vector<double> u, std::vector<double> v) : g(std::move(u), std::move(v)) {}
    ~VtxRun() {
        if (g.rec.vtxSP != g.vtx.data()) std::free(g.rec.vtxSP);
        if (g.rec.dgnfacSP != g.dgn.data()) std::free(g.rec.dgnfacSP);
        RsPoolDelete(pool);
    }
    int32_t go(ysrfSP* s, int32_t ofsdir) {
        st = KQglbEVtxCre(pool, s, const_cast<double*>(kqt::kTolA), 1e-4, ofsdir, &g.rec);
        return st;
    }
};

const dgnInf* dgn(const ysrfSP* s) {
    if (s->bsrf_p->kind == FK_SRF_CONE) return static_cast<const FkConDat*>(s->bsrf_p->data)->dgn;
    return static_cast<const FkSphDat*>(s->bsrf_p->data)->dgn;
}

struct Case {
    const char* name;
    std::function<ysrfSP*()> make;
    kqt::Analytic an;
    std::vector<double> u, v;
    int32_t VS, VE;
    double poleS[3], poleE[3];
};

// Every vertex lies on the exact surface with the exact unit normal; on a
// collapsed side it is the pole itself, and the faces along that side are
// marked degenerate in their U-direction edge.
TEST(KQglbEVtxCre, PointsNormalsAndPoles) {
    const std::vector<Case> cases = {
        {"cylinder", kqt::fxHalfCylinder, kqt::anCylinder(), steps(0, kPi, 6), steps(0, 20, 3), 0, 0, {}, {}},
        {"cone with apex", kqt::fxCone, kqt::anCone(), steps(0, 2 * kPi, 8), steps(-10, 10, 4), 1, 0,
         {0, 0, -10}, {}},
        {"sphere with poles", kqt::fxSphere, kqt::anSphere(), steps(0, 2 * kPi, 8),
         steps(-kPi / 2, kPi / 2, 6), 1, 1, {0, 0, -10}, {0, 0, 10}},
        {"twisted bicubic", [] { return kqt::fxBicubic(); }, kqt::anBicubic(), steps(0, 10, 7),
         steps(0, 10, 5), 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::SrfPtr s(c.make());
        VtxRun r(c.u, c.v);
        r.g.rec.VS = c.VS;
        r.g.rec.VE = c.VE;
        ASSERT_EQ(r.go(s.get(), 1), 0);
        const mshRec& m = r.g.rec;
        ASSERT_EQ(m.vtxnum, (m.unum + 1) * (m.vnum + 1));
        for (int32_t j = 0; j <= m.vnum; ++j)
            for (int32_t i = 0; i <= m.unum; ++i) {
                const mdlVtx& x = m.vtxSP[j * (m.unum + 1) + i];
                const double* pole = (j == 0 && c.VS) ? c.poleS : (j == m.vnum && c.VE) ? c.poleE : nullptr;
                if (pole) {
                    // Exactly the pole point of the surface's degeneracy
                    // record, which is the exact apex or pole.
                    const double* rec = j == 0 ? dgn(s.get())->vpolS : dgn(s.get())->vpolE;
                    for (int k = 0; k < 3; ++k) {
                        EXPECT_EQ(x.pntA[k], rec[k]);
                        EXPECT_NEAR(x.pntA[k], pole[k], 1e-12);
                    }
                } else {
                    const auto p = c.an.S(c.u[size_t(i)], c.v[size_t(j)]);
                    for (int k = 0; k < 3; ++k) EXPECT_NEAR(x.pntA[k], p[size_t(k)], 1e-9);
                    bool ok;
                    const auto n = c.an.N(c.u[size_t(i)], c.v[size_t(j)], &ok);
                    if (ok) {
                        EXPECT_GT(x.nrmA[0] * n[0] + x.nrmA[1] * n[1] + x.nrmA[2] * n[2], 1 - 1e-8);
                    }
                }
                EXPECT_NEAR(std::sqrt(x.nrmA[0] * x.nrmA[0] + x.nrmA[1] * x.nrmA[1] + x.nrmA[2] * x.nrmA[2]),
                            1.0, 1e-12);
            }
        for (int32_t r0 = 0; r0 < m.vnum; ++r0)
            for (int32_t c0 = 0; c0 < m.unum; ++c0) {
                const int32_t cell = r0 * m.unum + c0 + 1;
                EXPECT_EQ(m.dgnfacSP[2 * cell - 2], (c.VE && r0 == m.vnum - 1) ? MSH_DGN_U : 0);
                EXPECT_EQ(m.dgnfacSP[2 * cell - 1], (c.VS && r0 == 0) ? MSH_DGN_U : 0);
            }
    }
}

// A bilinear free-form sheet in z = 0 whose u net folds back at u = 1.4:
// the kernel's normals point down beyond the fold; with an offset side the
// fewer reversed ones are turned round (status 1). A net bent by 90
// degrees has normals beyond repair (status 2) and keeps them.
TEST(KQglbEVtxCre, FreeFormNormalsAreMadeToAgree) {
    const double knu[] = {0, 0, 1.4, 2, 2}, knv[] = {0, 0, 1, 1};
    const double fold[] = {0, 0, 0, 5, 0, 0, 3, 0, 0, 0, 4, 0, 5, 4, 0, 3, 4, 0};
    const double bend[] = {0, 0, 0, 5, 0, 0, 5, 0, 5, 0, 4, 0, 5, 4, 0, 5, 4, 5};
    const double area[] = {0, 2, 0, 1};
    {
        kqt::SrfPtr s(FkSrfNewBsp(1, 1, 3, 2, fold, 0, knu, knv, area));
        ASSERT_NE(s, nullptr);
        VtxRun r(steps(0, 2, 9), steps(0, 1, 2));
        ASSERT_EQ(r.go(s.get(), 1), 1);
        for (int32_t k = 0; k < r.g.rec.vtxnum; ++k) EXPECT_NEAR(r.g.rec.vtxSP[k].nrmA[2], 1.0, 1e-12);
        VtxRun none(steps(0, 2, 9), steps(0, 1, 2));
        ASSERT_EQ(none.go(s.get(), 0), 0);  // no offset side: no check
        EXPECT_LT(none.g.rec.vtxSP[9].nrmA[2], 0.0);
    }
    {
        kqt::SrfPtr s(FkSrfNewBsp(1, 1, 3, 2, bend, 0, knu, knv, area));
        VtxRun r(steps(0, 2, 9), steps(0, 1, 2));
        ASSERT_EQ(r.go(s.get(), 1), 2);
        EXPECT_NEAR(r.g.rec.vtxSP[9].nrmA[0], -1.0, 1e-12);
    }
}

// While tracing: one line per vertex, the collapsed faces, the vertices
// under their Shift-JIS title through the vertex dump, and the status.
TEST(KQglbEVtxCre, TracesVerticesAndDegenerateFaces) {
    kqt::SrfPtr s(kqt::fxCone());
    VtxRun r(steps(0, 2 * kPi, 2), steps(-10, 10, 1));
    r.g.rec.VS = 1;
    kqt::TraceCapture tc({77808});
    ASSERT_EQ(r.go(s.get(), 1), 0);
    EXPECT_TRUE(tc.has("#### \x92\xb8\x93_\x83" "f\x81[\x83^ ####"));      // vertex data
    EXPECT_TRUE(tc.has("\x8fk\x91\xde\x83t\x83" "F\x83" "C\x83X:2 UV:1"));  // face 2, U edge
    EXPECT_TRUE(tc.has("[1,1] \x83p\x83\x89\x83\x81\x83^[0.000000,-10.000000]"));
    EXPECT_TRUE(tc.has("stat ="));
}

TEST(KQglbEVtxCre, FailuresLeaveTheMeshWithoutArrays) {
    kqt::SrfPtr s(kqt::fxSphere());
    // The rows reach the north pole, whose point goes the single-point way.
    struct Fault {
        const char* name;
        const char* op;
        int64_t nth;
        int32_t want;
    };
    const Fault faults[] = {
        {"second row evaluation fails", "FkSrfRowEval", 2, -4},
        {"the row cannot be made", "FkSrfRowNew", 1, -1},
        {"the pole's evaluation fails", "FkSrfEval", 1, -4},
    };
    for (const Fault& fc : faults) {
        SCOPED_TRACE(fc.name);
        VtxRun r(steps(0, 2 * kPi, 4), steps(-1, 0.5 * kPi, 2));
        PfFaultSet(fc.op, 0, fc.nth, -1);
        EXPECT_EQ(r.go(s.get(), 1), fc.want);
        PfFaultClear();
        EXPECT_EQ(r.g.rec.vtxSP, nullptr);
        EXPECT_EQ(r.g.rec.dgnfacSP, nullptr);
        EXPECT_EQ(r.g.rec.vtxnum, 0);
    }
    kqt::sweepAllocFailures(
        [&] {
            VtxRun r(steps(0, 2 * kPi, 4), steps(-1, 1, 2));
            const int32_t st = r.go(s.get(), 1);
            if (st < 0) {
                EXPECT_EQ(r.g.rec.vtxSP, nullptr);
            }
            return st;
        },
        [](int32_t st, bool failed) { EXPECT_EQ(st, failed ? -1 : 0); });
}

}  // namespace
