/*
 * Checks the evaluation of one boundary point: a parameter on the curve gives position and
 * tangent, then the point is projected onto the left face, the right face or both, and surface
 * parameters, normals and flags go into the record. The third argument picks the sides, 1 for
 * left, 2 for right and 3 for both. The faces are simple shapes whose values are known in closed
 * form. The last test makes single steps fail and reads the code of the failing step from the
 * trace.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "KQglbMdl.h"
#include "entsup.h"
#include "fk.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;

double tolA[2] = {0.01, 0.0002617993877991494};

// The line after the one that holds label in the trace, or "".
std::string after(const kqt::TraceCapture& tc, const std::string& label) {
    const auto& l = tc.lines();
    for (size_t i = 0; i + 1 < l.size(); ++i)
        if (l[i] == label) return l[i + 1];
    return "";
}

// The second face of the sharp edge: S(u, v) = (v, 0, -u), normal -Y.
ysrfSP* wallB() {
    const double o[3] = {0, 0, 0}, d1[3] = {0, 0, -1}, d2[3] = {1, 0, 0}, a[4] = {0, 10, 0, 10};
    return FkSrfNewPln(o, d1, d2, a);
}

// Zeroed, so a side flag the call did not write reads 0, which is neither 1 (face evaluated) nor 2
// (no face).
bndlinPnt blank() {
    bndlinPnt p;
    std::memset(&p, 0, sizeof p);
    return p;
}

TEST(KQglbPlyDiv, EvaluatesBothFacesOfASharpEdge) {
    kqt::SrfPtr a(kqt::fxPlane()), b(wallB());
    const double p0[3] = {0, 0, 0}, p1[3] = {10, 0, 0};
    kqt::CrvPtr crv(FkCrvNewLin(p0, p1));
    kqt::LeakCheck lc;
    bndlinPnt p = blank();
    ASSERT_EQ(KQglbPlyDiv(3.0, crv.get(), 3, a.get(), b.get(), 0, nullptr, 0, nullptr, 1, tolA,
                          nullptr, nullptr, &p),
              PLYDIV_OK);
    EXPECT_DOUBLE_EQ(p.prm, 3.0);
    EXPECT_NEAR(p.pntA[0], 3.0, 1e-12);
    EXPECT_NEAR(p.tanA[0], 1.0, 1e-12);
    EXPECT_EQ(p.vecflg, 0);
    EXPECT_EQ(p.lsflg, 1);
    EXPECT_EQ(p.rsflg, 1);
    EXPECT_NEAR(p.lsprm[0], 3.0, 1e-9);
    EXPECT_NEAR(p.lsprm[1], 0.0, 1e-9);
    // The wall maps (u, v) to (v, 0, -u), so the point (3, 0, 0) has u = 0 and v = 3, the other
    // way round than on the plane.
    EXPECT_NEAR(p.rsprm[0], 0.0, 1e-9);
    EXPECT_NEAR(p.rsprm[1], 3.0, 1e-9);
    EXPECT_NEAR(p.lsnrmA[2], 1.0, 1e-12);
    EXPECT_NEAR(p.rsnrmA[1], -1.0, 1e-12);
    EXPECT_EQ(p.insflg, 1);
    EXPECT_EQ(p.rsv, 1);

    // One face only: the other side reads "no face".
    bndlinPnt l = blank(), r = blank();
    ASSERT_EQ(KQglbPlyDiv(3.0, crv.get(), 1, a.get(), nullptr, 0, nullptr, 0, nullptr, 0, tolA,
                          nullptr, nullptr, &l),
              0);
    EXPECT_EQ(l.lsflg, 1);
    EXPECT_EQ(l.rsflg, 2);
    ASSERT_EQ(KQglbPlyDiv(3.0, crv.get(), 2, nullptr, b.get(), 0, nullptr, 0, nullptr, 0, tolA,
                          nullptr, nullptr, &r),
              0);
    EXPECT_EQ(r.lsflg, 2);
    EXPECT_EQ(r.rsflg, 1);
}

TEST(KQglbPlyDiv, AgreesWithTheSurfaceAlongAnArc) {
    kqt::SrfPtr cyl(kqt::fxHalfCylinder());
    const double c[3] = {0, 0, 5}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    kqt::CrvPtr arc(FkCrvNewCir(c, x, y, 10, 0, kPi));
    kqt::LeakCheck lc;
    double uv[2] = {0.0, 5.0};
    for (double t : {0.0, 0.4, 1.3, 2.9, kPi}) {
        SCOPED_TRACE(t);
        // A failed assertion ends this row only.
        [&] {
            bndlinPnt p = blank();
            ASSERT_EQ(KQglbPlyDiv(t, arc.get(), 1, cyl.get(), nullptr, 1, uv, 0, nullptr, 0, tolA,
                                  nullptr, nullptr, &p),
                      0);
            // Closed forms of the cylinder: u the angle, v the height.
            EXPECT_NEAR(p.lsprm[0], t, 1e-7);
            EXPECT_NEAR(p.lsprm[1], 5.0, 1e-7);
            EXPECT_NEAR(p.lsnrmA[0], std::cos(t), 1e-7);
            EXPECT_NEAR(p.lsnrmA[1], std::sin(t), 1e-7);
            EXPECT_NEAR(p.tanA[0], -std::sin(t), 1e-9);
            EXPECT_EQ(p.lnrmflg, 0);
            // The parameters found here are the start values of the next projection; the first
            // start, (0, 5), is the exact answer for t = 0.
            std::memcpy(uv, p.lsprm, sizeof uv);
        }();
    }
}

TEST(KQglbPlyDiv, KeepsProjectionsOnTheNearerEndOfAPeriodicRange) {
    // A point at angle -0.5 lies beyond the u = 0 end of the half
    // cylinder; a full period up would be beyond u = π, the far end.
    kqt::SrfPtr cyl(kqt::fxHalfCylinder());
    const double c[3] = {0, 0, 5}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    kqt::CrvPtr arc(FkCrvNewCir(c, x, y, 10, -1.0, 1.0));
    kqt::LeakCheck lc;
    // Angle -0.5 plus a full period is 5.78, which is 2.64 past the far end at π, while u = 0 is
    // just 0.5 away.
    for (double t : {-0.5, -0.005}) {
        SCOPED_TRACE(t);
        // A failed assertion ends this row only.
        [&] {
            bndlinPnt p = blank();
            ASSERT_EQ(KQglbPlyDiv(t, arc.get(), 1, cyl.get(), nullptr, 0, nullptr, 0, nullptr, 0, tolA,
                                  nullptr, nullptr, &p),
                      0);
            EXPECT_NEAR(p.lsprm[0], 0.0, 1e-9);
            // The tolerance above would let a value slightly below 0 pass; the result has to lie
            // inside the range.
            EXPECT_GE(p.lsprm[0], 0.0);
        }();
    }
}

TEST(KQglbPlyDiv, FlagsAPole) {
    kqt::SrfPtr sph(kqt::fxSphere());
    const double c[3] = {0, 0, 0}, x[3] = {1, 0, 0}, z[3] = {0, 0, 1};
    kqt::CrvPtr mer(FkCrvNewCir(c, x, z, 10, 0, kPi));
    kqt::LeakCheck lc;
    bndlinPnt p = blank();
    ASSERT_EQ(KQglbPlyDiv(kPi / 2, mer.get(), 1, sph.get(), nullptr, 0, nullptr, 0, nullptr, 0, tolA,
                          nullptr, nullptr, &p),
              0);
    // At the pole every u gives the same point and the derivative along u vanishes, so no normal
    // follows from the derivatives. The point is flagged with 2 and still gets a normal close to
    // +Z; u is not checked.
    EXPECT_EQ(p.lnrmflg, 2);
    EXPECT_NEAR(p.lsprm[1], kPi / 2, 1e-6);
    EXPECT_GT(p.lsnrmA[2], 0.99);
}

TEST(KQglbPlyDiv, ReportsTheFailingStep) {
    kqt::SrfPtr a(kqt::fxPlane()), b(wallB());
    const double p0[3] = {0, 0, 0}, p1[3] = {10, 0, 0};
    kqt::CrvPtr crv(FkCrvNewLin(p0, p1));
    struct Case {
        const char* name;
        int32_t lrflg;
        bool noLeft, noRight;
        const char* op;
        int32_t uvflg;
        int32_t status;
        const char* errtyp;
    };
    // In errtyp the curve reads 10, the left side 11 to 16 and the right side 21 to 26, with the
    // same last digit for the same step. A uvflg of 1 passes start values and so leads to
    // FkPntPrjSrfSt, 0 to FkPntPrjSrf. A missing surface is refused with PLYDIV_NOSURF, and its
    // errtyp is not compared.
    const Case cases[] = {
        {"no left surface", 1, true, false, nullptr, 0, PLYDIV_NOSURF, ""},
        {"no right surface", 3, false, true, nullptr, 0, PLYDIV_NOSURF, ""},
        {"curve", 3, false, false, "FkCrvEval", 0, PLYDIV_EVAL, " 10"},
        {"left start projection", 1, false, false, "FkPntPrjSrfSt", 1, PLYDIV_EVAL, " 11"},
        {"left projection", 1, false, false, "FkPntPrjSrf", 0, PLYDIV_EVAL, " 12"},
        {"left surface point", 1, false, false, "FkSrfEval", 0, PLYDIV_EVAL, " 16"},
        {"right start projection", 2, false, false, "FkPntPrjSrfSt", 1, PLYDIV_EVAL, " 21"},
        {"right projection", 2, false, false, "FkPntPrjSrf", 0, PLYDIV_EVAL, " 22"},
        {"right surface point", 2, false, false, "FkSrfEval", 0, PLYDIV_EVAL, " 26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        kqt::TraceCapture tc({75645});
        if (c.op) PfFaultSet(c.op, 0, 0, -7);
        double uv[2] = {3, 0};
        bndlinPnt p = blank();
        EXPECT_EQ(KQglbPlyDiv(3.0, crv.get(), c.lrflg, c.noLeft ? nullptr : a.get(),
                              c.noRight ? nullptr : b.get(), c.uvflg, uv, c.uvflg, uv, 0, tolA,
                              nullptr, nullptr, &p),
                  c.status);
        if (c.op) {
            EXPECT_EQ(after(tc, "errtyp"), c.errtyp);
        }
    }
}

}  // namespace
