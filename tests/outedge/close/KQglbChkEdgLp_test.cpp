// Closing the candidate boundaries into loops, and the loops' areas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "kqoeref.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

// Runs KQglbChkEdgLp on small hand-made boundary sets and checks the loops, flags, status and
// printed text it leaves, then checks KQglbCalArea on its own. Point lists become boundary records
// through bnds(), an OeInfo holds them as groups of loops, and close() hands over its num and gsf
// by address, so results are read back from the same object. Each test declares its LeakCheck
// first, so it is destroyed last, after the input has gone.
double tolA[2] = {kTolA[0], kTolA[1]};

// Ids count up from id0, so a second call needs a start past the first: two sides take 1 and 2,
// and the next group begins at 3.
std::vector<edgBndInf> bnds(const std::vector<std::vector<P3>>& sides, int32_t id0 = 1) {
    std::vector<edgBndInf> v;
    for (size_t i = 0; i < sides.size(); ++i) v.push_back(oeBnd(sides[i], id0 + static_cast<int32_t>(i), 100));
    return v;
}

std::vector<P3> rev(std::vector<P3> v) { return {v.rbegin(), v.rend()}; }

int32_t close(OeInfo& in, double chkTol = kTolA[0], double minlop = 0.01) {
    return KQglbChkEdgLp(&in.num, &in.gsf, minlop, tolA, chkTol);
}

TEST(KQglbChkEdgLp, SquareWithAReversedSide) {
    LeakCheck lc;
    auto s = oeSides({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 2);
    // Now runs (0,2) to (2,2), so a loop arriving from s[1] at (2,2) has to walk it backwards.
    s[2] = rev(s[2]);
    OeInfo in({{bnds({s[0], s[1]})}, {bnds({s[2], s[3]}, 3)}});  // two groups, one loop
    ASSERT_EQ(close(in), 0);
    ASSERT_EQ(in.num, 1);
    ASSERT_EQ(in.gsf[0].numLop, 1);
    const edgLopInf& L = in.lop(0, 0);
    ASSERT_EQ(L.numBnd, 4);
    for (int32_t b = 0; b < 4; ++b) {
        EXPECT_EQ(L.bndSP[b].gapFlg, 0);
        // Looked up by id, not position, because the order of boundaries within the loop is not
        // fixed here; s[2] carries id 3.
        EXPECT_EQ(L.bndSP[b].shoriFlg, L.bndSP[b].bndId == 3 ? EDG_SHORI_BACKWARDS : 0) << "boundary " << b;
        EXPECT_EQ(L.bndSP[b].ycvSP, nullptr);
    }
    double area = 0;
    ASSERT_EQ(KQglbCalArea(L.numBnd, L.bndSP, tolA[0], &area), 0);
    EXPECT_NEAR(area, 4.0, 1e-12);
    EXPECT_NEAR(area, oeShoelace(oeLoopPts(L)), 1e-12);
    const double box[6] = {0, 2, 0, 2, 0, 0};
    for (int k = 0; k < 6; ++k) {
        // The box is ordered min and max of x, then y, then z.
        EXPECT_EQ(L.box[k], box[k]);
        EXPECT_EQ(in.gsf[0].box[k], box[k]);
    }
}

// A side 10 long stopping short of the corner by the gap: bridged up to 1,
// or up to 1.01 chkTol when chkTol is 1 or more.
struct Gap {
    const char* name;
    double gap, chkTol;
    bool bridged;
};

class KQglbChkEdgLpGap : public testing::TestWithParam<Gap> {};

TEST_P(KQglbChkEdgLpGap, Bridged) {
    LeakCheck lc;
    StdoutCapture out;
    const double g = GetParam().gap;
    // Only the joint between ids 1 and 2 is open: one ends at (10 - g, 0), the other starts at
    // (10, 0).
    OeInfo in({{bnds({oeLine({0, 0, 0}, {10 - g, 0, 0}), oeLine({10, 0, 0}, {10, 10, 0}), oeLine({10, 10, 0}, {0, 10, 0}),
                      oeLine({0, 10, 0}, {0, 0, 0})})}});
    const int32_t r = close(in, GetParam().chkTol);
    if (!GetParam().bridged) {
        EXPECT_EQ(r, CHKEDGLP_NOLOOP);
        return;
    }
    ASSERT_EQ(r, 0);
    const edgLopInf& L = in.lop(0, 0);
    ASSERT_EQ(L.numBnd, 4);
    // The mark sits on the boundary after the gap. The missing stretch lies on the straight side y
    // = 0, so the area stays 100.
    for (int32_t b = 0; b < 4; ++b) EXPECT_EQ(L.bndSP[b].gapFlg, L.bndSP[b].bndId == 2 ? EDG_GAP_BRIDGED : 0);
    double area = 0;
    ASSERT_EQ(KQglbCalArea(L.numBnd, L.bndSP, tolA[0], &area), 0);
    EXPECT_NEAR(area, 100.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(KQglbChkEdgLp, KQglbChkEdgLpGap,
                         testing::Values(Gap{"halfBelowOne", 0.5, 0.01, true}, Gap{"onePointTwoBelowOne", 1.2, 0.5, false},
                                         Gap{"onePointTwoAtItsLimit", 1.2, 1.2 / 1.01 + 1e-9, true},
                                         Gap{"onePointTwoAboveIt", 1.2, 1.5, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// Nothing kept: status 3, groups as they were, only outFlg changed.
struct Lost {
    const char* name;
    // A function, not ready-made data, so the point lists are allocated inside the test, after its
    // LeakCheck has opened.
    std::vector<OeInfo::Loops> (*make)();
    std::vector<int32_t> flags;  // outFlg of the input boundaries after
    bool warning;                 // "Not Create Loop"
};

std::vector<OeInfo::Loops> closedSingle() {
    return {{{bnds({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}})}}};
}
// Area 0.05 * 0.05 = 0.0025, under the default minlop of 0.01.
std::vector<OeInfo::Loops> tinySquare() { return {{bnds(oeSides({{0, 0, 0}, {0.05, 0, 0}, {0.05, 0.05, 0}, {0, 0.05, 0}}))}}; }
// Its ends 3 apart: not closed across a gap, no neighbour to grow to.
std::vector<OeInfo::Loops> loneBoundary() { return {{bnds({oeLine({0, 0, 0}, {3, 0, 0})})}}; }
// A zigzag with y alternating between 0 and 0.3, each side starting where the previous one ends.
// For n = 11 it ends at (11, 0.3), the first point of the expected warning.
std::vector<OeInfo::Loops> chain(int32_t n) {
    std::vector<std::vector<P3>> s;
    for (int32_t i = 0; i < n; ++i) s.push_back(oeLine({1.0 * i, 0.3 * (i % 2), 0}, {i + 1.0, 0.3 * ((i + 1) % 2), 0}));
    return {{bnds(s)}};
}
std::vector<OeInfo::Loops> chain11() { return chain(11); }
std::vector<OeInfo::Loops> chain3() { return chain(3); }

const Lost kLost[] = {
    {"closedSingleBoundary", closedSingle, {EDG_OUT_NOT}, false},
    {"areaAtMostMinlop", tinySquare, {2, 2, 2, 2}, false},
    {"loneBoundaryStaysACandidate", loneBoundary, {EDG_OUT_CAND}, false},
    {"openChainOfEleven", chain11, std::vector<int32_t>(11, EDG_OUT_NOT), true},
    {"openChainOfThree", chain3, {2, 2, 2}, false},
};

class KQglbChkEdgLpLost : public testing::TestWithParam<Lost> {};

TEST_P(KQglbChkEdgLpLost, OnlyFlagsChange) {
    LeakCheck lc;
    StdoutCapture out;
    OeInfo in(GetParam().make());
    // Copies the records but not their points, so the later comparison also notices a replaced
    // point list pointer.
    std::vector<edgBndInf> before(in.lop(0, 0).bndSP, in.lop(0, 0).bndSP + in.lop(0, 0).numBnd);
    edgGSfInf* gsf = in.gsf;
    ASSERT_EQ(close(in), CHKEDGLP_NOLOOP);
    const std::string s = out.text();
    EXPECT_EQ(in.gsf, gsf);
    EXPECT_EQ(in.num, 1);
    ASSERT_EQ(in.lop(0, 0).numBnd, static_cast<int32_t>(before.size()));
    for (size_t b = 0; b < before.size(); ++b) {
        edgBndInf x = in.lop(0, 0).bndSP[b];
        EXPECT_EQ(x.outFlg, GetParam().flags[b]) << "boundary " << b;
        // With the old flag put back, the bytewise comparison covers all the other fields.
        x.outFlg = before[b].outFlg;
        EXPECT_EQ(std::memcmp(&x, &before[b], sizeof x), 0) << "boundary " << b << " changed beyond its flag";
    }
    EXPECT_NE(s.find("\n### KQglbChkEdgLp WARNING: OUTLOP Nothing\n"), std::string::npos) << s;
    // Reversed once, the chain starts at the old end.
    const bool warned = s.find("\n### WARNING: Not Create Loop. ###\n"
                               "Pnt:(   11.00000,    0.30000,    0.00000 )\n"
                               "Pnt:(    0.00000,    0.00000,    0.00000 )\n") != std::string::npos;
    EXPECT_EQ(warned, GetParam().warning) << s;
    // Catches a warning with other points, which the full-text search above would miss.
    EXPECT_EQ(s.find("Not Create Loop") != std::string::npos, GetParam().warning) << s;
}

INSTANTIATE_TEST_SUITE_P(KQglbChkEdgLp, KQglbChkEdgLpLost, testing::ValuesIn(kLost),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(KQglbChkEdgLp, NoCandidates) {
    LeakCheck lc;
    StdoutCapture out;
    // These sides could form a triangle; only the flags set below rule them out.
    auto v = bnds(oeSides({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    for (auto& b : v) b.outFlg = EDG_OUT_NOT;
    // The empty second group must survive too, hence num stays 2.
    OeInfo in({{v}, {}});
    ASSERT_EQ(close(in), CHKEDGLP_NOCAND);
    EXPECT_EQ(in.num, 2);
    EXPECT_EQ(out.text(), "\n### KQglbChkEdgLp WARNING: OUTEDG Nothing\n");
}

// An open chain is reversed once and grown from its other end.
TEST(KQglbChkEdgLp, ChainGrowsFromItsOtherEnd) {
    LeakCheck lc;
    auto s = oeSides({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    OeInfo in({{bnds({s[1], s[2], s[0], s[3]})}});  // the chain from s[1] ends at s[3]'s far end
    ASSERT_EQ(close(in), 0);
    EXPECT_EQ(in.lop(0, 0).numBnd, 4);
    EXPECT_NEAR(oeShoelace(oeLoopPts(in.lop(0, 0))), 1.0, 1e-12);
}

// Area of a chain of valid intervals, one traversed backwards; one
// boundary leaves the area untouched.
TEST(KQglbCalArea, ValidIntervalsAndDirection) {
    LeakCheck lc;
    // The first line has points at x = -1, 0, 1 and 2. The second runs from (2,2) down to (2,0),
    // against the loop.
    auto b = bnds({oeLine({-1, 0, 0}, {2, 0, 0}, 3), oeLine({2, 2, 0}, {2, 0, 0}, 2), oeLine({2, 2, 0}, {0, 2, 0}),
                   oeLine({0, 2, 0}, {0, 0, 0})});
    b[0].prm[0] = 1;  // from x 0
    b[0].spnt[0] = 0;
    // Leaves the points at x = 0, 1 and 2. Counting x = -1 as well would add a triangle of area 1
    // and give 5.
    b[0].numValidPnt = 3;
    b[1].shoriFlg = EDG_SHORI_BACKWARDS;
    double area = -1;
    ASSERT_EQ(KQglbCalArea(4, b.data(), tolA[0], &area), 0);
    EXPECT_NEAR(area, 4.0, 1e-12);
    // A preset value no computed result should match, so an untouched output can be told apart.
    area = -1;
    ASSERT_EQ(KQglbCalArea(1, b.data(), tolA[0], &area), 0);
    EXPECT_EQ(area, -1);
    // Expects at least eight allocations in this call; with fewer, the later rounds would meet no
    // failure and return 0.
    for (int64_t n = 1; n <= 8; ++n) {
        RsFailAllocAt(n);
        const int32_t r = KQglbCalArea(4, b.data(), tolA[0], &area);
        RsFailReset();
        EXPECT_EQ(r, CALAREA_MEM) << "allocation " << n;
    }
    // No OeInfo took these records over, so their points are released by hand before the LeakCheck
    // ends.
    for (auto& x : b) RsMemFree(x.pntsSP);
}

}  // namespace
