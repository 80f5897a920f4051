// The linking driver on hand-built line tables: refused input, empty
// input, lines passed through whole, lines of one surface, whole-line
// sharing, messages and traces, allocation sweeps and retries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kqflt.h"
#include "kqfltdb.h"
#include "kqfltlnk.h"
#include "kqtest.h"

namespace {

using kqt::HP;

// The points of every line, to compare the input after a call.
std::vector<std::vector<double>> snapshot(const kqt::LineTable& t) {
    // Each line becomes three header values (point count, surface, status) and then four values a
    // point. Coordinate c of point k therefore sits at 3 + 4 * k + c: the y of point 2 is entry
    // 12. Tests below index the result this way.
    std::vector<std::vector<double>> s;
    for (int32_t i = 0; i < t.num; ++i) {
        std::vector<double> v{double(t[i].numPnt), double(t[i].srfNo), double(t[i].status)};
        // A line whose points were taken has a null pointer, so only its header is recorded.
        for (int32_t k = 0; t[i].pntSP && k < t[i].numPnt; ++k)
            v.insert(v.end(), {t[i].pntSP[k].x, t[i].pntSP[k].y, t[i].pntSP[k].z, double(t[i].pntSP[k].flag)});
        s.push_back(v);
    }
    return s;
}
std::vector<std::vector<double>> snapshot(const kqt::OutTable& t) {
    // Outlines carry bare x, y, z triples without flags, so a line of 6 points gives 18 values.
    std::vector<std::vector<double>> s;
    for (int32_t i = 0; i < t.num; ++i) s.emplace_back(t[i].pntSP, t[i].pntSP + 3 * t[i].numPnt);
    return s;
}

TEST(KQglbLnkFSfLn, RefusesBadInputByOneRule) {
    // Declared before the tables, so it is destroyed after them and their own memory is already
    // released by then.
    kqt::LeakCheck lc;
    kqt::LineTable t;
    kqt::addLine(t, 1, SRFLN_LOOP, kqt::rectPts(0, 0, 1, 1));
    kqt::LineTable shortLn;
    kqt::addLine(shortLn, 1, SRFLN_LOOP, {{0, 0, 0}, {1, 0, 0}});  // 3 points with the closing one
    double v[3] = {0, 0, 1}, zero[3] = {0, 0, 0}, nanv[3] = {NAN, 0, 1};
    double tol[4] = {0.01, 0.00026, 0.01, 0}, badTol[4] = {-0.01, 0.00026, 0.01, 0}, nanTol[4] = {0.01, NAN, 0.01, 0};
    // One broken argument a row, the rest valid, so a refusal can only come from the argument the
    // row names. With outs false both output pointers are passed as null.
    struct Case {
        const char* name;
        double* vec;
        int32_t num;
        srfLn* tbl;
        double* tol;
        bool outs;
    } cases[] = {
        {"null tolA", v, t.num, t.tbl, nullptr, true},
        {"null outputs", v, t.num, t.tbl, tol, false},
        {"null fltvecA", nullptr, t.num, t.tbl, tol, true},
        {"zero fltvecA", zero, t.num, t.tbl, tol, true},
        {"NaN fltvecA", nanv, t.num, t.tbl, tol, true},
        {"negative tolerance", v, t.num, t.tbl, badTol, true},
        {"NaN tolerance", v, t.num, t.tbl, nanTol, true},
        {"count below 0", v, -1, t.tbl, tol, true},
        {"lines without table", v, 2, nullptr, tol, true},
        {"line of 3 points", v, shortLn.num, shortLn.tbl, tol, true},
    };
    const auto before = snapshot(t);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start with values a refusal must overwrite: a count of 5 and a pointer that
        // is merely non-null. Starting from 0 and null would let a call that never writes them
        // pass.
        int32_t num = 5;
        lnInf* out = reinterpret_cast<lnInf*>(&num);
        testing::internal::CaptureStdout();
        const int32_t st = c.outs ? KQglbLnkFSfLn(c.vec, 0.01, c.num, c.tbl, c.tol, &num, &out)
                                  : KQglbLnkFSfLn(c.vec, 0.01, c.num, c.tbl, c.tol, nullptr, nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(st, LNKFSFLN_REFUSED);
        // In the row without outputs num and out were never handed over and still hold their
        // starting values.
        if (c.outs) {
            EXPECT_EQ(num, 0);
            EXPECT_EQ(out, nullptr);
        }
    }
    // Rows that pass t must leave its counts, surfaces, statuses and points exactly as they were.
    EXPECT_EQ(snapshot(t), before);
}

TEST(KQglbLnkFSfLn, NoLinesGiveNoOutlines) {
    kqt::LeakCheck lc;
    kqt::LineTable t;
    kqt::OutTable out;
    EXPECT_EQ(kqt::lnkFSfLn(t, out), LNKFSFLN_OK);
    EXPECT_EQ(out.num, 0);
    EXPECT_EQ(out.tbl, nullptr);
    // Lines whose points are gone (a successful earlier call took them)
    // read as empty
    kqt::addLine(t, 1, SRFLN_INSIDE, kqt::rectPts(0, 0, 1, 1));
    // Only the points go; the count keeps its old value. The null pointer alone must make the line
    // read as empty, where a successful link also sets the count to 0.
    RsMemFree(t.tbl[0].pntSP);
    t.tbl[0].pntSP = nullptr;
    EXPECT_EQ(kqt::lnkFSfLn(t, out), LNKFSFLN_OK);
    EXPECT_EQ(out.num, 0);
    EXPECT_EQ(out.tbl, nullptr);
}

TEST(KQglbLnkFSfLn, InsideAndUnsharedLinesPassWholeAndTheirInputGoesAfterSuccess) {
    kqt::LeakCheck lc;
    kqt::LineTable t;
    // A status-0 line with a flat-trace point that the chord pass keeps
    kqt::addLine(t, 1, SRFLN_INSIDE, {{0, 0, 0, 0}, {2, 0, 0, 0}, {2, 2, 0, 0}, {1, 3, 0, 0}, {0, 2, 0, 0}});
    // A line sharing nothing with the other surface's line (far away)
    kqt::addLine(t, 2, SRFLN_LOOP, kqt::rectPts(10, 0, 11, 1));
    kqt::addLine(t, 3, SRFLN_LOOP, kqt::rectPts(20, 0, 21, 1));
    // Taken before the call, because the link removes the points of lines it passes whole and
    // nothing would be left to compare with.
    const auto in = snapshot(t);
    kqt::OutTable out;
    ASSERT_EQ(kqt::lnkFSfLn(t, out), LNKFSFLN_OK);
    ASSERT_EQ(out.num, 3);
    // The same points, flags dropped, in table order
    for (int32_t i = 0; i < 3; ++i) {
        // Entry 0 of a snapshot is the input's point count, closing point included.
        ASSERT_EQ(out[i].numPnt, int32_t(in[i][0])) << i;
        for (int32_t k = 0; k < out[i].numPnt; ++k)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(out[i].pntSP[3 * k + c], in[i][3 + 4 * k + c]) << i << " " << k;
        // Pointer and count are cleared together, which keeps the host from freeing points that
        // the link has already disposed of.
        EXPECT_EQ(t[i].pntSP, nullptr) << i;
        EXPECT_EQ(t[i].numPnt, 0) << i;
    }
    // A second call on the same table reads the lines as empty
    kqt::OutTable again;
    EXPECT_EQ(kqt::lnkFSfLn(t, again), LNKFSFLN_OK);
    EXPECT_EQ(again.num, 0);
}

TEST(KQglbLnkFSfLn, LinesOfOneSurfaceAreNeverJoined) {
    kqt::LeakCheck lc;
    // The same two unit squares, touching along x = 1, are linked twice; only the second one's
    // surface number changes. With 1 they belong to one surface and stay two outlines of area 1,
    // with 2 they merge into one of area 1 + 1 = 2.
    for (int32_t other : {1, 2}) {
        SCOPED_TRACE(other);
        kqt::LineTable t;
        kqt::addLine(t, 1, SRFLN_LOOP, kqt::rectPts(0, 0, 1, 1, 0, 5));
        kqt::addLine(t, other, SRFLN_LOOP, kqt::rectPts(1, 0, 2, 1, 0, 5));
        kqt::OutTable out;
        ASSERT_EQ(kqt::lnkFSfLn(t, out), LNKFSFLN_OK);
        const double z[3] = {0, 0, 1};
        if (other == 1) {
            ASSERT_EQ(out.num, 2);
            EXPECT_NEAR(kqt::outArea(out[0], z), 1.0, 1e-12);
            EXPECT_NEAR(kqt::outArea(out[1], z), 1.0, 1e-12);
        } else {
            ASSERT_EQ(out.num, 1);
            EXPECT_NEAR(kqt::outArea(out[0], z), 2.0, 1e-12);
            // The rectangle's four corners, the walk's first point (the
            // junction at (1, 1), kept by the chord pass) and the closing one
            EXPECT_EQ(out[0].numPnt, 6);
            EXPECT_EQ(out[0].pntSP[0], 1.0);
            EXPECT_EQ(out[0].pntSP[1], 1.0);
        }
    }
}

TEST(KQglbLnkFSfLn, LineSharedWholeContributesNothingAndIsTraced) {
    kqt::LeakCheck lc;
    kqt::LineTable t;
    std::vector<HP> sq = kqt::rectPts(0, 0, 1, 1, 0, 3);
    kqt::addLine(t, 1, SRFLN_LOOP, sq);
    // The same points in the opposite direction, as a side common to two neighbouring regions runs
    // up in one and down in the other. Here that holds for the whole line, so no unshared piece
    // remains to build an outline from.
    std::vector<HP> rev(sq.rbegin(), sq.rend());
    kqt::addLine(t, 2, SRFLN_LOOP, rev);
    kqt::OutTable out;
    kqt::TraceCapture tc({FLT_TRC_GETFDURG});
    ASSERT_EQ(kqt::lnkFSfLn(t, out), LNKFSFLN_OK);
    EXPECT_EQ(out.num, 0);
    EXPECT_EQ(out.tbl, nullptr);
    EXPECT_TRUE(tc.has("l1No=  1 l2No=  2 \x91\x53\x90\xFC\x8B\xA4\x97\x4C"));
    // Shared lines keep their points
    EXPECT_NE(t[0].pntSP, nullptr);
    EXPECT_NE(t[1].pntSP, nullptr);
}

TEST(KQglbLnkFSfLn, TracesOnlyWhileTracingAndPrintsTheFailureChain) {
    kqt::LeakCheck lc;
    kqt::LineTable t;
    kqt::addLine(t, 1, SRFLN_LOOP, kqt::rectPts(0, 0, 1, 1, 0, 3));
    kqt::addLine(t, 2, SRFLN_LOOP, kqt::rectPts(1, 0, 2, 1, 0, 3));
    {
        // The second argument switches debugging off, and the link must then print no trace line
        // at all.
        kqt::TraceCapture quiet({}, false);
        kqt::OutTable out;
        ASSERT_EQ(kqt::lnkFSfLn(t, out), LNKFSFLN_OK);
        EXPECT_TRUE(quiet.lines().empty());
    }
    {
        // The table can be linked a second time because lines that were joined, unlike lines
        // passed whole, keep their points.
        kqt::TraceCapture loud({FLT_TRC_LNKFSFLN});
        kqt::OutTable out;
        ASSERT_EQ(kqt::lnkFSfLn(t, out), LNKFSFLN_OK);
        EXPECT_TRUE(loud.has("<<< duRgMngSP Table snap >>>"));
        EXPECT_TRUE(loud.has("### areaLnSP Table snap ###"));
        EXPECT_TRUE(loud.has("  1:srfNo=  1, status= 2, numPnt=    9"));
    }
    const auto in = snapshot(t);
    // The projection step fails inside the area check. Each caller prints the status it received
    // and returns its own, so the messages run from the innermost function outwards: -11, then -2,
    // then -4. The injected -5 appears in none of them.
    PfFaultSet("FkMtxNrmFrm", 0, 1, -5);
    kqt::OutTable out;
    testing::internal::CaptureStdout();
    EXPECT_EQ(kqt::lnkFSfLn(t, out), LNKFSFLN_CLEAN);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n### KQglbChkFArea ERROR(-11): TOUEI KEISAN Error \n"
              "\n### KQglbAdjFArLn ERROR(-2): KQglbChkFArea Error (-11)\n"
              "\n### KQglbLnkFSfLn ERROR(-4): KQglbAdjFArLn Error (-2)\n");
    // Removes the injected fault so that it cannot reach later calls.
    PfFaultClear();
    EXPECT_EQ(out.num, 0);
    EXPECT_EQ(out.tbl, nullptr);
    EXPECT_EQ(snapshot(t), in);
}

// Every allocation of a link fails in turn: a failure status, no outlines,
// the input as it was, nothing held; a retry gives the clean outlines.
void sweep(kqt::LineTable& t) {
    const auto in = snapshot(t);
    std::vector<std::vector<double>> clean;
    {
        // The reference result comes from an undisturbed run, and the inner block releases its
        // table before the sweep starts.
        kqt::OutTable out;
        ASSERT_EQ(kqt::lnkFSfLn(t, out), LNKFSFLN_OK);
        clean = snapshot(out);
        ASSERT_FALSE(clean.empty());
    }
    // A line passed whole would lose its points in this first success, and every later run would
    // then link a smaller table than the reference did.
    ASSERT_EQ(snapshot(t), in) << "the sweep needs a table the link leaves whole";
    // The run's own output table is gone once the first lambda returns, so its count and pointer
    // are copied here for the second lambda to check. The pointer is only compared with null.
    int32_t num = 0;
    lnInf* tbl = nullptr;
    int failures = 0;
    kqt::sweepAllocFailures(
        [&] {
            kqt::OutTable out;
            // Captured just to keep failure messages out of the test log; their text is not
            // compared.
            testing::internal::CaptureStdout();
            const int32_t st = kqt::lnkFSfLn(t, out);
            testing::internal::GetCapturedStdout();
            num = out.num;
            tbl = out.tbl;
            return st;
        },
        [&](int32_t st, bool failed) {
            // A run in which no allocation failed has nothing to check here.
            if (!failed) return;
            ++failures;
            EXPECT_TRUE(st >= LNKFSFLN_CLEAN && st <= LNKFSFLN_SHARED) << st;
            EXPECT_EQ(num, 0);
            EXPECT_EQ(tbl, nullptr);
            EXPECT_EQ(snapshot(t), in);
            // Failure injection must be off before the retry, which has to succeed and match the
            // reference exactly.
            RsFailReset();
            kqt::OutTable again;
            EXPECT_EQ(kqt::lnkFSfLn(t, again), LNKFSFLN_OK);
            EXPECT_EQ(snapshot(again), clean);
        });
    // Guards against a sweep that passes because hardly any allocation was made to fail.
    EXPECT_GT(failures, 10);
}

TEST(KQglbLnkFSfLn, AllocationSweepOnTheL) {
    kqt::LeakCheck lc;  // nothing held once the host frees its input
    kqt::LineTable t;
    // Three squares of side 10 form the L: one at the origin, one shifted by 10 in x, one shifted
    // by 10 in y. Each gets its own surface number, since lines of one surface would not be
    // joined.
    for (int i = 0; i < 3; ++i) {
        kqt::MdlPtr m = kqt::planeModel(i == 1 ? 10 : 0, i == 2 ? 10 : 0, 0, 10, 10);
        kqt::FltArgs a;
        ASSERT_EQ(kqt::creFSfLn(i + 1, m.get(), a, t), CREFSFLN_OK);
    }
    sweep(t);
}

TEST(KQglbLnkFSfLn, AllocationSweepOnTheBoxTop) {
    // Built before the leak check starts, so what the model database holds is not counted against
    // the link.
    kqt::ModelDb db;
    const kqt::BoxFillet b = kqt::boxFillet(db);
    kqt::LeakCheck lc;  // nothing held once the host frees its input
    kqt::LineTable t;
    int32_t no = 1;
    // The top and its fillet become surfaces 1 and 2 of one table; each model is released at the
    // end of its pass, while its lines stay in t.
    for (kqt::Face f : {b.top, b.fillet}) {
        kqt::MdlPtr m = kqt::fltModel(db.id(f), OFS_NONE);
        ASSERT_TRUE(m);
        kqt::FltArgs a;
        ASSERT_EQ(kqt::creFSfLn(no++, m.get(), a, t), CREFSFLN_OK);
    }
    sweep(t);
}

}  // namespace
