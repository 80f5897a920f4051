// Outline clean-up: repeated points, chord simplification, projected area,
// the compaction of the table; and the outline appenders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kqfltlnk.h"
#include "kqtest.h"

namespace {

// An outline in runtime-support areas from open points (closed here).
lnInf outline(std::vector<std::array<double, 3>> p) {
    // The first point is repeated as the last, so an outline of n corners holds n + 1 points and a
    // square has numPnt 5. The functions tested here expect this closed form.
    p.push_back(p.front());
    lnInf o{};
    // The capacity lives only as long as this call, so a finished outline is not meant to be
    // appended to. The caller owns the point array and must release it with drop, unless it hands
    // it to a table or the function under test releases it.
    int32_t alc = 0;
    for (auto& q : p) EXPECT_EQ(KQglbPutFLnPt(q.data(), &alc, &o), FLTPUT_OK);
    return o;
}
void drop(lnInf& o) {
    RsMemFree(o.pntSP);
    o = lnInf{};
}

TEST(KQglbChkFArea, AreaAlongTheFlatDirection) {
    kqt::LeakCheck lc;
    // The square's area is 0.25, a value that a double holds exactly, so the case with chkarea
    // equal to the area tests the comparison itself and not rounding: an area has to be greater
    // than chkarea to be kept.
    lnInf sq = outline({{0, 0, 0}, {0.5, 0, 0}, {0.5, 0.5, 0}, {0, 0.5, 0}});
    double z[3] = {0, 0, 1}, tilt[3] = {0, std::sin(0.6), std::cos(0.6)}, side[3] = {1, 0, 0};
    struct Case {
        const char* name;
        double* n;
        double chk;
        int32_t res;
    } cases[] = {
        {"above chkarea", z, 0.2499, CHKFAREA_KEEP},
        {"exactly chkarea is dropped", z, 0.25, CHKFAREA_DROP},
        {"clockwise seen from -Z counts alike", nullptr, 0.2499, CHKFAREA_KEEP},
        {"tilted: area times the cosine", tilt, 0.25 * std::cos(0.6) - 1e-12, CHKFAREA_KEEP},
        {"tilted, just above", tilt, 0.25 * std::cos(0.6) + 1e-12, CHKFAREA_DROP},
        {"in a plane containing the direction", side, 1e-12, CHKFAREA_DROP},
    };
    // Used for the case whose n is null, so KQglbChkFArea itself is not handed a null direction.
    double mz[3] = {0, 0, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KQglbChkFArea(c.n ? c.n : mz, c.chk, sq.numPnt, sq.pntSP), c.res);
    }
    // Even with chkarea 0 the count decides first: a closed triangle already needs 4 points, so 3
    // can't enclose an area.
    EXPECT_EQ(KQglbChkFArea(z, 0, 3, sq.pntSP), CHKFAREA_DROP) << "below 4 points";
    // Kernel failures and no memory are failures, not drops
    PfFaultSet("FkPntTrf", 0, 1, -3);
    // Capturing has to start before the call that prints. Each capture is also ended by
    // GetCapturedStdout, even where the text is ignored, because gtest allows only one stdout
    // capture at a time.
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbChkFArea(z, 0.01, sq.numPnt, sq.pntSP), CHKFAREA_KERNEL);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbChkFArea ERROR(-11): TOUEI KEISAN Error \n");
    PfFaultClear();
    RsFailAllocAt(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbChkFArea(z, 0.01, sq.numPnt, sq.pntSP), CHKFAREA_NOMEM);
    testing::internal::GetCapturedStdout();
    RsFailReset();
    drop(sq);
}

TEST(KQglbDelFPt, SimplifiesAgainstChords) {
    kqt::LeakCheck lc;
    // KQglbDelFPt takes the tolerance squared. For 0.01 the limit is 0.0001: the near point
    // (1.005, 0.002) is 0.000029 from (1, 0) in squared distance and goes, while the point 0.02
    // off the chord gives 0.0004 and stays.
    const double tol2 = 0.01 * 0.01;
    struct Case {
        const char* name;
        std::vector<std::array<double, 3>> pts;
        int32_t res;
        std::vector<std::array<double, 2>> kept;  // without the closing point
    } cases[] = {
        {"a square stays", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, DELFPT_OK, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"collinear points within the tolerance go",
         {{0, 0, 0}, {0.3, 0.004, 0}, {0.6, -0.004, 0}, {1, 0, 0}, {1, 0.5, 0}, {1, 1, 0}, {0, 1, 0}},
         DELFPT_OK,
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"a point beyond the tolerance starts a new chord",
         {{0, 0, 0}, {0.5, 0.02, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         DELFPT_OK,
         {{0, 0}, {0.5, 0.02}, {1, 0}, {1, 1}, {0, 1}}},
        {"near points go before the chord pass",
         {{0, 0, 0}, {1, 0, 0}, {1.005, 0.002, 0}, {1, 1, 0}, {0, 1, 0}},
         DELFPT_OK,
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"the first point stays though a chord covers it",
         {{0.5, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}},
         DELFPT_OK,
         {{0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {"a sliver vanishes", {{0, 0, 0}, {1, 0, 0}, {2, 0.001, 0}}, DELFPT_VANISHED, {}},
        {"two points vanish", {{0, 0, 0}, {1, 0, 0}}, DELFPT_VANISHED, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lnInf o = outline(c.pts);
        EXPECT_EQ(KQglbDelFPt(&o, tol2), c.res);
        // For a vanished outline the function has already released the array and zeroed the count,
        // so the loop goes on without calling drop.
        if (c.res == DELFPT_VANISHED) {
            EXPECT_EQ(o.pntSP, nullptr);
            EXPECT_EQ(o.numPnt, 0);
            continue;
        }
        ASSERT_EQ(o.numPnt, int32_t(c.kept.size()) + 1);
        for (size_t k = 0; k < c.kept.size(); ++k) {
            // Exact comparison is intended: surviving points are moved down unchanged, not
            // recomputed, so their coordinates must match the input bit for bit.
            EXPECT_EQ(o.pntSP[3 * k], c.kept[k][0]) << k;
            EXPECT_EQ(o.pntSP[3 * k + 1], c.kept[k][1]) << k;
        }
        // The closing point must still repeat the first one after points were removed, or later
        // steps would see an open outline.
        EXPECT_EQ(o.pntSP[3 * (o.numPnt - 1)], o.pntSP[0]);
        EXPECT_EQ(o.pntSP[3 * (o.numPnt - 1) + 1], o.pntSP[1]);
        drop(o);
    }
}

TEST(KQglbEraSameP, KeepsTheOutlineClosed) {
    kqt::LeakCheck lc;
    // The closing point lies within the tolerance of the point before it:
    // that point becomes the closing one
    lnInf o = outline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.001, 0.002, 0}});
    // This tolerance is squared too: (0.001, 0.002) lies 0.000005 from the origin in squared
    // distance, under 0.0001, although its plain distance 0.0022 is above that number. Six points
    // become five, and elements 12 and 13 are x and y of the fifth.
    EXPECT_EQ(KQglbEraSameP(&o, 1e-4), ERASAMEP_OK);
    ASSERT_EQ(o.numPnt, 5);
    EXPECT_EQ(o.pntSP[12], 0.0);
    EXPECT_EQ(o.pntSP[13], 0.0);
    drop(o);
    lnInf all = outline({{0, 0, 0}, {0.001, 0, 0}, {0.002, 0, 0}});
    EXPECT_EQ(KQglbEraSameP(&all, 1e-4), ERASAMEP_VANISHED);
    EXPECT_EQ(all.pntSP, nullptr);
}

// Owns the outline table and the point array of every slot below num. The destructor frees each
// slot's array and then the table, so an array that sat in two slots would be freed twice.
struct Table {
    int32_t num = 0, alc = 0;
    lnInf* tbl = nullptr;
    ~Table() {
        for (int32_t i = 0; tbl && i < num; ++i) RsMemFree(tbl[i].pntSP);
        RsMemFree(tbl);
    }
    void add(std::vector<std::array<double, 3>> p) {
        lnInf o = outline(std::move(p));
        // On success the table takes over the point array, which is why the local outline is not
        // dropped here.
        ASSERT_EQ(KQglbEntFLn(&o, &alc, &num, &tbl), FLTPUT_OK);
    }
};

TEST(KQglbAdjFArLn, DropsSmallOutlinesAndCompacts) {
    kqt::LeakCheck lc;
    double z[3] = {0, 0, 1}, tol[4] = {0.01, 0.00026, 0.01, 0};
    Table t;
    t.add({{0, 0, 0}, {0.05, 0, 0}, {0.05, 0.05, 0}, {0, 0.05, 0}});  // area 0.0025: dropped
    t.add({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    t.add({{0, 0, 0}, {0.001, 0, 0}, {0.002, 0, 0}});                  // vanishes
    t.add({{5, 0, 0}, {7, 0, 0}, {7, 1, 0}, {5, 1, 0}});
    // Slot 0 falls to the area limit (0.0025 against 0.01) and slot 2 vanishes in the point
    // clean-up. Slots 1 and 3 then move down to 0 and 1 in their old order, which the two
    // coordinates below identify.
    ASSERT_EQ(KQglbAdjFArLn(z, 0.01, tol, &t.num, &t.tbl), ADJFARLN_OK);
    ASSERT_EQ(t.num, 2);
    EXPECT_EQ(t.tbl[0].pntSP[3], 1.0);
    EXPECT_EQ(t.tbl[1].pntSP[0], 5.0);
    // Every outline dropped: no table
    Table none;
    none.add({{0, 0, 0}, {0.05, 0, 0}, {0.05, 0.05, 0}, {0, 0.05, 0}});
    none.add({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});  // in a plane containing +Z
    ASSERT_EQ(KQglbAdjFArLn(z, 0.01, tol, &none.num, &none.tbl), ADJFARLN_OK);
    EXPECT_EQ(none.num, 0);
    EXPECT_EQ(none.tbl, nullptr);
}

TEST(KQglbAdjFArLn, FailureAfterAMoveLeavesEachArrayInOneSlot) {
    kqt::LeakCheck lc;
    double z[3] = {0, 0, 1}, tol[4] = {0.01, 0.00026, 0.01, 0};
    Table t;
    t.add({{0, 0, 0}, {0.001, 0, 0}, {0.002, 0, 0}});  // vanishes
    t.add({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    t.add({{5, 0, 0}, {7, 0, 0}, {7, 1, 0}, {5, 1, 0}});
    // The second area test fails, after the first kept outline moved down
    PfFaultSet("FkMtxNrmFrm", 0, 2, -3);
    // Slot 0 vanishes before any area test, so the first test belongs to slot 1, which passes and
    // moves to slot 0. The second test, the one set to fail, belongs to slot 2.
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbAdjFArLn(z, 0.01, tol, &t.num, &t.tbl), ADJFARLN_AREA);
    testing::internal::GetCapturedStdout();
    PfFaultClear();
    // On failure the count stays at 3, so the caller still walks all the old slots. That works
    // only if slot 1 no longer points to the array that slot 0 now holds.
    ASSERT_EQ(t.num, 3);
    EXPECT_NE(t.tbl[0].pntSP, nullptr);
    EXPECT_EQ(t.tbl[1].pntSP, nullptr) << "the moved outline's old slot is cleared";
    EXPECT_NE(t.tbl[2].pntSP, nullptr);
    // The Table releases every slot: a double release would show here and
    // under the sanitizers
}

TEST(KQglbPutFLnPt, GrowsByAThousandAndTheTableByTwenty) {
    kqt::LeakCheck lc;
    lnInf o{};
    int32_t alc = 0;
    double p[3] = {3, -2, 1};
    ASSERT_EQ(KQglbPutFLnPt(p, &alc, &o), FLTPUT_OK);
    EXPECT_EQ(alc, 1000);
    // The first point has to set both ends of the box. With (3, -2, 1), a box that merely grew
    // from its zeroed state would keep minA[0] at 0 and maxA[1] at 0.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(o.minA[k], p[k]);
        EXPECT_EQ(o.maxA[k], p[k]);
    }
    // One point is stored already, so these 1000 bring the count to 1001; the last one no longer
    // fits in 1000 places and makes the capacity 2000. Its x of 1000, read back below, was written
    // after the growth.
    for (int32_t i = 1; i < 1001; ++i) {
        double q[3] = {double(i), 0, 0};
        ASSERT_EQ(KQglbPutFLnPt(q, &alc, &o), FLTPUT_OK);
    }
    EXPECT_EQ(alc, 2000);
    EXPECT_EQ(o.numPnt, 1001);
    EXPECT_EQ(o.pntSP[3 * 1000], 1000.0);
    EXPECT_EQ(o.maxA[0], 1000.0);
    EXPECT_EQ(o.minA[1], -2.0);
    Table t;
    for (int32_t i = 0; i < 21; ++i) {
        // The z of the third point carries the index, so maxA[2] of slot 20 shows that the outline
        // entered after the table grew arrived with its own box.
        t.add({{0, 0, 0}, {1, 0, 0}, {1, 1, double(i)}});
        if (i == 0) {
            EXPECT_EQ(t.alc, 20);
        }
    }
    EXPECT_EQ(t.alc, 40);
    EXPECT_EQ(t.tbl[20].maxA[2], 20.0);
    // A failed entry keeps the outline with its points and the count
    RsFailAllocAt(1);
    testing::internal::CaptureStdout();
    // With 21 of 40 slots in use the table has no need to grow, so the allocation that fails here
    // is one the entry makes even when there is room.
    EXPECT_EQ(KQglbEntFLn(&o, &t.alc, &t.num, &t.tbl), FLTPUT_NOMEM);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbEntFLn ERROR(-10): Memory Alloc Error \n");
    RsFailReset();
    EXPECT_EQ(t.num, 21);
    EXPECT_NE(o.pntSP, nullptr);
    // The failed entry left the points with o, so they are released here and not by the table.
    drop(o);
}

}  // namespace
