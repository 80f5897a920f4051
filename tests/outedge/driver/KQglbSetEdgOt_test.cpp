// The outer-edge call end to end: from the model database through the
// refinement to the result, then the nesting of its loops.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "fk.h"
#include "kqoe.h"
#include "kqoeref.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

double tolA[2] = {kTolA[0], kTolA[1]};

// Ids of the edges of a result loop, separators left out.
std::vector<int32_t> resultIds(const EdgLop& L) {
    std::vector<int32_t> v;
    for (int32_t b = 0; b < L.numBnd; ++b)
        if (L.bndSP[b].bndId != 0) v.push_back(L.bndSP[b].bndId);
    return v;
}
int32_t separators(const EdgLop& L) {
    int32_t n = 0;
    for (int32_t b = 0; b < L.numBnd; ++b) n += L.bndSP[b].bndId == 0;
    return n;
}
// Shoelace area of a result loop's points in order.
double resultArea(const EdgLop& L) {
    std::vector<P3> pts;
    for (int32_t b = 0; b < L.numBnd; ++b)
        for (int32_t i = 0; i < L.bndSP[b].numPnt; ++i) {
            const double* p = L.bndSP[b].pntsSP[i].pnt;
            pts.push_back({p[0], p[1], p[2]});
        }
    return oeShoelace(pts);
}

struct Named {
    const char* name;
    std::function<std::vector<int32_t>(OeModel&)> make;  // all grouped faces
    int32_t outer;                                       // outer loops after nesting
};

const Named kNamed[] = {
    {"openBoxWhole", [](OeModel& m) {
         auto b = oeOpenBox(m, false);
         return std::vector<int32_t>{b.top, b.sides[0], b.sides[1], b.sides[2], b.sides[3]};
     }, 1},
    {"openBoxSplit", [](OeModel& m) {
         auto b = oeOpenBox(m, true);
         return std::vector<int32_t>{b.top, b.sides[0], b.sides[1], b.sides[2], b.sides[3]};
     }, 1},
    {"pocketSplit", [](OeModel& m) {
         auto p = oeSteppedPocket(m, true);
         std::vector<int32_t> v(p.upper, p.upper + 4);
         v.push_back(p.ring);
         v.insert(v.end(), p.lower, p.lower + 4);
         v.push_back(p.floor);
         return v;
     }, 1},
    {"squaresShared", [](OeModel& m) {
         auto s = oeTwoSquares(m, OeTouch::Shared);
         return std::vector<int32_t>{s.a, s.b};
     }, 1},
};

class KQglbSetEdgOtNamed : public testing::TestWithParam<Named> {};

// The result's loops are the chains of edges with one face among all
// grouped faces, with and without a check distance above the joining
// distance (these groups have nothing apart within it); the nesting keeps
// them as outer loops.
TEST_P(KQglbSetEdgOtNamed, LoopsAreTheFreeEdgeChainsAndNest) {
    for (double chkTol : {tolA[0], 0.5}) {
        SCOPED_TRACE("chkTol " + std::to_string(chkTol));
        ModelDb db;
        OeModel m(db);
        const auto faces = GetParam().make(m);
        StdoutCapture out;
        LeakCheck lc;
        OutEdg* oe = nullptr;
        ASSERT_EQ(KQglbSetEdgOt(1, 0, nullptr, tolA, 0.01, chkTol, 0.0, 0.0, 0, &oe), SETEDGOT_OK);
        ASSERT_NE(oe, nullptr);
        const auto want = m.freeChains(faces);
        ASSERT_EQ(oe->numLop, static_cast<int32_t>(want.size()));
        for (const auto& chain : want) {
            std::vector<int32_t> ids;
            for (int32_t e : chain) ids.push_back(m.edgeId(e));
            bool found = false;
            for (int32_t l = 0; l < oe->numLop && !found; ++l) found = sameCycle(resultIds(oe->lopSP[l]), ids);
            EXPECT_TRUE(found) << "free chain missing";
        }
        EXPECT_EQ(KQglbGetEdgOt(&oe, 0, tolA, 0.01, chkTol, 0.01), GETEDGOT_OK);
        ASSERT_NE(oe, nullptr);
        EXPECT_EQ(oe->numLop, GetParam().outer);
        // Outer loops counter-clockwise: the area positive.
        EXPECT_GT(resultArea(oe->lopSP[0]), 0.0);
        EXPECT_EQ(KQglbFreOutEdg(oe), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(KQglbSetEdgOt, KQglbSetEdgOtNamed, testing::ValuesIn(kNamed),
                         [](const auto& i) { return std::string(i.param.name); });

// Two unit squares 0.3 apart, each its own group: merged across the gap
// within chkTol 0.5 (one loop bridging two gaps, the area of the union of
// the squares and the gap), two loops within 0.2; a contact given back
// when its length is at most chkVal.
TEST(KQglbSetEdgOt, SquaresApartMergeWithinTheCheckDistance) {
    struct Row {
        const char* name;
        double chkTol, chkVal;
        int32_t loops;
    };
    // Oracle: the two facing sides lie 0.3 apart over their whole length 1.
    const Row rows[] = {
        {"within", 0.5, 0.0, 1},
        {"tooFar", 0.2, 0.0, 2},
        {"longContactKept", 0.5, 0.5, 1},
        {"shortContactGivenBack", 0.5, 3.0, 2},
    };
    for (const Row& r : rows) {
        ModelDb db;
        OeModel m(db);
        const int32_t a = m.polyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        const int32_t b = m.polyFace({{1.3, 0, 0}, {2.3, 0, 0}, {2.3, 1, 0}, {1.3, 1, 0}});
        m.group({a});
        m.group({b});
        StdoutCapture out;
        LeakCheck lc;
        OutEdg* oe = nullptr;
        ASSERT_EQ(KQglbSetEdgOt(1, 0, nullptr, tolA, 0.01, r.chkTol, r.chkVal, 0.0, 0, &oe), SETEDGOT_OK) << r.name;
        ASSERT_NE(oe, nullptr) << r.name;
        EXPECT_EQ(oe->numLop, r.loops) << r.name;
        if (r.loops == 1) {
            EXPECT_EQ(separators(oe->lopSP[0]), 2) << r.name;
            EXPECT_NEAR(std::fabs(resultArea(oe->lopSP[0])), 2.3, 1e-9) << r.name;
            EXPECT_EQ(resultIds(oe->lopSP[0]).size(), 6u) << r.name;
        } else {
            for (int32_t l = 0; l < oe->numLop; ++l) {
                EXPECT_EQ(separators(oe->lopSP[l]), 0) << r.name;
                EXPECT_NEAR(std::fabs(resultArea(oe->lopSP[l])), 1.0, 1e-9) << r.name;
            }
        }
        EXPECT_EQ(KQglbFreOutEdg(oe), 0);
    }
}

// Statuses, warnings and the pointer rule: written only on 0 and 3.
TEST(KQglbSetEdgOt, StatusesWarningsAndThePointer) {
    OutEdg keep{};
    {
        ModelDb db;
        OeModel m(db);
        m.polyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        db.groupList();
        StdoutCapture out;
        LeakCheck lc;
        OutEdg* oe = &keep;
        EXPECT_EQ(KQglbSetEdgOt(1, 0, nullptr, tolA, 0.01, 0.01, 0.0, 0.0, 0, &oe), SETEDGOT_NOGROUP);
        EXPECT_EQ(oe, &keep);
        EXPECT_EQ(out.text(), "\n### KQglbSetEdgOt WARNING(2): GRPSRF Nothing\n");
    }
    {
        // No group yields a loop: every group answers "no outer loops".
        ModelDb db;
        OeModel m(db);
        oeOpenBox(m, true);
        StdoutCapture out;
        LeakCheck lc;
        PfFaultSet("VAdirInqEdgOt", 0, 0, 1);
        OutEdg* oe = &keep;
        EXPECT_EQ(KQglbSetEdgOt(1, 0, nullptr, tolA, 0.01, 0.01, 0.0, 0.0, 0, &oe), SETEDGOT_NOEDGE);
        PfFaultClear();
        EXPECT_EQ(oe, &keep);
        EXPECT_NE(out.text().find("\n### KQglbSetEdgOt WARNING(1): OUTEDG Nothing\n"), std::string::npos);
    }
    {
        // Every boundary not outer: no candidate for the loop closing.
        ModelDb db;
        OeModel m(db);
        auto s = oeTwoSquares(m, OeTouch::Shared);
        OeAttr attr(static_cast<int32_t>(m.faces.size()) + 8);
        (void)s;
        StdoutCapture out;
        LeakCheck lc;
        OutEdg* oe = &keep;
        EXPECT_EQ(KQglbSetEdgOt(1, attr.maxelt, attr.data(), tolA, 0.01, 0.01, 0.0, 0.0, 0, &oe), SETEDGOT_NOEDGE);
        EXPECT_EQ(oe, &keep);
        EXPECT_NE(out.text().find("\n### KQglbSetEdgOt WARNING(1): OUTEDG Nothing\n"), std::string::npos);
    }
    {
        // A loop too small for lopVal: no closed outer loop, the pointer null.
        ModelDb db;
        OeModel m(db);
        oeTwoSquares(m, OeTouch::Shared);
        StdoutCapture out;
        LeakCheck lc;
        OutEdg* oe = &keep;
        EXPECT_EQ(KQglbSetEdgOt(1, 0, nullptr, tolA, 0.01, 0.01, 0.0, 5.0, 0, &oe), SETEDGOT_NOLOOP);
        EXPECT_EQ(oe, nullptr);
        EXPECT_NE(out.text().find("\n### KQglbSetEdgOt WARNING(3): OUTLOP Nothing\n"), std::string::npos);
    }
}

// A closed cube in two groups: every edge has a face on each side, so the
// database has no outer loop for either group; the call says so per
// group and then OUTEDG Nothing, and leaves the pointer alone.
TEST(KQglbSetEdgOt, EveryGroupWithoutOuterLoops) {
    ModelDb db;
    OeModel m(db);
    const int32_t bottom = m.polyFace({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    const int32_t top = m.polyFace({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}});
    const int32_t front = m.polyFace({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    const int32_t back = m.polyFace({{1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 1}});
    const int32_t left = m.polyFace({{0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}});
    const int32_t right = m.polyFace({{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}});
    ASSERT_EQ(m.edges.size(), 12u);
    const Group g1 = m.group({bottom, front, back});
    const Group g2 = m.group({top, left, right});
    StdoutCapture out;
    LeakCheck lc;
    OutEdg keep{};
    OutEdg* oe = &keep;
    PfFaultClear();
    EXPECT_EQ(KQglbSetEdgOt(1, 0, nullptr, tolA, 0.01, 0.5, 0.0, 0.0, 0, &oe), SETEDGOT_NOEDGE);
    EXPECT_EQ(oe, &keep);
    EXPECT_EQ(PfCalls("VAdirInqEdgOt"), 2);
    EXPECT_EQ(out.text(), "### grpsrfId[" + std::to_string(db.id(g1)) + "]:OutEdg Nothing. ###\n" +
                              "### grpsrfId[" + std::to_string(db.id(g2)) + "]:OutEdg Nothing. ###\n" +
                              "\n### KQglbSetEdgOt WARNING(1): OUTEDG Nothing\n");
}

// With attribute bytes the result expands group surfaces (setegflg 2):
// the loop's surface list names the faces, not the groups.
TEST(KQglbSetEdgOt, AttributeBytesExpandTheSurfaces) {
    ModelDb db;
    OeModel m(db);
    auto s = oeTwoSquares(m, OeTouch::Shared);
    OeAttr attr(64);
    attr.set(m.faceId(s.a), ATR_OUTEDGE);
    attr.set(m.faceId(s.b), ATR_OUTEDGE);
    StdoutCapture out;
    LeakCheck lc;
    OutEdg* plain = nullptr;
    OutEdg* expanded = nullptr;
    ASSERT_EQ(KQglbSetEdgOt(1, 0, nullptr, tolA, 0.01, 0.01, 0.0, 0.0, 0, &plain), SETEDGOT_OK);
    ASSERT_EQ(KQglbSetEdgOt(1, attr.maxelt, attr.data(), tolA, 0.01, 0.01, 0.0, 0.0, 0, &expanded), SETEDGOT_OK);
    ASSERT_EQ(plain->numLop, 1);
    ASSERT_EQ(expanded->numLop, 1);
    std::vector<int32_t> faces(expanded->lopSP[0].srfId, expanded->lopSP[0].srfId + expanded->lopSP[0].numSrf);
    std::sort(faces.begin(), faces.end());
    std::vector<int32_t> want{m.faceId(s.a), m.faceId(s.b)};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(faces, want);
    EXPECT_EQ(KQglbFreOutEdg(plain), 0);
    EXPECT_EQ(KQglbFreOutEdg(expanded), 0);
}

// Every allocation failing in turn: a failure status, the caller's pointer
// kept, nothing held.
TEST(KQglbSetEdgOt, EveryAllocationFailureGivesAFailureAndHoldsNothing) {
    for (int shape = 0; shape < 2; ++shape) {
        ModelDb db;
        OeModel m(db);
        if (shape == 0) {
            oeOpenBox(m, true);
        } else {
            const int32_t a = m.polyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
            const int32_t b = m.polyFace({{1.3, 0, 0}, {2.3, 0, 0}, {2.3, 1, 0}, {1.3, 1, 0}});
            m.group({a});
            m.group({b});
        }
        StdoutCapture out;
        {
            OutEdg* warm = nullptr;
            ASSERT_EQ(KQglbSetEdgOt(1, 0, nullptr, tolA, 0.01, 0.5, 0.0, 0.0, 0, &warm), 0);
            KQglbFreOutEdg(warm);
        }
        OutEdg keep{};
        sweepAllocFailures(
            [&] {
                OutEdg* oe = &keep;
                const int32_t sts = KQglbSetEdgOt(1, 0, nullptr, tolA, 0.01, 0.5, 0.0, 0.0, 0, &oe);
                if (sts == 0) {
                    EXPECT_NE(oe, &keep);
                    EXPECT_EQ(KQglbFreOutEdg(oe), 0);
                } else {
                    EXPECT_EQ(oe, &keep);
                }
                return sts;
            },
            [](int32_t sts, bool failed) {
                if (failed) {
                    EXPECT_LT(sts, 0);
                } else {
                    EXPECT_EQ(sts, 0);
                }
            });
    }
}

// Each release failing in turn, on the box, on the coincident squares,
// on a target with a hole (target mode) and on a plate with a hole and an
// island (loops from the faces): a failure status, the
// caller's pointer kept, and nothing held but the failed area. The one
// release the call cannot see fail is one inside the kernel's curve
// release, which reports nothing: such a run may succeed, holding that
// kernel area only.
TEST(KQglbSetEdgOt, EveryReleaseFailureGivesAFailureAndKeepsThePointer) {
    struct Shape {
        const char* name;
        std::function<int32_t(OeModel&)> make;  // the target face, or -1
    };
    const Shape shapes[] = {
        {"openBoxSplit", [](OeModel& m) { return oeOpenBox(m, true), -1; }},
        {"squaresShared", [](OeModel& m) { return oeTwoSquares(m, OeTouch::Shared), -1; }},
        {"targetHole", [](OeModel& m) { return oeTargetHole(m).target; }},
        // Several outer loops: the group's loops come from its faces.
        {"plateIsland", [](OeModel& m) { return oePlateIsland(m), -1; }},
    };
    for (const Shape& sh : shapes) {
        SCOPED_TRACE(sh.name);
        ModelDb db;
        OeModel m(db);
        const int32_t tar = sh.make(m);
        OeAttr attr(64);
        if (tar >= 0) attr.set(m.faceId(tar), ATR_TARGET);
        const int32_t maxelt = tar >= 0 ? attr.maxelt : 0;
        StdoutCapture out;
        OutEdg keep{};
        int64_t kernelBase = 0;
        struct Call {
            OutEdg* oe;
        };
        auto make = [&] {
            kernelBase = RsMemHeld(FK_OWNER);
            return Call{&keep};
        };
        auto body = [&](Call& c) { return KQglbSetEdgOt(1, maxelt, attr.data(), tolA, 0.01, 0.5, 0.0, 0.0, 0, &c.oe); };
        auto done = [&](Call& c, int32_t sts) {
            if (sts == 0) {
                EXPECT_NE(c.oe, &keep);
                EXPECT_EQ(KQglbFreOutEdg(c.oe), 0);
            } else {
                EXPECT_EQ(c.oe, &keep);
            }
        };
        const int32_t runs = sweepFreeWith(make, body, done, [&](int32_t sts) {
            return sts < 0 || (sts == 0 && RsMemHeld(FK_OWNER) - kernelBase == 1);
        });
        EXPECT_GT(runs, 0);
        // The kernel's point arrays: each release failing in turn.
        Call clean = make();
        PfFaultClear();
        ASSERT_EQ(body(clean), 0);
        done(clean, 0);
        const int64_t calls = PfCalls("EsFreeWork");
        EXPECT_GT(calls, 0);
        for (int64_t n = 1; n <= calls; ++n) {
            LeakCheck lc;
            Call c = make();
            PfFaultSet("EsFreeWork", 0, n, -1);
            const int32_t sts = body(c);
            PfFaultClear();
            EXPECT_LT(sts, 0) << "point array release " << n;
            done(c, sts);
        }
    }
}

// The merge distance: tolLen raises it above tolA[0], a smaller one not.
TEST(KQglbSetEdgOt, TolLenRaisesTheMergeDistance) {
    struct Row {
        double tolLen;
        const char* line;
    };
    const Row rows[] = {{0.05, "edgtolA[0]:0.050000, edgtolA[1]:0.000262"}, {0.001, "edgtolA[0]:0.010000, edgtolA[1]:0.000262"}};
    for (const Row& r : rows) {
        ModelDb db;
        OeModel m(db);
        oeTwoSquares(m, OeTouch::Shared);
        StdoutCapture out;
        LeakCheck lc;
        TraceCapture tc({74586});
        OutEdg* oe = nullptr;
        ASSERT_EQ(KQglbSetEdgOt(1, 0, nullptr, tolA, r.tolLen, 0.01, 0.0, 0.0, 0, &oe), 0);
        EXPECT_TRUE(tc.has(r.line)) << r.line;
        EXPECT_EQ(KQglbFreOutEdg(oe), 0);
    }
}

}  // namespace
