// Shared ranges of all lines: which pairs are compared, the order of a
// line's ranges, dropped and chained ranges, contact groups.
#include <gtest/gtest.h>

#include <vector>

#include "kqfltlnk.h"
#include "kqtest.h"

namespace {

double kTol[4] = {0.01, 0.00026, 0.01, 0};

struct Du {
    duRgMng* mgr = nullptr;
    int32_t n = 0, numGrp = 0, numT = 0, numLn = 0;
    tPt* t = nullptr;
    lnInf* ln = nullptr;
    explicit Du(int32_t lines) : n(lines) {}
    ~Du() {
        if (mgr)
            for (int32_t i = 0; i < n; ++i) RsMemFree(mgr[i].rngSP);
        RsMemFree(mgr);
        RsMemFree(t);
        for (int32_t i = 0; ln && i < numLn; ++i) RsMemFree(ln[i].pntSP);
        RsMemFree(ln);
    }
    int32_t run(kqt::LineTable& lt) { return KQglbGetFArDu(lt.num, lt.tbl, kTol, &mgr, &numGrp, &numT, &t, &numLn, &ln); }
};

TEST(KQglbGetFDuRg, ComparesOnlyLinesOfOtherSurfacesWhoseBoxesMeet) {
    kqt::LeakCheck lc;
    struct Case {
        const char* name;
        int32_t srf2;
        double gap;
        bool compared;
    } cases[] = {
        {"one surface, touching", 1, 0, false},
        {"other surface, apart by more than the margin", 2, 0.011, false},
        {"other surface, apart within the margin", 2, 0.009, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LineTable lt;
        kqt::addLine(lt, 1, SRFLN_LOOP, kqt::rectPts(0, 0, 1, 1));
        kqt::addLine(lt, c.srf2, SRFLN_LOOP, kqt::rectPts(1 + c.gap, 0, 2, 1));
        Du d(lt.num);
        PfFaultClear();
        ASSERT_EQ(d.run(lt), FARDU_OK);
        EXPECT_EQ(PfCalls("FkPntOnSeg") > 0, c.compared);
        EXPECT_EQ(d.mgr[0].flag, DURG_PROCESSED);
        // Within the distance tolerance the two sides are one border
        EXPECT_EQ(d.mgr[0].numRng, c.compared ? 1 : 0);
        EXPECT_EQ(d.numLn, 0) << "only lines inside one surface are outlines at once";
    }
}

TEST(KQglbGetFArDu, BothLinesOfAPairNameTheSameContactPoints) {
    kqt::LeakCheck lc;
    kqt::LineTable lt;
    kqt::addLine(lt, 1, SRFLN_LOOP, kqt::rectPts(0, 0, 1, 1, 0, 3));
    kqt::addLine(lt, 2, SRFLN_LOOP, kqt::rectPts(1, 0, 2, 1, 0, 3));
    kqt::addLine(lt, 3, SRFLN_INSIDE, kqt::rectPts(5, 5, 6, 6));
    Du d(lt.num);
    ASSERT_EQ(d.run(lt), FARDU_OK);
    ASSERT_EQ(d.mgr[0].numRng, 1);
    ASSERT_EQ(d.mgr[1].numRng, 1);
    EXPECT_EQ(d.mgr[0].rngSP[0].sTpNo, d.mgr[1].rngSP[0].eTpNo);
    EXPECT_EQ(d.mgr[0].rngSP[0].eTpNo, d.mgr[1].rngSP[0].sTpNo);
    EXPECT_EQ(d.numT, 2);
    // The status-0 line is an outline at once and takes no part
    EXPECT_EQ(d.mgr[2].flag, DURG_IDLE);
    EXPECT_EQ(d.numLn, 1);
    EXPECT_NE(lt[2].pntSP, nullptr) << "the input is released by the driver, after success";
}

// A contact-point table for line 1 of 20 points: point k at position
// (seg k, par p); the other half names line 2.
struct Tp {
    std::vector<tPt> t;
    int32_t add(int32_t seg, double par, double x = 0) {
        tPt p{};
        p.h[0] = {1, seg, par, {x, 0, 0, FPT_BORDER, 0}};
        p.h[1] = {2, 1, 0, {x, 0, 0, FPT_BORDER, 0}};
        t.push_back(p);
        return int32_t(t.size());
    }
    // Different x for every point unless given: nothing is near by chance.
    rng r(int32_t s0, double p0, int32_t s1, double p1) {
        const int32_t a = add(s0, p0, 100.0 * s0 + p0), b = add(s1, p1, 100.0 * s1 + p1);
        return {a, b, RNG_FREE};
    }
};

TEST(KQglbSrtFArDu, OrdersByStartAndDropsContainedRanges) {
    Tp tp;
    std::vector<rng> r = {tp.r(4, 0, 7, 0),     // runs on beyond the first: kept
                          tp.r(3, 0, 5, 0),     // inside the first: dropped
                          tp.r(2, 0, 6, 0),     // the first
                          tp.r(2, 0, 3, 0.5),   // starts with the first, ends inside: dropped
                          tp.r(10, 0, 12, 0)};  // apart: kept
    ASSERT_EQ(KQglbSrtFArDu(1, 20, int32_t(r.size()), r.data(), tp.t.data()), 0);
    auto start = [&](const rng& x) { return tp.t[x.sTpNo - 1].h[0].seg + tp.t[x.sTpNo - 1].h[0].par; };
    auto end = [&](const rng& x) { return tp.t[x.eTpNo - 1].h[0].seg + tp.t[x.eTpNo - 1].h[0].par; };
    auto dead = [&](const rng& x) { return tp.t[x.sTpNo - 1].flag == TPT_UNUSABLE && tp.t[x.eTpNo - 1].flag == TPT_UNUSABLE; };
    const double starts[] = {2, 2, 3, 4, 10}, ends[] = {6, 3.5, 5, 7, 12};
    const bool gone[] = {false, true, true, false, false};
    for (size_t k = 0; k < r.size(); ++k) {
        EXPECT_EQ(start(r[k]), starts[k]) << k;
        EXPECT_EQ(end(r[k]), ends[k]) << k;
        EXPECT_EQ(dead(r[k]), gone[k]) << k;
    }
}

TEST(KQglbSrtFArDu, AWrappingRangeComesFirstAndSwallowsWhatLiesInIt) {
    Tp tp;
    std::vector<rng> r = {tp.r(5, 0, 8, 0),      // kept
                          tp.r(18, 0, 19, 0),    // inside the wrapping range's tail: dropped
                          tp.r(17, 0, 3, 0)};    // wraps across the seam
    ASSERT_EQ(KQglbSrtFArDu(1, 20, 3, r.data(), tp.t.data()), 0);
    EXPECT_EQ(tp.t[r[0].sTpNo - 1].h[0].seg, 17);
    EXPECT_EQ(tp.t[r[1].sTpNo - 1].h[0].seg, 5);
    EXPECT_EQ(tp.t[r[2].sTpNo - 1].h[0].seg, 18);
    EXPECT_EQ(tp.t[r[2].sTpNo - 1].flag, TPT_UNUSABLE);
    EXPECT_EQ(tp.t[r[1].sTpNo - 1].flag, TPT_OK);
}

TEST(KQglbMrgFArDu, ChainsMeetingRangesIntoGroups) {
    Tp tp;
    // Ordered as the sort leaves them: overlapping, touching, apart
    std::vector<rng> r = {tp.r(2, 0, 6, 0), tp.r(4, 0, 7, 0), tp.r(10, 0, 12, 0)};
    // The third's start lies within the tolerance of the second's end
    tp.t[r[2].sTpNo - 1].h[0].pnt.x = tp.t[r[1].eTpNo - 1].h[0].pnt.x + 0.005;
    int32_t n = 3, grp = 0;
    ASSERT_EQ(KQglbMrgFArDu(1, 20, int32_t(tp.t.size()), tp.t.data(), 1e-4, &n, r.data(), &grp), 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(tp.t[r[0].sTpNo - 1].h[0].seg, 2);
    EXPECT_EQ(tp.t[r[0].eTpNo - 1].h[0].seg, 12);
    EXPECT_EQ(grp, 2);
    EXPECT_EQ(tp.t[1].grpNo, 1);  // first's end with second's start
    EXPECT_EQ(tp.t[2].grpNo, 1);
    EXPECT_EQ(tp.t[3].grpNo, 2);  // second's end with third's start
    EXPECT_EQ(tp.t[4].grpNo, 2);
    EXPECT_EQ(tp.t[0].grpNo, 0);
    EXPECT_EQ(tp.t[5].grpNo, 0);
}

TEST(KQglbMrgFArDu, GroupsMergeAndRenumberWithoutGaps) {
    Tp tp;
    std::vector<rng> r = {tp.r(2, 0, 5, 0), tp.r(5, 0, 8, 0)};
    // Contact points already in groups from other lines: the two meeting
    // points in groups 1 and 3, others in 2 and 4
    const int32_t e = r[0].eTpNo, s = r[1].sTpNo;
    tp.t[e - 1].grpNo = 3;
    tp.t[s - 1].grpNo = 1;
    const int32_t o2 = tp.add(15, 0, -1), o3 = tp.add(16, 0, -2), o4 = tp.add(17, 0, -3);
    tp.t[o2 - 1].grpNo = 2;
    tp.t[o3 - 1].grpNo = 3;
    tp.t[o4 - 1].grpNo = 4;
    int32_t n = 2, grp = 4;
    ASSERT_EQ(KQglbMrgFArDu(1, 20, int32_t(tp.t.size()), tp.t.data(), 1e-4, &n, r.data(), &grp), 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(grp, 3);
    EXPECT_EQ(tp.t[e - 1].grpNo, 1);
    EXPECT_EQ(tp.t[s - 1].grpNo, 1);
    EXPECT_EQ(tp.t[o2 - 1].grpNo, 2);
    EXPECT_EQ(tp.t[o3 - 1].grpNo, 1) << "group 3 joined group 1";
    EXPECT_EQ(tp.t[o4 - 1].grpNo, 3) << "group 4 became 3";
}

TEST(KQglbMrgFArDu, AcrossTheSeam) {
    Tp tp;
    // The wrapping range first (as sorted), chained with the next; the last
    // runs on into the first across the seam
    std::vector<rng> r = {tp.r(19, 0.2, 1, 0.7), tp.r(1, 0.5, 3, 0), tp.r(16, 0, 19, 0.5)};
    int32_t n = 3, grp = 0;
    ASSERT_EQ(KQglbMrgFArDu(1, 20, int32_t(tp.t.size()), tp.t.data(), 1e-4, &n, r.data(), &grp), 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(tp.t[r[0].sTpNo - 1].h[0].seg, 16);
    EXPECT_EQ(tp.t[r[0].eTpNo - 1].h[0].seg, 3);
    EXPECT_EQ(grp, 2);
    // One range reaching round to its own start leaves nothing
    Tp t2;
    std::vector<rng> r2 = {t2.r(10, 0, 3, 0), t2.r(3, 0, 10, 0)};
    n = 2;
    grp = 0;
    ASSERT_EQ(KQglbMrgFArDu(1, 20, int32_t(t2.t.size()), t2.t.data(), 1e-4, &n, r2.data(), &grp), 0);
    EXPECT_EQ(n, 0);
}

TEST(KQglbMrgFArDu, UnusableRangesAreLeftOut) {
    Tp tp;
    std::vector<rng> r = {tp.r(2, 0, 6, 0), tp.r(8, 0, 9, 0)};
    tp.t[r[1].sTpNo - 1].flag = TPT_UNUSABLE;
    tp.t[r[1].eTpNo - 1].flag = TPT_UNUSABLE;
    int32_t n = 2, grp = 0;
    ASSERT_EQ(KQglbMrgFArDu(1, 20, int32_t(tp.t.size()), tp.t.data(), 1e-4, &n, r.data(), &grp), 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(tp.t[r[0].eTpNo - 1].h[0].seg, 6);
}

TEST(KQglbGetFArDu, FailureReleasesEverythingOfTheStep) {
    kqt::LineTable lt;
    kqt::addLine(lt, 1, SRFLN_LOOP, kqt::rectPts(0, 0, 1, 1, 0, 3));
    kqt::addLine(lt, 2, SRFLN_LOOP, kqt::rectPts(1, 0, 2, 1, 0, 3));
    kqt::addLine(lt, 3, SRFLN_INSIDE, kqt::rectPts(5, 5, 6, 6));
    kqt::sweepAllocFailures(
        [&] {
            Du d(lt.num);
            testing::internal::CaptureStdout();
            const int32_t st = d.run(lt);
            testing::internal::GetCapturedStdout();
            if (st < 0) {
                EXPECT_EQ(d.mgr, nullptr);
                EXPECT_EQ(d.t, nullptr);
                EXPECT_EQ(d.numT, 0);
            }
            return st;
        },
        [&](int32_t st, bool failed) { EXPECT_EQ(st < 0, failed); });
}

}  // namespace
