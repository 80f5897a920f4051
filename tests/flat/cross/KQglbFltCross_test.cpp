// Crossings of a boundary-loop segment with a flat-trace segment, and
// their insertion into the line-point tables.
#include <gtest/gtest.h>

#include <vector>

#include "KQglbFlt.h"
#include "kqtest.h"

namespace {

const double kFtol[2] = {0.01, 0.0002617993877991494};

// A closed loop of boundary points (the first repeated at the end), +Z normals.
std::vector<mdlBpt> loop(std::vector<std::array<double, 2>> pts) {
    pts.push_back(pts.front());
    std::vector<mdlBpt> b(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        b[i].pntA[0] = pts[i][0];
        b[i].pntA[1] = pts[i][1];
        b[i].nrmA[2] = 1;
    }
    b.front().seflg = FSE_FIRST;
    b.front().seno = int32_t(b.size());
    b.back().seflg = FSE_LAST;
    b.back().seno = 1;
    return b;
}

struct Pair {
    int32_t seg1, seg2;
};

int32_t cross(std::vector<mdlBpt>& a, std::vector<mdlBpt>& b, Pair p, crsInf* r) {
    double ft[2] = {kFtol[0], kFtol[1]};
    return KQglbCalFllCp(p.seg1, p.seg2, int32_t(a.size()), a.data(), int32_t(b.size()), b.data(), ft, r);
}

TEST(KQglbCalFllCp, CrossingsAndTouches) {
    auto face = loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    auto trace = loop({{1, -1}, {3, -1}, {3, 1}, {1, 1}});
    auto start = loop({{3, -1}, {3, 0}, {3, 1}, {1, 1}, {1, -1}});
    struct Case {
        const char* name;
        std::vector<mdlBpt>* t;
        Pair p;
        int32_t expected;
        int32_t c1 = 0, c2 = 0, pos1 = 0, pos2 = 0;
        double par1 = 0, par2 = 0;
    } cases[] = {
        // Up through the bottom edge: the line turns onto the trace
        {"inside both segments", &trace, {1, 2}, CALFLLCP_CROSS, CPS_OTHER, CPS_THIS, 0, 0, 0.75, 0.5},
        {"trace segment ends on the edge: decided at the next pair", &start, {1, 1}, CALFLLCP_NONE, 0, 0, 0, 0, 0, 0},
        {"trace starts inside the edge", &start, {1, 2}, CALFLLCP_CROSS, CPS_OTHER, CPS_THIS, 0, 1, 0.75, 0.0},
        {"boxes apart", &trace, {3, 1}, CALFLLCP_NONE, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crsInf r{};
        PfFaultClear();
        ASSERT_EQ(cross(face, *c.t, c.p, &r), c.expected);
        if (c.expected != CALFLLCP_CROSS) continue;
        EXPECT_EQ(r.h[0].cpsts, c.c1);
        EXPECT_EQ(r.h[1].cpsts, c.c2);
        EXPECT_EQ(r.h[0].crspos, c.pos1);
        EXPECT_EQ(r.h[1].crspos, c.pos2);
        EXPECT_NEAR(r.h[0].par, c.par1, 1e-12);
        EXPECT_NEAR(r.h[1].par, c.par2, 1e-12);
        EXPECT_NEAR(r.h[0].pntA[0], 3.0, 1e-12);
        EXPECT_NEAR(r.h[0].pntA[1], 0.0, 1e-12);
        EXPECT_EQ(r.h[0].seg, c.p.seg1);
        EXPECT_EQ(r.h[1].seg, c.p.seg2);
    }
    // Boxes more than 2·ftolA[0] apart: no kernel call at all
    PfFaultClear();
    crsInf r{};
    EXPECT_EQ(cross(face, trace, {3, 1}, &r), CALFLLCP_NONE);
    EXPECT_EQ(PfCalls("FkPntOnSeg") + PfCalls("FkLinLinIsc"), 0);
    // A segment shorter than ftolA[0] is never paired
    auto tiny = loop({{3, -0.002}, {3, 0.003}, {5, 5}});
    EXPECT_EQ(cross(face, tiny, {1, 1}, &r), CALFLLCP_NONE);
    // The reverse trace crosses the other way
    auto rev = loop({{1, 1}, {3, 1}, {3, -1}, {1, -1}});
    ASSERT_EQ(cross(face, rev, {1, 2}, &r), CALFLLCP_CROSS);
    EXPECT_EQ(r.h[0].cpsts, CPS_THIS);
    EXPECT_EQ(r.h[1].cpsts, CPS_OTHER);
    // A failing kernel is a failure, not "no crossing"
    PfFaultSet("FkLinLinIsc", 0, 1, -4);
    testing::internal::CaptureStdout();
    EXPECT_EQ(cross(face, trace, {1, 2}, &r), CALFLLCP_KERNEL);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbCalFllCp ERROR(-93): FkLinLinIsc Error (-4)\n");
    PfFaultClear();
    testing::internal::CaptureStdout();
    EXPECT_EQ(cross(face, trace, {0, 2}, &r), CALFLLCP_LINE1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbCalFllCp ERROR(-91): LINE-1 JOUHOU Error \n");
}

lnpInf lp(int32_t seflg, int32_t seno, double x) {
    lnpInf l{};
    l.seflg = seflg;
    l.seno = seno;
    l.pntA[0] = x;
    return l;
}

TEST(KQglbInsFBpCr, CrossingsInParameterOrderAndStartsInPlace) {
    kqt::LeakCheck lc;
    // One loop of 4 points (3 segments)
    auto* l = static_cast<lnpInf*>(RsMemAlloc(1, sizeof(lnpInf) * 4));
    l[0] = lp(FSE_FIRST, 4, 0), l[1] = lp(0, 0, 1), l[2] = lp(0, 0, 2), l[3] = lp(FSE_LAST, 1, 0);
    for (int i = 0; i < 4; ++i) l[i].orgpno = l[i].seg = i + 1;
    crsInf c[3]{};
    c[0].h[0] = {CPS_THIS, 0, 2, 0, 0.7, {1.7, 0, 0}};
    c[1].h[0] = {CPS_THIS, 1, 3, 0, 0.0, {2, 0, 0}};
    c[2].h[0] = {CPS_THIS, 0, 2, 0, 0.2, {1.2, 0, 0}};
    int32_t n = 4;
    ASSERT_EQ(KQglbInsFBpCr(1, 3, c, &n, &l), INSFBPCR_OK);
    ASSERT_EQ(n, 6);
    // 1, 2, (1.2), (1.7), 3 = the start crossing, 4
    EXPECT_EQ(l[2].orgpno, 0);
    EXPECT_EQ(l[2].pntA[0], 1.2);
    EXPECT_EQ(l[3].pntA[0], 1.7);
    EXPECT_EQ(l[2].seg, 2);
    EXPECT_EQ(l[4].orgpno, 3);
    EXPECT_EQ(c[0].h[0].par, 0.2) << "sorted by (seg, par)";
    EXPECT_EQ(c[0].lnpno1, 3);
    EXPECT_EQ(c[1].lnpno1, 4);
    EXPECT_EQ(c[2].lnpno1, 5) << "a crossing at a start point is that point";
    EXPECT_EQ(l[0].seflg, FSE_FIRST);
    EXPECT_EQ(l[0].seno, 6);
    EXPECT_EQ(l[5].seflg, FSE_LAST);
    EXPECT_EQ(l[5].seno, 1);
    RsMemFree(l);
}

}  // namespace
