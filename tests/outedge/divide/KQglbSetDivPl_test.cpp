// Divided boundaries replaced by their pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbOutEdg.h"
#include "kqoeref.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

double tolA[2] = {kTolA[0], kTolA[1]};

// One group of one loop of one boundary along pts, with the division
// record of the given entries (start flag, s, end flag, e, class).
struct Entry {
    int32_t sflg;
    double s;
    int32_t eflg;
    double e;
    int32_t cls;
};

P3 at(const std::vector<P3>& pts, double prm) {
    const int32_t i = std::min(static_cast<int32_t>(std::floor(prm)), static_cast<int32_t>(pts.size()) - 2);
    const double f = prm - i;
    return {pts[i][0] + f * (pts[i + 1][0] - pts[i][0]), pts[i][1] + f * (pts[i + 1][1] - pts[i][1]),
            pts[i][2] + f * (pts[i + 1][2] - pts[i][2])};
}

struct One {
    OeInfo in;
    BndDiv d{0, 1, nullptr, nullptr, nullptr, nullptr, nullptr};
    LopDiv ld{1, &d};
    GSfDiv gd{1, &ld};
    One(const std::vector<P3>& pts, const std::vector<Entry>& es, int32_t outFlg = EDG_OUT_CAND)
        : in({{{oeBnd(pts, 7, 100, outFlg)}}}) {
        edgBndInf& b = in.bnd(0, 0, 0);
        d.bndId = b.bndId;
        for (const Entry& e : es) {
            const P3 sp = at(pts, e.s), ep = at(pts, e.e);
            BndDiv* dp = &d;
            EXPECT_EQ(KQglbCreDivPl(&b, d.divnum + e.sflg + e.eflg, e.sflg, const_cast<double*>(sp.data()), e.s, e.eflg,
                                    const_cast<double*>(ep.data()), e.e, e.cls, &dp),
                      0);
        }
    }
    ~One() {
        for (void* p : {static_cast<void*>(d.divPly), static_cast<void*>(d.divprm), static_cast<void*>(d.outflg),
                        static_cast<void*>(d.lopno), static_cast<void*>(d.srfId)})
            RsMemFree(p);
    }
    int32_t run() { return KQglbSetDivPl(1, tolA, &gd, &in.gsf); }
    const edgLopInf& L() { return in.lop(0, 0); }
};

struct Want {
    double p0, p1;
    int32_t outFlg, numValid;
};

struct Row {
    const char* name;
    std::vector<P3> pts;
    std::vector<Entry> es;
    int32_t outFlg;
    std::vector<Want> want;
};

const std::vector<P3> kFour = oeLine({0, 0, 0}, {3, 0, 0}, 3);
const std::vector<P3> kSix = oeLine({0, 0, 0}, {5, 0, 0}, 5);
// Round a unit square back to the start: the ends meet.
const std::vector<P3> kRound = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};

const Row kRows[] = {
    {"startAndEndShared", kFour, {{0, 0, 1, 0.3, MRG_START}, {1, 2.6, 0, 0, MRG_END}}, EDG_OUT_CAND,
     {{0, 0.3, DIV_SHARED, 2}, {0.3, 2.6, DIV_CAND, 4}, {2.6, 3, DIV_SHARED, 2}}},
    {"firstPieceShort", kFour, {{0, 0, 1, 0.004, MRG_START}}, EDG_OUT_CAND, {{0, 3, DIV_CAND, 0}}},
    {"lastPieceShort", kFour, {{1, 2.996, 0, 0, MRG_END}}, EDG_OUT_CAND, {{0, 3, DIV_CAND, 0}}},
    {"allPiecesShort", oeLine({0, 0, 0}, {0.015, 0, 0}), {{0, 0, 1, 0.5, MRG_START}}, EDG_OUT_CAND, {{0, 1, DIV_CAND, 0}}},
    {"validPointsOfAMiddlePiece", kSix, {{1, 1.5, 1, 4.0, MRG_MIDDLE}}, EDG_OUT_CAND,
     {{0, 1.5, DIV_CAND, 3}, {1.5, 4.0, DIV_SHARED, 4}, {4.0, 5, DIV_CAND, 2}}},
    {"notOuterStaysWhole", kFour, {{0, 0, 1, 0.3, MRG_START}}, EDG_OUT_NOT, {{0, 3, EDG_OUT_NOT, 0}}},
    // The piece between two short shared ends runs round the square: its
    // chord is short, its length is not, so it keeps its own flag.
    {"longPieceWithMeetingEnds", kRound, {{0, 0, 1, 0.005, MRG_START}, {1, 3.995, 0, 0, MRG_END}}, EDG_OUT_CAND,
     {{0, 4, DIV_CAND, 0}}},
};

class KQglbSetDivPlRows : public testing::TestWithParam<Row> {};

TEST_P(KQglbSetDivPlRows, Pieces) {
    const Row& r = GetParam();
    LeakCheck lc;
    One o(r.pts, r.es, r.outFlg);
    ASSERT_EQ(o.run(), 0);
    ASSERT_EQ(o.L().numBnd, static_cast<int32_t>(r.want.size()));
    for (int32_t i = 0; i < o.L().numBnd; ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const edgBndInf& B = o.L().bndSP[i];
        EXPECT_DOUBLE_EQ(B.prm[0], r.want[i].p0);
        EXPECT_DOUBLE_EQ(B.prm[1], r.want[i].p1);
        EXPECT_EQ(B.outFlg, r.want[i].outFlg);
        EXPECT_EQ(B.numValidPnt, r.want[i].numValid);
        EXPECT_EQ(B.bndId, 7);
        EXPECT_EQ(B.numPnt, static_cast<int32_t>(r.pts.size()));
        // Ends on the polyline at the interval's parameters; box of the
        // valid stretch.
        const P3 s = at(r.pts, B.prm[0]), e = at(r.pts, B.prm[1]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(B.spnt[k], s[k], 1e-12);
            EXPECT_NEAR(B.epnt[k], e[k], 1e-12);
        }
        if (r.pts == kFour || r.pts == kSix) {
            EXPECT_DOUBLE_EQ(B.box[0], std::min(s[0], e[0]));
            EXPECT_DOUBLE_EQ(B.box[1], std::max(s[0], e[0]));
        }
        if (i > 0) {
            EXPECT_EQ(o.L().bndSP[i - 1].prm[1], B.prm[0]) << "pieces follow each other";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KQglbSetDivPl, KQglbSetDivPlRows, testing::ValuesIn(kRows),
                         [](const auto& i) { return std::string(i.param.name); });

// Each allocation and release failing: the loop is either as it was or
// wholly rebuilt, and nothing but a failed area is held.
TEST(KQglbSetDivPl, FailuresLeaveEachLoopWhole) {
    for (int64_t n = 1; n <= 5; ++n) {
        LeakCheck lc;
        One o(kFour, {{0, 0, 1, 0.3, MRG_START}, {1, 2.6, 0, 0, MRG_END}});
        edgBndInf* before = o.in.lop(0, 0).bndSP;
        RsFailAllocAt(n);
        const int32_t r = o.run();
        RsFailReset();
        if (r == 0) break;
        EXPECT_EQ(r, DIVPL_MEM);
        EXPECT_EQ(o.L().numBnd, 1);
        EXPECT_EQ(o.L().bndSP, before);
    }
    for (int64_t n = 1; n <= 5; ++n) {
        KQ_LSAN_OFF();  // the area whose release fails stays held
        One o(kFour, {{0, 0, 1, 0.3, MRG_START}, {1, 2.6, 0, 0, MRG_END}});
        const int64_t base = RsMemHeldAll();
        RsFailFreeAt(n);
        const int32_t r = o.run();
        RsFailReset();
        KQ_LSAN_ON();
        if (r == 0) break;
        EXPECT_EQ(r, DIVPL_FREE);
        EXPECT_EQ(o.L().numBnd, 3) << "rebuilt";
        EXPECT_LE(RsMemHeldAll() - base, 3 - 1 + 1) << "new point lists replace old ones; only the failed area stays";
    }
}

}  // namespace
