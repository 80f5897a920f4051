// Judgement of isolated candidates: on point lists and on kernel curves.
#include <gtest/gtest.h>

#include <vector>

#include "KQglbOutEdg.h"
#include "entsup.h"
#include "fk.h"
#include "kqoeref.h"
#include "kqoetest.h"
#include "pffault.h"

namespace {

using namespace kqt;

double tolA[2] = {kTolA[0], kTolA[1]};

// The unit square with its sides' outer flags (side 1 is x = 1).
std::vector<edgBndInf> square(const std::vector<int32_t>& flags) {
    auto v = oeSquare(0, 0, 0);
    for (size_t i = 0; i < v.size(); ++i) v[i].outFlg = flags[i];
    return v;
}

std::vector<int32_t> flagsOf(const edgLopInf& L) {
    std::vector<int32_t> v;
    for (int32_t b = 0; b < L.numBnd; ++b) v.push_back(L.bndSP[b].outFlg);
    return v;
}

using V = std::vector<int32_t>;

struct Row {
    const char* name;
    V flags;
    std::vector<edgBndInf> (*others)();  // another group, may be null
    V want;
};

std::vector<edgBndInf> none() { return {}; }
// A candidate passing 0.005 from the end (1, 1) of side 1.
std::vector<edgBndInf> nearEnd() { return {oeBnd({{0.5, 1.03, 0}, {1.5, 0.98, 0}}, 90, 200)}; }
// Within 5 tolA[0] of (1, 1) but its box 0.02 above the side's.
std::vector<edgBndInf> boxApart() { return {oeBnd({{1.005, 1.02, 0}, {2, 1.02, 0}}, 90, 200)}; }
// Along y 1.005, but its valid interval only x 1.5 to 2.
std::vector<edgBndInf> validFar() {
    edgBndInf b = oeBnd({{0, 1.005, 0}, {1, 1.005, 0}, {2, 1.005, 0}}, 90, 200);
    b.prm[0] = 1.5;
    b.spnt[0] = 1.5;
    b.numValidPnt = 2;
    return {b};
}

const Row kRows[] = {
    {"isolated", {2, 3, 2, 2}, none, {2, 2, 2, 2}},
    {"nearAnotherGroupsCandidate", {2, 3, 2, 2}, nearEnd, {2, 3, 2, 2}},
    {"nearOnlyThroughTheWidening", {2, 3, 2, 2}, boxApart, {2, 2, 2, 2}},
    {"nearOnlyOutsideTheValidInterval", {2, 3, 2, 2}, validFar, {2, 2, 2, 2}},
    {"twoAdjacentCandidates", {2, 3, 3, 2}, none, {2, 3, 3, 2}},
    {"allCandidates", {3, 3, 3, 3}, none, {3, 3, 3, 3}},
    {"zeroNeighbourIsSettled", {0, 3, 2, 2}, none, {0, 2, 2, 2}},
    {"neighbourFlagFourLeavesItUnjudged", {4, 3, 2, 2}, none, {4, 3, 2, 2}},
    {"firstBoundary", {3, 2, 2, 2}, none, {2, 2, 2, 2}},
    {"lastBoundary", {2, 2, 2, 3}, none, {2, 2, 2, 2}},
};

class KQglbChkEdgJdgRows : public testing::TestWithParam<Row> {};

TEST_P(KQglbChkEdgJdgRows, Flags) {
    const Row& r = GetParam();
    LeakCheck lc;
    std::vector<OeInfo::Loops> g{{square(r.flags)}};
    auto o = r.others();
    if (!o.empty()) g.push_back({o});
    OeInfo in(g);
    ASSERT_EQ(KQglbChkEdgJdg(in.num, &in.gsf, tolA), 0);
    EXPECT_EQ(flagsOf(in.lop(0, 0)), r.want);
    if (!o.empty()) {
        EXPECT_EQ(in.bnd(1, 0, 0).outFlg, EDG_OUT_CAND);
    }
}

INSTANTIATE_TEST_SUITE_P(KQglbChkEdgJdg, KQglbChkEdgJdgRows, testing::ValuesIn(kRows),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(KQglbChkEdgJdg, OneBoundaryLoopAndNoGroups) {
    LeakCheck lc;
    OeInfo in({{{oeBnd(oeLine({0, 0, 0}, {1, 0, 0}), 1, 100)}}});
    ASSERT_EQ(KQglbChkEdgJdg(in.num, &in.gsf, tolA), 0);
    EXPECT_EQ(in.bnd(0, 0, 0).outFlg, EDG_OUT_CAND);
    EXPECT_EQ(KQglbChkEdgJdg(0, &in.gsf, tolA), 0);
}

// With nothing to compare with, settled neighbours settle the run at once.
TEST(KQglbChkNeaPl, NoGroupsSettlesTheRun) {
    LeakCheck lc;
    OeInfo in({{square({2, 3, 3, 2})}});
    edgLopInf* L = &in.lop(0, 0);
    ASSERT_EQ(KQglbChkNeaPl(2, 2, 0, 3, 0, 0, tolA, 0, nullptr, &L), 0);
    EXPECT_EQ(flagsOf(in.lop(0, 0)), V({2, 2, 2, 2}));
}

TEST(KQglbChkEdgJdg, Failures) {
    LeakCheck lc;
    {
        OeInfo in({{square({2, 3, 2, 2})}, {validFar()}});
        StdoutCapture out;
        RsFailAllocAt(1);
        const int32_t r = KQglbChkEdgJdg(in.num, &in.gsf, tolA);
        RsFailReset();
        const std::string s = out.text();
        EXPECT_EQ(r, CHKJDG_NEAR);
        EXPECT_NE(s.find("\n### KQglbChkNeaPl ERROR(-1): in RsMemAlloc pntsSP return sts=0\n"), std::string::npos) << s;
        EXPECT_NE(s.find("\n### KQglbChkEdgJdg ERROR(-1): Memory Alloc in KQglbChkNeaPl\n"), std::string::npos) << s;
    }
    {
        OeInfo in({{square({2, 3, 2, 2})}, {nearEnd()}});
        StdoutCapture out;
        PfFaultSet("FkPntNeaSeg", 0, 1, -1);
        const int32_t r = KQglbChkEdgJdg(in.num, &in.gsf, tolA);
        PfFaultClear();
        const std::string s = out.text();
        EXPECT_EQ(r, CHKJDG_NEAR);
        EXPECT_NE(s.find("\n### KQglbChkEdgJdg ERROR(-3): KQglbChkNeaPl return sts=-3\n"), std::string::npos) << s;
    }
}

// ---- on kernel curves ------------------------------------------------------------

void withCurves(OeInfo& in) {
    for (int32_t g = 0; g < in.num; ++g)
        for (int32_t l = 0; l < in.gsf[g].numLop; ++l)
            for (int32_t b = 0; b < in.lop(g, l).numBnd; ++b) {
                edgBndInf& B = in.bnd(g, l, b);
                B.ycvSP = FkCrvNewLin(B.spnt, B.epnt);
                ASSERT_EQ(FkCrvTrmAll(B.ycvSP, nullptr, nullptr), 0);  // and its box
            }
}

TEST(KQglbChkEdgFg, IsolatedNearAndWithoutCurves) {
    LeakCheck lc;
    {
        OeInfo in({{square({2, 3, 2, 2})}});
        withCurves(in);
        ASSERT_EQ(KQglbChkEdgFg(in.num, &in.gsf, tolA), 0);
        EXPECT_EQ(flagsOf(in.lop(0, 0)), V({2, 2, 2, 2}));
    }
    {
        // Within tolA[0] of another group's candidate curve: stays.
        OeInfo in({{square({2, 3, 2, 2})}, {{oeBnd({{1.005, 0.5, 0}, {1.005, 2, 0}}, 90, 200)}}});
        withCurves(in);
        ASSERT_EQ(KQglbChkEdgFg(in.num, &in.gsf, tolA), 0);
        EXPECT_EQ(flagsOf(in.lop(0, 0)), V({2, 3, 2, 2}));
    }
    {
        // The same neighbour without a curve is passed over.
        OeInfo in({{square({2, 3, 2, 2})}, {{oeBnd({{1.005, 0.5, 0}, {1.005, 2, 0}}, 90, 200)}}});
        withCurves(in);
        EsFreeCrv(in.bnd(1, 0, 0).ycvSP);
        in.bnd(1, 0, 0).ycvSP = nullptr;
        ASSERT_EQ(KQglbChkEdgFg(in.num, &in.gsf, tolA), 0);
        EXPECT_EQ(flagsOf(in.lop(0, 0)), V({2, 2, 2, 2}));
    }
}

// The first or last boundary of a loop is judged without its own loop: a
// candidate of the same loop at its end does not keep it.
TEST(KQglbChkEdgFg, FirstAndLastIgnoreTheirOwnLoop) {
    LeakCheck lc;
    auto loop = [] {
        auto sq = square({3, 2, 2, 2});
        sq.push_back(oeBnd({{0.005, 0.5, 0}, {0.005, 0.001, 0}}, 95, 100));  // ends by side 0's start
        sq.push_back(oeBnd({{0.3, 0.3, 0}, {0.4, 0.4, 0}}, 96, 100, EDG_OUT_NOT));
        return sq;
    };
    OeInfo crv({{loop()}}), pl({{loop()}});
    withCurves(crv);
    ASSERT_EQ(KQglbChkEdgFg(crv.num, &crv.gsf, tolA), 0);
    EXPECT_EQ(crv.bnd(0, 0, 0).outFlg, EDG_OUT_NOT);
    // On point lists the own loop outside the run counts.
    ASSERT_EQ(KQglbChkEdgJdg(pl.num, &pl.gsf, tolA), 0);
    EXPECT_EQ(pl.bnd(0, 0, 0).outFlg, EDG_OUT_CAND);
}

TEST(KQglbChkEdgFg, KernelFailure) {
    LeakCheck lc;
    OeInfo in({{square({2, 3, 2, 2})}, {{oeBnd({{1.005, 0.5, 0}, {1.005, 2, 0}}, 90, 200)}}});
    withCurves(in);
    StdoutCapture out;
    PfFaultSet("FkPntNeaCrvLst", 0, 1, -1);
    const int32_t r = KQglbChkEdgFg(in.num, &in.gsf, tolA);
    PfFaultClear();
    const std::string s = out.text();
    EXPECT_EQ(r, CHKJDG_MEM);
    EXPECT_NE(s.find("\n### KQglbChkNeaFg ERROR(-1): in FkPntNeaCrvLst ePnt return sts=-1\n"), std::string::npos) << s;
    EXPECT_NE(s.find("\n### KQglbChkEdgFg ERROR(-1): KQglbChkNeaFg return sts=-1\n"), std::string::npos) << s;
}

}  // namespace
