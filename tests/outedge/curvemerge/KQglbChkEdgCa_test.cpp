// The merge of coincident boundaries on their kernel curves, on curves
// converted from model edges of the database stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "crvmrg_fixture.h"
#include "kqoetest.h"

namespace {

using namespace kqt;
using namespace kqt::crv;

double tolA[2] = {0.01, 0.0002617993877991494};
constexpr double kChk = 0.2;

// An expected record: its ends and outer flag.
struct Want {
    P3 s, e;
    int32_t outFlg;
};

// Every record of loop L is one of want, in order; piece ends within tol
// of the expected ones, and a divided boundary's pieces carry their curve
// ranges and piece numbers.
void expectLoop(const edgLopInf& L, const std::vector<Want>& want, const char* what, double tol = 1e-6) {
    SCOPED_TRACE(what);
    ASSERT_EQ(L.numBnd, static_cast<int32_t>(want.size()));
    for (int32_t i = 0; i < L.numBnd; ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        const edgBndInf& r = L.bndSP[i];
        EXPECT_LT(dist(want[i].s, r.spnt), tol);
        EXPECT_LT(dist(want[i].e, r.epnt), tol);
        EXPECT_EQ(r.outFlg, want[i].outFlg);
        if (L.numBnd > 1) {
            expectPieceCurve(r);
            EXPECT_EQ(r.numValidPnt, i + 1);
        }
    }
}

// No two records of the edge information share a point list.
void expectOwnPoints(const OeInfo& in) {
    std::set<const edgPnt*> seen;
    for (int32_t g = 0; g < in.num; ++g)
        for (int32_t l = 0; l < in.gsf[g].numLop; ++l)
            for (int32_t b = 0; b < in.gsf[g].lopSP[l].numBnd; ++b) {
                const edgPnt* p = in.gsf[g].lopSP[l].bndSP[b].pntsSP;
                EXPECT_TRUE(seen.insert(p).second) << "point list shared";
            }
}

// ---- straight edges -----------------------------------------------------------

// The base boundary is the line (0,0,0)-(10,0,0) in group 0; the partner
// is another edge in group 1 (or the base's own edge seen again).
struct LineCase {
    const char* name;
    P3 a, b;          // the partner's line
    bool sameEdge;    // the partner is the base's own edge
    int32_t baseFlg, partFlg;
    int32_t sts;
    std::vector<Want> base, part;
    bool examined;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

const LineCase kLines[] = {
    {"sub-line inside", {3, 0, 0}, {6, 0, 0}, false, 3, 3, CHKEDGCA_INSIDE,
     {{{0, 0, 0}, {3, 0, 0}, 3}, {{3, 0, 0}, {6, 0, 0}, 2}, {{6, 0, 0}, {10, 0, 0}, 3}},
     {{{3, 0, 0}, {6, 0, 0}, 2}}, true},
    {"end overlap", {8, 0, 0}, {14, 0, 0}, false, 3, 3, CHKEDGCA_INSIDE,
     {{{0, 0, 0}, {8, 0, 0}, 3}, {{8, 0, 0}, {10, 0, 0}, 2}},
     {{{8, 0, 0}, {10, 0, 0}, 2}, {{10, 0, 0}, {14, 0, 0}, 3}}, true},
    {"start overlap run backwards", {2, 0, 0}, {-4, 0, 0}, false, 3, 3, CHKEDGCA_INSIDE,
     {{{0, 0, 0}, {2, 0, 0}, 2}, {{2, 0, 0}, {10, 0, 0}, 3}},
     {{{2, 0, 0}, {0, 0, 0}, 2}, {{0, 0, 0}, {-4, 0, 0}, 3}}, true},
    {"partner covering the base", {-2, 0, 0}, {12, 0, 0}, false, 3, 3, CHKEDGCA_INSIDE,
     {{{0, 0, 0}, {10, 0, 0}, 2}},
     {{{-2, 0, 0}, {0, 0, 0}, 3}, {{0, 0, 0}, {10, 0, 0}, 2}, {{10, 0, 0}, {12, 0, 0}, 3}}, true},
    {"same edge seen from two faces", {0, 0, 0}, {10, 0, 0}, true, 3, 3, CHKEDGCA_OK,
     {{{0, 0, 0}, {10, 0, 0}, 2}}, {{{0, 0, 0}, {10, 0, 0}, 2}}, true},
    {"coincident edge run the other way", {10, 0, 0}, {0, 0, 0}, false, 3, 3, CHKEDGCA_OK,
     {{{0, 0, 0}, {10, 0, 0}, 2}}, {{{10, 0, 0}, {0, 0, 0}, 2}}, true},
    {"one end inside, the other far off", {5, 0, 0}, {5, 5, 0}, false, 3, 3, CHKEDGCA_INSIDE,
     {{{0, 0, 0}, {10, 0, 0}, 3}}, {{{5, 0, 0}, {5, 5, 0}, 3}}, true},
    {"parallel beyond the check distance", {0, 0.3, 0}, {10, 0.3, 0}, false, 3, 3, CHKEDGCA_OK,
     {{{0, 0, 0}, {10, 0, 0}, 3}}, {{{0, 0.3, 0}, {10, 0.3, 0}, 3}}, false},
    {"parallel within the check distance", {2, 0.1, 0}, {4, 0.1, 0}, false, 3, 3, CHKEDGCA_INSIDE,
     {{{0, 0, 0}, {2, 0, 0}, 3}, {{2, 0, 0}, {4, 0, 0}, 2}, {{4, 0, 0}, {10, 0, 0}, 3}},
     {{{2, 0.1, 0}, {4, 0.1, 0}, 2}}, true},
    {"settled pair not examined", {3, 0, 0}, {6, 0, 0}, false, 2, 2, CHKEDGCA_OK,
     {{{0, 0, 0}, {10, 0, 0}, 2}}, {{{3, 0, 0}, {6, 0, 0}, 2}}, false},
    {"one candidate is enough; a settled divided base stays whole", {3, 0, 0}, {6, 0, 0}, false, 2, 3,
     CHKEDGCA_INSIDE, {{{0, 0, 0}, {10, 0, 0}, 2}}, {{{3, 0, 0}, {6, 0, 0}, 2}}, true},
};

// The database edges of one case and, made apart so that a leak check
// can be opened between them, its edge information.
struct LineSetup {
    ModelDb db;
    Edge base, part;
    const LineCase& c;
    std::unique_ptr<OeInfo> in;
    explicit LineSetup(const LineCase& lc, bool now = true) : c(lc) {
        base = db.edge(Curve::line({0, 0, 0}, {10, 0, 0}));
        part = c.sameEdge ? base : db.edge(Curve::line(c.a, c.b));
        if (now) make();
    }
    void make() {
        edgBndInf b0 = bnd(db, base, 100, c.baseFlg);
        edgBndInf b1 = bnd(db, part, 200, c.partFlg);
        in = std::make_unique<OeInfo>(std::vector<OeInfo::Loops>{{{b0}}, {{b1}}});
    }
};

class ChkEdgCaLine : public testing::TestWithParam<LineCase> {};

TEST_P(ChkEdgCaLine, PiecesAndFlags) {
    const LineCase& c = GetParam();
    StdoutCapture out;
    LineSetup su(c, false);
    LeakCheck lc;
    su.make();
    PfFaultClear();
    EXPECT_EQ(KQglbChkEdgCa(su.in->num, kChk, tolA, &su.in->gsf), c.sts);
    EXPECT_EQ(PfCalls("FkPntNeaCrvLst") > 0, c.examined);
    expectLoop(su.in->lop(0, 0), c.base, "base");
    expectLoop(su.in->lop(1, 0), c.part, "partner");
    expectOwnPoints(*su.in);
    // Run again on its own result, nothing changes: the pieces meet their
    // partners only at their ends.
    EXPECT_GE(KQglbChkEdgCa(su.in->num, kChk, tolA, &su.in->gsf), 0);
    expectLoop(su.in->lop(0, 0), c.base, "base again");
    expectLoop(su.in->lop(1, 0), c.part, "partner again");
    su.in.reset();
}

INSTANTIATE_TEST_SUITE_P(KQglbChkEdgCa, ChkEdgCaLine, testing::ValuesIn(kLines),
                         [](const auto& i) { return kqt::crv::caseName(i.param.name); });

// ---- a circle trimmed across its seam ---------------------------------------

// The base is the full circle of radius 5 about the origin converted on
// [0, 1] and trimmed to [0.75, 0.25], from 270° through 0° to 90°; the
// partners are arcs of the same circle, each its own edge.
struct Arc {
    double from, sweep;  // degrees; a negative sweep runs clockwise
};
struct SeamCase {
    const char* name;
    std::vector<Arc> arcs;
    std::vector<std::array<double, 3>> pieces;  // degrees from, to, outFlg
};
void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.name; }

const SeamCase kSeam[] = {
    {"an arc across the seam", {{-20, 40}}, {{270, 340, 3}, {340, 380, 2}, {380, 450, 3}}},
    {"the same arc run clockwise", {{20, -40}}, {{270, 340, 3}, {340, 380, 2}, {380, 450, 3}}},
    {"arcs on both sides of the seam",
     {{300, 20}, {30, 30}},
     {{270, 300, 3}, {300, 320, 2}, {320, 390, 3}, {390, 420, 2}, {420, 450, 3}}},
    {"arcs ending at the seam from both sides",
     {{330, 30}, {0, 45}},
     {{270, 330, 3}, {330, 360, 2}, {360, 405, 2}, {405, 450, 3}}},
};

P3 onCircle(double deg) {
    const double a = deg * kPi / 180.0;
    return {5 * std::cos(a), 5 * std::sin(a), 0};
}

struct SeamSetup {
    ModelDb db;
    Edge circ;
    std::vector<Edge> arcs;
    std::unique_ptr<OeInfo> in;
    explicit SeamSetup(const SeamCase& c, bool now = true) {
        circ = db.edge(Curve::circle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 5));
        for (const Arc& a : c.arcs) {
            const double phi = a.from * kPi / 180.0, sw = a.sweep * kPi / 180.0;
            Vec3 y = yAt(phi);
            if (sw < 0) y = {-y[0], -y[1], -y[2]};
            arcs.push_back(db.edge(Curve::arc({0, 0, 0}, xAt(phi), y, 5, 0, std::fabs(sw))));
        }
        if (now) make();
    }
    void make() {
        OeInfo::Loops parts;
        for (const Edge& e : arcs) parts.push_back({bnd(db, e, 200)});
        edgBndInf b0 = bnd(db, circ, 100, EDG_OUT_CAND, true, 0.75, 0.25, 40);
        in = std::make_unique<OeInfo>(std::vector<OeInfo::Loops>{{{b0}}, parts});
    }
};

class ChkEdgCaSeam : public testing::TestWithParam<SeamCase> {};

TEST_P(ChkEdgCaSeam, PiecesFollowTheCurveAcrossTheSeam) {
    const SeamCase& c = GetParam();
    SeamSetup su(c, false);
    LeakCheck lc;
    su.make();
    ASSERT_EQ(KQglbChkEdgCa(su.in->num, kChk, tolA, &su.in->gsf), CHKEDGCA_INSIDE);
    std::vector<Want> want;
    for (const auto& p : c.pieces) want.push_back({onCircle(p[0]), onCircle(p[1]), static_cast<int32_t>(p[2])});
    expectLoop(su.in->lop(0, 0), want, "circle");
    const edgLopInf& L = su.in->lop(0, 0);
    for (int32_t i = 0; i < L.numBnd; ++i) {
        // The middle point lies on the piece, between its ends (the curve's
        // parameter does not follow the angle, so not exactly halfway).
        const edgBndInf& r = L.bndSP[i];
        EXPECT_NEAR(std::hypot(r.mpnt[0], r.mpnt[1]), 5.0, 1e-9) << "piece " << i;
        double a = std::atan2(r.mpnt[1], r.mpnt[0]) * 180.0 / kPi - c.pieces[i][0];
        while (a < 0) a += 360.0;
        EXPECT_GT(a, 0.2 * (c.pieces[i][1] - c.pieces[i][0])) << "piece " << i;
        EXPECT_LT(a, 0.8 * (c.pieces[i][1] - c.pieces[i][0])) << "piece " << i;
        // Neighbours meet: the pieces run in curve order.
        if (i > 0) {
            EXPECT_LT(dist(P3{L.bndSP[i - 1].epnt[0], L.bndSP[i - 1].epnt[1], 0}, r.spnt), 1e-12);
        }
    }
    for (int32_t l = 0; l < su.in->gsf[1].numLop; ++l) EXPECT_EQ(su.in->bnd(1, l, 0).outFlg, EDG_OUT_NOT) << "arc " << l;
    expectOwnPoints(*su.in);
    EXPECT_GE(KQglbChkEdgCa(su.in->num, kChk, tolA, &su.in->gsf), 0);
    expectLoop(su.in->lop(0, 0), want, "circle again");
    su.in.reset();
}

INSTANTIATE_TEST_SUITE_P(KQglbChkEdgCa, ChkEdgCaSeam, testing::ValuesIn(kSeam),
                         [](const auto& i) { return kqt::crv::caseName(i.param.name); });

// ---- boundaries without curves ------------------------------------------------

TEST(KQglbChkEdgCa, BoundariesWithoutCurvesArePassedOver) {
    StdoutCapture out;
    ModelDb db;
    const Edge base = db.edge(Curve::line({0, 0, 0}, {10, 0, 0}));
    LeakCheck lc;
    // A polyline boundary lying on the curve boundary's middle third, and
    // a loop of polyline boundaries only (as the builders make them).
    edgBndInf plain = oeBnd(oeLine({3, 0, 0}, {6, 0, 0}, 3), 77, 200);
    OeInfo in({{{bnd(db, base, 100)}}, {{plain}}, {oeSquare(20, 20, 3)}});
    PfFaultClear();
    ASSERT_EQ(KQglbChkEdgCa(in.num, kChk, tolA, &in.gsf), CHKEDGCA_OK);
    EXPECT_EQ(in.lop(0, 0).numBnd, 1);
    EXPECT_EQ(in.bnd(0, 0, 0).outFlg, EDG_OUT_CAND);
    EXPECT_EQ(in.bnd(1, 0, 0).outFlg, EDG_OUT_CAND);
    EXPECT_EQ(in.bnd(1, 0, 0).ycvSP, nullptr);
    EXPECT_EQ(in.bnd(1, 0, 0).pntsSP[3].pnt[0], 6.0);
    EXPECT_EQ(in.lop(2, 0).numBnd, 4);
    // Only the curve boundary went back to the database.
    EXPECT_EQ(PfCalls("VAdirGetTop"), 1);
}

// ---- failures -----------------------------------------------------------------

struct FailCase {
    const char* name;
    int lineCase;          // index into kLines
    const char* op;
    int64_t nth;
    int32_t sts;
    const char* line;      // standard output must hold it
    bool heldOne;          // a database record stays (its release failed)
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

const FailCase kFails[] = {
    {"nearest point of the start", 0, "FkPntNeaCrvLst", 1, CHKEDGCA_NEAR,
     "\n### KQglbChkEdgCa ERROR(-3): in FkPntNeaCrvLst stPnt return sts=-7\n", false},
    {"nearest point of the end", 0, "FkPntNeaCrvLst", 2, CHKEDGCA_NEAR,
     "\n### KQglbChkEdgCa ERROR(-3): in FkPntNeaCrvLst edPnt return sts=-7\n", false},
    {"nearest point of the middle", 4, "FkPntNeaCrvLst", 3, CHKEDGCA_NEAR,
     "\n### KQglbChkEdgCa ERROR(-3): in FkPntNeaCrvLst midPnt return sts=-7\n", false},
    {"topology record", 0, "VAdirGetTop", 1, CHKEDGCA_SETDIV, "\n### KQglbSetDivInf ERROR(-4): VAdirGetTop\n", false},
    {"curve geometry", 0, "VAdirGetGeo", 2, CHKEDGCA_SETDIV, "\n### KQglbSetDivInf ERROR(-5): VAdirGetGeo\n", false},
    {"conversion", 0, "DOzurChgCrvSY", 3, CHKEDGCA_SETDIV, "\n### KQglbSetDivInf ERROR(-6): DOzurChgCrvSY\n", false},
    {"bounding a whole boundary", 0, "FkCrvTrmAll", 1, CHKEDGCA_SETDIV, "\n### KQglbSetDivInf ERROR(-7): FkCvrTrmAll\n",
     false},
    {"bounding a piece", 0, "FkCrvTrmRng", 2, CHKEDGCA_SETDIV, "\n### KQglbSetDivInf ERROR(-8): FkCvrTrmRng\n", false},
    {"a piece's end point", 0, "FkCrvEval", 2, CHKEDGCA_SETDIV, "\n### KQglbSetDivInf ERROR(-3): FkCrvEval edPnt\n",
     false},
    {"releasing the topology record", 0, "VAdirWkFree01", 1, CHKEDGCA_SETDIV,
     "\n### KQglbSetDivInf ERROR(-2): VAdirWkFree01 Bnd\n", true},
    {"releasing the geometry record", 0, "VAdirWkFree01", 2, CHKEDGCA_SETDIV,
     "\n### KQglbSetDivInf ERROR(-2): VAdirWkFree01 Lin\n", true},
};

class ChkEdgCaFail : public testing::TestWithParam<FailCase> {};

TEST_P(ChkEdgCaFail, StatusLineAndNothingHeld) {
    const FailCase& c = GetParam();
    LineSetup su(kLines[c.lineCase], false);
    KQ_LSAN_OFF();
    const int64_t base = RsMemHeldAll();
    su.make();
    std::string text;
    {
        StdoutCapture out;
        PfFaultClear();
        PfFaultSet(c.op, 0, c.nth, -7);
        const int32_t r = KQglbChkEdgCa(su.in->num, kChk, tolA, &su.in->gsf);
        PfFaultClear();
        text = out.text();
        EXPECT_EQ(r, c.sts);
    }
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
    if (c.sts == CHKEDGCA_SETDIV) {
        EXPECT_NE(text.find("\n### KQglbChkEdgCa ERROR(-6): in KQglbSetDivInf return sts="), std::string::npos) << text;
    }
    su.in.reset();  // the edge information is still whole
    EXPECT_EQ(RsMemHeldAll() - base, c.heldOne ? 1 : 0);
    KQ_LSAN_ON();
}

INSTANTIATE_TEST_SUITE_P(KQglbChkEdgCa, ChkEdgCaFail, testing::ValuesIn(kFails),
                         [](const auto& i) { return kqt::crv::caseName(i.param.name); });

// Every allocation failing in turn: a failure status each time, nothing
// held once the caller releases the edge information; the failures of the
// division (-5), of the nearest points (-3) and of the rebuild (-6) all
// occur.
TEST(KQglbChkEdgCa, EveryAllocationFailureGivesAFailureAndHoldsNothing) {
    StdoutCapture out;
    std::set<int32_t> seen;
    for (int row : {0, 1}) {
        sweepAllocWith([&] { return std::make_unique<LineSetup>(kLines[row]); },
                       [](std::unique_ptr<LineSetup>& s) { return KQglbChkEdgCa(s->in->num, kChk, tolA, &s->in->gsf); },
                       [](std::unique_ptr<LineSetup>& s) { s.reset(); },
                       [&](int32_t sts, bool failed) {
                           if (failed) seen.insert(sts);
                           return failed ? sts < 0 : sts == CHKEDGCA_INSIDE;
                       });
    }
    sweepAllocWith([] { return std::make_unique<SeamSetup>(kSeam[2]); },
                   [](std::unique_ptr<SeamSetup>& s) { return KQglbChkEdgCa(s->in->num, kChk, tolA, &s->in->gsf); },
                   [](std::unique_ptr<SeamSetup>& s) { s.reset(); },
                   [](int32_t sts, bool failed) { return failed ? sts < 0 : sts == CHKEDGCA_INSIDE; });
    EXPECT_TRUE(seen.count(CHKEDGCA_MEM));
    EXPECT_TRUE(seen.count(CHKEDGCA_NEAR));
    EXPECT_TRUE(seen.count(CHKEDGCA_CREDIV));
    EXPECT_TRUE(seen.count(CHKEDGCA_SETDIV));
}

// Every release failing in turn: no crash, at most the failed area held
// once the caller releases the edge information, and a failure status
// unless the failed release was one the kernel cannot report (its curve
// and list releases answer nothing): then the area held is the kernel's.
TEST(KQglbChkEdgCa, EveryReleaseFailureIsReportedOrTheKernels) {
    StdoutCapture out;
    int32_t failures = 0, kernel = 0;
    for (int64_t n = 1; n < 1000; ++n) {
        LineSetup su(kLines[0], false);
        KQ_LSAN_OFF();
        const int64_t base = RsMemHeldAll(), baseFk = RsMemHeld(FK_OWNER);
        su.make();
        RsFailFreeAt(n);
        const int32_t r = KQglbChkEdgCa(su.in->num, kChk, tolA, &su.in->gsf);
        RsFailReset();
        su.in.reset();
        KQ_LSAN_ON();
        const int64_t held = RsMemHeldAll() - base;
        if (held == 0 && r == CHKEDGCA_INSIDE) break;
        SCOPED_TRACE("release " + std::to_string(n));
        EXPECT_EQ(held, 1);
        if (r < 0) {
            ++failures;
        } else {
            EXPECT_EQ(r, CHKEDGCA_INSIDE);
            EXPECT_EQ(RsMemHeld(FK_OWNER) - baseFk, 1) << "a release failed unreported";
            ++kernel;
        }
    }
    EXPECT_GT(failures, 5);
    EXPECT_GT(kernel, 0);
}

TEST(KQglbChkEdgCa, TraceOfAPair) {
    StdoutCapture out;
    LineSetup su(kLines[0]);
    TraceCapture tc({74556, 74559});
    ASSERT_EQ(KQglbChkEdgCa(su.in->num, kChk, tolA, &su.in->gsf), CHKEDGCA_INSIDE);
    EXPECT_TRUE(tc.has("numGrpSrf = 2, chkTol = 0.200000\n")) << tc.text();
    EXPECT_TRUE(tc.has("1:[0][0][0] - [1][0][0] sdist = 0.00000000")) << tc.text();
    EXPECT_TRUE(tc.has("num:2 sdivflg:1 edivflg:1\n")) << tc.text();
    EXPECT_TRUE(tc.has("numEdg: 1 -> 3\n")) << tc.text();
}

}  // namespace
