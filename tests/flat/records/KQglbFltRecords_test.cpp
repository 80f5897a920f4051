// The table appenders and the repeated-point removal of a closed line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KQglbFlt.h"
#include "kqflt.h"
#include "kqtest.h"

namespace {

// One input or expected point; z is not given because the lines here lie in z = 0.
struct Pt {
    double x, y;
    int32_t flag;
};

// A line built with the point appender; the caller releases its points.
blnInf makeLine(const std::vector<Pt>& pts) {
    // The capacity lives in a local and is lost on return. The appender needs it to know when to
    // grow, so a returned line is meant to be checked, thinned or handed over, not appended to.
    blnInf ln{};
    int32_t alc = 0;
    for (const Pt& p : pts) {
        double a[3] = {p.x, p.y, 0};
        // EXPECT and not ASSERT, since gtest's ASSERT macros can be used only in functions that
        // return void.
        EXPECT_EQ(KQglbPutFBLPt(p.flag, a, &alc, &ln), FLTPUT_OK);
    }
    return ln;
}

// Distances are compared with 0.01. The point (0.004, 0) lies 0.004 from the closing point, so six
// points become five and the line still ends on (0, 0). The point (1.005, 0) lies 0.005 from (1,
// 0); it goes, and its flag 1 passes to (1, 0). A closed line of three points runs out and back,
// so it vanishes although its points are 1 apart.
TEST(KQglbEraFBpEq, Cases) {
    // The limit is handed over squared: 0.004 apart gives 0.000016, which is below 0.0001.
    const double d2 = 0.01 * 0.01;
    struct Case {
        const char* name;
        std::vector<Pt> in;
        int32_t expected;
        std::vector<Pt> out;
    } cases[] = {
        {"three points vanish", {{0, 0, 1}, {1, 0, 1}, {0, 0, 1}}, ERAFBPEQ_VANISHED, {}},
        {"all within the distance of the first", {{0, 0, 0}, {0.001, 0, 0}, {0, 0.002, 0}, {0.003, 0, 0}, {0, 0, 0}},
         ERAFBPEQ_VANISHED, {}},
        {"a square stays", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, ERAFBPEQ_KEPT,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
        {"closing point near the one before: that one closes the line",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.004, 0, 0}, {0, 0, 0}}, ERAFBPEQ_KEPT,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
        {"a dropped border point marks the point before it",
         {{0, 0, 0}, {1, 0, 0}, {1.005, 0, 1}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, ERAFBPEQ_KEPT,
         {{0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        blnInf ln = makeLine(c.in);
        ASSERT_EQ(KQglbEraFBpEq(&ln, d2), c.expected);
        // A vanished line has had its points released by the call and its pointer cleared, so this
        // branch leaves without the release at the end of the loop.
        if (c.expected == ERAFBPEQ_VANISHED) {
            EXPECT_EQ(ln.numPnt, 0);
            EXPECT_EQ(ln.pntSP, nullptr);
            continue;
        }
        ASSERT_EQ(ln.numPnt, int32_t(c.out.size()));
        for (size_t i = 0; i < c.out.size(); ++i) {
            // Compared exactly: points that stay keep their coordinates and are not averaged with
            // the dropped ones.
            EXPECT_EQ(ln.pntSP[i].x, c.out[i].x) << i;
            EXPECT_EQ(ln.pntSP[i].y, c.out[i].y) << i;
            EXPECT_EQ(ln.pntSP[i].flag, c.out[i].flag) << i;
        }
        // The box has to follow the removal. In the last case the put of (1.005, 0) had widened it
        // to 1.005, and it must be back at 1.0.
        EXPECT_EQ(ln.maxA[0], 1.0);
        EXPECT_EQ(ln.minA[1], 0.0);
        RsMemFree(ln.pntSP);
    }
}

// The traces of a point put and of a line that vanishes: the line before,
// the vanishing, the status.
TEST(KQglbEraFBpEq, TraceOfAVanishingLine) {
    kqt::LeakCheck lc;
    // Set up before the line is built, because the first expected text comes from the point
    // appender and not from the removal.
    kqt::TraceCapture tc({FLT_TRC_PUTFBLPT, FLT_TRC_ERAFBPEQ});
    blnInf ln = makeLine({{0, 0, 1}, {1.5, -2.25, 0}, {0, 0, 1}});
    ASSERT_EQ(KQglbEraFBpEq(&ln, 1e-4), ERAFBPEQ_VANISHED);
    size_t at = 0;
    kqt::expectTraceInOrder(tc.lines(),
                            {"         put point =     1.5000,    -2.2500,     0.0000 [0]", "### blnInfSP Info. snap ###",
                             "    P(    2)     1.500000,   -2.250000    0.000000 [0]",
                             "KQglbEraFBpEq:Tenretsu Shoumetsu", "stat =", " 1"},
                            &at);
}

// 1000 points fill the first block and number 1001 makes it 2000. The coordinates run to 1000,
// -1000 and 2, so the box corners can be read off: lowest y is -1000 and highest x is 1000.
TEST(KQglbPutFBLPt, GrowsByAThousandAndKeepsTheBox) {
    kqt::LeakCheck lc;
    blnInf ln{};
    int32_t alc = 0;
    for (int i = 0; i < 1001; ++i) {
        double p[3] = {double(i), -double(i), 2.0};
        ASSERT_EQ(KQglbPutFBLPt(i % 2, p, &alc, &ln), FLTPUT_OK);
        if (i == 999) {
            EXPECT_EQ(alc, 1000);
        }
    }
    EXPECT_EQ(alc, 2000);
    EXPECT_EQ(ln.numPnt, 1001);
    EXPECT_EQ(ln.pntSP[1000].x, 1000.0);
    EXPECT_EQ(ln.pntSP[999].flag, 1);
    EXPECT_EQ(ln.minA[1], -1000.0);
    EXPECT_EQ(ln.maxA[0], 1000.0);
    EXPECT_EQ(ln.minA[2], 2.0);
    // One block is held under the appender's id after the growth, so the smaller block has not
    // been left behind.
    EXPECT_EQ(RsMemHeld(FLT_TRC_PUTFBLPT), 1);
    // No room for the next step: the point is not added
    while (ln.numPnt < alc) {
        double p[3] = {0, 0, 0};
        ASSERT_EQ(KQglbPutFBLPt(0, p, &alc, &ln), FLTPUT_OK);
    }
    // The loop above has filled 2000 of 2000 places. The next point needs a new block and must be
    // refused with the count unchanged.
    RsFailAllocAt(1);
    double p[3] = {5, 5, 5};
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbPutFBLPt(0, p, &alc, &ln), FLTPUT_NOMEM);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbPutFBLPt ERROR(-10): Memory Alloc Error \n");
    EXPECT_EQ(ln.numPnt, 2000);
    RsMemFree(ln.pntSP);
}

// The table grows at entry 21, from 20 to 40. A successful entry takes over the point block and
// clears the line's pointer, so the block has one owner at a time.
TEST(KQglbEntFSfLn, GrowsByTwentyAndTakesThePoints) {
    kqt::LeakCheck lc;
    int32_t alc = 0, num = 0;
    srfLn* tbl = nullptr;
    for (int i = 0; i < 21; ++i) {
        blnInf ln = makeLine({{0, 0, 1}, {1, 0, 1}, {1, 1, 0}, {0, 0, 1}});
        ASSERT_EQ(KQglbEntFSfLn(i, SRFLN_WALKED, &ln, &alc, &num, &tbl), FLTPUT_OK);
        EXPECT_EQ(ln.pntSP, nullptr) << "the points moved into the entry";
        if (i == 19) {
            EXPECT_EQ(alc, 20);
        }
    }
    EXPECT_EQ(alc, 40);
    EXPECT_EQ(num, 21);
    EXPECT_EQ(tbl[20].srfNo, 20);
    EXPECT_EQ(tbl[20].numPnt, 4);
    EXPECT_EQ(tbl[20].maxA[0], 1.0);
    // 21 blocks under the point appender's id: the entries hold the very blocks that were made for
    // the lines.
    EXPECT_EQ(RsMemHeld(FLT_TRC_PUTFBLPT), 21);
    // The entry's resize fails: not counted, the line keeps its points
    blnInf ln = makeLine({{0, 0, 1}, {1, 0, 1}, {1, 1, 0}, {0, 0, 1}});
    // Armed after the line is built, since building it allocates as well. The table holds 21 of 40
    // entries, so the allocation that fails is not a growth of the table.
    RsFailAllocAt(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbEntFSfLn(0, SRFLN_WALKED, &ln, &alc, &num, &tbl), FLTPUT_NOMEM);
    testing::internal::GetCapturedStdout();
    RsFailReset();
    EXPECT_EQ(num, 21);
    // After the failure the line is still the owner, which is why it is released here separately.
    ASSERT_NE(ln.pntSP, nullptr);
    RsMemFree(ln.pntSP);
    // The points hang on the entries, so they have to go before the table that holds their
    // pointers.
    for (int i = 0; i < num; ++i) RsMemFree(tbl[i].pntSP);
    RsMemFree(tbl);
}

TEST(KQglbPutFFcSg, TablesGrowInTheirSteps) {
    kqt::LeakCheck lc;
    int32_t alc = 0, num = 0;
    bdSgDt* sg = nullptr;
    // Distinct neighbours in this array show where a value lands: the expected epos of -2 is the
    // fifth element.
    int32_t seg[6] = {1, -1, 1, 2, -2, 1};
    for (int i = 0; i < 101; ++i) ASSERT_EQ(KQglbPutFFcSg(i + 1, 0, 0, seg, &alc, &num, &sg), FLTPUT_OK);
    EXPECT_EQ(alc, 200);
    EXPECT_EQ(sg[100].fno, 101);
    EXPECT_EQ(sg[100].epos, -2);
    EXPECT_EQ(RsMemHeld(FLT_TRC_PUTFFCSG), 1);
    RsMemFree(sg);

    // Count and capacity must return to zero with the new null table; left at 101 and 200 they
    // would claim room in a table that does not exist.
    alc = num = 0;
    fSdBp* bp = nullptr;
    double p[3] = {1, 2, 3}, n[3] = {0, 0, 1};
    for (int i = 0; i < 51; ++i) ASSERT_EQ(KQglbPutFSdBp(p, n, &alc, &num, &bp), FLTPUT_OK);
    EXPECT_EQ(num, 51);
    EXPECT_EQ(alc, 100);
    EXPECT_EQ(RsMemHeld(FLT_TRC_PUTFSDBP), 1);
    RsMemFree(bp);

    alc = num = 0;
    crsInf* cr = nullptr;
    crsInf c{};
    c.h[1].seg = 7;
    for (int i = 0; i < 101; ++i) ASSERT_EQ(KQglbPutFBpCr(&c, &alc, &num, &cr), FLTPUT_OK);
    EXPECT_EQ(alc, 200);
    EXPECT_EQ(cr[100].h[1].seg, 7);
    // 101 of 200 entries are used. The 99 puts below fill the rest, and if one of them asked for
    // memory it would be refused and the count would stay below 200.
    RsFailAllocAt(1);
    testing::internal::CaptureStdout();
    for (int i = 101; i < 200; ++i) KQglbPutFBpCr(&c, &alc, &num, &cr);
    RsFailReset();
    EXPECT_EQ(num, 200) << "no allocation needed below the capacity";
    // Armed again after the reset; this time the table is full, so the put does need the
    // allocation.
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbPutFBpCr(&c, &alc, &num, &cr), FLTPUT_NOMEM);
    testing::internal::GetCapturedStdout();
    RsFailReset();
    EXPECT_EQ(num, 200);
    RsMemFree(cr);
}

}  // namespace
