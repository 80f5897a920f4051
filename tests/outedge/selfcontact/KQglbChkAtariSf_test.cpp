// The contact of a loop with itself: a plate outline with a narrow slot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "kqoe.h"
#include "kqoeref.h"
#include "kqoetest.h"
#include "vadir.h"

namespace {

using namespace kqt;

double tolA[2] = {kTolA[0], kTolA[1]};
constexpr int32_t kRows = 1 << 12;

// The closed loop of the plate [0,10]×[0,2] with a slot 0.2 wide
// (y 0.9 to 1.1) cut 6 deep from x = 0, as the refinement leaves it.
struct Slot {
    ModelDb db;
    OeModel m{db};
    int32_t num = 0;
    edgGSfInf* gsf = nullptr;
    grpSrfInf* sf = nullptr;
    std::vector<elmInf> rows = std::vector<elmInf>(kRows);
    elmInfTbl tbl{kRows, nullptr};
    int32_t sts = -99;
    // partial: the slot's lower side runs from x 2 only (the plate's
    // lower edge starting there).
    explicit Slot(bool partial = false) {
        const double x0 = partial ? 2.0 : 0.0;
        const int32_t f = m.polyFace({{x0, 0, 0}, {10, 0, 0}, {10, 2, 0}, {0, 2, 0}, {0, 1.1, 0}, {6, 1.1, 0}, {6, 0.9, 0}, {x0, 0.9, 0}});
        m.group({f});
        tbl.rows = rows.data();
        if ((sts = KQglbCreEdgInf(&num, &gsf, 1, 0, nullptr, kTolA, 0.01, &sf)) != 0) return;
        if ((sts = KQglbChkEdgPl(num, tolA, &gsf, &sf)) != 0) return;
        if ((sts = KQglbChkEdgJdg(num, &gsf, tolA)) != 0) return;
        sts = KQglbChkEdgLp(&num, &gsf, 0.01, tolA, tolA[0]);
    }
    ~Slot() {
        EXPECT_EQ(KQglbFreEdgInf(num, gsf), 0);
        EXPECT_EQ(KQglbFreSfInf(sf), 0);
    }
    // The row of a boundary: its edge's curve element number.
    elmInf& row(const edgBndInf& B) {
        VAdirRec* rec = nullptr;
        int32_t id = B.bndId;
        if (VAdirGetTop(B.bndId, &rec) == 0) {
            id = static_cast<const int32_t*>(rec->data)[0];
            VAdirWkFree01(1, reinterpret_cast<void**>(&rec));
        }
        return rows[static_cast<size_t>(id & 0xFFFFFF)];
    }
    // Whether a boundary is a side of the slot (y 0.9 or 1.1, x 0 to 6).
    static bool slotSide(const edgBndInf& B) {
        const double y = B.spnt[1];
        return std::fabs(B.epnt[1] - y) < 1e-9 && (std::fabs(y - 0.9) < 1e-9 || std::fabs(y - 1.1) < 1e-9) &&
               std::fabs(std::fabs(B.epnt[0] - B.spnt[0]) - 6.0) < 1e-9;
    }
};

TEST(KQglbChkAtariSf, SlotSidesAreCoveredAndTheirRowsMarked) {
    StdoutCapture out;
    LeakCheck lc;
    {
        Slot s;
        ASSERT_EQ(s.sts, 0);
        ASSERT_EQ(s.num, 1);
        ASSERT_EQ(s.gsf[0].numLop, 1);
        const edgLopInf& L = s.gsf[0].lopSP[0];
        const std::vector<int32_t> before = loopIds(L);
        ASSERT_EQ(KQglbChkAtariSf(&s.gsf, 0.0, tolA, 0.3, 0.0, &s.tbl, &s.sf), 0);
        ASSERT_EQ(s.gsf[0].numLop, 1);
        EXPECT_EQ(loopIds(s.gsf[0].lopSP[0]), before);  // not re-closed
        int32_t sides = 0;
        for (int32_t b = 0; b < L.numBnd; ++b) {
            const edgBndInf& B = L.bndSP[b];
            elmInf& r = s.row(B);
            if (Slot::slotSide(B)) {
                ++sides;
                EXPECT_EQ(B.outFlg, EDG_OUT_COVERED) << "boundary " << b;
                EXPECT_EQ(B.lopno, 0);
                EXPECT_EQ(r.touchFlg, 1);
                EXPECT_EQ(r.touchFlg2, 1);
                EXPECT_NEAR(r.maxDist, 0.2, 1e-9);
            } else {
                // The slot bottom and the plate's ends beside the slot meet
                // the sides at joints only.
                EXPECT_EQ(B.outFlg, EDG_OUT_CAND) << "boundary " << b;
                EXPECT_EQ(r.touchFlg, 0) << "boundary " << b;
            }
        }
        EXPECT_EQ(sides, 2);
    }
}

// A side running along part of the other only: the longer one is divided
// where the shorter ends, the covered piece not outer.
TEST(KQglbChkAtariSf, PartOfASideIsDivided) {
    StdoutCapture out;
    LeakCheck lc;
    {
        Slot s(true);
        ASSERT_EQ(s.sts, 0);
        ASSERT_EQ(KQglbChkAtariSf(&s.gsf, 0.0, tolA, 0.3, 0.0, &s.tbl, &s.sf), 0);
        const edgLopInf& L = s.gsf[0].lopSP[0];
        int32_t lower = 0, covered = 0, free = 0;
        for (int32_t b = 0; b < L.numBnd; ++b) {
            const edgBndInf& B = L.bndSP[b];
            if (std::fabs(B.spnt[1] - 0.9) < 1e-9 && std::fabs(B.epnt[1] - 0.9) < 1e-9) {
                ++lower;
                EXPECT_EQ(B.outFlg, EDG_OUT_COVERED);
                EXPECT_NEAR(s.row(B).maxDist, 0.2, 1e-9);
            }
            if (std::fabs(B.spnt[1] - 1.1) < 1e-9 && std::fabs(B.epnt[1] - 1.1) < 1e-9) {
                const double a = std::min(B.spnt[0], B.epnt[0]), e = std::max(B.spnt[0], B.epnt[0]);
                EXPECT_EQ(s.row(B).touchFlg, 1);
                if (std::fabs(a - 2.0) < 1e-6 && std::fabs(e - 6.0) < 1e-6) {
                    ++covered;
                    EXPECT_EQ(B.outFlg, EDG_OUT_NOT);
                } else if (std::fabs(a) < 1e-6 && std::fabs(e - 2.0) < 1e-6) {
                    ++free;
                    EXPECT_EQ(B.outFlg, EDG_OUT_CAND);
                } else {
                    ADD_FAILURE() << "piece " << a << " to " << e;
                }
            }
        }
        EXPECT_EQ(lower, 1);
        EXPECT_EQ(covered, 1);
        EXPECT_EQ(free, 1);
    }
}

// Rows with skipFlg keep their boundaries; a table too short for the rows
// is neither read nor written beyond its count; no table at all works.
TEST(KQglbChkAtariSf, SkippedRowsAndShortTables) {
    StdoutCapture out;
    LeakCheck lc;
    {
        Slot s;
        ASSERT_EQ(s.sts, 0);
        const edgLopInf& L = s.gsf[0].lopSP[0];
        for (int32_t b = 0; b < L.numBnd; ++b)
            if (Slot::slotSide(L.bndSP[b])) s.row(L.bndSP[b]).skipFlg = 1;
        ASSERT_EQ(KQglbChkAtariSf(&s.gsf, 0.0, tolA, 0.3, 0.0, &s.tbl, &s.sf), 0);
        for (int32_t b = 0; b < L.numBnd; ++b) {
            EXPECT_EQ(L.bndSP[b].outFlg, EDG_OUT_CAND) << "boundary " << b;
            EXPECT_EQ(s.row(L.bndSP[b]).touchFlg, 0);
        }
    }
    {
        Slot s;
        ASSERT_EQ(s.sts, 0);
        elmInfTbl none{0, s.rows.data()};
        ASSERT_EQ(KQglbChkAtariSf(&s.gsf, 0.0, tolA, 0.3, 0.0, &none, &s.sf), 0);
        for (const elmInf& r : s.rows) EXPECT_EQ(r.touchFlg, 0);
        int32_t covered = 0;
        for (int32_t b = 0; b < s.gsf[0].lopSP[0].numBnd; ++b) covered += s.gsf[0].lopSP[0].bndSP[b].outFlg == EDG_OUT_COVERED;
        EXPECT_EQ(covered, 2);
    }
    {
        Slot s;
        ASSERT_EQ(s.sts, 0);
        EXPECT_EQ(KQglbChkAtariSf(&s.gsf, 0.0, tolA, 0.3, 0.0, nullptr, &s.sf), 0);
    }
}

// The topology inquiry: no record uses the edge id; any other failure -12.
TEST(KQglbChkAtariSf, TopologyInquiryFailures) {
    StdoutCapture out;
    LeakCheck lc;
    {
        Slot s;
        ASSERT_EQ(s.sts, 0);
        PfFaultSet("VAdirGetTop", 0, 0, -9);
        EXPECT_EQ(KQglbChkAtariSf(&s.gsf, 0.0, tolA, 0.3, 0.0, &s.tbl, &s.sf), CHKATARI_TOP);
        PfFaultClear();
    }
    {
        Slot s;
        ASSERT_EQ(s.sts, 0);
        PfFaultSet("VAdirGetTop", 0, 0, VADIR_ERR_NOREC);
        EXPECT_EQ(KQglbChkAtariSf(&s.gsf, 0.0, tolA, 0.3, 0.0, &s.tbl, &s.sf), 0);
        PfFaultClear();
        const edgLopInf& L = s.gsf[0].lopSP[0];
        for (int32_t b = 0; b < L.numBnd; ++b)
            if (Slot::slotSide(L.bndSP[b])) {
                EXPECT_EQ(s.rows[static_cast<size_t>(L.bndSP[b].bndId & 0xFFFFFF)].touchFlg, 1);
            }
    }
}

// A failing release of the topology record: -13, only that record held.
TEST(KQglbChkAtariSf, FailingRecordReleaseIsReported) {
    StdoutCapture out;
    KQ_LSAN_OFF();
    const int64_t base = RsMemHeldAll();
    {
        Slot s;
        ASSERT_EQ(s.sts, 0);
        PfFaultSet("VAdirWkFree01", 0, 1, -9);
        EXPECT_EQ(KQglbChkAtariSf(&s.gsf, 0.0, tolA, 0.3, 0.0, &s.tbl, &s.sf), CHKATARI_WKFREE);
        PfFaultClear();
    }
    EXPECT_LE(RsMemHeldAll() - base, 1);
    KQ_LSAN_ON();
}

TEST(KQglbChkAtariSf, EveryAllocationFailureGivesAFailureAndHoldsNothing) {
    StdoutCapture out;
    for (double chkVal : {0.0, 3.0}) {
        sweepAllocWith([] { return std::make_unique<Slot>(false); },
                       [&](std::unique_ptr<Slot>& s) {
                           return KQglbChkAtariSf(&s->gsf, 0.0, tolA, 0.3, chkVal, &s->tbl, &s->sf);
                       },
                       [](std::unique_ptr<Slot>& s) { s.reset(); },
                       [](int32_t sts, bool failed) { return failed ? sts < 0 : sts == 0; });
    }
}

}  // namespace
