// Nearest points on segments and curves, points at a length, vector angles
// and units, and bounding of curves, against dense sampling and closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "entsup.h"
#include "fk.h"
#include "kqtest.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// With dim 2 the z coordinates are left out of the distance.
double dist3(const double* a, const double* b, int dim = 3) {
    double s = 0;
    for (int k = 0; k < dim; ++k) s += (a[k] - b[k]) * (a[k] - b[k]);
    return std::sqrt(s);
}

// ---- FkPntNeaSeg -------------------------------------------------------------

TEST(FkPntNeaSeg, MatchesDenseSamplingInTwoAndThreeDimensions) {
    // A fixed seed repeats the same cases on each run, so the case number in a failure message can
    // be found again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-5, 5);
    for (int dim : {2, 3}) {
        for (int it = 0; it < 200; ++it) {
            double p[3] = {u(rng), u(rng), u(rng)}, a[3] = {u(rng), u(rng), u(rng)},
                   b[3] = {u(rng), u(rng), u(rng)};
            double foot[3], t, d;
            int32_t ef = -1;
            ASSERT_EQ(FkPntNeaSeg(dim, p, dim, a, b, 1e-9, 0.0, foot, &t, &ef, &d), 0);
            // Dense samples of the segment give the distance from above.
            double best = 1e300, bestT = 0;
            const int n = 20000;
            for (int i = 0; i <= n; ++i) {
                double q[3];
                for (int k = 0; k < 3; ++k) q[k] = a[k] + (b[k] - a[k]) * i / n;
                const double dd = dist3(p, q, dim);
                if (dd < best) best = dd, bestT = double(i) / n;
            }
            const double len = dist3(a, b, dim);
            SCOPED_TRACE("dim " + std::to_string(dim) + " case " + std::to_string(it));
            // Each sample lies on the segment, so the true distance cannot exceed the best sample.
            // The samples are len / n apart and the nearest one is at most half a step from the
            // foot, so the best sample is too large by less than len / n.
            EXPECT_LE(d, best + 1e-12);
            EXPECT_GE(d, best - len / n);
            EXPECT_NEAR(t, bestT, 2.0 / n + 1e-9);
            // The foot lies on the segment at t, also its z in two dimensions.
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(foot[k], a[k] + t * (b[k] - a[k]), 1e-12);
            EXPECT_NEAR(dist3(p, foot, dim), d, 1e-12);
            // A foot strictly inside the segment must have flag 0. The ends are pinned by the
            // table in EndFlagBeyondEitherEnd.
            EXPECT_EQ(ef, (t == 0.0 || t == 1.0) && best > 1e-6 ? ef : 0);
        }
    }
}

// The flag is 1 when the foot falls beyond an end by more than the tolerance of 0.01, measured
// along the segment. At x = -0.005 the overshoot is only 0.005, so the flag stays 0 although the
// point is 3 away sideways. In both cases t is clamped to the end.
TEST(FkPntNeaSeg, EndFlagBeyondEitherEnd) {
    const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
    struct Row {
        const char* name;
        double x;
        int32_t flag;
        double t;
    } rows[] = {{"beforeStart", -1, 1, 0},    {"withinTolOfStart", -0.005, 0, 0},
                {"inside", 4, 0, 0.4},        {"withinTolOfEnd", 10.005, 0, 1},
                {"beyondEnd", 12, 1, 1}};
    for (const Row& r : rows) {
        // The z of 7 must not matter with dim 2. The distance is built from the overshoot and the
        // sideways 3, so beyondEnd expects hypot(2, 3).
        const double p[3] = {r.x, 3, 7};
        double t, d;
        int32_t ef;
        // The foot is an optional output, so null is passed for it here.
        ASSERT_EQ(FkPntNeaSeg(2, p, 2, a, b, 0.01, 0.0, nullptr, &t, &ef, &d), 0) << r.name;
        EXPECT_EQ(ef, r.flag) << r.name;
        EXPECT_NEAR(t, r.t, 1e-12) << r.name;
        EXPECT_NEAR(d, std::hypot(r.x < 0 ? r.x : r.x > 10 ? r.x - 10 : 0, 3), 1e-12) << r.name;
    }
}

// A segment without length acts as a point with t = 0. The xy offset of p is (3, 4), hence 5; its
// z of 100 is ignored and the foot takes z = 3 from the segment. The flag is 1 when the point is
// off by more than the tolerance and 0 when it coincides.
TEST(FkPntNeaSeg, ZeroLengthSegmentAndBadArguments) {
    const double a[3] = {1, 2, 3}, p[3] = {4, 6, 100};
    double foot[3], t = 9, d;
    int32_t ef = 9;
    ASSERT_EQ(FkPntNeaSeg(2, p, 2, a, a, 0.01, 0.0, foot, &t, &ef, &d), 0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(ef, 1);
    EXPECT_DOUBLE_EQ(d, 5.0);
    EXPECT_DOUBLE_EQ(foot[2], 3.0);
    ASSERT_EQ(FkPntNeaSeg(3, a, 3, a, a, 0.01, 0.0, foot, &t, &ef, &d), 0);
    EXPECT_EQ(ef, 0);
    EXPECT_EQ(d, 0.0);
    // The two dimension arguments must agree, and 4 is refused even when they do.
    EXPECT_LT(FkPntNeaSeg(2, p, 3, a, a, 0.01, 0.0, foot, &t, &ef, &d), 0);
    EXPECT_LT(FkPntNeaSeg(4, p, 4, a, a, 0.01, 0.0, foot, &t, &ef, &d), 0);
    EXPECT_LT(FkPntNeaSeg(3, nullptr, 3, a, a, 0.01, 0.0, foot, &t, &ef, &d), 0);
}

// ---- FkSegPntLen --------------------------------------------------------------

TEST(FkSegPntLen, PointAtSignedLength) {
    const double a[3] = {1, 1, 1}, b[3] = {4, 5, 1};  // length 5
    // The unit direction is (0.6, 0.8, 0), so length 2.5 gives (2.5, 3, 1). Negative lengths run
    // backwards past a and 7 runs past b: the result is not clamped to the segment.
    for (double len : {-2.0, 0.0, 2.5, 5.0, 7.0}) {
        double p[3];
        ASSERT_EQ(FkSegPntLen(a, b, len, 0.0002, p), 0);
        EXPECT_NEAR(dist3(a, p), std::fabs(len), 1e-12) << len;
        // On the carrying line, on the side the sign says.
        EXPECT_NEAR((p[0] - 1) * 4 - (p[1] - 1) * 3, 0.0, 1e-12) << len;
        EXPECT_EQ((p[0] - 1) >= 0, len >= 0) << len;
    }
    double p[3];
    // A segment without length has no direction. A requested length within the tolerance still has
    // the answer a, while a length of 1 cannot be laid off and must fail.
    EXPECT_EQ(FkSegPntLen(a, a, 1e-5, 1e-4, p), 0);
    EXPECT_EQ(dist3(a, p), 0.0);
    EXPECT_LT(FkSegPntLen(a, a, 1.0, 1e-4, p), 0);
}

// ---- FkVecAng and FkVecUnit ------------------------------------------------------

TEST(FkVecAng, CounterClockwiseInXyProjection) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int it = 0; it < 500; ++it) {
        const double a[3] = {u(rng), u(rng), u(rng)}, b[3] = {u(rng), u(rng), u(rng)};
        double ang = -1;
        ASSERT_EQ(FkVecAng(a, b, &ang), 0);
        // The angle lies in the half-open range [0, 2π), so a clockwise quarter turn is reported
        // as 3π/2 and not as -π/2. The y-to-x check below pins this.
        ASSERT_GE(ang, 0.0);
        ASSERT_LT(ang, 2 * kPi);
        // Turning a's projection by the angle gives b's direction.
        const double c = std::cos(ang), s = std::sin(ang);
        const double rx = c * a[0] - s * a[1], ry = s * a[0] + c * a[1];
        const double la = std::hypot(a[0], a[1]), lb = std::hypot(b[0], b[1]);
        // Dividing by the projected lengths leaves directions only, since the two vectors have
        // unrelated lengths.
        EXPECT_NEAR(rx / la, b[0] / lb, 1e-9);
        EXPECT_NEAR(ry / la, b[1] / lb, 1e-9);
    }
    const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
    double ang;
    ASSERT_EQ(FkVecAng(x, y, &ang), 0);
    EXPECT_NEAR(ang, kPi / 2, 1e-15);
    ASSERT_EQ(FkVecAng(y, x, &ang), 0);
    EXPECT_NEAR(ang, 3 * kPi / 2, 1e-15);
    ASSERT_EQ(FkVecAng(x, x, &ang), 0);
    EXPECT_EQ(ang, 0.0);
    // z has no extent in the xy plane, so no angle exists. The code is 1, distinct from the
    // negative codes for bad arguments, and the angle is set to 0.
    EXPECT_EQ(FkVecAng(x, z, &ang), 1);
    EXPECT_EQ(ang, 0.0);
}

// The vector (3, 4, 12) has length 13 in space and 5 in the plane, so the second call shows that
// dim 2 drops z. A zero vector returns 1 with length 0 and a zero unit vector instead of dividing
// by zero.
TEST(FkVecUnit, LengthAndUnit) {
    const double v[3] = {3, 4, 12};
    double l, w[3];
    ASSERT_EQ(FkVecUnit(3, v, &l, w), 0);
    EXPECT_DOUBLE_EQ(l, 13.0);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(w[k], v[k] / 13.0);
    ASSERT_EQ(FkVecUnit(2, v, &l, w), 0);
    EXPECT_DOUBLE_EQ(l, 5.0);
    const double z[3] = {0, 0, 0};
    EXPECT_EQ(FkVecUnit(3, z, &l, w), 1);
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(w[0], 0.0);
    EXPECT_LT(FkVecUnit(1, v, &l, w), 0);
}

// ---- curves -------------------------------------------------------------------------

// Unit-radius circle about (cx, cy, 0) as a closed rational quadratic
// B-spline on [0, 1], starting at (cx + r, cy).
ycrvSP* bsplCircle(double cx, double cy, double r) {
    // This is the cosine of 45°, the weight a quarter circle needs at its corner control point.
    // The third column of pts holds the weight, not z.
    const double w = std::sqrt(0.5);
    const double pts[9][3] = {{1, 0, 1}, {1, 1, w}, {0, 1, 1}, {-1, 1, w}, {-1, 0, 1},
                              {-1, -1, w}, {0, -1, 1}, {1, -1, w}, {1, 0, 1}};
    std::vector<double> cp;
    for (auto& p : pts) {
        // The coordinates go in as plain positions, not multiplied by the weight, which follows as
        // the fourth value of each point.
        cp.push_back(cx + r * p[0]);
        cp.push_back(cy + r * p[1]);
        cp.push_back(0.0);
        cp.push_back(p[2]);
    }
    // Nine control points of degree 2 need 9 + 2 + 1 = 12 knots. The doubled inner knots separate
    // the four quarter arcs, so 0.25 is the point at 90° and 0.75 the one at 270°.
    const double knt[12] = {0, 0, 0, .25, .25, .5, .5, .75, .75, 1, 1, 1};
    return FkCrvNewBsp(2, 9, cp.data(), 1, knt);
}

// An unweighted cubic with three values per control point. Six points need 6 + 3 + 1 = 10 knots,
// and the parameter runs from 0 to 3. As with the other makers, the caller releases the curve with
// EsFreeCrv.
ycrvSP* wavyBspl() {
    const double cp[] = {0, 0, 0, 2, 3, 1, 4, -3, 0, 6, 3, -1, 8, 0, 2, 10, 2, 0};
    const double knt[] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
    return FkCrvNewBsp(3, 6, cp, 0, knt);
}

// A maker and not a finished curve is stored, so each test gets a fresh curve that it may trim and
// must free.
struct CurveFx {
    const char* name;
    ycrvSP* (*make)();
};
const CurveFx kCurves[] = {
    {"line", [] {
         const double a[3] = {1, 2, 3}, b[3] = {7, -1, 5};
         return FkCrvNewLin(a, b);
     }},
    {"arc", [] {
         const double c[3] = {0, 0, 1}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
         return FkCrvNewCir(c, x, y, 3.0, 0.3, 2.5);
     }},
    {"bsplCircle", [] { return bsplCircle(2, -1, 4); }},
    {"bspline", wavyBspl},
};

// Dense samples of the trimmed curve (parameter, point).
struct Smp {
    double t;
    double p[3];
};
// Takes n + 1 evenly spaced parameters, both ends included, over the range the curve reports at
// the time of the call. The checks are EXPECT because a fatal ASSERT only compiles in functions
// returning void.
std::vector<Smp> samples(const ycrvSP* c, int n = 20000) {
    double ts, te;
    EXPECT_EQ(FkCrvPrmRng(c, &ts, &te), 0);
    std::vector<Smp> s;
    for (int i = 0; i <= n; ++i) {
        Smp m;
        m.t = ts + (te - ts) * i / n;
        EXPECT_EQ(FkCrvEval(c, m.t, 0, m.p, nullptr), 0);
        s.push_back(m);
    }
    return s;
}

class FkPntNeaCrvLstOn : public testing::TestWithParam<CurveFx> {};

TEST_P(FkPntNeaCrvLstOn, NearestAgreesWithDenseSampling) {
    // Declared before the curve, so it is destroyed after EsFreeCrv has run and its span covers
    // all that the test allocates.
    kqt::LeakCheck lc;
    ycrvSP* c = GetParam().make();
    ASSERT_NE(c, nullptr);
    const auto smp = samples(c);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-8, 8);
    for (int it = 0; it < 40; ++it) {
        const double p[3] = {u(rng), u(rng), u(rng) * 0.3};
        double d = -1;
        int32_t ef = -1;
        FkNeaLst* lst = nullptr;
        ASSERT_EQ(FkPntNeaCrvLst(3, p, c, kqt::kTolA, &d, &ef, &lst), 0);
        ASSERT_NE(lst, nullptr);
        ASSERT_GE(lst->num, 1);
        double best = 1e300;
        // The longest step between neighbouring samples. The true nearest point lies between two
        // samples, so sampling can overstate the distance by no more than about this much, which
        // sets the lower bound for d below.
        double chord = 0;
        for (size_t i = 0; i < smp.size(); ++i) {
            best = std::min(best, dist3(p, smp[i].p));
            if (i) chord = std::max(chord, dist3(smp[i].p, smp[i - 1].p));
        }
        SCOPED_TRACE(std::string(GetParam().name) + " case " + std::to_string(it));
        EXPECT_LE(d, best + 1e-12);
        EXPECT_GE(d, best - chord);
        // The first entry is the nearest; its parameter gives its point.
        const FkNeaEnt& e = lst->entA[0];
        EXPECT_NEAR(e.dist, d, 1e-15);
        double q[3];
        // The parameter, the stored point and the distance must describe the same place, so the
        // point is evaluated again from the parameter alone.
        ASSERT_EQ(FkCrvEval(c, e.prm, 0, q, nullptr), 0);
        EXPECT_NEAR(dist3(q, e.pnt), 0.0, 1e-9);
        EXPECT_NEAR(dist3(p, q), d, 1e-9);
        EXPECT_TRUE(e.pos >= 1 && e.pos <= 3);
        // The list holds further points only when they are as near as the first one, up to the
        // distance tolerance kTolA[0].
        for (int32_t i = 1; i < lst->num; ++i) EXPECT_LE(lst->entA[i].dist, d + kqt::kTolA[0]);
        // Each successful search hands out a new list that the caller owns, so it is freed in each
        // round.
        EXPECT_EQ(EsFreeNeaLst(lst), 0);
    }
    EsFreeCrv(c);
}

INSTANTIATE_TEST_SUITE_P(FkPntNeaCrvLst, FkPntNeaCrvLstOn, testing::ValuesIn(kCurves),
                         [](const auto& i) { return std::string(i.param.name); });

// Position 1 is the start, 2 the end and 3 the inside of the curve. Position and flag are separate
// answers: a point straight beside the start has position 1 but flag 0, and only a point beyond it
// has flag 1. The parameter of this line runs from 0 to 10, as its length does, and not from 0 to
// 1.
TEST(FkPntNeaCrvLst, PositionAndEndFlagAtTheEnds) {
    kqt::LeakCheck lc;
    const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
    ycrvSP* c = FkCrvNewLin(a, b);
    struct Row {
        const char* name;
        double x, y;
        int32_t pos, flag;
        double prm;
    } rows[] = {{"beyondStart", -3, 0, 1, 1, 0},  {"besideStart", 0, 2, 1, 0, 0},
                {"inside", 4, 1, 3, 0, 4},         {"besideEnd", 10, -1, 2, 0, 10},
                {"beyondEnd", 13, 1, 2, 1, 10}};
    for (const Row& r : rows) {
        const double p[3] = {r.x, r.y, 0};
        double d;
        int32_t ef;
        FkNeaLst* lst = nullptr;
        ASSERT_EQ(FkPntNeaCrvLst(3, p, c, kqt::kTolA, &d, &ef, &lst), 0) << r.name;
        EXPECT_EQ(lst->entA[0].pos, r.pos) << r.name;
        EXPECT_EQ(ef, r.flag) << r.name;
        EXPECT_NEAR(lst->entA[0].prm, r.prm, 1e-9) << r.name;
        EsFreeNeaLst(lst);
    }
    // A trimmed range bounds the search.
    ASSERT_EQ(FkCrvTrmRng(c, 1, 2.0, 6.0, nullptr, nullptr, nullptr), 0);
    const double p[3] = {0, 1, 0};
    double d;
    int32_t ef;
    FkNeaLst* lst = nullptr;
    ASSERT_EQ(FkPntNeaCrvLst(3, p, c, kqt::kTolA, &d, &ef, &lst), 0);
    EXPECT_NEAR(lst->entA[0].prm, 2.0, 1e-9);
    EXPECT_EQ(lst->entA[0].pos, 1);
    EXPECT_EQ(ef, 1);
    EXPECT_NEAR(d, std::sqrt(5.0), 1e-9);
    EsFreeNeaLst(lst);
    EsFreeCrv(c);
}

// From the centre the whole circle is equally near, so there is no single answer. The test asks
// for more than one entry but leaves their number open.
TEST(FkPntNeaCrvLst, CentreOfCircleListsManyEqualPoints) {
    kqt::LeakCheck lc;
    ycrvSP* c = bsplCircle(0, 0, 2);
    const double p[3] = {0, 0, 0};
    double d;
    int32_t ef;
    FkNeaLst* lst = nullptr;
    ASSERT_EQ(FkPntNeaCrvLst(3, p, c, kqt::kTolA, &d, &ef, &lst), 0);
    EXPECT_NEAR(d, 2.0, 1e-12);
    EXPECT_GT(lst->num, 1);
    EsFreeNeaLst(lst);
    EsFreeCrv(c);
}

TEST(FkPntNeaCrvLst, FailuresHandOutNoList) {
    kqt::LeakCheck lc;
    ycrvSP* c = wavyBspl();
    const double p[3] = {1, 1, 1};
    double d;
    int32_t ef;
    // A non-null dummy, not meant to be read. Only with such a start value does the null check
    // after the failed call prove that the function itself cleared the pointer.
    FkNeaLst* lst = reinterpret_cast<FkNeaLst*>(&d);
    PfFaultSet("FkPntNeaCrvLst", 0, 1, -7);
    EXPECT_EQ(FkPntNeaCrvLst(3, p, c, kqt::kTolA, &d, &ef, &lst), -7);
    EXPECT_EQ(lst, nullptr);
    RsFailAllocAt(1);
    EXPECT_LT(FkPntNeaCrvLst(3, p, c, kqt::kTolA, &d, &ef, &lst), 0);
    EXPECT_EQ(lst, nullptr);
    // Allocation works again from here, so the two failures that follow come from their arguments:
    // dimension 2, which this search refuses, and a null curve.
    RsFailReset();
    EXPECT_LT(FkPntNeaCrvLst(2, p, c, kqt::kTolA, &d, &ef, &lst), 0);
    EXPECT_LT(FkPntNeaCrvLst(3, p, nullptr, kqt::kTolA, &d, &ef, &lst), 0);
    EsFreeCrv(c);
}

// ---- bounding -----------------------------------------------------------------------

// The box (min corner, max corner) of dense samples of [a, b].
void sampledBox(const ycrvSP* c, double a, double b, double box[6]) {
    // An inside-out box, so the first sample sets both corners.
    for (int k = 0; k < 3; ++k) box[k] = 1e300, box[3 + k] = -1e300;
    for (int i = 0; i <= 40000; ++i) {
        double p[3];
        ASSERT_EQ(FkCrvEval(c, a + (b - a) * i / 40000.0, 0, p, nullptr), 0);
        for (int k = 0; k < 3; ++k) box[k] = std::min(box[k], p[k]), box[3 + k] = std::max(box[3 + k], p[k]);
    }
}
// Grows a in place until it also encloses b.
void unionBox(double a[6], const double b[6]) {
    for (int k = 0; k < 3; ++k) a[k] = std::min(a[k], b[k]), a[3 + k] = std::max(a[3 + k], b[3 + k]);
}
// The first three slots are the minimum corner, the last three the maximum. Samples miss an
// extreme point only by a tiny sag: on the circle of radius 4, 40000 steps are 1.6e-4 rad each, so
// at most about 4 · (0.8e-4)² / 2 = 1.3e-8, well within 1e-7.
void expectBox(const ycrvSP* c, const double want[6], const char* what) {
    EXPECT_EQ(c->boxflg, 1) << what;
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(c->boxA[k], want[k], 1e-7) << what << " slot " << k;
}

class FkCrvTrmOn : public testing::TestWithParam<CurveFx> {};

// Each trim call must record its type and limits and also renew the curve's box. The box is
// therefore compared again after every change, where a stale one from the call before would show.
TEST_P(FkCrvTrmOn, WholeRangeAndSubRangeBoxesMatchSampling) {
    kqt::LeakCheck lc;
    ycrvSP* c = GetParam().make();
    double ts, te;
    ASSERT_EQ(FkCrvPrmRng(c, &ts, &te), 0);
    ASSERT_EQ(FkCrvTrmAll(c, nullptr, nullptr), 0);
    EXPECT_EQ(c->trm_p->type, FK_TRM_WHOLE);
    EXPECT_DOUBLE_EQ(c->trm_p->tsprm, ts);
    EXPECT_DOUBLE_EQ(c->trm_p->teprm, te);
    double box[6];
    sampledBox(c, ts, te, box);
    expectBox(c, box, "whole");

    // Fractions of the curve's own range, so the same test fits each curve. For the cubic on [0,
    // 3] this gives 0.6 to 2.1.
    const double a = ts + 0.2 * (te - ts), b = ts + 0.7 * (te - ts);
    ASSERT_EQ(FkCrvTrmRng(c, 1, a, b, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(c->trm_p->type, FK_TRM_RANGE);
    EXPECT_DOUBLE_EQ(c->trm_p->tsprm, a);
    EXPECT_DOUBLE_EQ(c->trm_p->teprm, b);
    sampledBox(c, a, b, box);
    expectBox(c, box, "range");

    // A falling range: backwards on an open curve, the same stretch.
    ASSERT_EQ(FkCrvTrmRng(c, 1, b, a, nullptr, nullptr, nullptr), 0);
    // bsplCircle is closed, and there a falling range selects the stretch through the seam instead
    // of a reversal, which FallingRangeCrossesTheSeamOfAClosedCurve checks. For the curves tested
    // here the box stays the same and only the direction changes: the start point is now the one
    // at b.
    if (std::string(GetParam().name) != "bsplCircle" && std::string(GetParam().name) != "arc") {
        expectBox(c, box, "reversed");
        double p[3], q[3];
        ASSERT_EQ(FkCrvEndPnt(c, 0, p), 0);
        ASSERT_EQ(FkCrvEval(c, b, 0, q, nullptr), 0);
        EXPECT_NEAR(dist3(p, q), 0.0, 1e-12);
    }
    EsFreeCrv(c);
}

INSTANTIATE_TEST_SUITE_P(FkCrvTrm, FkCrvTrmOn, testing::ValuesIn(kCurves),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FkCrvTrmRng, FallingRangeCrossesTheSeamOfAClosedCurve) {
    kqt::LeakCheck lc;
    ycrvSP* c = bsplCircle(0, 0, 1);
    ASSERT_EQ(FkCrvTrmRng(c, 1, 0.75, 0.25, nullptr, nullptr, nullptr), 0);
    // From 270° through 0° to 90°: x in [0, 1], y in [-1, 1].
    double box[6], b2[6];
    // The range crosses the seam where parameter 1 meets 0, so it is sampled as two rising pieces
    // whose boxes are then joined.
    sampledBox(c, 0.75, 1.0, box);
    sampledBox(c, 0.0, 0.25, b2);
    unionBox(box, b2);
    expectBox(c, box, "seam");
    EXPECT_NEAR(c->boxA[0], 0.0, 1e-7);
    EXPECT_NEAR(c->boxA[3], 1.0, 1e-7);
    // The nearest point of (-1, 0) lies at an end of that range.
    const double p[3] = {-1, 0, 0};
    double d;
    int32_t ef;
    FkNeaLst* lst = nullptr;
    ASSERT_EQ(FkPntNeaCrvLst(3, p, c, kqt::kTolA, &d, &ef, &lst), 0);
    // The ends are (0, -1) and (0, 1), both √2 from the point. On the untrimmed circle the point
    // would lie on the curve and give 0, so this shows that the search keeps to the trim across
    // the seam.
    EXPECT_NEAR(d, std::sqrt(2.0), 1e-9);
    EsFreeNeaLst(lst);
    EsFreeCrv(c);
}

TEST(FkCrvTrmRng, RefusesOutsideTheRangeAndFailsOnRequest) {
    kqt::LeakCheck lc;
    ycrvSP* c = wavyBspl();
    // A copy by value, since the calls below work on the structure behind the pointer. Refused and
    // failed calls must leave type and limits as they were.
    const FkTrim before = *c->trm_p;
    // The curve's parameters start at 0, so -0.5 is out of range and is refused, not clamped.
    EXPECT_LT(FkCrvTrmRng(c, 1, -0.5, 2.0, nullptr, nullptr, nullptr), 0);
    EXPECT_LT(FkCrvTrmRng(c, 1, 0.5, NAN, nullptr, nullptr, nullptr), 0);
    PfFaultSet("FkCrvTrmRng", 0, 1, -8);
    EXPECT_EQ(FkCrvTrmRng(c, 1, 0.5, 1.0, nullptr, nullptr, nullptr), -8);
    PfFaultSet("FkCrvTrmAll", 0, 1, -7);
    EXPECT_EQ(FkCrvTrmAll(c, nullptr, nullptr), -7);
    EXPECT_EQ(c->trm_p->type, before.type);
    EXPECT_EQ(c->trm_p->tsprm, before.tsprm);
    EXPECT_EQ(c->trm_p->teprm, before.teprm);
    EXPECT_LT(FkCrvTrmAll(nullptr, nullptr, nullptr), 0);
    EsFreeCrv(c);
}

// An injected code comes back unchanged, whatever its sign. FkVecAng is given 1, which is also its
// regular answer for a vector without an xy projection, so callers can be tested on that path too.
TEST(FkKernelOps, EachFailsOnRequest) {
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    double out[3], t, d, ang, len;
    int32_t ef;
    PfFaultSet("FkPntNeaSeg", 0, 1, -4);
    EXPECT_EQ(FkPntNeaSeg(3, y, 3, a, b, 0.01, 0.0, out, &t, &ef, &d), -4);
    PfFaultSet("FkSegPntLen", 0, 1, -4);
    EXPECT_EQ(FkSegPntLen(a, b, 0.5, 0.0, out), -4);
    PfFaultSet("FkVecAng", 0, 1, 1);
    EXPECT_EQ(FkVecAng(b, y, &ang), 1);
    PfFaultSet("FkVecUnit", 0, 1, -1);
    EXPECT_EQ(FkVecUnit(3, b, &len, out), -1);
    // Leaves no fault set for tests that run later in the same process.
    PfFaultClear();
}

}  // namespace
