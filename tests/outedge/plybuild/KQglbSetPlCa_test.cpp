// Edge information from the edges' stored polylines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "kqoe.h"
#include "kqoetest.h"
#include "vadir.h"
#include "vadir_mdl.h"

namespace {

using namespace kqt;

// A unit square face as a group; every edge but edge 1 has a stored
// polyline of four points (edge 0 bent upwards in its middle).
struct Stored {
    ModelDb db;
    OeModel m{db};
    Group grp;
    int32_t grpId = 0;
    // The vector owns only the group record itself. The loop, boundary and point lists that a run
    // hangs below it are freed by release, which a test has to call before s goes out of scope.
    std::vector<edgGSfInf> gsf = std::vector<edgGSfInf>(1);
    Stored() {
        const int32_t f = m.polyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        grp = m.group({f});
        grpId = db.id(grp);
        for (size_t e = 0; e < m.edges.size(); ++e) {
            if (e == 1) continue;
            const Curve& c = m.edges[e].c;
            std::vector<Vec3> pts;
            for (int i = 0; i <= 3; ++i) {
                // Dividing by 3.0 gives t = 0, 1/3, 2/3 and 1; integer division would put both
                // middle points on the start.
                const double t = i / 3.0;
                Vec3 p{c.p0[0] + t * (c.p1[0] - c.p0[0]), c.p0[1] + t * (c.p1[1] - c.p0[1]), c.p0[2] + t * (c.p1[2] - c.p0[2])};
                // Both inner points go up to z 0.5 while the ends stay at z 0, so the polyline
                // still meets its neighbours. The face is flat, so a box top of 0.5 can only come
                // from this stored polyline and not from the edge's line.
                if (e == 0 && (i == 1 || i == 2)) p[2] = 0.5;
                pts.push_back(p);
            }
            db.storedPolyline(m.edges[e].h, pts, {0.0, 1.0 / 3, 2.0 / 3, 1.0});
        }
    }
    int32_t run(int32_t maxelt = 0, const uint8_t* attr = nullptr) {
        return KQglbSetPlCa(1, &grpId, 1, maxelt, attr, nullptr, gsf.data());
    }
    // Frees from the inside out, since each list's pointer is held in the list above it. Clearing
    // the record drops the freed pointers, so a second run or release on it finds zero loops.
    void release() {
        for (edgGSfInf& G : gsf) {
            for (int32_t l = 0; l < G.numLop; ++l) {
                for (int32_t b = 0; b < G.lopSP[l].numBnd; ++b) RsMemFree(G.lopSP[l].bndSP[b].pntsSP);
                RsMemFree(G.lopSP[l].bndSP);
            }
            RsMemFree(G.lopSP);
            G = {};
        }
    }
};

TEST(KQglbSetPlCa, BoundariesAreTheStoredPolylines) {
    StdoutCapture out;
    LeakCheck lc;
    Stored s;
    ASSERT_EQ(s.run(), SETPL_OK);
    const edgGSfInf& G = s.gsf[0];
    ASSERT_EQ(G.numLop, 1);
    const edgLopInf& L = G.lopSP[0];
    ASSERT_EQ(L.numBnd, 4);
    int32_t zero = 0;
    for (int32_t b = 0; b < 4; ++b) {
        const edgBndInf& B = L.bndSP[b];
        // Edge 1 has no stored polyline but keeps its place in the loop as a record with id 0, so
        // it counts among the four and has nothing to look up.
        if (B.bndId == 0) {
            ++zero;
            EXPECT_EQ(B.numPnt, 0);
            EXPECT_EQ(B.pntsSP, nullptr);
            continue;
        }
        const int32_t e = s.m.edgeIndex(B.bndId);
        ASSERT_GE(e, 0);
        EXPECT_NE(e, 1);
        ASSERT_EQ(B.numPnt, 4);
        EXPECT_EQ(B.outFlg, EDG_OUT_CAND);
        EXPECT_EQ(B.srfId, 0);
        EXPECT_EQ(B.prm[0], 0.0);
        // The interval counts in point indices: four points give 0 to 3, not the 0 to 1 parameters
        // the polyline was stored with.
        EXPECT_EQ(B.prm[1], 3.0);
        // The stored record read back: points, tangents, box per axis.
        bndlinSP* ply = nullptr;
        ASSERT_EQ(VAdirGetPly(B.bndId, &ply), 0);
        for (int32_t i = 0; i < 4; ++i) {
            for (int k = 0; k < 3; ++k) EXPECT_EQ(B.pntsSP[i].pnt[k], ply->pntSP[i].pntA[k]);
            EXPECT_EQ(B.pntsSP[i].tan[0], ply->pntSP[i].tanA[0]);
            EXPECT_EQ(B.pntsSP[i].tan[1], ply->pntSP[i].tanA[1]);
        }
        for (int k = 0; k < 3; ++k) {
            // The two boxes are laid out differently: here minimum and maximum alternate per axis,
            // while boxA holds three minima and then three maxima. For z, box[4] and box[5] match
            // boxA[2] and boxA[5].
            EXPECT_EQ(B.box[2 * k], ply->boxA[k]);
            EXPECT_EQ(B.box[2 * k + 1], ply->boxA[3 + k]);
            EXPECT_NEAR(B.mpnt[k], 0.5 * (B.pntsSP[1].pnt[k] + B.pntsSP[2].pnt[k]), 1e-15);
        }
        if (e == 0) {
            EXPECT_EQ(B.box[5], 0.5);
        }
        VAdirWkFree02(ply);
    }
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(L.box[5], 0.5);
    EXPECT_EQ(G.box[5], 0.5);
    s.release();
}

TEST(KQglbSetPlCa, AttributeDecidesTheOuterFlag) {
    StdoutCapture out;
    LeakCheck lc;
    Stored s;
    OeAttr attr(64);
    ASSERT_EQ(s.run(attr.maxelt, attr.data()), SETPL_OK);
    for (int32_t b = 0; b < s.gsf[0].lopSP[0].numBnd; ++b)
        if (s.gsf[0].lopSP[0].bndSP[b].bndId) {
            EXPECT_EQ(s.gsf[0].lopSP[0].bndSP[b].outFlg, EDG_OUT_NOT);
        }
    // The first run's lists go before the same record is filled again. Only the attribute differs
    // between the two runs, so the change of the flag comes from ATR_OUTEDGE.
    s.release();
    attr.set(s.m.faceId(0), ATR_OUTEDGE);
    ASSERT_EQ(s.run(attr.maxelt, attr.data()), SETPL_OK);
    for (int32_t b = 0; b < s.gsf[0].lopSP[0].numBnd; ++b)
        if (s.gsf[0].lopSP[0].bndSP[b].bndId) {
            EXPECT_EQ(s.gsf[0].lopSP[0].bndSP[b].outFlg, EDG_OUT_CAND);
        }
    s.release();
}

TEST(KQglbSetPlCa, Failures) {
    StdoutCapture out;
    struct Row {
        const char* op;
        int32_t sts;
    };
    const Row rows[] = {{"VAdirInqEdgOt", SETPL_OUTLOOP}, {"VAdirGetPly", SETPL_PLY}};
    for (const Row& r : rows) {
        LeakCheck lc;
        Stored s;
        PfFaultSet(r.op, 0, 0, -9);
        // Both operations are made to fail with the same -9, so the expected status shows which
        // step reported it.
        EXPECT_EQ(s.run(), r.sts) << r.op;
        PfFaultClear();
        s.release();
    }
    sweepAllocWith([] { return std::make_unique<Stored>(); },
                   [](std::unique_ptr<Stored>& s) { return s->run(); },
                   [](std::unique_ptr<Stored>& s) {
                       // Resetting the pointer alone would leak, as Stored has no destructor that
                       // frees the lists.
                       s->release();
                       s.reset();
                   },
                   [](int32_t sts, bool failed) { return failed ? sts < 0 : sts == 0; });
    // Each release failing in turn (the stored records, the database's
    // lists): a failure status and nothing held but the failed area.
    const int32_t runs = sweepFreeWith([] { return std::make_unique<Stored>(); },
                                       [](std::unique_ptr<Stored>& s) { return s->run(); },
                                       [](std::unique_ptr<Stored>& s, int32_t) {
                                           s->release();
                                           s.reset();
                                       },
                                       [](int32_t sts) { return sts == SETPL_FREE; });
    // Without this, a sweep that never reached a release would pass unnoticed.
    EXPECT_GT(runs, 0);
}

}  // namespace
