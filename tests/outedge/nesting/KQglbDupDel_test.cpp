// Back-and-forth pairs removed from loops of the result record: cuts at
// the partner's end (lengths measured, curves re-trimmed), drops, the
// separator over a gap, the angle and length limits, the wrap-around
// partner, the snapped foot, and a loop given up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "fk.h"
#include "kqoenest.h"
#include "kqoetest.h"
#include "kqtest.h"

namespace {

using namespace kqt;

constexpr double kTolLen = 0.01;

// A record of one loop and a node standing for it.
struct One {
    OutEdg* oe;
    Tree* node;
    explicit One(const std::vector<Poly>& items, bool curves = false) : oe(nestRecordOf({items}, curves)) {
        node = static_cast<Tree*>(RsMemCAlloc(1, sizeof(Tree)));
        node->lopSP = &oe->lopSP[0];
    }
    ~One() {
        KQglbDelTree(node);
        EXPECT_EQ(KQglbFreOutEdg(oe), 0);
    }
    EdgLop& L() { return oe->lopSP[0]; }
    int32_t pass() { return KQglbDupDel(kTolA, kTolLen, node); }
    std::vector<int32_t> ids() {
        std::vector<int32_t> v;
        for (int32_t b = 0; b < L().numBnd; ++b) v.push_back(L().bndSP[b].bndId);
        return v;
    }
};

void expectEnds(const EdgBnd& b, Pt s, Pt e) {
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(b.pntsSP[0].pnt[k], s[k], 1e-12);
        EXPECT_NEAR(b.pntsSP[b.numPnt - 1].pnt[k], e[k], 1e-12);
    }
    if (!b.ycvSP) return;
    EXPECT_EQ(b.ycvSP->trm_p->type, FK_TRM_RANGE);
    const double gap = nestCurveEndGap(b);
    EXPECT_TRUE(gap >= 0.0 && gap < 1e-9) << "curve ends " << gap << " from the points";
}

TEST(KQglbDupDel, CutAtThePartnersEnd) {
    LeakCheck lc;
    // A -> B, then back B -> C with C on AB: AB ends at C, BC goes.
    One o({nestLine({0, 0, 0}, {10, 0, 0}, 11), nestLine({10, 0, 0}, {3, 0, 0}, 8), nestLine({3, 0, 0}, {3, 5, 0}, 3),
           nestLine({3, 5, 0}, {0, 5, 0}, 3), nestLine({0, 5, 0}, {0, 0, 0}, 3)},
          true);
    EXPECT_EQ(o.pass(), 1);
    EXPECT_EQ(o.ids(), (std::vector<int32_t>{100, 102, 103, 104}));
    const EdgBnd& ab = o.L().bndSP[0];
    EXPECT_EQ(ab.numPnt, 4);
    EXPECT_NEAR(nestLen(ab.pntsSP, ab.numPnt), 3.0, 1e-12);
    expectEnds(ab, {0, 0, 0}, {3, 0, 0});
    EXPECT_EQ(o.pass(), 0);
}

TEST(KQglbDupDel, ReturnPastTheStart) {
    LeakCheck lc;
    // A -> B, back B -> C beyond A: the return starts at A, AB goes.
    One o({nestLine({0, 0, 0}, {5, 0, 0}, 6), nestLine({5, 0, 0}, {-3, 0, 0}, 9), nestLine({-3, 0, 0}, {-3, 4, 0}, 3),
           nestLine({-3, 4, 0}, {0, 4, 0}, 3)},
          true);
    EXPECT_EQ(o.pass(), 1);
    EXPECT_EQ(o.ids(), (std::vector<int32_t>{101, 102, 103}));
    const EdgBnd& bc = o.L().bndSP[0];
    EXPECT_EQ(bc.numPnt, 4);
    EXPECT_NEAR(nestLen(bc.pntsSP, bc.numPnt), 3.0, 1e-12);
    expectEnds(bc, {0, 0, 0}, {-3, 0, 0});
    EXPECT_EQ(o.pass(), 0);
}

TEST(KQglbDupDel, EqualOutAndBackWithAndWithoutAGap) {
    for (double gap : {0.0, 1.0}) {
        SCOPED_TRACE("gap " + std::to_string(gap));
        LeakCheck lc;
        One o({nestLine({0, 0, 0}, {5, 0, 0}, 6), nestLine({5, 0, 0}, {5, 3, 0}, 4), nestLine({5, 3, 0}, {5, 0, 0}, 4),
               nestLine({5 + gap, 0, 0}, {0, -2, 0}, 4)});
        EXPECT_EQ(o.pass(), 1);
        const std::vector<int32_t> want = gap > kTolLen ? std::vector<int32_t>{100, 0, 103} : std::vector<int32_t>{100, 103};
        EXPECT_EQ(o.ids(), want);
        EXPECT_EQ(o.L().bndSP[1].pntsSP == nullptr, gap > kTolLen);
    }
}

// Chords at an angle: 170 degrees is no pair, 179.5 degrees is one.
TEST(KQglbDupDel, AngleBetweenTheChords) {
    for (double deg : {170.0, 179.5}) {
        LeakCheck lc;
        const double a = (180.0 - deg) * 3.141592653589793 / 180.0;
        const Pt e{10 - 5 * std::cos(a), 5 * std::sin(a), 0};
        One o({nestLine({0, 0, 0}, {10, 0, 0}, 11), nestLine({10, 0, 0}, e, 6), nestLine(e, {e[0], 8, 0}, 3)});
        EXPECT_EQ(o.pass(), deg > 179 ? 1 : 0) << deg;
    }
}

// A partner chord of 0.08 is too short: the next item is the partner.
TEST(KQglbDupDel, ShortPartnerChordIsPassedOver) {
    LeakCheck lc;
    One o({nestLine({0, 0, 0}, {10, 0, 0}, 11), nestLine({10, 0, 0}, {9.92, 0, 0}, 2), nestLine({9.92, 0, 0}, {9.92, 5, 0}, 3)});
    EXPECT_EQ(o.pass(), 0);
    EXPECT_EQ(o.ids(), (std::vector<int32_t>{100, 101, 102}));
}

// The last item's partner is item 0: both go, the range wraps.
TEST(KQglbDupDel, PartnerFoundFromTheStart) {
    LeakCheck lc;
    One o({nestLine({0, 0, 0}, {5, 0, 0}, 6), nestLine({5, 0, 0}, {5, 3, 0}, 4), nestLine({5, 3, 0}, {4, 0, 0}, 4),
           nestLine({4, 0, 0}, {0, 0, 0}, 5)});
    EXPECT_EQ(o.pass(), 1);
    EXPECT_EQ(o.ids(), (std::vector<int32_t>{101, 102}));
}

// A partner ending within tolA[0] of a vertex cuts at that vertex.
TEST(KQglbDupDel, FootSnappedToAVertex) {
    LeakCheck lc;
    One o({nestLine({0, 0, 0}, {10, 0, 0}, 11), nestLine({10, 0, 0}, {3.005, 0, 0}, 8), nestLine({3.005, 0, 0}, {3, 5, 0}, 3)});
    EXPECT_EQ(o.pass(), 1);
    EXPECT_EQ(o.L().bndSP[0].numPnt, 4);
    expectEnds(o.L().bndSP[0], {0, 0, 0}, {3, 0, 0});
}

// A cut that would leave one point drops both.
TEST(KQglbDupDel, CutToOnePointDropsBoth) {
    LeakCheck lc;
    // The longer one has a detour, so its chord runs along the way back.
    One o({{{0, 0, 0}, {5, 0, 0}, {5, 1, 0}, {5, 0, 0}, {10, 0, 0}}, nestLine({10, 0, 0}, {0.004, 0, 0}, 6),
           nestLine({0.004, 0, 0}, {0, 5, 0}, 3), nestLine({0, 5, 0}, {-4, 5, 0}, 3)});
    EXPECT_EQ(o.pass(), 1);
    EXPECT_EQ(o.ids(), (std::vector<int32_t>{102, 103}));
}

// Two items out and back are left to the orientation test.
TEST(KQglbDupDel, TwoItemSlitLeftAlone) {
    LeakCheck lc;
    One o({nestLine({0, 0, 0}, {5, 0, 0}, 6), nestLine({5, 0, 0}, {0, 0, 0}, 6)});
    EXPECT_EQ(o.pass(), 0);
    EXPECT_EQ(o.L().numBnd, 2);
}

// One item left: the loop is given up, the node released, and the kept
// item's points and curve with it (the loop keeps the dropped ones for the
// record's release).
TEST(KQglbDupDel, GivenUpLoopHoldsNothingExtra) {
    LeakCheck lc;
    One o({nestLine({0, 0, 0}, {5, 0, 0}, 6), nestLine({5, 0, 0}, {0, 0, 0}, 6), nestLine({0, 0, 0}, {0, 3, 0}, 4)}, true);
    EXPECT_EQ(o.pass(), DUPDEL_GIVENUP);
    o.node = nullptr;  // released by the pass
    EXPECT_EQ(o.L().bndSP[2].pntsSP, nullptr);
    EXPECT_EQ(o.L().bndSP[2].ycvSP, nullptr);
    EXPECT_NE(o.L().bndSP[0].pntsSP, nullptr);
}

// Every allocation and release failing in turn: a failure status and
// nothing held once the record is released.
TEST(KQglbDupDel, FailuresAreContained) {
    auto items = [] {
        return std::vector<Poly>{nestLine({0, 0, 0}, {10, 0, 0}, 11), nestLine({10, 0, 0}, {3, 0, 0}, 8),
                                 nestLine({3, 0, 0}, {3, 5, 0}, 3), nestLine({3, 5, 0}, {3, 5, 0}, 2)};
    };
    for (int64_t n = 1; n < 40; ++n) {
        for (bool frees : {false, true}) {
            const int64_t base = RsMemHeldAll();
            int32_t r;
            if (frees) KQ_LSAN_OFF();  // a failed release keeps its area
            {
                One o(items(), true);
                StdoutCapture cap;
                if (frees) RsFailFreeAt(n);
                else RsFailAllocAt(n);
                r = o.pass();
                RsFailReset();
                if (r == DUPDEL_GIVENUP) o.node = nullptr;
            }
            if (frees) KQ_LSAN_ON();
            PfFaultClear();
            const int64_t held = RsMemHeldAll() - base;
            // A release that failed keeps its one area; nothing else stays.
            EXPECT_LE(held, frees ? 1 : 0) << n << (frees ? " release" : " allocation") << " fk " << RsMemHeld(FK_OWNER)
                                           << " own " << RsMemHeld(567472);
            EXPECT_TRUE(r == 1 || r < 0) << n << (frees ? " release" : " allocation") << " gave " << r;
        }
    }
}

}  // namespace
