// Runs of contacts into ranges, on hand-built on/off patterns; the pair
// step and the appenders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kqfltlnk.h"
#include "kqtest.h"

namespace {

// Owns the two tables the calls hand back. The destructor releases them even when an ASSERT leaves
// the test early, and since each test declares its LeakCheck before its Out, the tables are gone
// before the check object is destroyed.
struct Out {
    int32_t alcR = 0, numR = 0, alcT = 0, numT = 0;
    rng* r = nullptr;
    tPt* t = nullptr;
    ~Out() {
        RsMemFree(r);
        RsMemFree(t);
    }
};

// Work records of a first line of n points (point n repeats point 1):
// record i is on when pattern[i-1] is '1'; they come shuffled, as the pair
// step leaves them before the sort.
std::vector<tPt> records(const std::string& pattern) {
    // The pattern has one character per distinct point and the table has one record more.
    // "0111000" gives n = 8, and record 8 repeats point 1.
    std::vector<tPt> w;
    const int32_t n = int32_t(pattern.size()) + 1;
    for (int32_t i = 1; i <= n; ++i) {
        tPt p{};
        p.h[0].lnNo = 1;
        p.h[0].seg = i;
        p.h[0].pnt.x = i;
        // The modulus gives the closing record the state of point 1: for i = 8 and n = 8 the index
        // is 7 % 7 = 0. An off record keeps line number 0 in its second half.
        if (pattern[(i - 1) % (n - 1)] == '1') p.h[1].lnNo = 2;
        w.push_back(p);
    }
    // Swaps neighbours, so segments 1 2 3 4 come as 2 1 4 3. A run can then be found only if the
    // records are sorted by segment first.
    for (size_t i = 0; i + 1 < w.size(); i += 2) std::swap(w[i], w[i + 1]);
    return w;
}

// Ranges are named by the segments of their end points. In "1100011" points 6, 7, 1 and 2 are on,
// so one range runs 6 → 2 through the closing point; in "0000011" point 1 is off and the range
// stops at 7. One contact without an on neighbour makes no range.
TEST(KQglbMakF2LRg, RunsBecomeRanges) {
    kqt::LeakCheck lc;
    struct Case {
        const char* name;
        const char* pattern;
        int32_t sts;
        std::vector<std::pair<int32_t, int32_t>> ranges;  // (start seg, end seg)
    } cases[] = {
        {"one run", "0111000", F2LRG_DONE, {{2, 4}}},
        {"a run across point 1", "1100011", F2LRG_DONE, {{6, 2}}},
        {"a run ending before the seam", "0000011", F2LRG_DONE, {{6, 7}}},
        {"two runs, in the order of their ends", "1101100", F2LRG_DONE, {{1, 2}, {4, 5}}},
        {"two runs, one wrapping", "1100110", F2LRG_DONE, {{1, 2}, {5, 6}}},
        {"a lone contact", "0100100", F2LRG_DONE, {}},
        {"no contact", "0000000", F2LRG_DONE, {}},
        {"the whole line", "1111111", F2LRG_WHOLE, {{1, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<tPt> w = records(c.pattern);
        Out o;
        EXPECT_EQ(KQglbMakF2LRg(int32_t(w.size()), w.data(), &o.alcR, &o.numR, &o.r, &o.alcT, &o.numT, &o.t), c.sts);
        // Must stop the case on a mismatch, because the loop below indexes the expected ranges
        // with the returned count.
        ASSERT_EQ(o.numR, int32_t(c.ranges.size()));
        // A range brings its own start and end contact point, so three ranges would mean six
        // points.
        EXPECT_EQ(o.numT, 2 * o.numR);
        for (int32_t k = 0; k < o.numR; ++k) {
            // Contact-point numbers count from 1. A zero here would make the subtraction below
            // read in front of the table.
            ASSERT_GE(o.r[k].sTpNo, 1);
            ASSERT_GE(o.r[k].eTpNo, 1);
            EXPECT_EQ(o.t[o.r[k].sTpNo - 1].h[0].seg, c.ranges[k].first) << "range " << k;
            EXPECT_EQ(o.t[o.r[k].eTpNo - 1].h[0].seg, c.ranges[k].second) << "range " << k;
            EXPECT_EQ(o.r[k].flag, RNG_FREE);
            // When the whole line is on, the range 1 → 8 has no real ends, so both of its contact
            // points are expected to be marked unusable.
            const int32_t want = c.sts == F2LRG_WHOLE ? TPT_UNUSABLE : TPT_OK;
            EXPECT_EQ(o.t[o.r[k].sTpNo - 1].flag, want);
            EXPECT_EQ(o.t[o.r[k].eTpNo - 1].flag, want);
        }
    }
}

TEST(KQglbMakF2LRg, ContactsInsideSegmentsSortBetweenTheirVertices) {
    kqt::LeakCheck lc;
    // Points 1..5 of the first line: only point 3 is on; the second line's
    // points inside segments 2 and 3 are on too: one run 2.5 → 3.5
    std::vector<tPt> w = records("00100");
    for (double par : {0.5}) {
        // Segment 3 is put before segment 2 so that the input is out of order. Sorted by segment
        // and then by par, the sequence is 2 off, 2.5 on, 3 on, 3.5 on, 4 off.
        for (int32_t s : {3, 2}) {
            tPt p{};
            p.h[0].lnNo = 1;
            p.h[0].seg = s;
            p.h[0].par = par;
            p.h[1].lnNo = 2;
            w.push_back(p);
        }
    }
    Out o;
    EXPECT_EQ(KQglbMakF2LRg(int32_t(w.size()), w.data(), &o.alcR, &o.numR, &o.r, &o.alcT, &o.numT, &o.t), F2LRG_DONE);
    ASSERT_EQ(o.numR, 1);
    EXPECT_EQ(o.t[o.r[0].sTpNo - 1].h[0].seg, 2);
    EXPECT_EQ(o.t[o.r[0].sTpNo - 1].h[0].par, 0.5);
    EXPECT_EQ(o.t[o.r[0].eTpNo - 1].h[0].seg, 3);
    EXPECT_EQ(o.t[o.r[0].eTpNo - 1].h[0].par, 0.5);
}

TEST(KQglbMakF2LRg, FailedAppendGivesItsStatus) {
    kqt::LeakCheck lc;
    // The pattern gives one range, and its two contact points fit into the first block of 50. The
    // second allocation is therefore the range array and not a growth of the contact-point table.
    for (int64_t n : {1, 2}) {
        SCOPED_TRACE(n);
        std::vector<tPt> w = records("0111000");
        Out o;
        RsFailAllocAt(n);
        testing::internal::CaptureStdout();
        const int32_t st = KQglbMakF2LRg(int32_t(w.size()), w.data(), &o.alcR, &o.numR, &o.r, &o.alcT, &o.numT, &o.t);
        const std::string text = testing::internal::GetCapturedStdout();
        // Capture and forced failure are both ended before the expectations, so that a failure
        // message reaches the real output.
        RsFailReset();
        // The contact-point table is made first, then the range array
        EXPECT_EQ(st, n == 2 ? F2LRG_PUTRG : F2LRG_PUTTP);
        // Searched as a part of the text because the appender prints a line of its own ahead of
        // the caller's message.
        EXPECT_NE(text.find(n == 2 ? "KQglbPutFRg Error (-10)" : "KQglbPutFTp Error (-10)"), std::string::npos) << text;
    }
}

TEST(KQglbGetF2LRg, TwoSquaresShareOneSide) {
    kqt::LeakCheck lc;
    kqt::LineTable t;
    kqt::addLine(t, 1, SRFLN_LOOP, kqt::rectPts(0, 0, 1, 1, 0, 3));
    kqt::addLine(t, 2, SRFLN_LOOP, kqt::rectPts(1, 0.25, 2, 0.75, 0, 2));
    double tol[4] = {0.01, 0.00026, 0.01, 0};
    Out o;
    EXPECT_EQ(KQglbGetF2LRg(1, KQglbFLnTail(&t.tbl[0]), 2, KQglbFLnTail(&t.tbl[1]), tol, &o.alcR, &o.numR, &o.r,
                            &o.alcT, &o.numT, &o.t),
              F2LRG_DONE);
    // The second square's side (1, 0.75) → (1, 0.25) lies inside the
    // first's right side, which runs up: the shared range 0.25 → 0.75
    ASSERT_EQ(o.numR, 1);
    // The first line's right side is cut at y = 0.5 into segments 3 and 4. So y = 0.25 is halfway
    // along 3 (0 → 0.5) and y = 0.75 halfway along 4 (0.5 → 1), which gives par 0.5 twice.
    const tPt& s = o.t[o.r[0].sTpNo - 1];
    const tPt& e = o.t[o.r[0].eTpNo - 1];
    EXPECT_EQ(s.h[0].lnNo, 1);
    EXPECT_EQ(s.h[1].lnNo, 2);
    EXPECT_NEAR(s.h[0].pnt.y, 0.25, 1e-12);
    EXPECT_NEAR(e.h[0].pnt.y, 0.75, 1e-12);
    EXPECT_EQ(s.h[0].seg, 3);
    EXPECT_NEAR(s.h[0].par, 0.5, 1e-12);
    EXPECT_EQ(e.h[0].seg, 4);
    EXPECT_NEAR(e.h[0].par, 0.5, 1e-12);
    // Both halves name the second line's vertices
    EXPECT_EQ(s.h[1].seg, 1);
    EXPECT_EQ(e.h[1].seg, 4);
}

TEST(KQglbPutFTp, GrowsByFiftyAndRangesByTwenty) {
    kqt::LeakCheck lc;
    Out o;
    tPt p{};
    for (int32_t i = 1; i <= 51; ++i) {
        // The running number marks the entry, so that entry 51 can be recognised after the table
        // has been resized.
        p.grpNo = i;
        ASSERT_EQ(KQglbPutFTp(&p, &o.alcT, &o.numT, &o.t), FLTPUT_OK);
        if (i == 1) {
            EXPECT_EQ(o.alcT, 50);
        }
    }
    EXPECT_EQ(o.alcT, 100);
    EXPECT_EQ(o.t[50].grpNo, 51);
    // The 21st range is the first that does not fit into 20 entries, and it takes the capacity to
    // 40.
    for (int32_t i = 1; i <= 21; ++i) ASSERT_EQ(KQglbPutFRg(i, i + 1, &o.alcR, &o.numR, &o.r), FLTPUT_OK);
    EXPECT_EQ(o.alcR, 40);
    EXPECT_EQ(o.r[20].sTpNo, 21);
    EXPECT_EQ(o.r[20].eTpNo, 22);
    // From here the next allocation fails. 51 of 100 entries are used, so puts must go on
    // succeeding until the table is full.
    RsFailAllocAt(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbPutFTp(&p, &o.alcT, &o.numT, &o.t), FLTPUT_OK) << "room left: no allocation";
    // The start value is read once, at 52 entries, and the capacity stays at 100, so 48 puts fill
    // the table exactly.
    for (int32_t i = o.numT; i < o.alcT; ++i) KQglbPutFTp(&p, &o.alcT, &o.numT, &o.t);
    EXPECT_EQ(KQglbPutFTp(&p, &o.alcT, &o.numT, &o.t), FLTPUT_NOMEM);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbPutFTp ERROR(-10): Memory Alloc Error \n");
    RsFailReset();
    // The refused put must leave the count alone; a count of 101 would name an entry outside the
    // table.
    EXPECT_EQ(o.numT, 100);
}

}  // namespace
