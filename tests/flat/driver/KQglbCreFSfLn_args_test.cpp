// The driver's contract: refused input, appending, failures of every
// allocation and kernel call, standard-output lines and the trace switch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "kqdb.h"
#include "kqflt.h"
#include "kqfltdb.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

// By the counts the trace test expects, this grid has 81 vertices (9 by 9) and 128 triangles (8 by
// 8 cells of two). Several cases below depend on those sizes, so changing the grid can shift which
// step a numbered call or an index falls into.
kqt::FltGrid blockGrid() { return kqt::fltBlockGrid(8, 2, 6, {{{0, 0}, {4.3, 0}, {4.3, 8}, {0, 8}}}); }

// Lines of another surface already in the host's table.
void prefill(kqt::LineTable& t) {
    // The loop is a 3 by 3 square, which is where the area of 9.0 in expectPrefillIntact comes
    // from; change both together.
    kqt::FltGrid g;
    g.loops = {{{0.5, 0.5}, {3.5, 0.5}, {3.5, 3.5}, {0.5, 3.5}}};
    kqt::MdlPtr m = g.build();
    kqt::FltArgs a;
    // A failing ASSERT in a void helper returns from the helper alone, so the caller carries on.
    // That is why expectPrefillIntact asserts the count again before it reads t[0].
    ASSERT_EQ(kqt::creFSfLn(99, m.get(), a, t), CREFSFLN_OK);
    ASSERT_EQ(t.num, 1);
}

void expectPrefillIntact(const kqt::LineTable& t) {
    ASSERT_GE(t.num, 1);
    EXPECT_EQ(t[0].srfNo, 99);
    EXPECT_EQ(t[0].status, SRFLN_LOOP);
    // The area is measured along +Z, so an outline that kept its size but turned the other way
    // would fail on its sign as well.
    const double z[3] = {0, 0, 1};
    EXPECT_NEAR(kqt::lineArea(t[0], z), 9.0, 1e-9);
}

TEST(KQglbCreFSfLn, RefusedInputTouchesNothing) {
    kqt::MdlPtr good = blockGrid().build();
    ASSERT_TRUE(good);
    struct Case {
        const char* name;
        std::function<void(mdlSP&, kqt::FltArgs&)> spoil;
    };
    // A const double set at run time cannot be read inside a lambda without a capture, hence the
    // [nan] on the cases that use it.
    const double nan = std::nan("");
    const Case cases[] = {
        {"model kind 2", [](mdlSP& m, kqt::FltArgs&) { m.mdltyp = MDL_BOUNDARY; }},
        {"unum 0", [](mdlSP& m, kqt::FltArgs&) { m.unum = 0; }},
        {"facnum off the grid", [](mdlSP& m, kqt::FltArgs&) { m.facnum -= 2; }},
        {"vtxnum off the grid", [](mdlSP& m, kqt::FltArgs&) { m.vtxnum += 1; }},
        {"face vertex 0", [](mdlSP& m, kqt::FltArgs&) { m.facSP[5].vtxno[1] = 0; }},
        {"face vertex past the grid", [](mdlSP& m, kqt::FltArgs&) { m.facSP[5].vtxno[2] = m.vtxnum + 1; }},
        {"passage face past the grid", [](mdlSP& m, kqt::FltArgs&) { m.trcSP[0].fno = m.facnum + 1; }},
        {"passage point past the table", [](mdlSP& m, kqt::FltArgs&) { m.trcSP[0].epno = m.bptnum + 1; }},
        {"loop end mark wrong", [](mdlSP& m, kqt::FltArgs&) { m.bptSP[0].seno = 2; }},
        {"negative boundary-point count", [](mdlSP& m, kqt::FltArgs&) { m.bptnum = -1; }},
        {"NaN vertex normal", [nan](mdlSP& m, kqt::FltArgs&) { m.vtxSP[3].nrmA[0] = nan; }},
        {"epsang NaN", [nan](mdlSP&, kqt::FltArgs& a) { a.epsang = nan; }},
        {"epsang negative", [](mdlSP&, kqt::FltArgs& a) { a.epsang = -0.1; }},
        {"epsang above pi", [](mdlSP&, kqt::FltArgs& a) { a.epsang = 4.0; }},
        {"ftolA[0] zero", [](mdlSP&, kqt::FltArgs& a) { a.ftolA[0] = 0.0; }},
        {"ftolA[0] negative", [](mdlSP&, kqt::FltArgs& a) { a.ftolA[0] = -0.01; }},
        {"ftolA[0] NaN", [nan](mdlSP&, kqt::FltArgs& a) { a.ftolA[0] = nan; }},
        {"tolA[0] NaN", [nan](mdlSP&, kqt::FltArgs& a) { a.tolA[0] = nan; }},
        {"tolA[1] negative", [](mdlSP&, kqt::FltArgs& a) { a.tolA[1] = -1; }},
        {"zero flat direction", [](mdlSP&, kqt::FltArgs& a) { a.fltvec[0] = a.fltvec[1] = a.fltvec[2] = 0; }},
        {"infinite flat direction", [](mdlSP&, kqt::FltArgs& a) { a.fltvec[1] = INFINITY; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils its own fresh model and arguments, so one damaged field cannot hide
        // behind the damage of an earlier case.
        kqt::MdlPtr m = blockGrid().build();
        kqt::FltArgs a;
        c.spoil(*m, a);
        kqt::LineTable t;
        prefill(t);
        // Keeping the old pointer lets the test detect a table that was reallocated, even if its
        // contents were copied over correctly.
        const srfLn* before = t.tbl;
        kqt::LeakCheck lc;
        // A refusal must print nothing, unlike the failures in FailureLinesOnStandardOutput, which
        // print two lines each.
        testing::internal::CaptureStdout();
        EXPECT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_REFUSED);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(t.num, 1);
        EXPECT_EQ(t.tbl, before);
        expectPrefillIntact(t);
    }
    // Null pointers
    kqt::FltArgs a;
    kqt::LineTable t;
    // The counts and the null table belong to the calls that need an inconsistent pair; t serves
    // the calls whose table arguments are valid.
    int32_t n = 0, neg = -1;
    srfLn* tbl = nullptr;
    EXPECT_EQ(KQglbCreFSfLn(1, nullptr, a.fltvec, a.epsang, a.tolA, a.ftolA, a.ptolA, &t.num, &t.tbl), CREFSFLN_REFUSED);
    EXPECT_EQ(KQglbCreFSfLn(1, good.get(), nullptr, a.epsang, a.tolA, a.ftolA, a.ptolA, &t.num, &t.tbl), CREFSFLN_REFUSED);
    EXPECT_EQ(KQglbCreFSfLn(1, good.get(), a.fltvec, a.epsang, nullptr, a.ftolA, a.ptolA, &t.num, &t.tbl), CREFSFLN_REFUSED);
    EXPECT_EQ(KQglbCreFSfLn(1, good.get(), a.fltvec, a.epsang, a.tolA, nullptr, a.ptolA, &t.num, &t.tbl), CREFSFLN_REFUSED);
    EXPECT_EQ(KQglbCreFSfLn(1, good.get(), a.fltvec, a.epsang, a.tolA, a.ftolA, a.ptolA, nullptr, &t.tbl), CREFSFLN_REFUSED);
    EXPECT_EQ(KQglbCreFSfLn(1, good.get(), a.fltvec, a.epsang, a.tolA, a.ftolA, a.ptolA, &n, nullptr), CREFSFLN_REFUSED);
    EXPECT_EQ(KQglbCreFSfLn(1, good.get(), a.fltvec, a.epsang, a.tolA, a.ftolA, a.ptolA, &neg, &tbl), CREFSFLN_REFUSED);
    // With a count of 0 a null table is a legal empty start; raising the count to 2 makes the pair
    // contradictory.
    n = 2;
    EXPECT_EQ(KQglbCreFSfLn(1, good.get(), a.fltvec, a.epsang, a.tolA, a.ftolA, a.ptolA, &n, &tbl), CREFSFLN_REFUSED)
        << "a count without a table";
    // ptolA is only traced
    EXPECT_EQ(KQglbCreFSfLn(1, good.get(), a.fltvec, a.epsang, a.tolA, a.ftolA, nullptr, &t.num, &t.tbl), CREFSFLN_OK);
    // A count of exactly 1 also shows that the refused calls on this same table appended nothing,
    // and the OK status shows that the shared arguments were acceptable apart from the one made
    // null.
    EXPECT_EQ(t.num, 1);
}

TEST(KQglbCreFSfLn, AppendsAfterOtherSurfacesAndNoFlatAppendsNothing) {
    // Declared before the table, so the table is destroyed first and the check's scope covers its
    // release as well.
    kqt::LeakCheck lc;
    kqt::LineTable t;
    prefill(t);
    kqt::MdlPtr m = blockGrid().build();
    kqt::FltArgs a;
    ASSERT_EQ(kqt::creFSfLn(2, m.get(), a, t), CREFSFLN_OK);
    ASSERT_EQ(t.num, 2);
    expectPrefillIntact(t);
    EXPECT_EQ(t[1].srfNo, 2);
    // No vertex within the angle: nothing appended, status 0
    a.fltvec[0] = 1;
    a.fltvec[2] = 0;
    // The table holds the prefilled line and surface 2 at this point, so success with an unchanged
    // count of 2 is how an empty result is reported.
    ASSERT_EQ(kqt::creFSfLn(3, m.get(), a, t), CREFSFLN_OK);
    EXPECT_EQ(t.num, 2);
}

// Every allocation of the call fails in turn: the call answers its step's
// failure (or, where a fallback gives the same lines, succeeds with them),
// the other surface's line stays, and nothing is held after the host
// frees its table.
void sweep(mdlSP* m, const kqt::FltArgs& args) {
    // An undisturbed run gives the line count and point counts that a successful fallback has to
    // reproduce.
    kqt::LineTable ref;
    kqt::FltArgs a = args;
    ASSERT_EQ(kqt::creFSfLn(1, m, a, ref), CREFSFLN_OK);
    ASSERT_GE(ref.num, 1);
    int64_t total = 0;
    {
        kqt::LineTable t;
        prefill(t);
        // Resetting after the prefill keeps the prefill's own allocations out of the total, so n
        // in the loop below numbers allocations of the tested call.
        RsFailReset();
        ASSERT_EQ(kqt::creFSfLn(1, m, a, t), CREFSFLN_OK);
        total = RsAllocCount();
    }
    // Guards the loop below: with a total of 0 it would not run at all and the sweep would pass
    // without testing anything.
    ASSERT_GT(total, 5);
    // One capture spans the whole loop because Google Test allows a single stdout capture at a
    // time. The text is dropped afterwards, as the sweep judges status and table.
    testing::internal::CaptureStdout();
    for (int64_t n = 1; n <= total; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(total));
        kqt::LeakCheck lc;
        kqt::LineTable t;
        prefill(t);
        RsFailAllocAt(n);
        const int32_t st = kqt::creFSfLn(1, m, a, t);
        // Disarm before the checks, so a failure that is still pending cannot strike later
        // allocations.
        RsFailReset();
        expectPrefillIntact(t);
        if (st == CREFSFLN_OK) {
            // The prefilled line sits at index 0, so with one reference line the count must be 2
            // and t[1] is compared with ref[0].
            ASSERT_EQ(t.num, 1 + ref.num) << "success with a poorer result";
            for (int32_t i = 0; i < ref.num; ++i) EXPECT_EQ(t[1 + i].numPnt, ref[i].numPnt);
        } else {
            // The step codes are negative and VERTEX (-1) is the highest of them, so a failure
            // must lie between LINE and VERTEX.
            EXPECT_LE(st, CREFSFLN_VERTEX);
            EXPECT_GE(st, CREFSFLN_LINE);
        }
        // This runs after failures too: an entry counted in the table must own its points, and a
        // line has at least four.
        for (int32_t i = 0; i < t.num; ++i) EXPECT_TRUE(t[i].pntSP && t[i].numPnt >= 4);
        t.clear();
    }
    testing::internal::GetCapturedStdout();
}

TEST(KQglbCreFSfLn, EveryAllocationFailureOnTheFilletAndTheCap) {
    kqt::ModelDb db;
    kqt::JobData job;
    const kqt::BoxFillet b = kqt::boxFillet(db);
    const kqt::SphereCap s = kqt::sphereCap(db);
    for (kqt::Face f : {b.fillet, s.face}) {
        kqt::MdlPtr m = kqt::fltModel(db.id(f), OFS_NONE);
        ASSERT_TRUE(m);
        // A fatal assertion inside sweep ends that sweep alone, so the second face is still tried.
        sweep(m.get(), kqt::FltArgs{});
    }
}

TEST(KQglbCreFSfLn, KernelFailuresFailTheCall) {
    kqt::MdlPtr m = blockGrid().build();
    struct Case {
        const char* op;
        int64_t nth;
        int32_t expected;
    } cases[] = {
        {"FkVecParChk", 1, CREFSFLN_VERTEX},     // classification
        {"FkVecParChk", 100, CREFSFLN_FACE},     // a bisection
        {"FkPntOnSeg", 1, CREFSFLN_LINE},        // the crossing tests
        {"FkLinLinIsc", 1, CREFSFLN_LINE},
    };
    // The nth values are tied to the grid: call 100 lies beyond its 81 vertices, so a finer grid
    // could move it back into classification and change the expected status.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " call " + std::to_string(c.nth));
        kqt::LeakCheck lc;
        kqt::LineTable t;
        prefill(t);
        kqt::FltArgs a;
        PfFaultSet(c.op, 0, c.nth, -5);
        testing::internal::CaptureStdout();
        EXPECT_EQ(kqt::creFSfLn(1, m.get(), a, t), c.expected);
        testing::internal::GetCapturedStdout();
        PfFaultClear();
        // Lines are appended on success alone; even a failure in the late line step must leave no
        // partial result.
        EXPECT_EQ(t.num, 1);
        expectPrefillIntact(t);
        t.clear();
    }
    // The nearest-segment test decides uncrossed flat traces in crossed faces
    kqt::FltGrid g = blockGrid();
    // The outer loop runs counter-clockwise and the slot, 0.45 wide and 2.5 high, clockwise, which
    // marks it as a hole.
    g.loops = {{{0, 0}, {8, 0}, {8, 8}, {0, 8}}, {{1.1, 0.5}, {1.1, 3.0}, {1.55, 3.0}, {1.55, 0.5}}};
    kqt::MdlPtr h = g.build();
    kqt::LeakCheck lc;
    kqt::LineTable t;
    kqt::FltArgs a;
    PfFaultSet("FkPntNeaSeg", 0, 1, -5);
    testing::internal::CaptureStdout();
    const int32_t st = kqt::creFSfLn(1, h.get(), a, t);
    testing::internal::GetCapturedStdout();
    // Read before the fault is cleared. It proves the kernel function was reached, so the LINE
    // status below is not credited to a call that never happened.
    EXPECT_GT(PfCalls("FkPntNeaSeg"), 0);
    PfFaultClear();
    EXPECT_EQ(st, CREFSFLN_LINE);
}

TEST(KQglbCreFSfLn, FailureLinesOnStandardOutput) {
    kqt::MdlPtr m = blockGrid().build();
    kqt::LeakCheck lc;
    kqt::LineTable t;
    kqt::FltArgs a;
    PfFaultSet("FkVecParChk", 0, 1, -5);
    testing::internal::CaptureStdout();
    EXPECT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_VERTEX);
    // The inner function reports first, then the driver. The inner status -11 reappears in
    // brackets on the second line, while the driver returns its own -1.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n### KQglbIniFFcDt ERROR(-11): FkVecParChk Error (-5)\n"
              "\n### KQglbCreFSfLn ERROR(-1): KQglbIniFFcDt Error (-11)\n");
    PfFaultClear();
    // The driver's status is the same as for the kernel fault; the inner code, -10 instead of -11,
    // is what tells the two causes apart.
    RsFailAllocAt(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_VERTEX);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n### KQglbIniFFcDt ERROR(-10): Memory Alloc Error \n"
              "\n### KQglbCreFSfLn ERROR(-1): KQglbIniFFcDt Error (-10)\n");
    RsFailReset();
}

TEST(KQglbCreFSfLn, TracesOnlyWhileTracing) {
    kqt::MdlPtr m = blockGrid().build();
    std::vector<uint32_t> nos;
    for (uint32_t n = 74501; n <= 74524; ++n) nos.push_back(n);
    kqt::FltArgs a;
    {
        // Each capture lives in its own block, so the first has ended before the second begins
        // with the switch on.
        kqt::TraceCapture tc(nos, false);
        kqt::LineTable t;
        ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
        EXPECT_FALSE(tc.has("###")) << "debug switch off";
    }
    {
        kqt::TraceCapture tc(nos, true);
        kqt::LineTable t;
        ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
        EXPECT_TRUE(tc.has("### srfLnSP Table snap ###"));
        EXPECT_TRUE(tc.has("### FLAT POINT MAP ###"));
        EXPECT_TRUE(tc.has("### bdSgDtSP Table snap ###"));
        EXPECT_TRUE(tc.has("### crsInfSP Table snap ###"));
        EXPECT_TRUE(tc.has(" facnum=128 vtxnum=81"));
    }
}

}  // namespace
