// Polyline approximation of curves: tolerances measured at dense samples,
// parameters, the point cap and the release of the arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "entsup.h"
#include "fk.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;

struct V {
    double x, y, z;
};
V vec(const double* p) { return {p[0], p[1], p[2]}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator*(double s, V a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double len(V a) { return std::sqrt(dot(a, a)); }

double segDist(V p, V a, V b) {
    const V ab = b - a;
    const double l2 = dot(ab, ab);
    const double s = l2 > 0 ? std::clamp(dot(p - a, ab) / l2, 0.0, 1.0) : 0.0;
    return len(p - (a + s * ab));
}

struct Ply {
    int32_t st = -99, n = 0;
    double* pnts = nullptr;
    double* prms = nullptr;
    ~Ply() {
        EsFreeWork(pnts);
        EsFreeWork(prms);
    }
};

void approx(const ycrvSP* c, const double tol[2], int32_t maxpnt, Ply& p) {
    int32_t unread = 0;
    p.st = FkCrvPlyApx(c, 1, 0.0, 0.0, 0, 0.0, 1, tol, maxpnt, &unread, &p.n, &p.pnts, &p.prms);
}

// Largest distance of the curve from the polyline, 40 samples per segment,
// and the parameters strictly monotone from the trim start to its end.
double checkPly(const ycrvSP* c, const Ply& p) {
    double ts, te;
    FkCrvPrmRng(c, &ts, &te);
    EXPECT_EQ(p.prms[0], ts);
    EXPECT_EQ(p.prms[p.n - 1], te);
    const double sgn = te > ts ? 1.0 : -1.0;
    double worst = 0;
    for (int32_t k = 0; k + 1 < p.n; ++k) {
        EXPECT_GT(sgn * (p.prms[k + 1] - p.prms[k]), 0.0) << k;
        double q[3];
        FkCrvEval(c, p.prms[k], 0, q, nullptr);
        // Points found again by the halves of split segments are the
        // curve's own at their parameters, exactly.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(q[i], p.pnts[3 * k + i]) << k;
        for (int s = 1; s < 40; ++s) {
            FkCrvEval(c, p.prms[k] + (p.prms[k + 1] - p.prms[k]) * s / 40.0, 0, q, nullptr);
            worst = std::max(worst, segDist(vec(q), vec(p.pnts + 3 * k), vec(p.pnts + 3 * k + 3)));
        }
    }
    return worst;
}

struct Case {
    const char* name;
    std::function<ycrvSP*()> make;
    FkTrim trim;  // type 0: as made
};

std::vector<Case> cases() {
    return {
        {"line", kqt::fxLine, {}},
        {"arc", kqt::fxArc, {}},
        {"circle", kqt::fxCircle, {}},
        {"circleReversed", kqt::fxCircle, {FK_TRM_REVERSED, 0, 0, 2 * kPi}},
        {"circleAcrossSeam", kqt::fxCircle, {FK_TRM_RANGE, 0, 5.5, 0.5}},
        {"ellipseArc", kqt::fxEllipseArc, {}},
        {"ratArc", kqt::fxRatArc, {}},
        {"bspl", kqt::fxBsplCurve, {}},
        {"bsplPart", kqt::fxBsplCurve, {FK_TRM_RANGE, 0, 0.7, 3.1}},
    };
}

TEST(FkCrvPlyApx, KeepsTheChordToleranceWithMonotoneParameters) {
    kqt::LeakCheck lc;
    const double tols[][2] = {{0.01, 0.0002617993877991494}, {0.001, 0.0}, {0.1, 0.01}};
    for (const Case& c : cases()) {
        kqt::CrvPtr crv(c.make());
        if (c.trim.type) *crv->trm_p = c.trim;
        for (const auto& tol : tols) {
            SCOPED_TRACE(std::string(c.name) + " tol " + std::to_string(tol[0]));
            // A failed assertion ends this row only.
            [&] {
                Ply p;
                approx(crv.get(), tol, 100000, p);
                ASSERT_EQ(p.st, 0);
                ASSERT_GE(p.n, 2);
                EXPECT_LE(checkPly(crv.get(), p), tol[0] * (1 + 1e-9));
                if (crv->def->kind == FK_CRV_LINE) {
                    EXPECT_EQ(p.n, 2);
                }
            }();
        }
    }
}

// Conics get even steps from their curvature, so a fine tolerance fits a
// point cap that is only a little above the count it needs: a full circle
// of radius 12 at 0.0005 needs about 344 points and must fit 500 (halving
// alone would have run into the cap with steps left too long).
TEST(FkCrvPlyApx, ConicsFitACapJustAboveTheirNeed) {
    kqt::LeakCheck lc;
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    struct Row {
        const char* name;
        ycrvSP* crv;
    } rows[] = {
        {"circle", FkCrvNewCir(o, x, y, 12.0, 0.0, 2 * kPi)},
        {"ellipse", FkCrvNewElp(o, x, y, 12.0, 7.0, 0.0, 2 * kPi)},
    };
    const double tol[2] = {0.0005, 0.0002617993877991494};
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::CrvPtr crv(r.crv);
            ASSERT_TRUE(crv);
            Ply p;
            approx(crv.get(), tol, 500, p);
            EXPECT_EQ(p.st, 0);
            EXPECT_LE(checkPly(crv.get(), p), tol[0] * (1 + 1e-9));
        }();
    }
}

// The polyline of a circle needs about π·√(r / 2·tol) points; the angle
// tolerance must not multiply that on small radii.
TEST(FkCrvPlyApx, SmallAngleToleranceDoesNotExplodeOnSmallRadii) {
    kqt::LeakCheck lc;
    kqt::CrvPtr c(kqt::fxCircle());
    Ply withAng, chordOnly;
    const double chord[2] = {0.01, 0.0};
    approx(c.get(), kqt::kTolA, 100000, withAng);
    approx(c.get(), chord, 100000, chordOnly);
    ASSERT_EQ(withAng.st, 0);
    ASSERT_EQ(chordOnly.st, 0);
    const double need = kPi * std::sqrt(10.0 / (2 * 0.01));
    EXPECT_LT(chordOnly.n, 2.5 * need);
    EXPECT_LE(withAng.n, chordOnly.n + 2);
}

// On long, gently curved stretches the angle tolerance does add points:
// consecutive long segments turn by at most about tol[1].
TEST(FkCrvPlyApx, AngleToleranceBindsOnLongSegments) {
    kqt::LeakCheck lc;
    const double cen[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    kqt::CrvPtr big(FkCrvNewCir(cen, x, y, 1e5, 0.0, 0.1));
    const double tol[2] = {0.01, 0.0002617993877991494}, chord[2] = {0.01, 0.0};
    Ply a, b;
    approx(big.get(), tol, 100000, a);
    approx(big.get(), chord, 100000, b);
    ASSERT_EQ(a.st, 0);
    ASSERT_EQ(b.st, 0);
    EXPECT_GT(a.n, b.n);
    // On a circle the turn of a segment is its parameter step. Without the
    // angle tolerance some segment is long and turns too far; with it,
    // every segment is either short or turns within the tolerance.
    const double lmin = tol[0] / tol[1];
    auto longAndTurning = [&](const Ply& p) {
        int32_t n = 0;
        for (int32_t k = 0; k + 1 < p.n; ++k) {
            const double seg = len(vec(p.pnts + 3 * k + 3) - vec(p.pnts + 3 * k));
            if (seg > lmin && p.prms[k + 1] - p.prms[k] > 1.0001 * tol[1]) ++n;
        }
        return n;
    };
    EXPECT_GT(longAndTurning(b), 0);
    EXPECT_EQ(longAndTurning(a), 0);
}

TEST(FkCrvPlyApx, CapGivesAValidLineAndRaisingItConverges) {
    kqt::LeakCheck lc;
    kqt::CrvPtr c(kqt::fxCircle());
    const double tol[2] = {0.0001, 0.0};
    Ply capped;
    approx(c.get(), tol, 20, capped);
    ASSERT_EQ(capped.st, 1);
    EXPECT_EQ(capped.n, 20);
    checkPly(c.get(), capped);
    int32_t maxpnt = 20, st = 1, n = 0;
    while (st == 1 && maxpnt < 100000) {
        maxpnt += 100;
        Ply p;
        approx(c.get(), tol, maxpnt, p);
        st = p.st;
        n = p.n;
    }
    EXPECT_EQ(st, 0);
    EXPECT_LE(n, maxpnt);
    EXPECT_GT(n, maxpnt - 100);
}

TEST(FkCrvPlyApx, StatusTable) {
    kqt::LeakCheck lc;
    const double p[3] = {1, 1, 1};
    kqt::CrvPtr pt(FkCrvNewLin(p, p)), circ(kqt::fxCircle()), empty(kqt::fxBsplCurve());
    *empty->trm_p = FkTrim{FK_TRM_RANGE, 0, 2.0, 2.0};
    kqt::CrvPtr outside(kqt::fxBsplCurve());
    *outside->trm_p = FkTrim{FK_TRM_RANGE, 0, 1.0, 9.0};
    struct Row {
        const char* name;
        const ycrvSP* crv;
        int32_t maxpnt;
        int32_t expected;  // -1: any negative
    };
    const Row rows[] = {
        {"zeroLengthLine", pt.get(), 100, 4},
        {"emptyRange", empty.get(), 100, 4},
        {"rangeBeyondKnots", outside.get(), 100, 5},
        {"noCurve", nullptr, 100, -1},
        {"capBelowTwo", circ.get(), 1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Ply ply;
        approx(r.crv, kqt::kTolA, r.maxpnt, ply);
        if (r.expected < 0)
            EXPECT_LT(ply.st, 0);
        else
            EXPECT_EQ(ply.st, r.expected);
        EXPECT_EQ(ply.pnts, nullptr);
        EXPECT_EQ(ply.prms, nullptr);
        EXPECT_EQ(ply.n, 0);
    }
}

TEST(FkCrvPlyApx, AllocationFailuresHandOutNothing) {
    kqt::CrvPtr c(kqt::fxBsplCurve());
    kqt::sweepAllocFailures(
        [&] {
            Ply p;
            approx(c.get(), kqt::kTolA, 1000, p);
            if (p.st != 0) {
                EXPECT_EQ(p.pnts, nullptr);
            }
            return p.st;
        },
        [](int32_t st, bool failed) { EXPECT_EQ(st, failed ? -10 : 0); });
}

}  // namespace
