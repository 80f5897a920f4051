// The loops that part a group's target faces from the rest.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "kqoe.h"
#include "kqoetest.h"
#include "vadir.h"

namespace {

using namespace kqt;

// The loops handed out, as edge-id cycles; the lists released.
std::vector<std::vector<int32_t>> takeLoops(int32_t nlop, int32_t* nedg, int32_t* edg) {
    std::vector<std::vector<int32_t>> v;
    int32_t at = 0;
    for (int32_t l = 0; l < nlop; ++l) {
        v.emplace_back(edg + at, edg + at + nedg[l]);
        at += nedg[l];
    }
    EXPECT_EQ(VAdirWkFree02(nedg), 0);
    EXPECT_EQ(VAdirWkFree02(edg), 0);
    return v;
}

// Edge ids of a face's loop in the model.
std::vector<int32_t> faceLoop(const OeModel& m, int32_t f, size_t l) {
    std::vector<int32_t> v;
    for (const OeUse& u : m.faces[static_cast<size_t>(f)].loops[l]) v.push_back(m.edgeId(u.edge));
    return v;
}

// Each wanted cycle among the loops, and no other loop.
void expectLoops(const std::vector<std::vector<int32_t>>& got, const std::vector<std::vector<int32_t>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (const auto& w : want) {
        bool found = false;
        for (const auto& g : got) found = found || sameCycle(g, w);
        EXPECT_TRUE(found) << "a wanted loop of " << w.size() << " edges is missing";
    }
}

// A target face (element 1) with a hole filled by a face that is not one,
// one group; the attribute bytes mark the target.
struct TargetHole {
    ModelDb db;
    OeModel m{db};
    OeTarget t = oeTargetHole(m);
    OeAttr attr{64};
    TargetHole() { attr.set(m.faceId(t.target), ATR_TARGET); }
    int32_t grp() { return db.id(t.group); }
};

// Two unit squares sharing the edge x = 1, one group; which are targets
// decides the loops.
TEST(KQglbGetTarLp, TargetsOnOneSideOnly) {
    struct Row {
        const char* name;
        uint8_t a, b;  // attributes of the two squares
        int32_t loops;
    };
    const Row rows[] = {
        // The shared edge lies between two targets: the six outer edges.
        {"bothTargets", ATR_TARGET, ATR_TARGET, 1},
        // The shared edge parts the target from the other face: the
        // target's own four edges, its free edges among them.
        {"firstOnly", ATR_TARGET, ATR_OUTEDGE, 1},
        {"firstOnlyOtherNeither", ATR_TARGET, ATR_NONE, 1},
        {"noTarget", ATR_OUTEDGE, ATR_NONE, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ModelDb db;
        OeModel m(db);
        const int32_t a = m.polyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        const int32_t b = m.polyFace({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}});
        const Group g = m.group({a, b});
        OeAttr attr(64);
        attr.set(m.faceId(a), r.a);
        attr.set(m.faceId(b), r.b);
        StdoutCapture out;
        LeakCheck lc;
        int32_t nlop = -1;
        int32_t *nedg = nullptr, *edg = nullptr;
        ASSERT_EQ(KQglbGetTarLp(db.id(g), 1, attr.maxelt, attr.data(), &nlop, &nedg, &edg), GETTARLP_OK);
        ASSERT_EQ(nlop, r.loops);
        if (r.loops == 0) {
            EXPECT_EQ(nedg, nullptr);
            EXPECT_EQ(edg, nullptr);
            continue;
        }
        std::vector<std::vector<int32_t>> want;
        if (r.b == ATR_TARGET) {
            for (const auto& chain : m.freeChains({a, b})) {
                std::vector<int32_t> ids;
                for (int32_t e : chain) ids.push_back(m.edgeId(e));
                want.push_back(ids);
            }
        } else {
            want.push_back(faceLoop(m, a, 0));
        }
        expectLoops(takeLoops(nlop, nedg, edg), want);
    }
}

// A target with a hole filled by a face that is not one: its outer loop
// and the loop around the hole.
TEST(KQglbGetTarLp, TargetAroundAnotherFace) {
    TargetHole h;
    StdoutCapture out;
    LeakCheck lc;
    int32_t nlop = 0;
    int32_t *nedg = nullptr, *edg = nullptr;
    ASSERT_EQ(KQglbGetTarLp(h.grp(), 1, h.attr.maxelt, h.attr.data(), &nlop, &nedg, &edg), GETTARLP_OK);
    expectLoops(takeLoops(nlop, nedg, edg), {faceLoop(h.m, h.t.target, 0), faceLoop(h.m, h.t.target, 1)});
}

// Failing steps: the status, its line, nothing handed out, nothing held.
TEST(KQglbGetTarLp, Failures) {
    struct Row {
        const char* name;
        const char* op;    // platform operation to fail (null: see maxelt)
        int32_t opSts;
        int32_t maxelt;    // attribute bytes given (0: all of them)
        int32_t sts;
        const char* line;
    };
    const Row rows[] = {
        {"groupGeometry", "VAdirGetGeo", -3, 0, GETTARLP_GEO, "in VAdirGetGeo return sts=-3"},
        {"faceLoops", "VAdirInqFacLp", -3, 0, GETTARLP_FACLP, "in VAdirInqFacLp return sts=-3"},
        {"faceLoopsPositive", "VAdirInqFacLp", 1, 0, GETTARLP_FACLP, "in VAdirInqFacLp return sts=1"},
        {"loopEdges", "VAdirInqLopBd", -3, 0, GETTARLP_LOPBD, "in VAdirInqLopBd return sts=-3"},
        {"edgeFaces", "VAdirInqEdgFc", -4, 0, GETTARLP_FACES, "in VAdirInqEdgFc return sts=-4"},
        {"sortNoLoop", "VAdirSrtOutEg", 1, 0, GETTARLP_SORT, "in VAdirSrtOutEg return sts=1"},
        {"sortFails", "VAdirSrtOutEg", -3, 0, GETTARLP_SORT, "in VAdirSrtOutEg return sts=-3"},
        // The target is element 1; the hole's face (element 2), on the
        // right of the hole's edges, is beyond the bytes given.
        {"rightSideAttribute", nullptr, 0, 1, GETTARLP_RATTR, "in KQglbInqAtrEt rsrf return sts=-1"},
        // No bytes at all: the first member's attribute fails.
        {"memberAttribute", nullptr, 0, -1, GETTARLP_ATTR, "in KQglbInqAtrEt return sts=-1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TargetHole h;
        ASSERT_EQ(h.m.faceId(h.t.target) & 0xffffff, 1);
        const int32_t maxelt = r.maxelt == 0 ? h.attr.maxelt : r.maxelt < 0 ? 0 : r.maxelt;
        StdoutCapture out;
        LeakCheck lc;
        if (r.op) PfFaultSet(r.op, 0, 1, r.opSts);
        int32_t nlop = -1;
        int32_t *nedg = nullptr, *edg = nullptr;
        const int32_t sts = KQglbGetTarLp(h.grp(), 1, maxelt, h.attr.data(), &nlop, &nedg, &edg);
        PfFaultClear();
        EXPECT_EQ(sts, r.sts);
        EXPECT_EQ(nlop, 0);
        EXPECT_EQ(nedg, nullptr);
        EXPECT_EQ(edg, nullptr);
        const std::string text = out.text();
        EXPECT_NE(text.find("\n### KQglbGetTarLp ERROR(" + std::to_string(r.sts) + "): " + r.line + "\n"),
                  std::string::npos)
            << text;
    }
}

// Every allocation and every release failing in turn: a failure status,
// nothing handed out, nothing held but a failed area.
TEST(KQglbGetTarLp, AllocationAndReleaseSweeps) {
    TargetHole h;
    StdoutCapture out;
    struct Out {
        int32_t nlop = 0;
        int32_t *nedg = nullptr, *edg = nullptr;
    };
    auto run = [&](Out& o) {
        const int32_t sts = KQglbGetTarLp(h.grp(), 1, h.attr.maxelt, h.attr.data(), &o.nlop, &o.nedg, &o.edg);
        if (sts == 0) {
            EXPECT_EQ(o.nlop, 2);
        } else {
            EXPECT_EQ(o.nedg, nullptr);
            EXPECT_EQ(o.edg, nullptr);
        }
        return sts;
    };
    auto done = [](Out& o) {
        VAdirWkFree02(o.nedg);
        VAdirWkFree02(o.edg);
    };
    sweepAllocWith([] { return Out{}; }, run, done, [](int32_t sts, bool failed) { return failed ? sts < 0 : sts == 0; });
    int32_t freeSts = 0;
    const int32_t runs = sweepFreeWith([] { return Out{}; }, run, [&](Out& o, int32_t) { done(o); },
                                       [&](int32_t sts) {
                                           if (sts == GETTARLP_FREE) ++freeSts;
                                           return sts < 0;
                                       });
    EXPECT_GT(runs, 0);
    EXPECT_GT(freeSts, 0);
}

}  // namespace
