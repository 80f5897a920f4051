// The parameter check and the collapsed-side repair of a line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQglbMdl.h"
#include "fk.h"
#include "kqbnd.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;

double tolA[2] = {0.01, 0.0002617993877991494};

struct KQglbBndUVChkTest : ::testing::Test {
    kqt::SrfPtr pln{kqt::fxPlane()};
    kqt::CrvPtr arc;
    std::vector<bndlinPnt> pts;
    KQglbBndUVChkTest() {
        const double c[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
        arc.reset(FkCrvNewCir(c, x, y, 10, 0, kPi / 2));
        for (double t : {0.0, kPi / 2}) {
            bndlinPnt p;
            std::memset(&p, 0, sizeof p);
            EXPECT_EQ(KQglbPlyDiv(t, arc.get(), 1, pln.get(), nullptr, 0, nullptr, 0, nullptr, 0, tolA,
                                  nullptr, nullptr, &p),
                      0);
            pts.push_back(p);
        }
    }
};

TEST_F(KQglbBndUVChkTest, InsertsPointsWhereTheParameterPathBends) {
    kqt::LeakCheck lc;
    kqt::BndLine ln(pts);
    ASSERT_EQ(KQglbBndUVChk(ln.get(), arc.get(), 1, pln.get(), nullptr, 1, 0.0, 0.01, 0.001, tolA), 0);
    ASSERT_GT(ln->npnt, 10);
    EXPECT_TRUE(ln.linked());
    for (int32_t i = 0; i < ln->npnt; ++i) {
        SCOPED_TRACE(i);
        const bndlinPnt& p = ln[i];
        EXPECT_NEAR(std::hypot(p.pntA[0], p.pntA[1]), 10.0, 1e-9);
        EXPECT_NEAR(p.lsprm[0], p.pntA[0], 1e-7);
        EXPECT_EQ(p.insflg, i == 0 || i == ln->npnt - 1 ? 0 : 1);
        if (i > 0) {
            EXPECT_GT(p.prm, ln[i - 1].prm);
        }
    }
    // The box takes in the new points: the arc bulges to 10/√2 on both axes.
    EXPECT_GE(ln->boxA[3], 7.0);
}

TEST_F(KQglbBndUVChkTest, SkipsWhatItCannotMeasure) {
    struct Case {
        const char* name;
        int32_t ofsdir, lrflg;
        bool noLeft;
        const char* op;
        double dsttol;
        int32_t status;
        const char* op2 = nullptr;  // failed as well
    };
    const Case cases[] = {
        {"offset code 0", 0, 1, false, nullptr, 0.001, BNDUVCHK_ARG},
        {"offset code 5", 5, 1, false, nullptr, 0.001, BNDUVCHK_ARG},
        {"face flag 0", 1, 0, false, nullptr, 0.001, BNDUVCHK_ARG},
        {"no left surface", 1, 1, true, nullptr, 0.001, BNDUVCHK_ARG},
        // Without a middle point the line cannot be measured: a failure,
        // with the line as it was.
        // The search from the ends' parameters first, the global one after.
        {"middle point not projected", 1, 1, false, "FkPntPrjSrfSt", 0.001, BNDUVCHK_EVAL,
         "FkPntPrjSrf"},
        {"middle point not evaluated", 1, 1, false, "FkCrvEval", 0.001, BNDUVCHK_EVAL},
        {"segment shorter than dsttol", 1, 1, false, nullptr, 20.0, BNDUVCHK_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        kqt::BndLine ln(pts);
        if (c.op) PfFaultSet(c.op, 0, 0, -1);
        if (c.op2) PfFaultSet(c.op2, 0, 0, -1);
        EXPECT_EQ(KQglbBndUVChk(ln.get(), arc.get(), c.lrflg, c.noLeft ? nullptr : pln.get(), nullptr,
                                c.ofsdir, 0.0, 0.01, c.dsttol, tolA),
                  c.status);
        PfFaultClear();
        EXPECT_EQ(ln->npnt, 2);
    }
}

// Points along a meridian of the sphere into its north pole: the pole
// points (normal flag 2) have no u of their own.
std::vector<bndlinPnt> toPole(bool right) {
    std::vector<bndlinPnt> v;
    const double vs[] = {kPi / 2, 1.2, 1.4, kPi / 2, kPi / 2};
    for (int i = 0; i < 5; ++i) {
        bndlinPnt p = kqt::bndPnt(0, 0, 0);
        double* uv = right ? p.rsprm : p.lsprm;
        uv[0] = i == 0 || i >= 3 ? 9.0 : 0.7;  // undefined at the pole
        uv[1] = vs[i];
        (right ? p.rnrmflg : p.lnrmflg) = i == 0 || i >= 3 ? 2 : 0;
        v.push_back(p);
    }
    return v;
}

TEST(KQglbBndReMak, PolePointsTakeTheMissingParameterFromTheirNeighbours) {
    kqt::SrfPtr sph(kqt::fxSphere()), pln(kqt::fxPlane());
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right face" : "left face");
        kqt::LeakCheck lc;
        kqt::BndLine ln(toPole(right));
        // The other face is a plane: nothing collapses there.
        EXPECT_EQ(KQglbBndReMak(3, right ? pln.get() : sph.get(), right ? sph.get() : pln.get(), tolA, ln.get()), 0);
        for (int i = 0; i < 5; ++i) {
            const double* uv = right ? ln[i].rsprm : ln[i].lsprm;
            EXPECT_EQ(uv[0], 0.7) << i;
            EXPECT_EQ(uv[1], toPole(right)[i].lsprm[1] * !right + toPole(right)[i].rsprm[1] * right) << i;
        }
    }
    // A sphere whose kernel keeps no degeneracy record has no collapsed
    // side to repair; the pointer is not followed.
    FkSphDat* d = static_cast<FkSphDat*>(sph->bsrf_p->data);
    dgnInf* keep = d->dgn;
    d->dgn = nullptr;
    kqt::BndLine ln(toPole(false));
    EXPECT_EQ(KQglbBndReMak(1, sph.get(), nullptr, tolA, ln.get()), 0);
    EXPECT_EQ(ln[0].lsprm[0], 9.0);
    d->dgn = keep;
}

}  // namespace
