// Two-boundary coincidence test: overlap classes, division flags and the
// distance that refuses mere neighbours.
#include <gtest/gtest.h>

#include <cmath>

#include "KQglbOutEdg.h"
#include "kqoeref.h"
#include "kqoetest.h"
#include "pffault.h"

namespace {

using namespace kqt;

double tolA[2] = {kTolA[0], kTolA[1]};

// Two boundaries with their merge records, all released when done.
struct Pair2 {
    edgBndInf a, b;
    lopMrgInf* rec;
    Pair2(const std::vector<P3>& pa, const std::vector<P3>& pb) : a(oeBnd(pa, 1, 100)), b(oeBnd(pb, 2, 101)) {
        rec = static_cast<lopMrgInf*>(RsMemCAlloc(1, sizeof(lopMrgInf)));
        rec->numBnd = 2;
        rec->bndmrgInfSPP = static_cast<bndMrgInf**>(RsMemCAlloc(1, 2 * sizeof(bndMrgInf*)));
        for (int i = 0; i < 2; ++i) {
            rec->bndmrgInfSPP[i] = static_cast<bndMrgInf*>(RsMemCAlloc(1, sizeof(bndMrgInf)));
            rec->bndmrgInfSPP[i]->bndId = i + 1;
        }
    }
    ~Pair2() {
        EXPECT_EQ(KQglbFreMrgInf(1, rec), 0);
        RsMemFree(a.pntsSP);
        RsMemFree(b.pntsSP);
    }
    bndMrgInf*& ma() { return rec->bndmrgInfSPP[0]; }
    bndMrgInf*& mb() { return rec->bndmrgInfSPP[1]; }
    int32_t run() { return KQglbChk2Edg(&a, &b, tolA, &ma(), &mb()); }
};

struct Side {
    int32_t n, cls, sdiv, ediv;
};

struct Row {
    const char* name;
    std::vector<P3> a, b;
    Side sa, sb;
};

std::vector<P3> rev(std::vector<P3> v) { return {v.rbegin(), v.rend()}; }

const Row kRows[] = {
    {"identical", oeLine({0, 0, 0}, {1, 0, 0}, 3), oeLine({0, 0, 0}, {1, 0, 0}, 3), {1, MRG_WHOLE, 0, 0}, {1, MRG_WHOLE, 0, 0}},
    {"opposite", oeLine({0, 0, 0}, {1, 0, 0}, 3), rev(oeLine({0, 0, 0}, {1, 0, 0}, 2)), {1, MRG_WHOLE, 0, 0}, {1, MRG_WHOLE, 0, 0}},
    {"contained", oeLine({0, 0, 0}, {3, 0, 0}, 3), oeLine({1, 0, 0}, {2, 0, 0}), {1, MRG_MIDDLE, 1, 1}, {1, MRG_WHOLE, 0, 0}},
    {"endOverlap", oeLine({0, 0, 0}, {2, 0, 0}, 2), oeLine({1, 0, 0}, {3, 0, 0}, 2), {1, MRG_END, 1, 0}, {1, MRG_START, 0, 1}},
    {"parallelBeyondFiveTol", oeLine({0, 0, 0}, {1, 0, 0}, 2), oeLine({0, 0.06, 0}, {1, 0.06, 0}, 2), {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"parallelWithinThreeTolContained", oeLine({0, 0, 0}, {3, 0, 0}, 3), oeLine({1, 0.025, 0}, {2, 0.025, 0}), {1, MRG_MIDDLE, 1, 1}, {1, MRG_WHOLE, 0, 0}},
    // Ends on the other boundary but the middle bowing 0.3 away: only the
    // measured distance refuses it (table rows measure too).
    {"archWithEndsOnTheOther", oeLine({0, 0, 0}, {2, 0, 0}, 2), {{0, 0, 0}, {0.5, 0.3, 0}, {1, 0, 0}}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"startSnappedWithinHundredth", oeLine({0, 0, 0}, {1, 0, 0}), oeLine({0.005, 0, 0}, {1, 0, 0}), {1, MRG_WHOLE, 0, 0}, {1, MRG_WHOLE, 0, 0}},
    {"notSnappedOnALongSegment", oeLine({0, 0, 0}, {10, 0, 0}), oeLine({0.05, 0, 0}, {10, 0, 0}), {1, MRG_END, 1, 0}, {1, MRG_WHOLE, 0, 0}},
};

class KQglbChk2EdgRows : public testing::TestWithParam<Row> {};

TEST_P(KQglbChk2EdgRows, ClassesAndDivisions) {
    const Row& r = GetParam();
    LeakCheck lc;
    Pair2 p(r.a, r.b);
    ASSERT_EQ(p.run(), 0);
    for (auto [m, s, who] : {std::tuple{p.ma(), r.sa, "A"}, std::tuple{p.mb(), r.sb, "B"}}) {
        SCOPED_TRACE(who);
        ASSERT_EQ(m->mrgnum, s.n);
        if (!s.n) continue;
        EXPECT_EQ(m->outflg[0], s.cls);
        EXPECT_EQ(m->sdivflg[0], s.sdiv);
        EXPECT_EQ(m->edivflg[0], s.ediv);
        EXPECT_LE(m->dist[0], 5 * tolA[0]);
        EXPECT_EQ(m->lopno[0], 0);
    }
    if (r.sa.n) {
        EXPECT_EQ(p.ma()->srfId[0], 101);
        EXPECT_EQ(p.ma()->mrgInf[0], p.mb());
    }
}

INSTANTIATE_TEST_SUITE_P(KQglbChk2Edg, KQglbChk2EdgRows, testing::ValuesIn(kRows),
                         [](const auto& i) { return std::string(i.param.name); });

// The contained boundary divides the long one exactly at its ends; the
// middle of the shared stretch on each goes to its chkpnt.
TEST(KQglbChk2Edg, DivisionPointsAndMiddles) {
    LeakCheck lc;
    Pair2 p(oeLine({0, 0, 0}, {3, 0, 0}, 3), oeLine({1.25, 0, 0}, {2.5, 0, 0}));
    ASSERT_EQ(p.run(), 0);
    ASSERT_EQ(p.ma()->mrgnum, 1);
    EXPECT_DOUBLE_EQ(p.ma()->sdivprm[0], 1.25);
    EXPECT_DOUBLE_EQ(p.ma()->edivprm[0], 2.5);
    EXPECT_DOUBLE_EQ(p.ma()->stPnt[0][0], 1.25);
    EXPECT_DOUBLE_EQ(p.ma()->edPnt[0][0], 2.5);
    // B's middle on B, the shared stretch's middle on A.
    EXPECT_NEAR(p.b.chkpnt[0], 1.875, 1e-12);
    EXPECT_NEAR(p.a.chkpnt[0], 1.875, 1e-12);
    // A second test appends a second entry to each record.
    ASSERT_EQ(p.run(), 0);
    EXPECT_EQ(p.ma()->mrgnum, 2);
    EXPECT_EQ(p.mb()->mrgnum, 2);
    EXPECT_EQ(p.ma()->outflg[1], MRG_MIDDLE);
}

// Allocation failures of the entry arrays give -1, a kernel failure -3;
// the records stay releasable.
TEST(KQglbChk2Edg, Failures) {
    LeakCheck lc;
    for (int64_t n = 1; n <= 22; ++n) {
        Pair2 p(oeLine({0, 0, 0}, {1, 0, 0}), oeLine({0, 0, 0}, {1, 0, 0}));
        RsFailAllocAt(n);
        const int32_t r = p.run();
        RsFailReset();
        EXPECT_EQ(r, CHK2EDG_MEM) << "allocation " << n;
    }
    Pair2 p(oeLine({0, 0, 0}, {1, 0, 0}), oeLine({0, 0, 0}, {1, 0, 0}));
    PfFaultSet("FkPntNeaSeg", 0, 1, -1);
    EXPECT_EQ(p.run(), CHK2EDG_NEAR);
    PfFaultClear();
}

}  // namespace
