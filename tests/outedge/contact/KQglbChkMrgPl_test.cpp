// Runs of shared pieces and short contacts given back.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "KQglbOutEdg.h"
#include "kqoeref.h"
#include "kqoetest.h"
#include "rtsup.h"

namespace {

using namespace kqt;

// Undivided division records for every boundary of a loop (owner 1).
struct Divs {
    LopDiv ld{};
    explicit Divs(const edgLopInf& L) {
        ld.numBnd = L.numBnd;
        ld.bndDivSP = static_cast<BndDiv*>(RsMemCAlloc(1, sizeof(BndDiv) * static_cast<size_t>(L.numBnd)));
        for (int32_t b = 0; b < L.numBnd; ++b) ld.bndDivSP[b] = {L.bndSP[b].bndId, 1, nullptr, nullptr, nullptr, nullptr, nullptr};
    }
    // Boundary b in three pieces at 0.25 and 0.75 (its points along one
    // segment), piece flags f and partner loop p for the shared ones.
    void divide(const edgBndInf& B, int32_t b, std::array<int32_t, 3> f, int32_t p) {
        BndDiv& d = ld.bndDivSP[b];
        d.divnum = 3;
        d.divprm = static_cast<double*>(RsMemAlloc(1, 2 * sizeof(double)));
        d.divPly = static_cast<double(*)[3]>(RsMemAlloc(1, 2 * sizeof(double[3])));
        d.outflg = static_cast<int32_t*>(RsMemAlloc(1, 3 * sizeof(int32_t)));
        d.lopno = static_cast<int32_t*>(RsMemAlloc(1, 3 * sizeof(int32_t)));
        d.srfId = static_cast<int32_t*>(RsMemCAlloc(1, 3 * sizeof(int32_t)));
        const double at[2] = {0.25, 0.75};
        for (int i = 0; i < 2; ++i) {
            d.divprm[i] = at[i];
            for (int k = 0; k < 3; ++k) d.divPly[i][k] = B.spnt[k] + at[i] * (B.epnt[k] - B.spnt[k]);
        }
        for (int i = 0; i < 3; ++i) d.outflg[i] = f[i], d.lopno[i] = f[i] == DIV_SHARED ? p : 0;
    }
    ~Divs() {
        for (int32_t b = 0; b < ld.numBnd; ++b) {
            BndDiv& d = ld.bndDivSP[b];
            RsMemFree(d.divprm), RsMemFree(d.divPly), RsMemFree(d.outflg), RsMemFree(d.lopno), RsMemFree(d.srfId);
        }
        RsMemFree(ld.bndDivSP);
    }
};

// Marks boundary b of a loop shared with partner loop p.
void share(edgLopInf& L, int32_t b, int32_t p) {
    L.bndSP[b].outFlg = EDG_OUT_NOT;
    L.bndSP[b].lopno = p;
}

TEST(KQglbCreNonEg, Runs) {
    struct Row {
        const char* name;
        std::vector<int32_t> shared;  // boundaries of the square shared with loop 7
        int32_t runs, posflg;         // runs left (not absorbed), posflg of the first
        double len;
    };
    const Row rows[] = {
        {"none", {}, 0, 0, 0},
        {"inside", {1}, 1, EDGSEG_POS_INSIDE, 1},
        {"twoConsecutive", {1, 2}, 1, EDGSEG_POS_INSIDE, 2},
        {"first", {0}, 1, EDGSEG_POS_FIRST, 1},
        {"last", {3}, 1, EDGSEG_POS_LAST, 1},
        {"acrossTheStart", {3, 0}, 1, EDGSEG_POS_BOTH, 2},
        {"apart", {0, 2}, 2, EDGSEG_POS_FIRST, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StdoutCapture out;
        LeakCheck lc;
        OeInfo info({{oeSquare(0, 0, 0)}});
        edgLopInf& L = info.lop(0, 0);
        for (int32_t b : r.shared) share(L, b, 7);
        Divs D(L);
        int32_t n = -1;
        EdgSeg* s = nullptr;
        ASSERT_EQ(KQglbCreNonEg(&L, &D.ld, kTolA[0], &n, &s), 0);
        int32_t live = 0;
        const EdgSeg* first = nullptr;
        for (int32_t k = 0; k < n; ++k)
            if (s[k].posflg != EDGSEG_POS_ABSORBED) {
                ++live;
                if (!first) first = &s[k];
                EXPECT_EQ(s[k].lopno, 7);
            }
        EXPECT_EQ(live, r.runs);
        if (first) {
            EXPECT_EQ(first->posflg, r.posflg);
            EXPECT_NEAR(first->segdst, r.len, 1e-12);
            EXPECT_EQ(first->segNo[0], 0);
        }
        RsMemFree(s);
    }
}

// Two loops sharing a whole boundary each: given back when both lengths
// are at most chkVal; a contact long on one loop stays on both.
TEST(KQglbChkMrgPl, ShortContactsAreGivenBack) {
    struct Row {
        const char* name;
        int32_t shared1;  // boundaries of loop 0 shared with loop 1
        double chkVal;
        bool back;
    };
    const Row rows[] = {
        {"shortBack", 1, 3.0, true},
        {"longKept", 1, 0.5, false},
        {"longOnOneLoopKept", 2, 1.5, false},
        {"bothShortEnough", 2, 2.0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StdoutCapture out;
        LeakCheck lc;
        OeInfo info({{oeSquare(0, 0, 0), oeSquare(1, 0, 1)}});
        edgLopInf* L1 = &info.lop(0, 0);
        edgLopInf* L2 = &info.lop(0, 1);
        for (int32_t b = 1; b <= r.shared1; ++b) share(*L1, b, 1);
        share(*L2, 3, 0);
        L1->bndSP[1].wsrfId = 101;
        L2->bndSP[3].wsrfId = 100;
        Divs D1(*L1), D2(*L2);
        LopDiv* d1 = &D1.ld;
        LopDiv* d2 = &D2.ld;
        grpSrfInf* sf = oeSfList({100, 101});
        ASSERT_EQ(KQglbChkMrgPl(&L1, &L2, 0, 1, kTolA[0], 0.5, r.chkVal, &d1, &d2, sf), 0);
        const int32_t want = r.back ? EDG_OUT_CAND : EDG_OUT_NOT;
        for (int32_t b = 1; b <= r.shared1; ++b) EXPECT_EQ(L1->bndSP[b].outFlg, want) << "loop 0 boundary " << b;
        EXPECT_EQ(L2->bndSP[3].outFlg, want);
        // The relation is recorded only while the boundary stays shared.
        EXPECT_EQ(oeLinked(sf, 100, 101), !r.back);
        EXPECT_EQ(KQglbFreSfInf(sf), 0);
    }
}

// A run inside one divided boundary turns every piece of it back.
TEST(KQglbChgNonEg, RunInsideOneDividedBoundary) {
    StdoutCapture out;
    LeakCheck lc;
    OeInfo info({{oeSquare(0, 0, 0)}});
    edgLopInf* L = &info.lop(0, 0);
    Divs D(*L);
    D.divide(L->bndSP[1], 1, {DIV_CAND, DIV_SHARED, DIV_CAND}, 7);
    int32_t n = 0;
    EdgSeg* s = nullptr;
    ASSERT_EQ(KQglbCreNonEg(L, &D.ld, kTolA[0], &n, &s), 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(s[0].segNo[0], 2);
    EXPECT_EQ(s[0].segNo[1], 2);
    EXPECT_NEAR(s[0].segdst, 0.5, 1e-12);
    s[0].mrgflg = 1;
    LopDiv* d = &D.ld;
    ASSERT_EQ(KQglbChgNonEg(&L, &d, n, s), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(D.ld.bndDivSP[1].outflg[i], DIV_CAND) << "piece " << i;
    RsMemFree(s);
}

// A division array that cannot be released: -2 and the nameless line.
TEST(KQglbChgNonEg, FailingReleaseIsReported) {
    StdoutCapture out;
    OeInfo info({{oeSquare(0, 0, 0)}});
    edgLopInf* L = &info.lop(0, 0);
    share(*L, 1, 7);
    Divs D(*L);
    D.divide(L->bndSP[1], 1, {DIV_CAND, DIV_SHARED, DIV_CAND}, 7);
    EdgSeg s{};
    s.bndNo[0] = s.bndNo[1] = 1;
    s.mrgflg = 1;
    LopDiv* d = &D.ld;
    KQ_LSAN_OFF();
    RsFailFreeAt(1);
    EXPECT_EQ(KQglbChgNonEg(&L, &d, 1, &s), NONEG_FREE);
    RsFailReset();
    KQ_LSAN_ON();
    const std::string t = out.text();
    EXPECT_NE(t.find("\n### ERROR("), std::string::npos);
    EXPECT_NE(t.find("RsMemFree divprm\n"), std::string::npos);
    EXPECT_NE(t.find("\n### KQglbChgNonEg ERROR(-2): Free DivInf\n"), std::string::npos);
}

}  // namespace
