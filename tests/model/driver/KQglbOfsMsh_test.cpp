/*
 * Checks KQglbOfsMsh, which copies a model and moves its points along their normals, and
 * KQglbEBptPrm, which spreads parameters over a stretch of boundary points. Most tests describe a
 * small plane in a MdlSpec, let makeModel turn it into a block, and compare the copy with
 * positions worked out by hand. Height levels come from the global job data, which ZLevels swaps
 * in and puts back. The last test repeats the checks on a model built by KQglbNMdlSrf. Source and
 * copy are separate blocks, and each has to be freed.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "KQglbMdl.h"
#include "KQglbJobd.h"
#include "kqtest.h"

namespace {

// A hand-made kind-1 model over the unit cells of [0, unum] x [0, vnum]
// with z = slope·x, unit normals of that plane, and the given boundary
// points; one passage record per crossed face given.
struct MdlSpec {
    int unum = 2, vnum = 1;
    double slope = 0.0, z = 0.0;
    bool rows = true;
    uint8_t vld = FAC_INSIDE;
    std::vector<mdlBpt> bpts;
    std::vector<mdlTrc> trcs;
};

// Grid numbers are 1-based and run row by row. Cell m owns faces 2m-1 (upper) and 2m (lower),
// which share the diagonal from ll, its lower left vertex. With unum 2, cell 2 has ll 2: its upper
// face is 2, 6, 5 and its lower face 2, 3, 6. The caller frees the result with std::free.
mdlSP* makeModel(const MdlSpec& sp) {
    int nv = (sp.unum + 1) * (sp.vnum + 1), nf = 2 * sp.unum * sp.vnum;
    std::vector<double> u(sp.unum + 1), v(sp.vnum + 1);
    for (int i = 0; i <= sp.unum; ++i) u[i] = i;
    for (int j = 0; j <= sp.vnum; ++j) v[j] = j;
    std::vector<mdlVtx> vt(nv);
    // The plane z = slope·x has the normal (-slope, 0, 1), divided by len to unit length.
    double n[3] = {-sp.slope, 0.0, 1.0};
    double len = std::sqrt(n[0] * n[0] + 1.0);
    for (int r = 0; r <= sp.vnum; ++r)
        for (int c = 0; c <= sp.unum; ++c) {
            mdlVtx& x = vt[r * (sp.unum + 1) + c];
            x.pntA[0] = c;
            x.pntA[1] = r;
            x.pntA[2] = sp.z + sp.slope * c;
            for (int k = 0; k < 3; ++k) x.nrmA[k] = n[k] / len;
        }
    std::vector<mdlFac> fc(nf);
    for (int r = 0; r < sp.vnum; ++r)
        for (int c = 0; c < sp.unum; ++c) {
            int m = r * sp.unum + c + 1, ll = r * (sp.unum + 1) + c + 1;
            fc[2 * m - 2] = {sp.vld, 0, {0, 0}, {ll, ll + sp.unum + 2, ll + sp.unum + 1}};
            fc[2 * m - 1] = {sp.vld, 0, {0, 0}, {ll, ll + 1, ll + sp.unum + 2}};
        }
    std::vector<mdlBpt> bp = sp.bpts;
    std::vector<mdlTrc> tr = sp.trcs;
    // KQglbNOtDtCre refuses empty sections, so a spec without points or passages gets one dummy of
    // each.
    if (bp.empty()) bp.resize(1);
    if (tr.empty()) tr.push_back({1, 0, 1, 1});
    // One boundary line spans all points, from 1 to the last.
    mdlBln bl = {1, 0, {0, 0, 0}, 1, static_cast<int32_t>(bp.size())};
    mdlSP* out = nullptr;
    EXPECT_EQ(KQglbNOtDtCre(sp.rows ? 1 : 0, sp.unum, sp.vnum, nf, nv, static_cast<int32_t>(bp.size()),
                            static_cast<int32_t>(tr.size()), 1, u.data(), v.data(), fc.data(),
                            vt.data(), bp.data(), tr.data(), &bl, &out),
              0);
    // KQglbNOtDtCre leaves the model type at 0, so it is set here.
    if (out) out->mdltyp = MDL_SURFACE;
    return out;
}

// A null nrm gives a zero offset direction, as in a model built without an offset side. Fields not
// set here, such as vtxid, stay 0.
mdlBpt bpt(double x, double y, double z, uint8_t org, double prm, const double nrm[3]) {
    mdlBpt b{};
    b.bndid = 1;
    b.orgflg = org;
    b.pntA[0] = x;
    b.pntA[1] = y;
    b.pntA[2] = z;
    for (int k = 0; k < 3; ++k) b.nrmA[k] = nrm ? nrm[k] : 0.0;
    b.prm = prm;
    return b;
}

// Points the job's Z-level list at the given levels while alive.
struct ZLevels {
    // lst points into vals, so vals must not be resized while the object lives. The old list is
    // saved before it is replaced, and the destructor puts it back even when a failed assertion
    // leaves the test early.
    explicit ZLevels(std::vector<double> z) : vals(std::move(z)) {
        lst.nzlv = static_cast<int32_t>(vals.size());
        lst.zlvA = vals.data();
        old = KQjobdCommon.zlvLstSP;
        KQjobdCommon.zlvLstSP = &lst;
    }
    ~ZLevels() { KQjobdCommon.zlvLstSP = old; }
    std::vector<double> vals;
    zlvLst lst{};
    zlvLst* old;
};

template <class T>
bool sameBytes(const T* a, const T* b, int n) {
    // Empty sections may have null pointers, which memcmp must not be given even for a length of
    // 0.
    return n == 0 || std::memcmp(a, b, sizeof(T) * n) == 0;
}

TEST(KQglbOfsMsh, ZeroOffsetOnSlopedModelIsAnExactCopy) {
    kqt::LeakCheck lc;
    const double up[3] = {0, 0, 1};
    MdlSpec sp;
    sp.slope = 0.5;
    // The middle point's parameter 7 is chosen to be off the chord-length value, which would be
    // about 4.28 between 0 and 9. It stays 7 only if a zero offset leaves the parameters alone.
    sp.bpts = {bpt(0.2, 0.3, 0.1, 1, 0, up), bpt(0.5, 0.5, 0.2, 0, 7, up), bpt(0.8, 0.3, 0.4, 1, 9, up)};
    mdlSP* m = makeModel(sp);
    ASSERT_NE(m, nullptr);
    mdlSP* c = nullptr;
    ASSERT_EQ(KQglbOfsMsh(m, 0.0, &c), OFSMSH_OK);
    ASSERT_NE(c, nullptr);
    // The comparison stops at the first section pointer, because the pointers must differ between
    // the two blocks.
    EXPECT_EQ(std::memcmp(c, m, offsetof(mdlSP, uprmSP)), 0);
    EXPECT_EQ(std::memcmp(c->mnmxA, m->mnmxA, sizeof m->mnmxA), 0);
    EXPECT_TRUE(sameBytes(c->uprmSP, m->uprmSP, m->unum + 1));
    EXPECT_TRUE(sameBytes(c->vprmSP, m->vprmSP, m->vnum + 1));
    EXPECT_TRUE(sameBytes(c->facSP, m->facSP, m->facnum));
    EXPECT_TRUE(sameBytes(c->vtxSP, m->vtxSP, m->vtxnum));
    EXPECT_TRUE(sameBytes(c->bptSP, m->bptSP, m->bptnum));
    EXPECT_TRUE(sameBytes(c->trcSP, m->trcSP, m->trcnum));
    EXPECT_TRUE(sameBytes(c->blnSP, m->blnSP, m->blnnum));
    // The copy owns its sections: they lie inside its own block, in order.
    char* base = reinterpret_cast<char*>(c);
    EXPECT_EQ(reinterpret_cast<char*>(c->uprmSP), base + sizeof(mdlSP));
    EXPECT_EQ(reinterpret_cast<char*>(c->facSP), reinterpret_cast<char*>(c->vprmSP + c->vnum + 1));
    EXPECT_EQ(reinterpret_cast<char*>(c->blnSP), reinterpret_cast<char*>(c->trcSP + c->trcnum));
    std::free(c);
    std::free(m);
}

TEST(KQglbOfsMsh, FlatGridOnAZLevelStaysOffTheLevel) {
    // The plane starts at z 10, which is one of the levels, and ends 0.0001 short of its full
    // move: 10 + 0.5 - 0.0001 upwards and 10 - 0.5 + 0.0001 downwards. A zero offset still lowers
    // it by 0.0001, whichever way the normal points. The starting height decides, as 10.5 and 9.5
    // are not levels.
    struct Case {
        const char* name;
        double ofsval;
        double nz;
        double expectZ;
    } cases[] = {
        {"up", 0.5, 1.0, 10.4999},
        {"zero, normal up", 0.0, 1.0, 9.9999},
        {"zero, normal down", 0.0, -1.0, 9.9999},
        {"down", -0.5, 1.0, 9.5001},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::LeakCheck lc;
            ZLevels zl({3.0, 10.0});
            MdlSpec sp;
            sp.z = 10.0;
            mdlSP* m = makeModel(sp);
            ASSERT_NE(m, nullptr);
            // Only the sign of the normals changes here; the points stay at z 10.
            for (int i = 0; i < m->vtxnum; ++i) m->vtxSP[i].nrmA[2] = cs.nz;
            mdlSP* c = nullptr;
            ASSERT_EQ(KQglbOfsMsh(m, cs.ofsval, &c), OFSMSH_OK);
            for (int i = 0; i < c->vtxnum; ++i) EXPECT_NEAR(c->vtxSP[i].pntA[2], cs.expectZ, 1e-12);
            EXPECT_NEAR(c->mnmxA[4], cs.expectZ, 1e-12);
            EXPECT_NEAR(c->mnmxA[5], cs.expectZ, 1e-12);
            std::free(c);
            std::free(m);
        }();
    }
}

TEST(KQglbOfsMsh, SlopedGridIgnoresTheLevelAndMovesWithItsPoints) {
    kqt::LeakCheck lc;
    // The vertices at x = 0 lie on this level, but the grid as a whole is not flat, so no shift
    // may be applied.
    ZLevels zl({0.0});
    MdlSpec sp;
    sp.slope = 1.0;
    double n[3] = {-1 / std::sqrt(2.0), 0, 1 / std::sqrt(2.0)};
    sp.bpts = {bpt(0.5, 0.2, 0.5, 1, 0, n), bpt(1.0, 0.5, 1.0, 0, 0, n), bpt(1.5, 0.8, 1.5, 1, 2, n)};
    mdlSP* m = makeModel(sp);
    mdlSP* c = nullptr;
    ASSERT_EQ(KQglbOfsMsh(m, 2.0, &c), OFSMSH_OK);
    for (int i = 0; i < c->vtxnum; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(c->vtxSP[i].pntA[k], m->vtxSP[i].pntA[k] + 2.0 * m->vtxSP[i].nrmA[k], 1e-12);
    for (int j = 0; j < c->bptnum; ++j)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(c->bptSP[j].pntA[k], m->bptSP[j].pntA[k] + 2.0 * n[k], 1e-12);
    // Box of the moved grid, interleaved per axis.
    EXPECT_NEAR(c->mnmxA[0], -std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(c->mnmxA[1], 2 - std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(c->mnmxA[2], 0.0, 1e-12);
    EXPECT_NEAR(c->mnmxA[3], 1.0, 1e-12);
    EXPECT_NEAR(c->mnmxA[4], std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(c->mnmxA[5], 2 + std::sqrt(2.0), 1e-12);
    // The inserted point keeps the chord-length share of its stretch.
    EXPECT_NEAR(c->bptSP[1].prm, 1.0, 1e-12);
    std::free(c);
    std::free(m);
}

TEST(KQglbOfsMsh, ReparameterisesBetweenOwnPointsAfterTheMove) {
    kqt::LeakCheck lc;
    // Normals that fan out make the moved stretch longer on one side.
    double n0[3] = {0, 0, 1}, n1[3] = {0, 0, 1}, n2[3] = {0.6, 0, 0.8};
    MdlSpec sp;
    sp.bpts = {bpt(0, 0.5, 0, 1, 10, n0), bpt(1, 0.5, 0, 0, 0, n1), bpt(2, 0.5, 0, 1, 20, n2)};
    mdlSP* m = makeModel(sp);
    mdlSP* c = nullptr;
    ASSERT_EQ(KQglbOfsMsh(m, 1.0, &c), OFSMSH_OK);
    // After the move the points are (0, 0.5, 1), (1, 0.5, 1) and (2.6, 0.5, 0.8). The middle
    // parameter becomes 10 + 10·1/2.612, about 13.83; lengths taken before the move would give 15.
    double l1 = 1.0, l2 = std::hypot(1.6, 0.2);
    EXPECT_DOUBLE_EQ(c->bptSP[0].prm, 10.0);
    EXPECT_DOUBLE_EQ(c->bptSP[2].prm, 20.0);
    EXPECT_NEAR(c->bptSP[1].prm, 10.0 + 10.0 * l1 / (l1 + l2), 1e-12);
    std::free(c);
    std::free(m);
}

TEST(KQglbOfsMsh, PointsWithoutOffsetDirectionFollowTheGrid) {
    kqt::LeakCheck lc;
    MdlSpec sp;
    sp.slope = 0.5;
    // Point 1 sits next to grid vertex 2 and no passage holds it; point 2
    // lies inside lower face 2 (cell 1). No offset directions, as in a
    // model built without an offset side.
    sp.bpts = {bpt(1.0, 0.0, 0.5, 1, 0, nullptr), bpt(0.7, 0.2, 0.35, 1, 1, nullptr)};
    sp.bpts[0].vtxid = 0x01000007;  // a database vertex id, not a grid number
    sp.trcs = {{2, 0, 2, 2}};
    mdlSP* m = makeModel(sp);
    mdlSP* c = nullptr;
    ASSERT_EQ(KQglbOfsMsh(m, 1.0, &c), OFSMSH_OK);
    // On a plane every vertex has the same normal, so the first one serves for both points. Point
    // 1 moves from (1, 0, 0.5) to about (0.553, 0, 1.394).
    const double* nv = m->vtxSP[0].nrmA;
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(c->bptSP[j].pntA[k], m->bptSP[j].pntA[k] + nv[k], 1e-12);
    std::free(c);
    std::free(m);
}

TEST(KQglbOfsMsh, NoUsedFaceLeavesTheStartBoxAndRowlessModelsCopy) {
    kqt::LeakCheck lc;
    MdlSpec sp;
    // Applies to every face, so none can add its vertices to the box.
    sp.vld = FAC_OUTSIDE;
    sp.rows = false;
    mdlSP* m = makeModel(sp);
    ASSERT_EQ(m->uprmSP, nullptr);
    mdlSP* c = nullptr;
    ASSERT_EQ(KQglbOfsMsh(m, 1.0, &c), OFSMSH_OK);
    EXPECT_EQ(c->uprmSP, nullptr);
    EXPECT_EQ(c->vprmSP, nullptr);
    EXPECT_EQ(reinterpret_cast<char*>(c->facSP), reinterpret_cast<char*>(c) + sizeof(mdlSP));
    for (int k = 0; k < 3; ++k) {
        // The box starts inverted, with the largest value as minimum and the lowest as maximum, so
        // that a first point would replace both.
        EXPECT_EQ(c->mnmxA[2 * k], DBL_MAX);
        EXPECT_EQ(c->mnmxA[2 * k + 1], -DBL_MAX);
    }
    std::free(c);
    std::free(m);
}

TEST(KQglbOfsMsh, FailuresHandNothingBack) {
    kqt::LeakCheck lc;
    mdlSP* c = reinterpret_cast<mdlSP*>(0x1);
    EXPECT_EQ(KQglbOfsMsh(nullptr, 1.0, &c), OFSMSH_NOMODEL);
    EXPECT_EQ(c, nullptr);
    MdlSpec sp;
    mdlSP* m = makeModel(sp);
    c = reinterpret_cast<mdlSP*>(0x1);
    // Armed only after makeModel, so the failure hits the copy and not the source. The source
    // stays with the caller and is freed below.
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbOfsMsh(m, 1.0, &c), OFSMSH_NOMEM);
    RsFailReset();
    EXPECT_EQ(c, nullptr);
    std::free(m);
}

TEST(KQglbEBptPrm, ChordLengthBetweenOwnPoints) {
    // Every point gets orgflg 0: here the stretch is given by the two numbers s and e, not by the
    // flags.
    auto line = [](std::vector<double> xs, std::vector<double> prms) {
        std::vector<mdlBpt> v;
        for (size_t i = 0; i < xs.size(); ++i) v.push_back(bpt(xs[i], 0, 0, 0, prms[i], nullptr));
        return v;
    };
    // s and e are 1-based, and both end points keep their parameters. In "uneven" the lengths from
    // the start are 1, 3 and 4 out of 8, so the span -1 to 1 gives -0.75, -0.25 and 0. In "inner
    // stretch only" point 3 gets 1 + 6·1/3 = 3 and the points outside stay untouched. Coincident
    // points have no length to share out, so the parameters go in even steps.
    struct Case {
        const char* name;
        std::vector<mdlBpt> pts;
        int s, e;
        std::vector<double> expect;
    } cases[] = {
        {"two inserted", line({0, 1, 2, 3}, {0, 9, 9, 3}), 1, 4, {0, 1, 2, 3}},
        {"uneven", line({5, 6, 8, 9, 13}, {-1, 0, 0, 0, 1}), 1, 5, {-1, -0.75, -0.25, 0, 1}},
        {"consecutive own points", line({0, 1, 2}, {0, 5, 7}), 2, 3, {0, 5, 7}},
        {"inner stretch only", line({0, 1, 2, 4, 9}, {4, 1, 0, 7, 4}), 2, 4, {4, 1, 3, 7, 4}},
        {"coincident points", line({1, 1, 1, 1}, {0, 9, 9, 6}), 1, 4, {0, 2, 4, 6}},
    };
    // Taken by non-const reference because the parameters are rewritten in place.
    for (Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        EXPECT_EQ(KQglbEBptPrm(cs.s, cs.e, cs.pts.data()), 0);
        for (size_t i = 0; i < cs.expect.size(); ++i) EXPECT_NEAR(cs.pts[i].prm, cs.expect[i], 1e-12) << i;
    }
}

}  // namespace

#include "kqdb.h"
#include "kqjob.h"
#include "kqmdlchk.h"
#include "vadir.h"

namespace {

TEST(KQglbOfsMsh, BuiltModelCopiesWithItsBoundaryOnTheMovedGrid) {
    kqt::ModelDb db;
    kqt::JobData job;
    auto f = kqt::halfCylinder(db);
    tolIn tol = kqt::usualTol();
    RsPool* pool = RsPoolCreate(78403, 40960);
    mdlSP* m = nullptr;
    int32_t spare = 0, cad = 0;
    VAdirRec* geo = nullptr;
    ASSERT_GE(KQglbNMdlSrf(pool, db.id(f.face), &tol, OFS_ALONG, 1, &m, &spare, &cad, &geo), 0);
    RsPoolDelete(pool);
    kqt::MdlPtr src(m);
    ASSERT_TRUE(src);
    // Started once the source exists, so only the copy counts; the copy's owner is declared later
    // and frees it first.
    kqt::LeakCheck lc;
    mdlSP* c = nullptr;
    ASSERT_EQ(KQglbOfsMsh(src.get(), 2.0, &c), OFSMSH_OK);
    kqt::MdlPtr copy(c);
    EXPECT_TRUE(kqt::modelViolations(copy.get()).empty());
    // On a cylinder of radius 10 the copy lies on radius 12 (outward
    // normals), boundary points included.
    for (int i = 0; i < copy->vtxnum; ++i)
        EXPECT_NEAR(std::hypot(copy->vtxSP[i].pntA[0], copy->vtxSP[i].pntA[1]), 12.0, 1e-9) << i;
    for (int k = 0; k < copy->bptnum; ++k)
        EXPECT_NEAR(std::hypot(copy->bptSP[k].pntA[0], copy->bptSP[k].pntA[1]), 12.0, 0.01) << k;  // within the chord tolerance of the grid
    // Own points keep their parameters; inserted ones stay between them.
    int32_t prev = 0;
    // prev is the number of the last own point, or 0 before the first, when there is no stretch to
    // check yet.
    for (int k = 1; k <= copy->bptnum; ++k) {
        const mdlBpt& b = copy->bptSP[k - 1];
        if (b.orgflg != 1) continue;
        EXPECT_EQ(b.prm, src->bptSP[k - 1].prm) << k;
        if (prev)
            for (int j = prev + 1; j < k; ++j) {
                // Parameters may fall along the boundary, so the two ends are sorted before the
                // range check.
                double lo = std::fmin(copy->bptSP[prev - 1].prm, b.prm);
                double hi = std::fmax(copy->bptSP[prev - 1].prm, b.prm);
                EXPECT_GE(copy->bptSP[j - 1].prm, lo - 1e-12) << j;
                EXPECT_LE(copy->bptSP[j - 1].prm, hi + 1e-12) << j;
            }
        prev = k;
    }
    // The normals of the cylinder have no Z part, so the top stays at 20 while the largest X grows
    // from 10 to 12.
    EXPECT_NEAR(copy->mnmxA[5], 20.0, 1e-9);
    EXPECT_NEAR(copy->mnmxA[1], 12.0, 1e-6);
}

}  // namespace
