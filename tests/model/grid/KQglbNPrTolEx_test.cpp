#include <cmath>
#include <functional>

#include "KQglbMdl.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::Directrix;
using kqt::Profile;

TEST(KQglbNPrTolEx, RuleOfEachKind) {
    const double p = 0.001;
    struct Case {
        const char* name;
        std::function<ysrfSP*()> make;
        int32_t ofsdir;
        double ofsval;
        double u, v;
    } cases[] = {
        {"plane", kqt::fxPlane, 1, 5, p, p},
        {"free-form", [] { return kqt::fxBicubic(); }, 1, 5, p, p},
        {"half cylinder, offset side", kqt::fxHalfCylinder, 1, 5, p / 15, p},
        {"half cylinder, no offset side", kqt::fxHalfCylinder, 0, 5, p / 10, p},
        {"cone: its radius at v 0", kqt::fxCone, 2, 1, p / 6, p},
        {"sphere", kqt::fxSphere, 3, 2, p / 12, p / 12},
        {"tab. cyl., line", [] { return kqt::fxTabCyl(Directrix::Line); }, 1, 5, p, p},
        {"tab. cyl., circle", [] { return kqt::fxTabCyl(Directrix::Circle); }, 1, 5, p / 15, p},
        {"tab. cyl., ellipse: the larger radius",
         [] { return kqt::fxTabCyl(Directrix::Ellipse); }, 0, 5, p / 10, p},
        {"tab. cyl., free-form", [] { return kqt::fxTabCyl(Directrix::Bspl); }, 1, 5, p, p},
        // the far end (8,0,10) of the profile
        {"revolution, line", [] { return kqt::fxRevolution(Profile::Line); }, 1, 2, p / 10, p},
        // the farthest control point (9,0,2)
        {"revolution, free-form", [] { return kqt::fxRevolution(Profile::Bspl); }, 0, 2, p / 9, p},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        kqt::SrfPtr s(c.make());
        ASSERT_TRUE(s);
        double tol[2] = {-1, -1};
        EXPECT_EQ(KQglbNPrTolEx(s.get(), const_cast<double*>(kqt::kTolA), p, c.ofsdir, c.ofsval, tol),
                  NPRTOLEX_OK);
        EXPECT_DOUBLE_EQ(tol[0], c.u);
        EXPECT_DOUBLE_EQ(tol[1], c.v);
    }
}

TEST(KQglbNPrTolEx, ArcProfileBoundsItsRadiusFromTheControlPolygon) {
    // A quarter circle of radius 10: the control points of its free-form
    // form reach at least 10 from the axis and at most 10/cos 45°.
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxRevolution(Profile::Arc));
    double tol[2];
    ASSERT_EQ(KQglbNPrTolEx(s.get(), const_cast<double*>(kqt::kTolA), 0.001, 1, 5, tol), 0);
    EXPECT_LE(tol[0], 0.001 / 15);
    EXPECT_GE(tol[0], 0.001 / (10 * std::sqrt(2.0) + 5));
    EXPECT_DOUBLE_EQ(tol[1], 0.001 / 15);
}

TEST(KQglbNPrTolEx, Failures) {
    kqt::SrfPtr arc(kqt::fxRevolution(Profile::Arc));
    kqt::SrfPtr line(kqt::fxRevolution(Profile::Line));
    {
        kqt::LeakCheck lc;
        PfFaultSet("FkFcrvApx", 0, 1, -1);
        double tol[2];
        EXPECT_EQ(KQglbNPrTolEx(arc.get(), const_cast<double*>(kqt::kTolA), 0.001, 0, 0, tol),
                  NPRTOLEX_PROFILE);
    }
    {
        kqt::LeakCheck lc;
        PfFaultSet("FkCrvEndPnt", 0, 2, -1);
        double tol[2];
        EXPECT_EQ(KQglbNPrTolEx(line.get(), const_cast<double*>(kqt::kTolA), 0.001, 0, 0, tol),
                  NPRTOLEX_PROFILE);
    }
    for (int32_t kind : {0, 8, -1}) {
        SCOPED_TRACE(kind);
        const int32_t keep = line->bsrf_p->kind;
        line->bsrf_p->kind = kind;
        double tol[2];
        EXPECT_EQ(KQglbNPrTolEx(line.get(), const_cast<double*>(kqt::kTolA), 0.001, 0, 0, tol),
                  NPRTOLEX_KIND);
        line->bsrf_p->kind = keep;
    }
}

TEST(KQglbNPrTolEx, ConversionOutOfMemoryHoldsNothing) {
    kqt::SrfPtr s(kqt::fxRevolution(Profile::Arc));
    kqt::sweepAllocFailures(
        [&] {
            double tol[2];
            return KQglbNPrTolEx(s.get(), const_cast<double*>(kqt::kTolA), 0.001, 1, 5, tol);
        },
        [](int32_t st, bool failed) { EXPECT_EQ(st, failed ? NPRTOLEX_PROFILE : NPRTOLEX_OK); });
}

TEST(KQglbNPrTolEx, Traces) {
    kqt::SrfPtr s(kqt::fxHalfCylinder());
    kqt::TraceCapture tc({77736});
    double tol[2];
    KQglbNPrTolEx(s.get(), const_cast<double*>(kqt::kTolA), 0.001, 1, 5, tol);
    EXPECT_TRUE(tc.has("ofsdir:1 ofsval:5.000000\n")) << tc.text();
    EXPECT_TRUE(tc.has("ptol:0.001000\n")) << tc.text();
    EXPECT_TRUE(tc.has("rdia(U)\n 15.000000\n")) << tc.text();
    EXPECT_TRUE(tc.has("prmtolA =\n 0.0000666667 0.0010000000\nstat =\n 0\n")) << tc.text();
}

}  // namespace
