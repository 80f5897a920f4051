// Test routines: reversed neighbour normals, and the precision of a model
// against its face measured against brute-force values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KQglbAna.h"
#include "kqdb.h"
#include "kqfc.h"
#include "kqsurf.h"
#include "kqtest.h"
#include "kqut.h"

namespace {

// ---- reversed normals ---------------------------------------------------------

TEST(KQglbTstCkNrm, AgreeingNormalsPrintNothing) {
    // 4 by 3 cells make 5 by 4 = 20 vertices, which is why 19 is rejected below.
    kqt::FlatModel fm;
    fm.unum = 4;
    fm.vnum = 3;
    auto m = fm.build();
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbTstCkNrm(m.get()), TSTCKNRM_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(KQglbTstCkNrm(nullptr), TSTCKNRM_ERR_ARG);
    m->vtxnum = 19;  // one vertex short of the grid
    EXPECT_EQ(KQglbTstCkNrm(m.get()), TSTCKNRM_ERR_ARG);
}

TEST(KQglbTstCkNrm, FlippedNormalPrintsTheFirstFailingVertexInRowOrder) {
    // With 5 vertices to a row these are row 1 columns 1 and 2, row 2 column 2, and row 3 column
    // 3. The last lies on the top row, so it is found only as the upper neighbour of vertex 13.
    for (int flip : {6, 7, 12, 18}) {
        SCOPED_TRACE("flipped vertex " + std::to_string(flip));
        kqt::FlatModel fm;
        fm.unum = 4;
        fm.vnum = 3;
        fm.x0 = 0.5;
        auto m = fm.build();
        m->vtxSP[flip].nrmA[2] = -1.0;
        // Brute force: the first vertex in row order whose right or upper
        // neighbour disagrees.
        const int w = 5;
        // The scan stops one short of the last row and column so that both neighbours exist. For
        // flip 6 it ends at vertex 1, whose upper neighbour is 6, so the reported vertex need not
        // be the flipped one.
        int want = -1;
        for (int r = 0; r < 3 && want < 0; ++r)
            for (int c = 0; c < 4 && want < 0; ++c) {
                const double z = m->vtxSP[r * w + c].nrmA[2];
                if (z * m->vtxSP[r * w + c + 1].nrmA[2] < 0 || z * m->vtxSP[(r + 1) * w + c].nrmA[2] < 0)
                    want = r * w + c;
            }
        // The captured output must equal this one line, so a second report for another vertex
        // would fail the test.
        char line[128];
        std::snprintf(line, sizeof line, "## Error Pnt [%f %f %f]\n", m->vtxSP[want].pntA[0],
                      m->vtxSP[want].pntA[1], m->vtxSP[want].pntA[2]);
        testing::internal::CaptureStdout();
        EXPECT_EQ(KQglbTstCkNrm(m.get()), TSTCKNRM_REVERSED);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
    }
}

// ---- precision -------------------------------------------------------------------

constexpr double kDir = 0.9825467074800567;

// A 5 × 4 grid over the plane z = 0 (the face's area [0, 10]²) with
// vertices at heights δ_k and normals +Z, and one boundary loop whose
// offset directions are not of unit length (one of them zero).
kqt::FlatModel precisionModel() {
    kqt::FlatModel fm;
    fm.unum = 5;
    fm.vnum = 4;
    fm.x0 = 2;
    fm.y0 = 3;
    // One height for each of the 6 by 5 = 30 vertices. The sine swings by 0.6 either way and every
    // seventh vertex is raised by 0.45, which mixes triangles near the plane with steep and
    // distant ones.
    for (int k = 0; k < 30; ++k) fm.h.push_back(0.6 * std::sin(1.7 * k + 0.3) + (k % 7 == 0 ? 0.45 : 0.0));
    const double loop[][3] = {{2.5, 3.5, 0.02}, {4, 3.4, -0.3}, {6, 3.6, 0.2}, {6.5, 5, 0.0},
                              {5, 6.5, 0.5},   {3, 6.4, -0.02}, {2.4, 5, 0.11}};
    const double dir[][3] = {{0, 0, 2.5}, {0.3, 0, 0.4}, {0, 0, 0}, {0, -0.2, 3},
                             {0, 0, 0.1}, {0.05, 0.05, 1}, {0, 0, 7}};
    const int n = 7;
    // The loop runs to n inclusive: 8 points for 7 corners, the last repeating the first to close
    // the loop.
    for (int i = 0; i <= n; ++i) {
        mdlBpt b{};
        const int k = i % n;
        for (int a = 0; a < 3; ++a) {
            b.pntA[a] = loop[k][a];
            b.nrmA[a] = dir[k][a];
        }
        // The first point is flagged 1 and the closing one 2. Each carries the 1-based number of
        // the other: 8 at the start, 1 at the end.
        b.seflg = i == 0 ? 1 : (i == n ? 2 : 0);
        b.seno = i == 0 ? n + 1 : (i == n ? 1 : 0);
        fm.bpt.push_back(b);
    }
    return fm;
}

// Holds either the brute-force values or the outputs of KQglbTstCkPre. The field dropped is filled
// by bruteForce alone and shows that the model reaches that branch.
struct Result {
    int32_t nf = 0, nb = 0, nfo = 0, nbo = 0;
    double fmx = 0, bmx = 0;
    int32_t dropped = 0;
};

// Nearest point of the plane's area [0, 10]² and its distance.
double nearDist(const double c[3], double foot[3]) {
    // Clamping gives the nearest point also for positions beside the area: (12, 5, 1) has the foot
    // (10, 5, 0) and the distance sqrt(5), about 2.236.
    foot[0] = std::clamp(c[0], 0.0, 10.0);
    foot[1] = std::clamp(c[1], 0.0, 10.0);
    foot[2] = 0.0;
    return std::hypot(c[0] - foot[0], c[1] - foot[1], c[2]);
}

// Independent model of the measurement. Each triangle and boundary edge is reduced to one point,
// offset by s, and the difference between its distance to the plane area and d is counted as
// within the limit, counted as over it, or dropped.
Result bruteForce(const mdlSP* m, double lim, int mode, double d, double tol0) {
    Result r;
    const double marg = 10 * tol0;
    // Mode 0 measures without offset, mode 2 at -d, modes 1 and 3 at d. Mode 3 adds a second
    // measurement at -d below.
    const double s1 = mode == 0 ? 0 : (mode == 2 ? -d : d);
    // Returns whether the triangle was counted, which decides if mode 3 goes on to its other side.
    auto face = [&](const mdlFac& f, double s, bool range) {
        // Centroid of the three offset vertices; vtxno is 1-based, hence the - 1.
        double c[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < 3; ++a)
                c[a] += (m->vtxSP[f.vtxno[k] - 1].pntA[a] + s * m->vtxSP[f.vtxno[k] - 1].nrmA[a]) / 3;
        double P[3];
        // The distance is unsigned, so both sides are compared with the same d. Over the area,
        // with upright normals, d 0.1 and a mean height of 0.30, the centroid lies at 0.40 for +d
        // (e = 0.30) and at 0.20 for -d (e = 0.10).
        const double e = std::fabs(nearDist(c, P) - d);
        if (e <= lim) {
            r.nf++, r.fmx = std::max(r.fmx, e);
            return true;
        }
        const double w = std::hypot(c[0] - P[0], c[1] - P[1], c[2] - P[2]);
        // Reached only when the limit is exceeded. The direction from the foot to the centroid
        // must be within about 10.7° of +Z; w > 0 guards the division and drops a centroid lying
        // on the plane.
        bool ok = w > 0 && (c[2] - P[2]) / w >= kDir;
        // The foot must also lie in the box of the three vertices before offsetting, widened by
        // marg on each axis. With the tolerance 0.01 used here, marg is 0.1. The second side in
        // mode 3 skips this test.
        for (int a = 0; a < 3 && ok && range; ++a) {
            double lo = 1e300, hi = -1e300;
            for (int k = 0; k < 3; ++k) {
                lo = std::min(lo, m->vtxSP[f.vtxno[k] - 1].pntA[a]);
                hi = std::max(hi, m->vtxSP[f.vtxno[k] - 1].pntA[a]);
            }
            ok = P[a] >= lo - marg && P[a] <= hi + marg;
        }
        if (!ok) {
            r.dropped++;
            return false;
        }
        r.nf++, r.nfo++, r.fmx = std::max(r.fmx, e);
        return true;
    };
    // The -d side is measured only for a triangle that was counted on the first side.
    for (int32_t k = 0; k < m->facnum; ++k)
        if (face(m->facSP[k], s1, true) && mode == 3) face(m->facSP[k], -d, false);
    auto bpt = [&](int32_t i, double s) {
        double c[3];
        for (int a = 0; a < 3; ++a) {
            const mdlBpt& p = m->bptSP[i];
            const mdlBpt& q = m->bptSP[i + 1];
            // Offset directions are brought to unit length, so {0, 0, 2.5} moves a point by s and
            // not by 2.5 s. A zero direction leaves its point where it is.
            const double lp = std::hypot(p.nrmA[0], p.nrmA[1], p.nrmA[2]);
            const double lq = std::hypot(q.nrmA[0], q.nrmA[1], q.nrmA[2]);
            const double a1 = p.pntA[a] + (lp > 0 ? s * p.nrmA[a] / lp : 0.0);
            const double a2 = q.pntA[a] + (lq > 0 ? s * q.nrmA[a] / lq : 0.0);
            c[a] = 0.5 * (a1 + a2);
        }
        double P[3];
        const double dist = nearDist(c, P);
        const double e = std::fabs(dist - d);
        if (e <= lim) {
            r.nb++, r.bmx = std::max(r.bmx, e);
            return true;
        }
        // An edge over the limit still counts if its midpoint is no farther than marg from the
        // plane. With d 0.35, a distance of 0.05 gives e = 0.30 and is counted as over, while a
        // distance of 0.9 is dropped.
        if (dist > marg) {
            r.dropped++;
            return false;
        }
        r.nb++, r.nbo++, r.bmx = std::max(r.bmx, e);
        return true;
    };
    for (int32_t i = 0; i + 1 < m->bptnum; ++i) {
        // The closing point starts no edge; without this skip it would be joined to whatever point
        // follows.
        if (m->bptSP[i].seflg == 2) continue;
        if (bpt(i, s1) && mode == 3) bpt(i, -d);
    }
    return r;
}

TEST(KQglbTstCkPre, CountsAndMaximaEqualBruteForceInEveryMode) {
    kqt::ModelDb db;
    kqt::Face f = kqt::areaFace(db, kqt::fxPlane());
    auto m = precisionModel().build();
    const int32_t id = db.id(f);
    double tol[2] = {0.01, 0.0002617993877991494};
    Result all;
    kqt::LeakCheck lc;
    for (int mode = 0; mode <= 3; ++mode)
        for (double d : {0.0, 0.1, 0.35})
            for (double lim : {0.02, 0.08}) {
                SCOPED_TRACE("mode " + std::to_string(mode) + " d " + std::to_string(d) + " lim " +
                             std::to_string(lim));
                const Result w = bruteForce(m.get(), lim, mode, d, tol[0]);
                Result g;
                ASSERT_EQ(KQglbTstCkPre(id, m.get(), tol, lim, mode, d, &g.nf, &g.nb, &g.nfo, &g.nbo,
                                        &g.fmx, &g.bmx),
                          TSTCKPRE_OK);
                EXPECT_EQ(g.nf, w.nf);
                EXPECT_EQ(g.nb, w.nb);
                EXPECT_EQ(g.nfo, w.nfo);
                EXPECT_EQ(g.nbo, w.nbo);
                EXPECT_NEAR(g.fmx, w.fmx, 1e-9);
                EXPECT_NEAR(g.bmx, w.bmx, 1e-9);
                // nf gathers only the triangles within the limit, so the checks after the loops
                // prove each branch separately.
                all.nfo += w.nfo, all.nbo += w.nbo, all.dropped += w.dropped, all.nf += w.nf - w.nfo;
            }
    // The cases reach every branch: within the limit, over it, dropped.
    EXPECT_GT(all.nf, 0);
    EXPECT_GT(all.nfo, 0);
    EXPECT_GT(all.nbo, 0);
    EXPECT_GT(all.dropped, 0);
}

TEST(KQglbTstCkPre, OffsetModelAndBothSides) {
    // Flat model at offset d built on the base surface: mode 1 counts every
    // face within the limit; mode 3 measures everything twice.
    kqt::ModelDb db;
    kqt::Face f = kqt::areaFace(db, kqt::fxPlane());
    auto fm = precisionModel();
    fm.h.assign(fm.h.size(), 0.0);
    // With zero heights and directions of length 3 along +Z, each offset point lies at exactly
    // 0.5, but only if the direction is normalised.
    for (auto& b : fm.bpt) b.pntA[2] = 0.0, b.nrmA[0] = b.nrmA[1] = 0.0, b.nrmA[2] = 3.0;
    auto m = fm.build();
    double tol[2] = {0.01, 0.0002617993877991494};
    Result g;
    ASSERT_EQ(KQglbTstCkPre(db.id(f), m.get(), tol, 1e-6, 1, 0.5, &g.nf, &g.nb, &g.nfo, &g.nbo,
                            &g.fmx, &g.bmx),
              0);
    EXPECT_EQ(g.nf, m->facnum);
    EXPECT_EQ(g.nb, 7);
    EXPECT_EQ(g.nfo + g.nbo, 0);
    ASSERT_EQ(KQglbTstCkPre(db.id(f), m.get(), tol, 1e-6, 3, 0.5, &g.nf, &g.nb, &g.nfo, &g.nbo,
                            &g.fmx, &g.bmx),
              0);
    // At -d the points lie at -0.5, whose unsigned distance is again 0.5, so the second side also
    // meets the limit and both counts double.
    EXPECT_EQ(g.nf, 2 * m->facnum);
    EXPECT_EQ(g.nb, 14);
}

TEST(KQglbTstCkPre, FailuresGiveTheirStatusAndClearTheOutputs) {
    kqt::ModelDb db;
    kqt::Face f = kqt::areaFace(db, kqt::fxPlane());
    auto m = precisionModel().build();
    double tol[2] = {0.01, 0.0002617993877991494};
    const int32_t id = db.id(f);
    struct Case {
        const char* op;
        int32_t sts;
    };
    testing::internal::CaptureStdout();
    for (const Case& c : {Case{"VAdirGetGeo", TSTCKPRE_ERR_GEO}, Case{"VAdirInqFacLp", TSTCKPRE_ERR_GEO},
                          Case{"VAdirGetLop", TSTCKPRE_ERR_LOP}, Case{"DOzurChgSrfSY", TSTCKPRE_ERR_CONV}}) {
        SCOPED_TRACE(c.op);
        kqt::LeakCheck lc;
        PfFaultSet(c.op, 0, 1, -1);
        // The outputs start as 9 so that the zeros below must have been written by the failing
        // call.
        Result g{9, 9, 9, 9, 9, 9};
        EXPECT_EQ(KQglbTstCkPre(id, m.get(), tol, 0.1, 1, 0.1, &g.nf, &g.nb, &g.nfo, &g.nbo, &g.fmx,
                                &g.bmx),
                  c.sts);
        EXPECT_EQ(g.nf + g.nb + g.nfo + g.nbo, 0);
        EXPECT_EQ(g.fmx + g.bmx, 0.0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    Result g;
    EXPECT_EQ(KQglbTstCkPre(id, nullptr, tol, 0.1, 1, 0.1, &g.nf, &g.nb, &g.nfo, &g.nbo, &g.fmx, &g.bmx),
              TSTCKPRE_ERR_ARG);
    // Modes run from 0 to 3, so 4 is the first value past the range.
    EXPECT_EQ(KQglbTstCkPre(id, m.get(), tol, 0.1, 4, 0.1, &g.nf, &g.nb, &g.nfo, &g.nbo, &g.fmx, &g.bmx),
              TSTCKPRE_ERR_ARG);
    kqt::sweepAllocFailures(
        [&] {
            return KQglbTstCkPre(id, m.get(), tol, 0.1, 3, 0.1, &g.nf, &g.nb, &g.nfo, &g.nbo, &g.fmx,
                                 &g.bmx);
        },
        [](int32_t st, bool failed) {
            // A run with a failed allocation may end in any status from TSTCKPRE_ERR_CONV to
            // TSTCKPRE_ERR_MEM, depending on where the failure falls.
            if (failed) EXPECT_TRUE(st >= TSTCKPRE_ERR_CONV && st <= TSTCKPRE_ERR_MEM) << st;
            else EXPECT_EQ(st, 0);
        });
}

}  // namespace
