// Nearest boundary of a loop to a check point, the box-overlap test, the
// signed area and the edge-to-points service.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "KQglbEdgInt.h"
#include "KQglbOutEdg.h"
#include "entsup.h"
#include "kqoe.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

// Compares four geometry services with answers worked out separately: brute force over segments,
// hand-made boxes and polylines, a shoelace sum, and distances to a model's edges. RandLoop builds
// random boundaries for the nearest-boundary tests; lop points into bnd and bnd into pts, so a
// list that is resized or reassigned needs its pntsSP taken again. The boxes it sets span -5 to 5
// like the points, so the boundaries stay candidates until a test moves the reference's box. The
// flag under test is 0 when the boundary asked about is the nearest and 1 when another one is.
struct RandLoop {
    edgLopInf lop{};
    std::vector<std::vector<edgPnt>> pts;
    std::vector<edgBndInf> bnd;
    RandLoop(std::mt19937& rng, int nb) {
        std::uniform_real_distribution<double> u(-5, 5);
        pts.resize(nb);
        bnd.resize(nb);
        for (int b = 0; b < nb; ++b) {
            const int n = 2 + static_cast<int>(rng() % 5);
            pts[b].resize(n);
            for (auto& p : pts[b]) p = edgPnt{}, p.pnt[0] = u(rng), p.pnt[1] = u(rng), p.pnt[2] = u(rng);
            edgBndInf& B = bnd[b];
            B = edgBndInf{};
            B.bndId = 10 + b;
            B.numPnt = n;
            B.pntsSP = pts[b].data();
            B.prm[1] = n - 1;
            for (int k = 0; k < 3; ++k) B.box[2 * k] = -5, B.box[2 * k + 1] = 5;
        }
        lop.numBnd = nb;
        lop.bndSP = bnd.data();
    }
};

// The nearest boundary in XY by brute force over every segment, ties to
// the lower index.
int32_t bruteNearest(const edgLopInf& L, const double* p) {
    double best = 1e9;
    int32_t bi = -1;
    for (int32_t b = 0; b < L.numBnd; ++b) {
        const edgBndInf& B = L.bndSP[b];
        int32_t first = 0, cnt = B.numPnt;
        if (B.numValidPnt) {
            // A non-zero numValidPnt only switches the interval on; the range comes from prm,
            // rounded outwards to whole points. For [1.5, 2.5] first is 1 and cnt is 3 - 1 + 1 =
            // 3, so segments 1-2 and 2-3 are measured in full.
            first = static_cast<int32_t>(std::floor(B.prm[0]));
            cnt = static_cast<int32_t>(std::ceil(B.prm[1])) - first + 1;
        }
        for (int32_t i = first; i + 1 < first + cnt; ++i) {
            const double* a = B.pntsSP[i].pnt;
            const double* c = B.pntsSP[i + 1].pnt;
            const double dx = c[0] - a[0], dy = c[1] - a[1];
            const double l2 = dx * dx + dy * dy;
            // Clamping keeps the foot on the segment, and a segment of no length in XY is measured
            // as its first point instead of dividing by zero.
            const double t = l2 > 0 ? std::clamp(((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2, 0.0, 1.0) : 0.0;
            const double d = std::hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
            // The strict comparison is what leaves a tie with the lower index.
            if (d < best) best = d, bi = b;
        }
    }
    return bi;
}

TEST(KQglbCalLpEdg, AgreesWithBruteForceNearestSegment) {
    std::mt19937 rng(5);
    LeakCheck lc;
    for (int it = 0; it < 200; ++it) {
        RandLoop rl(rng, 2 + it % 6);
        // Some boundaries measured only along a valid sub-interval.
        if (it % 3 == 0 && rl.bnd[0].numPnt >= 4) {
            // The interval ends at 2.5, which rounds up to point 3, hence the demand for at least
            // four points above.
            rl.bnd[0].numValidPnt = 2;
            rl.bnd[0].prm[0] = 1.5;
            rl.bnd[0].prm[1] = 2.5;
        }
        edgBndInf ref = rl.bnd[0];
        ref.chkpnt[0] = std::uniform_real_distribution<double>(-6, 6)(rng);
        ref.chkpnt[1] = std::uniform_real_distribution<double>(-6, 6)(rng);
        const int32_t idx = static_cast<int32_t>(rng() % rl.lop.numBnd);
        // Starting from -1 shows up a call that returns 0 without writing the flag.
        int32_t flg = -1;
        ASSERT_EQ(KQglbCalLpEdg(&rl.lop, idx, &ref, kTolA, 0.0, &flg), 0);
        EXPECT_EQ(flg, bruteNearest(rl.lop, ref.chkpnt) != idx ? 1 : 0) << "case " << it;
    }
}

TEST(KQglbCalLpEdg, TiesKeepTheLowerIndexAndFarBoxesAreSkipped) {
    std::mt19937 rng(1);
    RandLoop rl(rng, 3);
    // Two identical boundaries: the first one is nearest.
    rl.pts[2] = rl.pts[1];
    rl.bnd[2].pntsSP = rl.pts[2].data();
    edgBndInf ref = rl.bnd[0];
    // The check point is the first point of boundary 1, so boundaries 1 and 2 both lie at distance
    // 0. Index 1 wins the tie and gets 0; index 2 gets 1.
    for (int k = 0; k < 2; ++k) ref.chkpnt[k] = rl.pts[1][0].pnt[k];
    int32_t flg = -1;
    ASSERT_EQ(KQglbCalLpEdg(&rl.lop, 1, &ref, kTolA, 0.0, &flg), 0);
    EXPECT_EQ(flg, 0);
    ASSERT_EQ(KQglbCalLpEdg(&rl.lop, 2, &ref, kTolA, 0.0, &flg), 0);
    EXPECT_EQ(flg, 1);
    // No box near the reference's: nothing measured, flag 0.
    for (int k = 0; k < 3; ++k) ref.box[2 * k] = 100, ref.box[2 * k + 1] = 101;
    // Index 2 gave 1 just above, so a 0 here comes from the skipped boxes: they end at 5, the
    // reference's starts at 100, and the distance passed is only 1.
    ASSERT_EQ(KQglbCalLpEdg(&rl.lop, 2, &ref, kTolA, 1.0, &flg), 0);
    EXPECT_EQ(flg, 0);
}

TEST(KQglbCalLpEdg, PieceNumberInTheCountFieldReadsNoFurtherThanTheList) {
    // A 6-point boundary valid on [4.5, 5] with a piece number 3 in its
    // count field: measured on points 4 and 5 only, never past the end.
    std::mt19937 rng(2);
    RandLoop rl(rng, 2);
    rl.pts[0].resize(6);
    for (int i = 0; i < 6; ++i) rl.pts[0][i] = edgPnt{}, rl.pts[0][i].pnt[0] = i;
    rl.bnd[0].pntsSP = rl.pts[0].data();
    rl.bnd[0].numPnt = 6;
    // Counting 3 points from floor(4.5) = 4 would reach index 6, while the list ends at 5. The
    // interval gives ceil(5) - 4 + 1 = 2 points.
    rl.bnd[0].numValidPnt = 3;
    rl.bnd[0].prm[0] = 4.5;
    rl.bnd[0].prm[1] = 5.0;
    edgBndInf ref = rl.bnd[0];
    // Measured over the whole list the distance would be 0; over points 4 and 5 it is 4, so
    // boundary 1 has a chance to be nearer.
    ref.chkpnt[0] = 0.0;  // nearest to point 0, which is outside the interval
    int32_t flg = -1;
    LeakCheck lc;
    ASSERT_EQ(KQglbCalLpEdg(&rl.lop, 0, &ref, kTolA, 100.0, &flg), 0);
    EXPECT_EQ(flg, bruteNearest(rl.lop, ref.chkpnt) != 0 ? 1 : 0);
}

TEST(KQglbCalLpEdg, FailuresKeepTheFlagClear) {
    std::mt19937 rng(4);
    RandLoop rl(rng, 3);
    rl.bnd[1].numValidPnt = 1;
    // Boundaries have at least two points, so point 1 exists whatever the random count.
    rl.bnd[1].prm[1] = 1;
    edgBndInf ref = rl.bnd[0];
    // Neither 0 nor 1, so the zeros expected below must have been written by the call.
    int32_t flg = 7;
    StdoutCapture out;
    LeakCheck lc;
    PfFaultSet("FkPntNeaSeg", 0, 1, -2);
    EXPECT_EQ(KQglbCalLpEdg(&rl.lop, 0, &ref, kTolA, 10.0, &flg), -3);
    EXPECT_EQ(flg, 0);
    PfFaultClear();
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbCalLpEdg(&rl.lop, 0, &ref, kTolA, 10.0, &flg), -1);
    RsFailReset();
    EXPECT_EQ(flg, 0);
    EXPECT_LT(KQglbCalLpEdg(nullptr, 0, &ref, kTolA, 10.0, &flg), 0);
    // The loop has three boundaries, so 3 is the first index out of range.
    EXPECT_LT(KQglbCalLpEdg(&rl.lop, 3, &ref, kTolA, 10.0, &flg), 0);
}

TEST(glbChkBoxOvl, TouchingWithinTheMargin) {
    const double a[6] = {0, 1, 0, 1, 0, 1};
    const double b[6] = {2, 3, 0, 1, 0, 1};
    // The gap in x is 2 - 1 = 1. A margin equal to the gap still counts as overlap (2), and a
    // smaller one leaves the boxes apart (1).
    EXPECT_EQ(glbChkBoxOvl(a, b, 1.0), 2);
    EXPECT_EQ(glbChkBoxOvl(a, b, 0.99), 1);
    EXPECT_EQ(glbChkBoxOvl(b, a, 0.99), 1);
    // Inside the first box in x and level with it in y, but 5 - 1 = 4 away in z: one separated
    // axis is enough to keep boxes apart.
    const double c[6] = {0.5, 0.6, 0, 1, 5, 6};
    EXPECT_EQ(glbChkBoxOvl(a, c, 0.0), 1);
    EXPECT_EQ(glbChkBoxOvl(a, c, 4.0), 2);
}

TEST(KQglbSqr, SignedAreaOfClosedPolylines) {
    const double sq[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0};
    // Counter-clockwise in XY gives a negative area. The first point is repeated at the end, so a
    // square takes five points.
    EXPECT_DOUBLE_EQ(KQglbSqr(5, sq), -1.0);
    double cw[15];
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 3; ++k) cw[3 * i + k] = sq[3 * (4 - i) + k];
    EXPECT_DOUBLE_EQ(KQglbSqr(5, cw), 1.0);
    EXPECT_EQ(KQglbSqr(2, sq), 0.0);
    // Far from the origin and with z: the same area (shoelace oracle).
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> u(-1, 1);
    const int n = 40;
    std::vector<double> p;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * 3.14159265358979 * i / n, r = 2 + 0.5 * u(rng);
        p.insert(p.end(), {1e6 + r * std::cos(t), -1e6 + r * std::sin(t), u(rng)});
    }
    p.insert(p.end(), {p[0], p[1], p[2]});
    double shoe = 0;
    // The centre is taken off before multiplying. Products of raw coordinates would be near 1e12,
    // where doubles are about 1e-4 apart, too coarse for the 1e-6 tolerance.
    for (int i = 0; i < n; ++i) shoe += (p[3 * i] - 1e6) * (p[3 * i + 4] + 1e6) - (p[3 * i + 3] - 1e6) * (p[3 * i + 1] + 1e6);
    EXPECT_NEAR(KQglbSqr(n + 1, p.data()), -0.5 * shoe, 1e-6);
}

TEST(KQglbChgCrvPt, StraightAndCircularEdges) {
    ModelDb db;
    OeModel m(db);
    auto pl = oePlateIsland(m);
    (void)pl;
    // Held by pointer so that the check can be ended before the row that leaves a record behind.
    auto lc = std::make_unique<LeakCheck>();
    for (size_t e = 0; e < m.edges.size(); ++e) {
        int32_t n = 0;
        double* p = nullptr;
        ASSERT_EQ(KQglbChgCrvPt(m.edgeId(static_cast<int32_t>(e)), &n, &p), 0);
        ASSERT_GE(n, 2);
        for (int32_t i = 0; i < n; ++i) EXPECT_LT(m.distToEdge(static_cast<int32_t>(e), p + 3 * i), 1e-9);
        for (int32_t i = 0; i + 1 < n; ++i) {
            double mid[3];
            for (int k = 0; k < 3; ++k) mid[k] = 0.5 * (p[3 * i + k] + p[3 * i + 3 + k]);
            // Points on the edge alone would not show how far the chords stray, so the chord
            // midpoints are tested against 0.01 too.
            EXPECT_LE(m.distToEdge(static_cast<int32_t>(e), mid), 0.01 + 1e-12);
        }
        EXPECT_EQ(EsFreeWork(p), 0);
    }
    // No topology: -1 with nothing handed out; other failing steps.
    struct Row {
        const char* op;
        int32_t sts;
    } rows[] = {{"VAdirGetTop", -1}, {"VAdirGetGeo", -2}, {"DOzurChgCrvSY", -3}, {"FkCrvPlyApx", -4},
                {"VAdirWkFree01", -5}};
    for (const Row& r : rows) {
        // A record whose release failed stays with the database.
        const bool keeps = std::string(r.op) == "VAdirWkFree01";
        // That row has to stay last, since the rows after it would run without the leak check.
        if (keeps) lc.reset();
        PfFaultSet(r.op, 0, 1, r.op[0] == 'F' ? 1 : -3);
        int32_t n = 5;
        // Any non-null address will do: the call must overwrite both outputs even when it fails.
        double* p = reinterpret_cast<double*>(&n);
        if (keeps) KQ_LSAN_OFF();
        EXPECT_EQ(KQglbChgCrvPt(m.edgeId(0), &n, &p), r.sts) << r.op;
        if (keeps) KQ_LSAN_ON();
        EXPECT_EQ(n, 0) << r.op;
        EXPECT_EQ(p, nullptr) << r.op;
        PfFaultClear();
    }
    int32_t n = 0;
    double* p = nullptr;
    EXPECT_EQ(KQglbChgCrvPt(m.faceId(0), &n, &p), -1);
}

}  // namespace
