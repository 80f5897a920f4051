// Edge information of the loops around target faces from the edges'
// stored polylines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "kqoe.h"
#include "kqoetest.h"
#include "vadir.h"

namespace {

using namespace kqt;

// Target square A = [0,1]² beside square B = [1,2]×[0,1] (not a target),
// sharing the edge x = 1, one group; a second group {B} without targets.
// Every edge of A but skip has a stored polyline of four points.
struct TarPair {
    ModelDb db;
    OeModel m{db};
    int32_t a = 0, b = 0, skip = -1;
    int32_t grp[2] = {0, 0};
    OeAttr attr{64};
    edgGSfInf* gsf = static_cast<edgGSfInf*>(RsMemCAlloc(1, 2 * sizeof(edgGSfInf)));
    TarPair() {
        a = m.polyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        b = m.polyFace({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}});
        grp[0] = m.db().id(m.group({a, b}));
        grp[1] = m.db().id(m.group({b}));
        attr.set(m.faceId(a), ATR_TARGET);
        skip = m.faces[static_cast<size_t>(a)].loops[0][1].edge;
        for (const OeUse& u : m.faces[static_cast<size_t>(a)].loops[0])
            if (u.edge != skip) oeStoreLine(m, u.edge, 4);
    }
    ~TarPair() { KQglbFreEdgInf(2, gsf); }
    int32_t run() { return KQglbSetPlTar(2, grp, 1, attr.maxelt, attr.data(), nullptr, gsf); }
};

TEST(KQglbSetPlTar, LoopAroundTheTargetFromStoredPolylines) {
    StdoutCapture out;
    LeakCheck lc;
    {
        TarPair s;
        ASSERT_EQ(s.run(), SETPLTAR_OK);
        const edgGSfInf& G = s.gsf[0];
        ASSERT_EQ(G.numLop, 1);
        const edgLopInf& L = G.lopSP[0];
        // All four edges of A, the one without a stored polyline a zero
        // record in its place.
        ASSERT_EQ(L.numBnd, 4);
        std::vector<int32_t> ids, want;
        int32_t zero = 0;
        for (int32_t k = 0; k < 4; ++k) {
            const edgBndInf& B = L.bndSP[k];
            if (B.bndId == 0) {
                ++zero;
                EXPECT_EQ(B.numPnt, 0);
                EXPECT_EQ(B.pntsSP, nullptr);
                EXPECT_EQ(B.outFlg, 0);
                ids.push_back(s.m.edgeId(s.skip));
                continue;
            }
            ids.push_back(B.bndId);
            ASSERT_EQ(B.numPnt, 4);
            EXPECT_EQ(B.outFlg, EDG_OUT_CAND);
            EXPECT_EQ(B.srfId, 0);
            EXPECT_EQ(B.prm[0], 0.0);
            EXPECT_EQ(B.prm[1], 3.0);
            const Curve& c = s.m.edges[static_cast<size_t>(s.m.edgeIndex(B.bndId))].c;
            for (int k3 = 0; k3 < 3; ++k3) {
                // Halfway between points 2 and 3 of four: the edge's middle.
                EXPECT_NEAR(B.mpnt[k3], 0.5 * (c.p0[k3] + c.p1[k3]), 1e-12);
                EXPECT_EQ(B.spnt[k3], c.p0[k3]);
                EXPECT_EQ(B.epnt[k3], c.p1[k3]);
                EXPECT_EQ(B.box[2 * k3], std::min(c.p0[k3], c.p1[k3]));
                EXPECT_EQ(B.box[2 * k3 + 1], std::max(c.p0[k3], c.p1[k3]));
            }
            // The tangent's first two components in values 5 and 6.
            const double len = std::hypot(c.p1[0] - c.p0[0], c.p1[1] - c.p0[1]);
            EXPECT_NEAR(B.pntsSP[1].tan[0], (c.p1[0] - c.p0[0]) / len, 1e-12);
            EXPECT_NEAR(B.pntsSP[1].tan[1], (c.p1[1] - c.p0[1]) / len, 1e-12);
        }
        EXPECT_EQ(zero, 1);
        for (const OeUse& u : s.m.faces[static_cast<size_t>(s.a)].loops[0]) want.push_back(s.m.edgeId(u.edge));
        EXPECT_TRUE(sameCycle(ids, want));
        // The boxes of the loop and the group: the target square.
        const double sq[6] = {0, 1, 0, 1, 0, 0};
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(L.box[k], sq[k]) << "loop box slot " << k;
            EXPECT_EQ(G.box[k], sq[k]) << "group box slot " << k;
        }
        // The group without targets keeps no loops and no box.
        EXPECT_EQ(s.gsf[1].numLop, 0);
        EXPECT_EQ(s.gsf[1].lopSP, nullptr);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(s.gsf[1].box[k], 0.0);
    }
}

// Failing steps: the status and its line (the callee's memory statuses in
// the memory forms).
TEST(KQglbSetPlTar, Failures) {
    struct Row {
        const char* name;
        const char* op;
        int32_t opSts;
        int32_t sts;
        const char* line;
    };
    const Row rows[] = {
        {"targetLoops", "VAdirGetGeo", -3, SETPLTAR_LOOPS, "\n### KQglbSetPlTar ERROR(-3): in KQglbGetTarLp return sts=-3\n"},
        {"targetLoopsSort", "VAdirSrtOutEg", 1, SETPLTAR_LOOPS, "\n### KQglbSetPlTar ERROR(-3): in KQglbGetTarLp return sts=-10\n"},
        {"storedPolyline", "VAdirGetPly", -3, SETPLTAR_PLY, "\n### KQglbSetPlTar ERROR(-4): in VAdirGetPly return sts=-3\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StdoutCapture out;
        LeakCheck lc;
        {
            TarPair s;
            PfFaultSet(r.op, 0, 1, r.opSts);
            EXPECT_EQ(s.run(), r.sts);
            PfFaultClear();
        }
        EXPECT_NE(out.text().find(r.line), std::string::npos);
    }
    {
        // No memory for the target loops' work list.
        StdoutCapture out;
        LeakCheck lc;
        {
            TarPair s;
            RsFailAllocAt(1);
            EXPECT_EQ(s.run(), SETPLTAR_LOOPS);
            RsFailReset();
        }
        EXPECT_NE(out.text().find("\n### KQglbSetPlTar ERROR(-1): Memory Alloc in KQglbGetTarLp\n"), std::string::npos);
    }
}

// Every allocation and every release failing in turn: a failure status,
// and once the records are released nothing held but a failed area.
TEST(KQglbSetPlTar, AllocationAndReleaseSweeps) {
    StdoutCapture out;
    auto make = [] { return std::make_unique<TarPair>(); };
    auto body = [](std::unique_ptr<TarPair>& s) { return s->run(); };
    sweepAllocWith(make, body, [](std::unique_ptr<TarPair>& s) { s.reset(); },
                   [](int32_t sts, bool failed) { return failed ? sts < 0 : sts == 0; });
    const int32_t runs = sweepFreeWith(make, body, [](std::unique_ptr<TarPair>& s, int32_t) { s.reset(); },
                                       [](int32_t sts) { return sts < 0; });
    EXPECT_GT(runs, 0);
}

}  // namespace
