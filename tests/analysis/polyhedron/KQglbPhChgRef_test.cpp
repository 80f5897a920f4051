// Plain polyhedra from surface models: chunks, whole and clipped patches.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "KQglbAna.h"
#include "kqana.h"
#include "kqdb.h"
#include "kqjob.h"
#include "kqtest.h"
#include "rtsup.h"

namespace {

// An arena for each test, released afterwards.
class KQglbPhChgRef_F : public kqt::ArenaTest {
protected:
    // All chunks of a model: patches copied out of each chunk.
    std::vector<phPatch> convert(const mdlSP* m, double tol, int32_t* calls = nullptr) {
        std::vector<phPatch> all;
        int32_t facno = 0, n = 0;
        for (int32_t st; (st = KQglbPhChgRef(m, tol, &facno, &set)) != KQ_PHC_DONE && n < 100; ++n) {
            EXPECT_EQ(st, KQ_PHC_CHUNK);
            EXPECT_LE(set.patnum, KQ_PH_CHUNK);
            all.insert(all.end(), set.patA, set.patA + set.patnum);
        }
        if (calls) *calls = n;
        return all;
    }
};

void expectOutlinesInTriangles(const std::vector<phPatch>& ps) {
    for (size_t k = 0; k < ps.size(); ++k) {
        const phPatch& p = ps[k];
        if (p.segnum == 0) continue;
        EXPECT_GE(p.segnum, 3) << k;
        for (int32_t i = 0; i < p.segnum; ++i) {
            const double s = p.segprmA[i][0], t = p.segprmA[i][1];
            EXPECT_TRUE(s >= -1e-8 && t >= -1e-8 && s + t <= 1 + 1e-8) << k << " point " << i << " (" << s << ", " << t << ")";
        }
        EXPECT_GT(kqt::outlineArea(p), 0.0) << k;
    }
}

TEST_F(KQglbPhChgRef_F, PlaneWithHoleKeepsTheEnclosedArea) {
    kqt::ModelDb db;
    kqt::JobData job;
    kqt::PlaneHole ph;
    kqt::MdlPtr m = kqt::planeHoleModel(db, &ph);
    ASSERT_TRUE(m);
    int32_t crossed = 0;
    for (int32_t k = 0; k < m->facnum; ++k) crossed += m->facSP[k].vldflg == FAC_CROSSED;
    ASSERT_GT(crossed, 0);
    std::vector<phPatch> ps = convert(m.get(), 0.01);
    double area = 0.0;
    int32_t clipped = 0;
    for (const phPatch& p : ps) {
        area += kqt::patchArea(p);
        clipped += p.segnum > 0;
        EXPECT_EQ(p.fackind, m->facSP[p.fno - 1].vldflg == FAC_CROSSED ? 2 : 1);
        EXPECT_NE(m->facSP[p.fno - 1].vldflg, FAC_OUTSIDE);
        EXPECT_EQ(p.linA, nullptr);
        EXPECT_EQ(p.mnmxP, nullptr);
        EXPECT_EQ(p.pFlg, nullptr) << "no pin flags in the job";
    }
    EXPECT_GT(clipped, 0);
    EXPECT_NEAR(area, kqt::loopArea(m.get()), 1e-5);
    expectOutlinesInTriangles(ps);
}

TEST_F(KQglbPhChgRef_F, AllInsideGridInChunks) {
    kqt::HandModel h = kqt::handGrid(80, 80, [](int c, int r) { return std::array<double, 3>{double(c), double(r), 0.1 * c}; },
                                     [](int, int) { return std::array<double, 3>{0, 0, 1}; });
    kqt::MdlPtr m = h.build();
    int32_t facno = 0;
    std::vector<int32_t> seen(size_t(m->facnum), 0);
    const int32_t want[2] = {KQ_PH_CHUNK, 12800 - KQ_PH_CHUNK};
    const int32_t next[2] = {KQ_PH_CHUNK, 12800};
    for (int call = 0; call < 2; ++call) {
        ASSERT_EQ(KQglbPhChgRef(m.get(), 0.01, &facno, &set), KQ_PHC_CHUNK);
        EXPECT_EQ(set.patnum, want[call]);
        EXPECT_EQ(facno, next[call]);
        for (int32_t k = 0; k < set.patnum; ++k) {
            const phPatch& p = set.patA[k];
            ++seen[size_t(p.fno - 1)];
            EXPECT_EQ(p.segnum, 0);
            EXPECT_EQ(p.vldflg, 1);
            EXPECT_GE(p.nrmz, 0.0);
            EXPECT_NEAR(p.nrmA[0] * p.vtxA[1][0] + p.nrmA[1] * p.vtxA[1][1] + p.nrmA[2] * p.vtxA[1][2] + p.plnd, 0.0, 1e-12);
        }
    }
    for (int32_t k = 0; k < m->facnum; ++k) EXPECT_EQ(seen[size_t(k)], 1) << "face " << k + 1;
    EXPECT_EQ(KQglbPhChgRef(m.get(), 0.01, &facno, &set), KQ_PHC_DONE);
    EXPECT_EQ(set.patnum, 0);
}

// One cell, (0,0)-(1,1) in z = 0: face 1 the upper triangle (A (0,0),
// B (1,1), C (0,1)), face 2 the lower one (A (0,0), B (1,0), C (1,1)).
kqt::HandModel oneCell() {
    return kqt::handGrid(1, 1, [](int c, int r) { return std::array<double, 3>{double(c), double(r), 0}; },
                         [](int, int) { return std::array<double, 3>{0, 0, 1}; });
}

struct ClipCase {
    const char* name;
    std::vector<std::array<double, 3>> loop;  // one loop; the passage is its points 1..run
    int32_t run;                              // points of the passage through face 2 (0: whole loop)
    double area;                              // expected area of face 2's patches
    int32_t patches;                          // patches of face 2
    int32_t segnum;                           // outline points of the first (0 whole)
};

class KQglbPhChgRef_Clip : public KQglbPhChgRef_F, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(KQglbPhChgRef_Clip, LowerFace) {
    const ClipCase& c = GetParam();
    kqt::HandModel h = oneCell();
    h.fac[1].vldflg = FAC_CROSSED;
    const int32_t first = kqt::addLoop(h, c.loop);
    const int32_t n = c.run > 0 ? c.run : int32_t(c.loop.size()) + 1;
    h.trc.push_back(mdlTrc{2, 0, first, first + n - 1});
    kqt::MdlPtr m = h.build();
    int32_t facno = 0;
    ASSERT_EQ(KQglbPhChgRef(m.get(), 0.001, &facno, &set), KQ_PHC_CHUNK) << c.name;
    double area = 0.0;
    int32_t np = 0, seg = -1;
    for (int32_t k = 0; k < set.patnum; ++k) {
        if (set.patA[k].fno != 2) continue;
        if (seg < 0) seg = set.patA[k].segnum;
        ++np;
        area += kqt::patchArea(set.patA[k]);
    }
    EXPECT_EQ(np, c.patches) << c.name;
    EXPECT_NEAR(area, c.area, 1e-9) << c.name;
    if (np > 0) {
        EXPECT_EQ(seg, c.segnum) << c.name;
    }
    expectOutlinesInTriangles(std::vector<phPatch>(set.patA, set.patA + set.patnum));
}

INSTANTIATE_TEST_SUITE_P(
    KQglbPhChgRef, KQglbPhChgRef_Clip,
    ::testing::Values(
        // Enters A–B at s 0.3, leaves it at 0.7: the outline passes B, C and A.
        ClipCase{"bump_on_one_edge", {{0.3, 0, 0}, {0.4, 0.2, 0}, {0.6, 0.2, 0}, {0.7, 0, 0}, {0.7, -1, 0}, {0.3, -1, 0}}, 4,
                 0.5 - 0.06, 1, 7},
        // From B–C to A–B round corner B, the face on the left: B is kept.
        ClipCase{"keep_corner", {{1, 0.5, 0}, {0.5, 0, 0}, {0.5, -1, 0}, {2, -1, 0}, {2, 0.5, 0}}, 2, 0.125, 1, 3},
        // The same cut the other way round: A and C are kept.
        ClipCase{"cut_corner", {{0.5, 0, 0}, {1, 0.5, 0}, {2, 0.5, 0}, {2, -1, 0}, {0.5, -1, 0}}, 2, 0.5 - 0.125, 1, 4},
        // An island wholly inside the triangle is the outline.
        ClipCase{"island", {{0.5, 0.1, 0}, {0.8, 0.1, 0}, {0.8, 0.4, 0}}, 0, 0.045, 1, 4},
        // A hole wholly inside is not cut out.
        ClipCase{"hole", {{0.5, 0.1, 0}, {0.8, 0.4, 0}, {0.8, 0.1, 0}}, 0, 0.5, 1, 0},
        // Along A–B, the face on its left: the centroid stays, the face whole.
        ClipCase{"along_edge_kept", {{0.2, 0, 0}, {0.8, 0, 0}, {0.8, -1, 0}}, 2, 0.5, 1, 0},
        // Along A–B the other way: the centroid is on the removed side.
        ClipCase{"along_edge_removed", {{0.8, 0, 0}, {0.2, 0, 0}, {0.2, 1, 0}}, 2, 0.0, 0, 0},
        // A run ending inside is extended along the boundary to the edge it
        // leaves through (the next point lies beyond B–C).
        ClipCase{"extended_end", {{0.5, 0, 0}, {0.9, 0.4, 0}, {1.3, 0.8, 0}, {1.3, -1, 0}, {0.5, -1, 0}}, 2, 0.5 - 0.125,
                 1, 4}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(KQglbPhChgRef_F, PinFlagBytes) {
    kqt::ModelDb db;
    kqt::JobData job;
    kqt::PlaneHole ph;
    kqt::MdlPtr m = kqt::planeHoleModel(db, &ph);
    ASSERT_TRUE(m);
    // Flag the circle's line only.
    const VAdirIdRow& row = KQapixIdTblBuf[0];
    std::vector<uint8_t> pin(size_t(row.edgCnt), 0);
    const int32_t circ = db.id(ph.circle);
    pin[size_t((circ & 0xffffff) - (row.facCnt + row.lopCnt) - 1)] = 1;
    job.pinFlags(pin);
    std::vector<phPatch> ps = convert(m.get(), 0.01);
    int32_t ones = 0, zeros = 0;
    for (const phPatch& p : ps) {
        if (p.segnum == 0) {
            EXPECT_EQ(p.pFlg, nullptr);
            continue;
        }
        ASSERT_NE(p.pFlg, nullptr);
        for (int32_t i = 0; i < p.segnum; ++i) {
            EXPECT_LE(p.pFlg[i], 3);
            ones += p.pFlg[i] == 1, zeros += p.pFlg[i] == 0;
        }
    }
    EXPECT_GT(ones, 0) << "points of the flagged circle";
    EXPECT_GT(zeros, 0) << "points of the square and the corners";
    // Ids of another file read as unflagged: no 1, and where the line
    // changes both sides agree (3), never differ (2).
    job.fdNo(2);
    for (const phPatch& p : convert(m.get(), 0.01))
        for (int32_t i = 0; i < p.segnum && p.pFlg; ++i) EXPECT_TRUE(p.pFlg[i] == 0 || p.pFlg[i] == 3);
}

TEST_F(KQglbPhChgRef_F, BadInputAndLostFaces) {
    kqt::HandModel h = oneCell();
    h.fac[1].vldflg = FAC_CROSSED;
    const int32_t first = kqt::addLoop(h, {{0.3, 0, 0}, {0.4, 0.2, 0}, {0.6, 0.2, 0}, {0.7, 0, 0}, {0.7, -1, 0}, {0.3, -1, 0}});
    h.trc.push_back(mdlTrc{2, 0, first, first + 3});
    kqt::MdlPtr m = h.build();
    int32_t facno = 0;
    EXPECT_EQ(KQglbPhChgRef(nullptr, 0.01, &facno, &set), KQ_PHC_ERR_ARG);
    EXPECT_EQ(KQglbPhChgRef(m.get(), 0.01, nullptr, &set), KQ_PHC_ERR_ARG);
    EXPECT_EQ(KQglbPhChgRef(m.get(), 0.01, &facno, nullptr), KQ_PHC_ERR_ARG);
    facno = -1;
    EXPECT_EQ(KQglbPhChgRef(m.get(), 0.01, &facno, &set), KQ_PHC_ERR_ARG);
    facno = 5;
    EXPECT_EQ(KQglbPhChgRef(m.get(), 0.01, &facno, &set), KQ_PHC_DONE);
    EXPECT_EQ(set.patnum, 0);
    // The arena cannot serve the crossed face: it is reported lost, and
    // the chunk goes on past it.
    for (int64_t n = 1; n <= 6; ++n) {
        ASSERT_EQ(KQglbPhWrkGet(0, nullptr), KQ_WRK_OK);
        void* fill = nullptr;
        ASSERT_EQ(KQglbPhWrkGet(KQ_ARENA_BLOCK - 8, &fill), KQ_WRK_OK);
        facno = 0;
        RsFailAllocAt(n);
        const int32_t st = KQglbPhChgRef(m.get(), 0.01, &facno, &set);
        RsFailReset();
        EXPECT_TRUE(st == KQ_PHC_LOST || st == KQ_PHC_CHUNK) << n;
        EXPECT_EQ(facno, 2) << n;
        if (st == KQ_PHC_LOST) {
            EXPECT_EQ(set.patnum, 1) << n;
        }
    }
}

TEST_F(KQglbPhChgRef_F, CrossedFaceWithoutPassageAndDegenerateFaces) {
    // Face 2 crossed but without a passage record: the whole triangle.
    kqt::HandModel h = oneCell();
    h.fac[1].vldflg = FAC_CROSSED;
    kqt::MdlPtr m = h.build();
    int32_t facno = 0;
    ASSERT_EQ(KQglbPhChgRef(m.get(), 0.01, &facno, &set), KQ_PHC_CHUNK);
    ASSERT_EQ(set.patnum, 2);
    EXPECT_EQ(set.patA[1].fno, 2);
    EXPECT_EQ(set.patA[1].segnum, 0);
    EXPECT_EQ(set.patA[1].fackind, 2);
    // A crossed face with an edge below tol / 10 is left out; an inside
    // face without a plane stays, marked unusable; outside and tiny faces go.
    kqt::HandModel d = oneCell();
    d.vtx[1].pntA[0] = 0.0005;  // LR next to LL: the lower face's edge A–B is 0.0005
    d.fac[1].vldflg = FAC_CROSSED;
    const int32_t first = kqt::addLoop(d, {{0.0002, 0, 0}, {0.0003, 0.1, 0}, {0.0004, 0, 0}});
    d.trc.push_back(mdlTrc{2, 0, first, first + 2});
    kqt::MdlPtr dm = d.build();
    facno = 0;
    ASSERT_EQ(KQglbPhChgRef(dm.get(), 0.01, &facno, &set), KQ_PHC_CHUNK);
    ASSERT_EQ(set.patnum, 1);
    EXPECT_EQ(set.patA[0].fno, 1);
    kqt::HandModel z = oneCell();
    z.vtx[3] = z.vtx[0];  // UR on LL: both faces without area
    z.fac[1].vldflg = FAC_OUTSIDE;
    kqt::MdlPtr zm = z.build();
    facno = 0;
    ASSERT_EQ(KQglbPhChgRef(zm.get(), 0.01, &facno, &set), KQ_PHC_CHUNK);
    ASSERT_EQ(set.patnum, 1);
    EXPECT_EQ(set.patA[0].vldflg, 0);
    zm->facSP[0].smlflg = 1;
    facno = 0;
    ASSERT_EQ(KQglbPhChgRef(zm.get(), 0.01, &facno, &set), KQ_PHC_CHUNK);
    EXPECT_EQ(set.patnum, 0);
    EXPECT_EQ(facno, 2);
}

}  // namespace
