// The two refinements, KQglbMdlBndCk along the face normals and
// KQglbMdlBndDv horizontally, checked against each other and against the
// closed forms of an arc on a cylinder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQglbMdl.h"
#include "entsup.h"
#include "fk.h"
#include "kqbnd.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;

double tolA[2] = {0.01, 0.0002617993877991494};
double prmtol[2] = {0.001, 0.001};

// Points of crv at the parameters, evaluated on the faces lrflg names.
std::vector<bndlinPnt> evalPts(ycrvSP* crv, int32_t lrflg, ysrfSP* l, ysrfSP* r,
                               const std::vector<double>& ts) {
    std::vector<bndlinPnt> v;
    for (double t : ts) {
        bndlinPnt p;
        std::memset(&p, 0, sizeof p);
        EXPECT_EQ(KQglbPlyDiv(t, crv, lrflg, l, r, 0, nullptr, 0, nullptr, 0, tolA, prmtol, prmtol, &p), 0);
        v.push_back(p);
    }
    return v;
}

// The half cylinder r 10 and the quarter arc of it at z 5.
struct KQglbMdlBndCkTest : ::testing::Test {
    kqt::SrfPtr cyl{kqt::fxHalfCylinder()};
    kqt::CrvPtr arc;
    KQglbMdlBndCkTest() {
        const double c[3] = {0, 0, 5}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
        arc.reset(FkCrvNewCir(c, x, y, 10, 0, kPi));
    }
    // Points inserted by a refinement of [0, π/2] with the given faces.
    int32_t refine(bool normal, int32_t lrflg, int32_t ofsdir, double ofsval, double chktol,
                   std::vector<bndlinPnt>* out = nullptr) {
        ysrfSP* l = lrflg != 2 ? cyl.get() : nullptr;
        ysrfSP* r = lrflg != 1 ? cyl.get() : nullptr;
        kqt::BndLine ln(evalPts(arc.get(), lrflg, l, r, {0.0, kPi / 2}));
        int32_t st = normal ? KQglbMdlBndCk(arc.get(), lrflg, l, r, ofsdir, ofsval, chktol, 0.0, 0.0, tolA,
                                            prmtol, prmtol, ln.get())
                            : KQglbMdlBndDv(arc.get(), lrflg, l, r, ofsdir, ofsval, chktol, 0.0, 0.0, tolA,
                                            prmtol, prmtol, ln.get());
        EXPECT_EQ(st, 0);
        EXPECT_TRUE(ln.linked());
        if (out) out->assign(ln->pntSP, ln->pntSP + ln->npnt);
        return ln->npnt - 2;
    }
};

TEST_F(KQglbMdlBndCkTest, InsertedPointsLieOnTheCurveEvenlySpaced) {
    kqt::LeakCheck lc;
    std::vector<bndlinPnt> pts;
    int32_t k = refine(true, 1, 2, 5.0, 0.05, &pts);
    ASSERT_GT(k, 0);
    double step = (kPi / 2) / (k + 1);
    for (int32_t i = 0; i < k + 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pts[i].prm, i * step, 1e-12);
        EXPECT_NEAR(pts[i].pntA[0], 10 * std::cos(pts[i].prm), 1e-9);
        EXPECT_NEAR(pts[i].pntA[1], 10 * std::sin(pts[i].prm), 1e-9);
        EXPECT_NEAR(pts[i].lsprm[0], pts[i].prm, 1e-7);
        EXPECT_EQ(pts[i].insflg, i == 0 || i == k + 1 ? 0 : 1);
        EXPECT_EQ(pts[i].outflg, 0);
    }
    // Offset by 5 along the outward normal the arc has radius 15; one pass
    // brings its chords to within twice the tolerance of it (the count
    // rounds down the square root of the needed division).
    double sag = 15.0 * (1.0 - std::cos(step / 2));
    EXPECT_LT(sag, 2 * 0.05);
    EXPECT_GT(15.0 * (1.0 - std::cos(kPi / 4)), 0.05);
}

TEST_F(KQglbMdlBndCkTest, OffsetSidesAndTheTwoRefinementsAgree) {
    kqt::LeakCheck lc;
    int32_t along = refine(true, 1, 2, 5.0, 0.05);    // radius 15
    int32_t against = refine(true, 1, 3, 5.0, 0.05);  // radius 5
    int32_t none = refine(true, 1, 1, 5.0, 0.05);     // radius 10
    int32_t both = refine(true, 1, 4, 5.0, 0.05);
    EXPECT_GT(along, none);
    EXPECT_GT(none, against);
    EXPECT_EQ(both, along);
    // Horizontally the left side of a counter-clockwise arc is outward,
    // the right side inward: the same circles as along and against the
    // cylinder's normal.
    EXPECT_EQ(refine(false, 1, 1, 5.0, 0.05), along);
    EXPECT_EQ(refine(false, 2, 1, 5.0, 0.05), against);
    EXPECT_EQ(refine(false, 3, 1, 5.0, 0.05), along);
    // A chord already within the tolerance gets nothing; a segment gets
    // at most 15 points.
    EXPECT_EQ(refine(true, 1, 1, 0.0, 10.0), 0);
    EXPECT_EQ(refine(true, 1, 2, 500.0, 1e-4), 15);
    EXPECT_EQ(refine(false, 1, 1, 500.0, 1e-4), 15);
}

TEST_F(KQglbMdlBndCkTest, VerticalStretchesGetNoHorizontalPoints) {
    kqt::LeakCheck lc;
    const double p0[3] = {10, 0, 0}, p1[3] = {10, 0, 20};
    kqt::CrvPtr rul(FkCrvNewLin(p0, p1));
    kqt::BndLine ln(evalPts(rul.get(), 1, cyl.get(), nullptr, {0.0, 10.0, 20.0}));
    EXPECT_EQ(KQglbMdlBndDv(rul.get(), 1, cyl.get(), nullptr, 1, 500.0, 1e-4, 0, 0, tolA, prmtol,
                            prmtol, ln.get()),
              0);
    EXPECT_EQ(ln->npnt, 3);
}

TEST_F(KQglbMdlBndCkTest, FailuresKeepTheLine) {
    struct Case {
        const char* name;
        bool normal;
        int npts;
        const char* op;
        int64_t nth;
        int32_t status;
    };
    const Case cases[] = {
        {"normal: one point", true, 1, nullptr, 0, MDLBNDCK_FEW},
        {"horizontal: one point", false, 1, nullptr, 0, MDLBNDDV_FEW},
        {"normal: surface evaluation", true, 2, "FkSrfEval", 0, MDLBNDCK_EVAL},
        {"horizontal: curve evaluation", false, 2, "FkCrvEval", 0, MDLBNDDV_EVAL},
        {"normal: point evaluation", true, 2, "FkCrvEval", 0, MDLBNDCK_EVAL},
        {"horizontal: point evaluation", false, 2, "FkCrvEval", 2, MDLBNDDV_EVAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        std::vector<double> ts = c.npts == 1 ? std::vector<double>{0.0} : std::vector<double>{0.0, kPi / 2};
        kqt::BndLine ln(evalPts(arc.get(), 1, cyl.get(), nullptr, ts));
        bndlinPnt* before = ln->pntSP;
        if (c.op) PfFaultSet(c.op, 0, c.nth, -1);
        int32_t st = c.normal ? KQglbMdlBndCk(arc.get(), 1, cyl.get(), nullptr, 2, 5.0, 0.05, 0, 0, tolA,
                                              prmtol, prmtol, ln.get())
                              : KQglbMdlBndDv(arc.get(), 1, cyl.get(), nullptr, 1, 5.0, 0.05, 0, 0, tolA,
                                              prmtol, prmtol, ln.get());
        PfFaultClear();
        EXPECT_EQ(st, c.status);
        EXPECT_EQ(ln->pntSP, before);
        EXPECT_EQ(ln->npnt, c.npts);
    }
}

TEST_F(KQglbMdlBndCkTest, AllocationFailuresReleaseEverything) {
    for (bool normal : {true, false}) {
        SCOPED_TRACE(normal ? "normal" : "horizontal");
        std::vector<bndlinPnt> pts = evalPts(arc.get(), 1, cyl.get(), nullptr, {0.0, kPi / 2});
        kqt::sweepAllocFailures(
            [&] {
                kqt::BndLine ln(pts);
                if (!ln.ok()) return kqt::kNoLine;
                int32_t st = normal ? KQglbMdlBndCk(arc.get(), 1, cyl.get(), nullptr, 2, 5.0, 0.05, 0, 0,
                                                    tolA, prmtol, prmtol, ln.get())
                                    : KQglbMdlBndDv(arc.get(), 1, cyl.get(), nullptr, 1, 5.0, 0.05, 0, 0,
                                                    tolA, prmtol, prmtol, ln.get());
                if (st != 0) {
                    EXPECT_EQ(ln->npnt, 2);
                }
                return st;
            },
            [](int32_t st, bool failed) {
                if (st == kqt::kNoLine) return;
                if (failed) {
                    EXPECT_TRUE(st == -1 || st == -3) << st;
                } else {
                    EXPECT_EQ(st, 0);
                }
            });
    }
}

}  // namespace
