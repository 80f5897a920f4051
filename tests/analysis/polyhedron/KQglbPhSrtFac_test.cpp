// Boxes, order, groups, edge lines and dumps of plain polyhedra.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "KQglbAna.h"
#include "kqana.h"
#include "kqdb.h"
#include "kqjob.h"
#include "kqtest.h"
#include "rtsup.h"

namespace {

// Runs patch sets through boxing, ordering, grouping, edge lines and dumps, and checks the results
// against geometry worked out here. Sets come from a converted sphere cap, from small hand-made
// grids or from records filled in directly. The tests share the fixture's patch set: the
// conversion fills it, KQglbPhSrtFac adds boxes and reorders it, and KQglbPhGrpFac is called only
// after that. Edge lines need no boxes and are made straight from converted patches. The exact
// order is compared with refBisect, a plain bisection that swaps whole records.
class KQglbPhSrtFac_F : public kqt::ArenaTest {
protected:
    // The sphere cap's model converted in one chunk (it has more than 300 patches).
    void capSet() {
        m = kqt::surfaceModel(db.id(kqt::sphereCap(db).face), 0.05);
        ASSERT_TRUE(m);
        int32_t facno = 0;
        ASSERT_EQ(KQglbPhChgRef(m.get(), 0.01, &facno, &set), KQ_PHC_CHUNK);
        ASSERT_EQ(facno, m->facnum);
        // Ensures at least three groups, so that the order within blocks and the group limits are
        // tested on more than one full block.
        ASSERT_GT(set.patnum, 2 * KQ_PH_BLOCK);
    }
    kqt::ModelDb db;
    kqt::JobData job;
    // Declared after db and job, so it is released before them.
    kqt::MdlPtr m;
};

// Gives outline point i in space; i must be below 3 for a whole patch and below segnum for a
// clipped one. Clipped points are stored as (s, t) from the first corner: with corners (0,0,0),
// (1,0,0), (1,1,0), the pair (0.5, 0.25) gives (0.75, 0.25, 0).
void space(const phPatch& p, int32_t i, double q[3]) {
    if (p.segnum == 0) {
        for (int a = 0; a < 3; ++a) q[a] = p.vtxA[i][a];
        return;
    }
    for (int a = 0; a < 3; ++a)
        q[a] = p.vtxA[0][a] + p.segprmA[i][0] * (p.vtxA[1][a] - p.vtxA[0][a]) +
               p.segprmA[i][1] * (p.vtxA[2][a] - p.vtxA[0][a]);
}

TEST_F(KQglbPhSrtFac_F, ReorderPermutesBoxesHoldAndTopsDescend) {
    capSet();
    // Counts the records by face number and outline pointer. One face may give several clipped
    // patches, which only the pointer tells apart, and the counts expose a record that was lost or
    // doubled.
    std::map<std::pair<int32_t, const void*>, int> before;
    for (int32_t k = 0; k < set.patnum; ++k) ++before[{set.patA[k].fno, set.patA[k].segprmA}];
    const double tol = 0.01;
    ASSERT_EQ(KQglbPhSrtFac(KQ_SRT_REORDER, 0, tol, &set), KQ_SRT_OK);
    std::map<std::pair<int32_t, const void*>, int> after;
    for (int32_t k = 0; k < set.patnum; ++k) ++after[{set.patA[k].fno, set.patA[k].segprmA}];
    EXPECT_EQ(before, after) << "a permutation of the patches";
    for (int32_t k = 0; k < set.patnum; ++k) {
        const phPatch& p = set.patA[k];
        ASSERT_NE(p.mnmxP, nullptr);
        // Clipped patches have their box widened by tol on each side, whole ones do not: an
        // outline from x 0.3 to 0.7 is boxed as 0.29 to 0.71. The limits come from the outline,
        // not from the full triangle.
        const double w = p.segnum ? tol : 0.0;
        double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
        for (int32_t i = 0; i < (p.segnum ? p.segnum : 3); ++i) {
            double q[3];
            space(p, i, q);
            for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], q[a]), hi[a] = std::max(hi[a], q[a]);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(p.mnmxP[2 * a], lo[a] - w, 1e-12) << k;
            EXPECT_NEAR(p.mnmxP[2 * a + 1], hi[a] + w, 1e-12) << k;
            EXPECT_LE(set.mnmxA[2 * a], p.mnmxP[2 * a]);
            EXPECT_GE(set.mnmxA[2 * a + 1], p.mnmxP[2 * a + 1]);
        }
    }
    for (int32_t b = 0; b < set.patnum; b += KQ_PH_BLOCK) {
        // Tops (index 5, the upper z) descend only within a block, so the comparison starts afresh
        // at each one. The slack of 1e-6 is the key range at which the bisection stops dividing.
        double prev = 1e300;
        for (int32_t k = b; k < std::min(set.patnum, b + KQ_PH_BLOCK); ++k) {
            if (set.patA[k].vldflg == 0) continue;
            EXPECT_LE(set.patA[k].mnmxP[5], prev + 1e-6) << "block " << b / KQ_PH_BLOCK << " patch " << k;
            prev = std::min(prev, set.patA[k].mnmxP[5]);
            prev = set.patA[k].mnmxP[5];
        }
    }
    // Groups: counts, boxes and planes holding every vertex.
    const int32_t ng = (set.patnum - 1) / KQ_PH_BLOCK + 1;
    // One entry for each group, the last group possibly short: with blocks of 300, 600 patches
    // make 2 groups and 601 make 3. The casts below present these arrays as the rows of 6 and 4
    // doubles that the call fills.
    std::vector<int32_t> cnt(static_cast<size_t>(ng));
    std::vector<std::array<double, 6>> boxv(static_cast<size_t>(ng));
    std::vector<std::array<double, 4>> plnv(static_cast<size_t>(ng));
    auto* box = reinterpret_cast<double(*)[6]>(boxv.data());
    auto* pln = reinterpret_cast<double(*)[4]>(plnv.data());
    double plane[4];
    int32_t numgrp = 0;
    ASSERT_EQ(KQglbPhGrpFac(&set, 0, &numgrp, cnt.data(), box, pln, plane), 0);
    ASSERT_EQ(numgrp, ng);
    int32_t total = 0;
    for (int32_t g = 0; g < ng; ++g) {
        total += cnt[size_t(g)];
        EXPECT_EQ(cnt[size_t(g)], std::min(KQ_PH_BLOCK, set.patnum - g * KQ_PH_BLOCK));
        const double* n = pln[size_t(g)];
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-12);
        double best = -1e300;
        for (int32_t k = g * KQ_PH_BLOCK; k < g * KQ_PH_BLOCK + cnt[size_t(g)]; ++k)
            for (const auto& v : set.patA[k].vtxA) {
                // Signed distance from the group's plane, zero or negative for every vertex. With
                // normal (0,0,1) and a highest vertex at z 5, the offset is -5: a vertex at z 3
                // gives -2 and the highest gives 0, which is the contact checked after the loop.
                const double e = n[0] * v[0] + n[1] * v[1] + n[2] * v[2] + n[3];
                EXPECT_LE(e, 1e-9);
                best = std::max(best, e);
                // The flag in the loop condition skips the box check for unusable patches, while
                // their vertices must still lie behind the plane.
                for (int a = 0; a < 3 && set.patA[k].vldflg; ++a) {
                    EXPECT_LE(box[size_t(g)][2 * a], set.patA[k].mnmxP[2 * a]);
                    EXPECT_GE(box[size_t(g)][2 * a + 1], set.patA[k].mnmxP[2 * a + 1]);
                }
            }
        EXPECT_NEAR(best, 0.0, 1e-9) << "one vertex on the plane of group " << g;
    }
    EXPECT_EQ(total, set.patnum);
    for (int32_t k = 0; k < set.patnum; ++k)
        for (const auto& v : set.patA[k].vtxA) EXPECT_LE(plane[0] * v[0] + plane[1] * v[1] + plane[2] * v[2] + plane[3], 1e-9);
    EXPECT_GT(plane[2], 0.99) << "the cap's mean normal";
}

TEST_F(KQglbPhSrtFac_F, EdgeLinesCloseRoundTheOutline) {
    capSet();
    for (int32_t k = 0; k < set.patnum; ++k) {
        phPatch& p = set.patA[k];
        KQglbChgPhLin(&p);
        ASSERT_NE(p.linA, nullptr);
        const int32_t n = p.segnum ? p.segnum : 3;
        double sum[3] = {0, 0, 0};
        for (int32_t i = 0; i < n; ++i) {
            const phLine& l = p.linA[i];
            // Lines are stored with the lower end first, whatever the direction of the outline.
            EXPECT_LE(l.spnt[2], l.epnt[2]);
            double a[3], b[3];
            space(p, i, a);
            space(p, (i + 1) % n, b);
            // The line joins outline point i to i + 1, possibly turned upwards.
            const bool turned = a[2] > b[2];
            // A turned line has its vector reversed too, so it is subtracted to follow the outline
            // again. Only then do the vectors of a closed outline add up to zero. Level edges are
            // not turned, as the comparison is strict.
            for (int c = 0; c < 3; ++c) {
                EXPECT_DOUBLE_EQ(l.spnt[c], turned ? b[c] : a[c]);
                sum[c] += turned ? -l.v12[c] : l.v12[c];
            }
            if (l.lflg == 1) {
                EXPECT_NEAR(l.sin * l.sin + l.cos * l.cos, 1.0, 1e-12);
                EXPECT_NEAR(l.l12, std::sqrt(l.v12[0] * l.v12[0] + l.v12[1] * l.v12[1] + l.v12[2] * l.v12[2]), 1e-12);
            }
        }
        for (double c : sum) EXPECT_NEAR(c, 0.0, 1e-9) << "patch " << k << " closes in space";
    }
}

TEST_F(KQglbPhSrtFac_F, SmallSetsBlocksAndFailures) {
    kqt::HandModel h = kqt::handGrid(3, 3, [](int c, int r) { return std::array<double, 3>{double(c), double(r), double(c * r)}; },
                                     [](int, int) { return std::array<double, 3>{0, 0, 1}; });
    kqt::MdlPtr mm = h.build();
    int32_t facno = 0;
    ASSERT_EQ(KQglbPhChgRef(mm.get(), 0.01, &facno, &set), KQ_PHC_CHUNK);
    // A failed box allocation, then a retry that boxes the rest.
    void* fill = nullptr;
    // Leaves at most 392 bytes in the block, while the 18 patches need 48 bytes each for their
    // boxes, 864 in all. Boxing therefore starts and then needs a new block, which is refused.
    ASSERT_EQ(KQglbPhWrkGet(KQ_ARENA_BLOCK - 8 * 48 - 8, &fill), KQ_WRK_OK);
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbPhSrtFac(0, 0, 0.01, &set), KQ_SRT_ERR_MEM);
    RsFailReset();
    // Boxes made before the failure stay in place and the rest remain null, which is what lets the
    // retry carry on.
    EXPECT_NE(set.patA[0].mnmxP, nullptr);
    EXPECT_EQ(set.patA[set.patnum - 1].mnmxP, nullptr);
    ASSERT_EQ(KQglbPhSrtFac(KQ_SRT_REORDER, 0, 0.01, &set), KQ_SRT_OK);
    for (int32_t k = 0; k < set.patnum; ++k) EXPECT_NE(set.patA[k].mnmxP, nullptr) << k;
    for (int32_t k = 1; k < set.patnum; ++k) EXPECT_LE(set.patA[k].mnmxP[5], set.patA[k - 1].mnmxP[5] + 1e-6);
    // 301 patches form groups of 300 and 1; a group without a usable patch
    // still gets a finite plane.
    phPatchSet big{301, pat.data(), {}};
    // The records repeat the 18 sorted patches and share their boxes, since only the pointers are
    // copied.
    for (int32_t k = 0; k < 301; ++k) pat[size_t(k)] = set.patA[k % set.patnum];
    pat[300].vldflg = 0;
    int32_t cnt[2], ng = 0;
    double box[2][6], pln[2][4], plane[4];
    ASSERT_EQ(KQglbPhGrpFac(&big, 0, &ng, cnt, box, pln, plane), 0);
    EXPECT_EQ(ng, 2);
    EXPECT_EQ(cnt[0], 300);
    EXPECT_EQ(cnt[1], 1);
    for (double v : pln[1]) EXPECT_TRUE(std::isfinite(v));
    for (double v : plane) EXPECT_TRUE(std::isfinite(v));
    phPatchSet none{0, pat.data(), {}};
    // Preset to a wrong count, so the zero must have been written by the call; the same is done
    // for the null set.
    ng = 9;
    EXPECT_EQ(KQglbPhGrpFac(&none, 0, &ng, cnt, box, pln, plane), 0);
    EXPECT_EQ(ng, 0);
    ng = 9;
    EXPECT_EQ(KQglbPhGrpFac(nullptr, 0, &ng, cnt, box, pln, plane), 0);
    EXPECT_EQ(ng, 0);
    EXPECT_EQ(KQglbPhSrtFac(KQ_SRT_REORDER, 0, 0.01, nullptr), KQ_SRT_OK);
    // Lines: a flat patch orders its ends by outline order; no arena, no lines.
    phPatch flat{};
    flat.vtxA[1][0] = 1, flat.vtxA[2][1] = 1;
    KQglbChgPhLin(&flat);
    ASSERT_NE(flat.linA, nullptr);
    EXPECT_EQ(flat.linA[0].spnt[0], 0.0);
    EXPECT_EQ(flat.linA[0].epnt[0], 1.0);
    // With the first block full and no memory for another, no lines.
    ASSERT_EQ(KQglbPhWrkGet(0, nullptr), KQ_WRK_OK);
    ASSERT_EQ(KQglbPhWrkGet(KQ_ARENA_BLOCK - 8, &fill), KQ_WRK_OK);
    // The copy starts with a linA that is not null, so the final check shows that a failed call
    // clears the pointer.
    phPatch none2 = flat;
    RsFailAllocAt(1);
    KQglbChgPhLin(&none2);
    RsFailReset();
    EXPECT_EQ(none2.linA, nullptr);
}

TEST_F(KQglbPhSrtFac_F, DumpsWriteTheDocumentedLines) {
    kqt::HandModel h = kqt::handGrid(1, 1, [](int c, int r) { return std::array<double, 3>{double(c), double(r), 0}; },
                                     [](int, int) { return std::array<double, 3>{0, 0, 1}; });
    h.fac[1].vldflg = FAC_CROSSED;
    const int32_t first = kqt::addLoop(h, {{0.3, 0, 0}, {0.4, 0.2, 0}, {0.6, 0.2, 0}, {0.7, 0, 0}, {0.7, -1, 0}, {0.3, -1, 0}});
    // The passage covers the first four of the six loop points, from (0.3, 0) up and back to (0.7,
    // 0); the other two close the loop outside the cell.
    h.trc.push_back(mdlTrc{2, 0, first, first + 3});
    kqt::MdlPtr mm = h.build();
    kqt::TraceCapture tc({75765, 75606});
    int32_t facno = 0;
    ASSERT_EQ(KQglbPhChgRef(mm.get(), 0.001, &facno, &set), KQ_PHC_CHUNK);
    // "=-=-=-=  位相無し多面体データ  =-=-=-=" and "多面体パッチ数 : 2" in Shift-JIS.
    EXPECT_TRUE(tc.has("=-=-=-=  \x88\xca\x91\x8a\x96\xb3\x82\xb5\x91\xbd\x96\xca\x91\xcc\x83\x66\x81\x5b\x83\x5e  =-=-=-="));
    // The two patches are face 1 whole and face 2 clipped.
    EXPECT_TRUE(tc.has("\x91\xbd\x96\xca\x91\xcc\x83\x70\x83\x62\x83\x60\x90\x94 : 2"));
    EXPECT_TRUE(tc.has("(     1) [  0.0000,  0.0000,  0.0000]"));
    EXPECT_TRUE(tc.has("[  0.3000   0.0000] [  0.3000,  0.0000,  0.0000]"));
    EXPECT_TRUE(tc.has(" NULL "));
    EXPECT_TRUE(tc.has("s:0.300000 t:0.000000 flg1:1"));
    // Drops the conversion's output, so the next match can only come from the sort call, which
    // writes it without the reorder flag as well.
    tc.clear();
    EXPECT_EQ(KQglbPhSrtFac(0, 0, 0.01, &set), 0);
    EXPECT_TRUE(tc.has(" numpatch = <2>"));
}

// The orders as written: record swaps, every halving taken with a pass.
void refBisect(std::vector<phPatch>& a, int32_t b0, int32_t e0, double lo, double hi, int32_t minLen, int ax) {
    struct R { int32_t b, e; double lo, hi; };
    std::vector<R> st{{b0, e0, lo, hi}};
    auto key = [&](const phPatch& p) { return p.mnmxP[ax]; };
    while (!st.empty()) {
        R r = st.back();
        st.pop_back();
        for (;;) {
            const int32_t len = r.e - r.b;
            // The negated comparison also ends the loop when lo lies above hi, as for a block
            // without a usable patch.
            if (len < minLen || len < 2 || !(r.hi - r.lo >= 1e-6)) break;
            if (len == 2 && minLen <= 2) {
                if (key(a[size_t(r.b + 1)]) > key(a[size_t(r.b)])) std::swap(a[size_t(r.b)], a[size_t(r.b + 1)]);
                break;
            }
            // Splits at the middle of the key range, larger keys first. Keys 1, 5, 3, 8 with range
            // 0 to 8 give mid 4: 1 and 8 are swapped, leaving 8, 5 | 3, 1. The swaps are not
            // stable, so they decide the order of ties.
            const double mid = (r.lo + r.hi) * 0.5;
            int32_t i = r.b, j = r.e - 1;
            while (i <= j) {
                if (key(a[size_t(i)]) >= mid) ++i;
                else if (key(a[size_t(j)]) < mid) --j;
                else std::swap(a[size_t(i++)], a[size_t(j--)]);
            }
            // All keys fell on one side: the records stay put and only the range is halved, until
            // it separates them or drops below 1e-6.
            if (i == r.e) r.lo = mid;
            else if (i == r.b) r.hi = mid;
            else {
                st.push_back({i, r.e, r.lo, mid});
                r = {r.b, i, mid, r.hi};
            }
        }
    }
}

TEST_F(KQglbPhSrtFac_F, OrderEqualsTheRecordSwappingBisection) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> coarse(0, 40), fine(0, 2000);
    const int32_t n = 2345;
    std::vector<std::array<double, 6>> boxes(static_cast<size_t>(n));
    // Blank records with ready boxes: the keys are set directly, and the test relies on the sort
    // using boxes that are already there.
    for (int32_t k = 0; k < n; ++k) {
        phPatch& p = set.patA[k];
        p = phPatch{};
        p.fno = k + 1;
        p.vldflg = k % 17 != 0;
        // Keys with many ties (coarse steps) and near ties (fine steps).
        auto& b = boxes[size_t(k)];
        b = {0, coarse(rng) * 0.5, 0, coarse(rng) * 0.25, -1, fine(rng) * 1e-3 + (k % 5 == 0 ? 3e-7 : 0)};
        p.mnmxP = b.data();
    }
    set.patnum = n;
    // No conversion ran, so the set's box is filled in by hand; its x range of 0 to 20 is the
    // starting range of the first pass below.
    set.mnmxA[0] = 0, set.mnmxA[1] = 20, set.mnmxA[2] = 0, set.mnmxA[3] = 10, set.mnmxA[4] = -1, set.mnmxA[5] = 2;
    std::vector<phPatch> ref(set.patA, set.patA + n);
    ASSERT_EQ(KQglbPhSrtFac(KQ_SRT_REORDER, 0, 0.01, &set), KQ_SRT_OK);
    // First pass: the whole set by upper x, leaving runs shorter than 30 undivided. The second
    // orders each block by upper z down to pairs, within the z range of its usable patches.
    refBisect(ref, 0, n, 0, 20, 30, 1);
    for (int32_t b = 0; b < n; b += KQ_PH_BLOCK) {
        const int32_t e = std::min(n, b + KQ_PH_BLOCK);
        double lo = DBL_MAX, hi = -DBL_MAX;
        for (int32_t k = b; k < e; ++k)
            if (ref[size_t(k)].vldflg) lo = std::min(lo, ref[size_t(k)].mnmxP[4]), hi = std::max(hi, ref[size_t(k)].mnmxP[5]);
        refBisect(ref, b, e, lo, hi, 2, 5);
    }
    // fno holds the starting position plus one, so even patches with equal keys must end in the
    // same places.
    for (int32_t k = 0; k < n; ++k) ASSERT_EQ(set.patA[k].fno, ref[size_t(k)].fno) << "position " << k;
}

}  // namespace
