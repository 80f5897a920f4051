// Sections of an edge from the stored outer-edge result, and the section
// states they give the edge's boundary line.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbMdl.h"
#include "kqbnd.h"
#include "kqdb.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

using Bnd = kqt::OutEdgRes::Bnd;

double tolA[2] = {0.01, 0.0002617993877991494};

// An expected section with s below e. For the point states it matters only whether flag is 3 or
// something else.
struct Sec {
    double s, e;
    uint8_t flag;
};

// Expected state of a point at t, worked out from the sections alone.
uint8_t expected(const std::vector<Sec>& secs, double t) {
    // The suffix 3 stands for sections with flag 3 and o for the others: s and e mark a start or
    // an end at t, in marks t strictly between them.
    bool s3 = false, e3 = false, so = false, eo = false, in3 = false, ino = false;
    for (const Sec& c : secs) {
        bool f3 = c.flag == 3;
        // A section sets at most one mark, and its start is tested before its end. Within 0.001 of
        // an end the point counts as that end and no longer as inside.
        if (std::fabs(t - c.s) <= 0.001) (f3 ? s3 : so) = true;
        else if (std::fabs(t - c.e) <= 0.001) (f3 ? e3 : eo) = true;
        else if (t > c.s && t < c.e) (f3 ? in3 : ino) = true;
    }
    // Points where two sections meet come first, because they set two marks and the single tests
    // below would hide one. With {2, 5, 3} and {5, 8, 4}, t = 5 sets e3 and so, which gives 9;
    // with the flags exchanged it gives 10.
    if (e3 && so) return 9;
    if (eo && s3) return 10;
    // Where two sections of the same kind touch, the state equals that of an inner point, 3 here
    // and 8 in the next line, so the joint does not show.
    if (e3 && s3) return 3;
    if (eo && so) return 8;
    if (s3) return 1;
    if (e3) return 2;
    if (so) return 6;
    if (eo) return 7;
    if (in3) return 3;
    if (ino) return 8;
    return 0;
}

struct Case {
    const char* name;
    std::vector<std::vector<Bnd>> loops;  // EDGE stands for the edge's id
    bool result;                          // a stored result at all
    uint8_t outFlg;
    std::vector<Sec> secs;                // sorted, as the edge sees them
};

constexpr int32_t EDGE = -1;  // replaced by the shared edge's id
constexpr int32_t OTHER = -2; // replaced by another edge's id

// The edge's parameter runs from 0 to 10. The rows also fix how the stored records are read:
// bounds given backwards (10, 0) come out as 0, 10, sections are sorted by start whatever their
// order or loop, records of other ids are passed over, and touching sections stay separate even
// with equal flags.
std::vector<Case> cases() {
    return {
        {"no stored result", {}, false, 0, {}},
        {"edge not named", {{{OTHER, 0, 10, 3}}}, true, 0, {}},
        {"whole edge, flag 3", {{{EDGE, 0, 10, 3}}}, true, 1, {{0, 10, 3}}},
        {"whole edge, other", {{{EDGE, 10, 0, 5}}}, true, 1, {{0, 10, 5}}},
        {"at the start", {{{EDGE, 0, 4, 3}}}, true, 3, {{0, 4, 3}}},
        {"at the end", {{{EDGE, 6, 10, 1}}}, true, 4, {{6, 10, 1}}},
        {"in the middle", {{{EDGE, 3, 7, 3}}}, true, 5, {{3, 7, 3}}},
        {"several, both ends", {{{EDGE, 5, 10, 2}, {0, 0, 0, 0}, {EDGE, 0, 2.5, 3}}}, true, 6,
         {{0, 2.5, 3}, {5, 10, 2}}},
        {"flag 3 meets other", {{{EDGE, 2, 5, 3}}, {{EDGE, 5, 8, 4}}}, true, 5, {{2, 5, 3}, {5, 8, 4}}},
        {"other meets flag 3", {{{EDGE, 5, 8, 3}, {EDGE, 2, 5, 4}}}, true, 5, {{2, 5, 4}, {5, 8, 3}}},
        {"flag 3 meets flag 3", {{{EDGE, 2, 5, 3}, {EDGE, 5, 8, 3}}}, true, 5, {{2, 5, 3}, {5, 8, 3}}},
        {"other meets other", {{{EDGE, 2, 5, 4}, {EDGE, 5, 8, 4}}}, true, 5, {{2, 5, 4}, {5, 8, 4}}},
    };
}

struct KQglbGetEdgScTest : ::testing::Test {
    kqt::ModelDb db;
    // Built from db, so it has to be declared after it.
    kqt::SharpEdge fx = kqt::sharpEdge(db);
    kqt::JobData job;
    int32_t eid() { return db.id(fx.shared); }
    // Works on a copy, so the table row keeps its placeholders. Ids other than the two
    // placeholders, such as the 0 in the "several" row, pass through unchanged.
    std::vector<std::vector<Bnd>> ids(std::vector<std::vector<Bnd>> loops) {
        for (auto& l : loops)
            for (auto& b : l) b.id = b.id == EDGE ? eid() : b.id == OTHER ? db.id(fx.aSide[0]) : b.id;
        return loops;
    }
};

TEST_F(KQglbGetEdgScTest, SectionsOfTheEdge) {
    for (const Case& c : cases()) {
        // The row without a stored result is left to the test of the line's states below.
        if (!c.result) continue;
        SCOPED_TRACE(c.name);
        kqt::OutEdgRes oe(ids(c.loops));
        job.outEdg(oe.get());
        // Declared after oe and therefore destroyed before it, while the stored result still holds
        // its own memory.
        kqt::LeakCheck lc;
        // Start values that no row expects, so the edge that is not named must really get its
        // zeros written.
        uint8_t of = 99;
        int32_t n = -1;
        double* par = nullptr;
        int32_t* flg = nullptr;
        ASSERT_EQ(KQglbGetEdgSc(eid(), &of, &n, &par, &flg), GETEDGSC_OK);
        EXPECT_EQ(of, c.outFlg);
        // Has to stop the test on a mismatch, since n bounds the reads of c.secs below. par holds
        // two values a section, flg one.
        ASSERT_EQ(n, static_cast<int32_t>(c.secs.size()));
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_DOUBLE_EQ(par[2 * i], c.secs[i].s);
            EXPECT_DOUBLE_EQ(par[2 * i + 1], c.secs[i].e);
            EXPECT_EQ(flg[i], c.secs[i].flag);
        }
        // Both arrays belong to the caller.
        RsMemFree(par);
        RsMemFree(flg);
        // Detaches the result before oe goes out of scope at the end of the pass.
        job.outEdg(nullptr);
    }
}

TEST_F(KQglbGetEdgScTest, SectionStatesOfTheLine) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::OutEdgRes oe(ids(c.loops));
            job.outEdg(c.result ? oe.get() : nullptr);
            kqt::LeakCheck lc;
            bndlinSP ln{};
            ASSERT_EQ(KQglbMdlBndLn(eid(), 1, 0.0, 0.01, 0.001, tolA, &ln), MDLBNDLN_OK);
            for (int32_t i = 0; i < ln.npnt; ++i) {
                SCOPED_TRACE(ln.pntSP[i].prm);
                EXPECT_EQ(ln.pntSP[i].outflg, expected(c.secs, ln.pntSP[i].prm));
            }
            // Every section end has a point of its own.
            for (const Sec& s : c.secs)
                for (double t : {s.s, s.e}) {
                    bool found = false;
                    // For sections 2 to 5 and 5 to 8 this asks for points at 2, 5 and 8; the one
                    // at 5 serves both.
                    for (int32_t i = 0; i < ln.npnt; ++i) found |= std::fabs(ln.pntSP[i].prm - t) <= 0.001;
                    EXPECT_TRUE(found) << t;
                }
            RsMemFree(ln.pntSP);
            job.outEdg(nullptr);
        }();
    }
}

TEST_F(KQglbGetEdgScTest, ReversedLineExchangesSectionEnds) {
    kqt::OutEdgRes oe(ids({{{EDGE, 2, 5, 3}, {EDGE, 5, 8, 4}}}));
    job.outEdg(oe.get());
    kqt::LeakCheck lc;
    bndlinSP ln{};
    ASSERT_EQ(KQglbMdlBndLn(eid(), 1, 0.0, 0.01, 0.001, tolA, &ln), 0);
    ASSERT_EQ(KQglbMdlBndRv(&ln, tolA), 0);
    // Backwards the other section comes first and meets the flag-3 one.
    std::vector<Sec> mirrored = {{2, 5, 4}, {5, 8, 3}};
    // Reversal takes t to 10 - t: the flag-3 section 2 to 5 moves to 5 to 8 and the flag-4 section
    // to 2 to 5. The state at the joint, t = 5, changes from 9 to 10.
    for (int32_t i = 0; i < ln.npnt; ++i) EXPECT_EQ(ln.pntSP[i].outflg, expected(mirrored, ln.pntSP[i].prm));
    RsMemFree(ln.pntSP);
}

TEST_F(KQglbGetEdgScTest, FailuresHandOutNothing) {
    kqt::OutEdgRes oe(ids({{{EDGE, 2, 5, 3}, {EDGE, 5, 8, 4}}}));
    job.outEdg(oe.get());
    struct F {
        const char* op;
        int32_t status;
    };
    // One failing operation for each of three stages, each with a status of its own.
    for (F f : {F{"VAdirGetTop", GETEDGSC_TOPO}, F{"VAdirGetGeo", GETEDGSC_GEO},
                F{"DOzurChgCrvSY", GETEDGSC_CURVE}}) {
        SCOPED_TRACE(f.op);
        kqt::LeakCheck lc;
        PfFaultSet(f.op, 0, 1, -3);
        // Starting at 9 shows that the failing call itself resets the count and the flag to 0.
        uint8_t of = 9;
        int32_t n = 9;
        double* par = nullptr;
        int32_t* flg = nullptr;
        EXPECT_EQ(KQglbGetEdgSc(eid(), &of, &n, &par, &flg), f.status);
        EXPECT_EQ(of, 0);
        EXPECT_EQ(n, 0);
        EXPECT_EQ(par, nullptr);
        EXPECT_EQ(flg, nullptr);
    }
    // Out of memory is a failure, never "no sections": the line fails too.
    kqt::sweepAllocFailures(
        [&] {
            uint8_t of = 9;
            int32_t n = 9;
            double* par = nullptr;
            int32_t* flg = nullptr;
            int32_t st = KQglbGetEdgSc(eid(), &of, &n, &par, &flg);
            // Either nothing is handed out or everything is: a status of 0 with fewer than the two
            // stored sections would be a lost result passed off as success.
            if (st != 0) {
                EXPECT_EQ(par, nullptr);
                EXPECT_EQ(flg, nullptr);
                EXPECT_EQ(n, 0);
            } else {
                // Some allocations of the platform have a way round; what
                // comes back is then complete.
                EXPECT_EQ(n, 2);
                EXPECT_EQ(of, EDGSC_INSIDE);
            }
            RsMemFree(par);
            RsMemFree(flg);
            return st;
        },
        [](int32_t st, bool failed) {
            // After a failed allocation both outcomes are accepted here, because the callback
            // above has already checked that the output fits the status.
            if (!failed) {
                EXPECT_EQ(st, 0);
            }
        });
    kqt::sweepAllocFailures(
        [&] {
            bndlinSP ln{};
            int32_t st = KQglbMdlBndLn(eid(), 1, 0.0, 0.01, 0.001, tolA, &ln);
            if (st != 0) {
                EXPECT_EQ(ln.pntSP, nullptr);
            } else {
                // State 9 arises only where a flag-3 section ends and another begins, here at t =
                // 5. Exactly one such point shows that both sections reached the line; a line
                // built as if there were none would have no 9.
                int32_t n9 = 0;
                for (int32_t i = 0; i < ln.npnt; ++i) n9 += ln.pntSP[i].outflg == 9;
                EXPECT_EQ(n9, 1);
            }
            RsMemFree(ln.pntSP);
            return st;
        },
        [](int32_t st, bool failed) {
            if (failed) {
                // A failed allocation may still end in 0 if it was worked around, but a positive
                // status is not accepted.
                EXPECT_LE(st, 0);
            } else {
                EXPECT_EQ(st, 0);
            }
        });
}

}  // namespace
