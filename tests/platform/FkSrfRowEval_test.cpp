// Row evaluation gives what the single-point evaluation gives, bit for
// bit, on every kind of surface: regular points, singular ones (poles, the
// apex), points outside a free-form surface's knot range and columns
// picked out of the row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fk.h"
#include "kqsurf.h"
#include "kqtest.h"
#include "pffault.h"

namespace {

struct Case {
    const char* name;
    // A plain function pointer, which can't carry arguments. Factories that take some therefore
    // get a small wrapper of their own below.
    ysrfSP* (*make)();
};

ysrfSP* glbRvlArc() { return kqt::fxRevolution(kqt::Profile::Arc); }
ysrfSP* glbRvlBsp() { return kqt::fxRevolution(kqt::Profile::Bspl); }
ysrfSP* glbTbcEllipse() { return kqt::fxTabCyl(kqt::Directrix::Ellipse); }
ysrfSP* glbTbcBsp() { return kqt::fxTabCyl(kqt::Directrix::Bspl); }
ysrfSP* glbBicubicRational() { return kqt::fxBicubic(true); }

// A cubic patch with many rows of control points (more than a column
// keeps sums for), wavy in z, u, v in [0, 1].
ysrfSP* glbManyRows() {
    // A cubic direction needs four more knots than control points: 9 for the 5 in u, and 94 for
    // the 90 in v, made of 4 zeros, 86 inner knots j / 87 and 4 ones.
    constexpr int nu = 5, nv = 90;
    std::vector<double> cp, ku = {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, kv = {0, 0, 0, 0};
    // Writes x, y, z per control point with u running fastest; the sizes nu and nv are passed to
    // FkSrfNewBsp to match.
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            cp.push_back(i / 4.0);
            cp.push_back(j / 89.0);
            cp.push_back(std::sin(0.7 * i + 0.3 * j));
        }
    for (int j = 1; j < nv - 3; ++j) kv.push_back(double(j) / (nv - 3));
    for (int k = 0; k < 4; ++k) kv.push_back(1.0);
    const double area[4] = {0, 1, 0, 1};
    return FkSrfNewBsp(3, 3, nu, nv, cp.data(), 0, ku.data(), kv.data(), area);
}

const Case kCases[] = {
    {"B-spline with many control rows", glbManyRows},
    {"plane", kqt::fxPlane},
    {"cylinder", kqt::fxFullCylinder},
    {"cone with apex", kqt::fxCone},
    {"sphere with poles", kqt::fxSphere},
    {"revolution of an arc (pole)", glbRvlArc},
    {"revolution of a B-spline", glbRvlBsp},
    {"tabulated ellipse", glbTbcEllipse},
    {"tabulated B-spline", glbTbcBsp},
    {"rational bicubic", glbBicubicRational},
    {"B-spline sphere (collapsed rows)", kqt::fxBsplSphere},
};

// Values spread over [a, b] with both ends, plus one just past each end
// (outside the knot range of a free-form surface).
std::vector<double> glbValues(double a, double b, int n) {
    std::vector<double> t;
    // Needs n of at least 2, since the step divides by n - 1. The result has n + 3 values: for [0,
    // 1] the last two are -0.01 and 1.01.
    for (int i = 0; i < n; ++i) t.push_back(a + (b - a) * i / (n - 1));
    t.push_back(a + (b - a) * (1.0 / 3));  // not a multiple of the step
    t.push_back(a - 0.01 * (b - a));
    t.push_back(b + 0.01 * (b - a));
    return t;
}

// Compares bits, not values: 0.0 and -0.0 count as different, and two NaNs with the same bits as
// equal. A tolerance would hide a row evaluation that adds up in another order.
bool glbSame(const double* a, const double* b, size_t n) { return std::memcmp(a, b, n * sizeof(double)) == 0; }

TEST(FkSrfRowEval, EqualsThePointEvaluationOnEveryKind) {
    for (const Case& c : kCases) {
        // An ASSERT returns from this lambda only, so the surfaces after a failing one are still
        // checked.
        [&] {
            SCOPED_TRACE(c.name);
            // Declared before the surface, so it is destroyed after it and the surface's release
            // is counted.
            kqt::LeakCheck lc;
            kqt::SrfPtr s(c.make());
            ASSERT_TRUE(s);
            const double* a = s->prmA;
            // Gives 20 values of u and 16 of v, so 320 points per surface, among them points past
            // each end in both directions.
            const std::vector<double> us = glbValues(a[0], a[1], 17), vs = glbValues(a[2], a[3], 13);
            // Made once for a fixed set of u values and then evaluated at many v, so nothing kept
            // from one v may leak into the next.
            FkSrfRow* row = FkSrfRowNew(s.get(), us.data(), int32_t(us.size()));
            ASSERT_NE(row, nullptr);
            const size_t n = us.size();
            std::vector<FkSrfEvl> res(n);
            std::vector<double> nrm(3 * n);
            std::vector<int32_t> sts(n);
            int singular = 0;
            for (double v : vs) {
                // Without an index list, the first n columns are evaluated in order, here the
                // whole row.
                ASSERT_EQ(FkSrfRowEval(row, v, int32_t(n), nullptr, res.data(), nrm.data(), sts.data()), 0);
                for (size_t i = 0; i < n; ++i) {
                    const double uv[2] = {us[i], v};
                    FkSrfEvl e;
                    double nn[3];
                    const int32_t st = FkSrfEval(s.get(), uv, 1, &e, nn);
                    SCOPED_TRACE("u " + std::to_string(us[i]) + " v " + std::to_string(v));
                    EXPECT_EQ(sts[i], st);
                    // Compares nine doubles from pnt on, so more than the three coordinates of the
                    // point. This relies on FkSrfEvl keeping them in one piece.
                    EXPECT_TRUE(glbSame(e.pnt, res[i].pnt, 9));
                    EXPECT_TRUE(glbSame(nn, &nrm[3 * i], 3));
                    // Status 3 marks a singular point, where the two evaluations are most likely
                    // to part ways.
                    singular += st == 3;
                }
            }
            // The rows with poles and apexes were among those checked.
            const std::string name = c.name;
            // The words in the case names decide which surfaces must have met singular points.
            // Renaming a case can silently drop this check.
            if (name.find("pole") != std::string::npos || name.find("apex") != std::string::npos ||
                name.find("collapsed") != std::string::npos) {
                EXPECT_GT(singular, 0);
            }
            FkSrfRowFree(row);
        }();
    }
}

TEST(FkSrfRowEval, PickedColumnsAndBadArguments) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxBicubic());
    const double us[4] = {0.5, 2.0, 7.25, 10.0};
    FkSrfRow* row = FkSrfRowNew(s.get(), us, 4);
    ASSERT_NE(row, nullptr);
    // Out of order on purpose of the comparison below: results follow the list, not the row. Entry
    // 0 belongs to us[3] = 10.0 and entry 1 to us[1] = 2.0.
    const int32_t idx[2] = {3, 1};
    FkSrfEvl res[2];
    double nrm[6];
    int32_t sts[2];
    ASSERT_EQ(FkSrfRowEval(row, 4.5, 2, idx, res, nrm, sts), 0);
    for (int k = 0; k < 2; ++k) {
        const double uv[2] = {us[idx[k]], 4.5};
        FkSrfEvl e;
        double nn[3];
        EXPECT_EQ(FkSrfEval(s.get(), uv, 1, &e, nn), sts[k]);
        EXPECT_TRUE(glbSame(e.pnt, res[k].pnt, 9));
        EXPECT_TRUE(glbSame(nn, nrm + 3 * k, 3));
    }
    // The row has 4 columns, so 3 is the last valid index.
    const int32_t bad[1] = {4};
    struct Bad {
        const char* name;
        int32_t st;
    };
    // The calls run while this table is filled; the loop below only looks at their statuses.
    const Bad rows[] = {
        {"column past the row", FkSrfRowEval(row, 1.0, 1, bad, res, nrm, sts)},
        {"more columns than the row", FkSrfRowEval(row, 1.0, 5, nullptr, res, nrm, sts)},
        {"no row", FkSrfRowEval(nullptr, 1.0, 1, nullptr, res, nrm, sts)},
        {"no results", FkSrfRowEval(row, 1.0, 1, nullptr, nullptr, nrm, sts)},
    };
    for (const Bad& b : rows) {
        SCOPED_TRACE(b.name);
        EXPECT_LT(b.st, 0);
    }
    // No columns, no surface or no values give a null row rather than an empty one.
    EXPECT_EQ(FkSrfRowNew(s.get(), us, 0), nullptr);
    EXPECT_EQ(FkSrfRowNew(nullptr, us, 4), nullptr);
    EXPECT_EQ(FkSrfRowNew(s.get(), nullptr, 4), nullptr);
    FkSrfRowFree(row);
    // Releasing a null row has to be harmless.
    FkSrfRowFree(nullptr);
}

TEST(FkSrfRowEval, InjectedFailures) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxSphere());
    const double us[2] = {0.0, 1.0};
    // FkSrfRowNew returns a pointer, so an injected status can only show as null, whereas
    // FkSrfRowEval passes its -7 on.
    PfFaultSet("FkSrfRowNew", 0, 1, -1);
    EXPECT_EQ(FkSrfRowNew(s.get(), us, 2), nullptr);
    PfFaultClear();
    FkSrfRow* row = FkSrfRowNew(s.get(), us, 2);
    ASSERT_NE(row, nullptr);
    FkSrfEvl res[2];
    double nrm[6];
    int32_t sts[2];
    PfFaultSet("FkSrfRowEval", 0, 1, -7);
    EXPECT_EQ(FkSrfRowEval(row, 0.5, 2, nullptr, res, nrm, sts), -7);
    PfFaultClear();
    // The same row is used again after the failed evaluation, which must not have damaged it.
    EXPECT_EQ(FkSrfRowEval(row, 0.5, 2, nullptr, res, nrm, sts), 0);
    FkSrfRowFree(row);
}

}  // namespace
