// Face information: neighbours, border sides and the side points where the
// flat boundary crosses face sides.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kqflt.h"
#include "kqtest.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 10 * kPi / 180;

kqt::P3 at(double deg) { return {std::sin(deg * kPi / 180), 0, std::cos(deg * kPi / 180)}; }

struct FcRun {
    int32_t st = 0, numBp = 0;
    std::vector<facInf> fi;
    std::vector<fSdBp> bp;
};

FcRun run(const mdlSP* m, std::vector<int32_t> fvtx, double ftol = 0.01) {
    std::vector<ffac> ff(m->facnum);
    for (int32_t i = 0; i < m->facnum; ++i)
        for (int k = 0; k < 3; ++k) ff[i].vpnoA[k] = m->facSP[i].vtxno[k];
    double v[3] = {0, 0, 1}, ftolA[2] = {ftol, kqt::kTolA[1]};
    facInf* fi = nullptr;
    fSdBp* bp = nullptr;
    FcRun r;
    r.st = KQglbIniFltFc(m->unum, m->vnum, m->facnum, ff.data(), m->vtxnum, m->vtxSP, fvtx.data(), 0, v, kEps,
                         ftolA, &fi, &r.numBp, &bp);
    if (fi) r.fi.assign(fi, fi + m->facnum);
    if (bp) r.bp.assign(bp, bp + r.numBp);
    std::free(fi);
    RsMemFree(bp);
    return r;
}

// States from the normals, as the first classification gives them.
std::vector<int32_t> states(const mdlSP* m) {
    std::vector<int32_t> s(m->vtxnum);
    for (int32_t i = 0; i < m->vtxnum; ++i) s[i] = m->vtxSP[i].nrmA[2] >= std::cos(kEps) ? FVTX_FLAT : FVTX_NOTFLAT;
    return s;
}

TEST(KQglbIniFltFc, NeighboursAndSharedSidePoints) {
    kqt::FltGrid g;
    g.unum = 5;
    g.vnum = 4;
    g.normal = [](double u, double v) { return (u - 2.5) * (u - 2.5) + (v - 2) * (v - 2) < 2.5 ? at(0) : at(40); };
    kqt::MdlPtr m = g.build();
    kqt::LeakCheck lc;
    FcRun r = run(m.get(), states(m.get()));
    ASSERT_EQ(r.st, INIFLTFC_OK);
    ASSERT_GT(r.numBp, 0);
    std::vector<int> uses(r.numBp + 1, 0);
    for (int32_t f = 1; f <= m->facnum; ++f) {
        const facInf& a = r.fi[f - 1];
        for (int k = 1; k <= 3; ++k) {
            const int32_t adj = a.adjfA[k - 1], s = a.adjsA[k - 1];
            if (!adj) continue;
            // The neighbour names us back, and its side runs the other way
            const facInf& b = r.fi[adj - 1];
            EXPECT_EQ(b.adjfA[s - 1], f) << f << ":" << k;
            EXPECT_EQ(b.adjsA[s - 1], k);
            EXPECT_EQ(b.vpnoA[s - 1], a.vpnoA[k % 3]);
            EXPECT_EQ(b.vpnoA[s % 3], a.vpnoA[k - 1]);
        }
        if (a.inBdflg) {
            ASSERT_GE(a.inBdDt[0].pno, 1);
            ASSERT_GE(a.inBdDt[1].pno, 1);
            uses[a.inBdDt[0].pno]++;
            uses[a.inBdDt[1].pno]++;
        }
    }
    // Every side point (none lies on the border here) serves the two faces
    // of its side, computed once
    for (int32_t n = 1; n <= r.numBp; ++n) EXPECT_EQ(uses[n], 2) << n;
}

TEST(KQglbIniFltFc, BisectionLandsWhereTheNormalLeavesTheAngle) {
    // Normals turn from 0° at u = 0 to 40° at u = 1; bisected normals are
    // bisectors, so the boundary lies at a quarter of the bottom side
    kqt::FltGrid g;
    g.unum = g.vnum = 1;
    g.normal = [](double u, double) { return at(40 * u); };
    g.point = [](double u, double v) { return kqt::P3{10 * u, 10 * v, 0}; };
    kqt::MdlPtr m = g.build();
    kqt::LeakCheck lc;
    FcRun r = run(m.get(), states(m.get()));
    ASSERT_EQ(r.st, INIFLTFC_OK);
    const facInf& lower = r.fi[1];
    ASSERT_EQ(lower.inBdflg, 1);
    EXPECT_EQ(lower.inBdDt[0].sd, 1) << "S on the bottom side, leaving the flat vertex";
    const fSdBp& s = r.bp[lower.inBdDt[0].pno - 1];
    EXPECT_NEAR(s.pntA[0], 2.5, 0.01);
    EXPECT_NEAR(std::atan2(s.nrmA[0], s.nrmA[2]), kEps, 0.01 / 10 * 40 * kPi / 180 + 1e-12);
    EXPECT_EQ(lower.sdflg[0], 1);
    EXPECT_EQ(lower.sdflg[1], 0) << "border side without a flat end";
}

TEST(KQglbIniFltFc, DemotedAndShortSides) {
    kqt::FltGrid g;
    g.unum = g.vnum = 1;
    kqt::MdlPtr m = g.build();
    kqt::LeakCheck lc;
    // LL demoted, LR flat, UL and UR not flat: the bottom side's point sits
    // on LL exactly; the left side (not flat to demoted) has none
    FcRun r = run(m.get(), {FVTX_DEMOTED, FVTX_FLAT, FVTX_NOTFLAT, FVTX_NOTFLAT});
    ASSERT_EQ(r.st, INIFLTFC_OK);
    const facInf& lower = r.fi[1];
    ASSERT_EQ(lower.inBdflg, 1);
    EXPECT_EQ(lower.inBdDt[1].sd, 1) << "E: the side enters the flat area";
    EXPECT_EQ(r.bp[lower.inBdDt[1].pno - 1].pntA[0], 0.0);
    EXPECT_EQ(r.fi[0].sdflg[2], 0) << "left side: not flat to demoted";
    // A side shorter than ftolA[0] takes its midpoint without a kernel call
    kqt::FltGrid t;
    t.unum = t.vnum = 1;
    t.point = [](double u, double v) { return kqt::P3{0.004 * u, 0.004 * v, 0}; };
    kqt::MdlPtr ms = t.build();
    PfFaultClear();
    FcRun q = run(ms.get(), {FVTX_FLAT, FVTX_NOTFLAT, FVTX_FLAT, FVTX_FLAT});
    EXPECT_EQ(PfCalls("FkVecParChk"), 0);
    ASSERT_EQ(q.st, INIFLTFC_OK);
    EXPECT_DOUBLE_EQ(q.bp[q.fi[1].inBdDt[0].pno - 1].pntA[0], 0.002);
}

TEST(KQglbIniFltFc, BisectionEndsOnAToleranceBelowResolution) {
    kqt::FltGrid g;
    g.unum = g.vnum = 1;
    g.normal = [](double u, double) { return at(40 * u); };
    kqt::MdlPtr m = g.build();
    kqt::LeakCheck lc;
    PfFaultClear();
    FcRun r = run(m.get(), states(m.get()), 1e-300);
    ASSERT_EQ(r.st, INIFLTFC_OK);
    EXPECT_LE(PfCalls("FkVecParChk"), 64 * 5) << "at most 64 halvings per computed side";
}

TEST(KQglbIniFltFc, FailuresReleaseTheFaceTable) {
    kqt::FltGrid g;
    g.normal = [](double u, double) { return at(10 * u); };
    kqt::MdlPtr m = g.build();
    std::vector<int32_t> s = states(m.get());
    {
        kqt::LeakCheck lc;
        RsFailAllocAt(1);
        testing::internal::CaptureStdout();
        FcRun r = run(m.get(), s);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbIniFltFc ERROR(-10): Memory Alloc Error \n");
        EXPECT_EQ(r.st, INIFLTFC_NOMEM);
        EXPECT_TRUE(r.fi.empty());
    }
    {
        kqt::LeakCheck lc;
        RsFailAllocAt(2);  // the side-point table
        testing::internal::CaptureStdout();
        FcRun r = run(m.get(), s);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(r.st, INIFLTFC_PUT);
        EXPECT_TRUE(r.fi.empty());
    }
    {
        kqt::LeakCheck lc;
        PfFaultSet("FkVecParChk", 0, 1, -3);
        testing::internal::CaptureStdout();
        FcRun r = run(m.get(), s);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(r.st, INIFLTFC_KERNEL);
    }
}

}  // namespace
