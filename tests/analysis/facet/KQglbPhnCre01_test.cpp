// Facet sets of trimmed faces, their slab, and polyline sets of curves.
#include <gtest/gtest.h>

#include <cmath>

#include "KQglbAna.h"
#include "entsup.h"
#include "kqana.h"
#include "kqdb.h"
#include "kqsurf.h"
#include "kqtest.h"
#include "rtsup.h"

namespace {

// Owner numbers by which RsMemHeld counts the blocks still held.
constexpr uint32_t kFacet = 75620, kBlock = 75601, kLin = 75640;

// A set-up library for each test; nothing held afterwards.
class KQglbPhnCre01_F : public ::testing::Test {
protected:
    void SetUp() override { KQglbInt(); }
    // The set's array belongs to the test and KQglbTrm releases the library's own buffers, so both
    // must go before the counts are compared with 0. The fault settings are reset last, so that
    // none reaches the next test.
    void TearDown() override {
        RsMemFree(set.facA);
        KQglbTrm();
        EXPECT_EQ(RsMemHeld(kFacet), 0);
        EXPECT_EQ(RsMemHeld(kBlock), 0);
        RsFailReset();
        PfFaultClear();
    }
    // set and alloc are members, so a second make in the same test works on the result of the
    // first; the reuse and regrow cases depend on this. tol is a local copy, so the caller's value
    // cannot change.
    int32_t make(const kqt::FaceArgs& fa, double tol) {
        return KQglbPhnCre01(fa.rec, fa.nlop(), fa.cnt.data(), fa.lopB.data(), &alloc, &tol, &set);
    }
    phnSP set{};
    int32_t alloc = -1;
};

// Half the length of the cross product of the two edge vectors. Edges (10,0,0) and (0,10,0) give a
// length of 100 and so an area of 50.
double facArea(const phnFac& f) {
    const double* a = f.edg1;
    const double* b = f.edg2;
    return 0.5 * std::sqrt(std::pow(a[1] * b[2] - a[2] * b[1], 2) + std::pow(a[2] * b[0] - a[0] * b[2], 2) +
                           std::pow(a[0] * b[1] - a[1] * b[0], 2));
}

TEST_F(KQglbPhnCre01_F, PlaneWithCircularHole) {
    kqt::ModelDb db;
    kqt::PlaneHole ph = kqt::planeHole(db);
    kqt::FaceArgs fa(db, ph.face);
    ASSERT_TRUE(fa.ok);
    const double t = 0.01;
    ASSERT_EQ(make(fa, t), KQ_PHN_NEW);
    EXPECT_EQ(alloc, set.facnum);
    double area = 0.0;
    for (int32_t k = 0; k < set.facnum; ++k) {
        const phnFac& f = set.facA[k];
        for (const phLine& l : f.linA) EXPECT_EQ(l.lflg, 0);
        if (!f.vldflg) continue;
        area += facArea(f);
        const double cx = (f.vtxA[0][0] + f.vtxA[1][0] + f.vtxA[2][0]) / 3;
        const double cy = (f.vtxA[0][1] + f.vtxA[1][1] + f.vtxA[2][1]) / 3;
        EXPECT_TRUE(cx > 0 && cx < 10 && cy > 0 && cy < 10) << k;
        // The centroid is tested rather than the vertices, because vertices may lie on the hole's
        // circle of radius 2 itself.
        EXPECT_GT(std::hypot(cx - 5, cy - 5), 2.0) << k;
        EXPECT_DOUBLE_EQ(f.nrmz, 1.0);
        EXPECT_NEAR(f.plnd, 0.0, 1e-12);
        // Parameter bounds widen the facet by the tolerance.
        const double l = std::sqrt(f.edg1[0] * f.edg1[0] + f.edg1[1] * f.edg1[1]) +
                         std::sqrt(f.edg2[0] * f.edg2[0] + f.edg2[1] * f.edg2[1]);
        EXPECT_NEAR(f.prmlo, -t / l, 1e-15);
        EXPECT_NEAR(f.prmhi, 1 + t / l, 1e-15);
    }
    // Square less hole is 100 - 4π, about 87.4. The allowance is a band of twice the tolerance
    // along both boundaries, 40 for the square and 4π for the circle, about 1.05 in all.
    EXPECT_NEAR(area, 100.0 - 4.0 * kqt::kPi, 2.0 * t * (40.0 + 4.0 * kqt::kPi));
    // The set box holds the face widened by the tolerance.
    EXPECT_NEAR(set.mnmxA[0], -t, 1e-9);
    EXPECT_NEAR(set.mnmxA[1], 10 + t, 1e-9);
    EXPECT_NEAR(set.mnmxA[4], -t, 1e-12);
    double pln[5];
    ASSERT_EQ(KQglbPhnBox01(&set, pln), KQ_BOX_OK);
    // Three values of the mean normal, then the two offsets of the slab. A face in the plane z = 0
    // has a slab of no thickness, so both offsets are 0.
    const double want[5] = {0, 0, 1, 0, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(pln[k], want[k]) << k;
}

TEST_F(KQglbPhnCre01_F, SphereCap) {
    kqt::ModelDb db;
    kqt::SphereCap cap = kqt::sphereCap(db);
    kqt::FaceArgs fa(db, cap.face);
    const double t = 0.01;
    ASSERT_EQ(make(fa, t), KQ_PHN_NEW);
    double area = 0.0;
    int32_t nvld = 0;
    for (int32_t k = 0; k < set.facnum; ++k) {
        const phnFac& f = set.facA[k];
        for (const auto& v : f.vtxA) EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 10.0, 1e-9);
        const double c[3] = {(f.vtxA[0][0] + f.vtxA[1][0] + f.vtxA[2][0]) / 3,
                             (f.vtxA[0][1] + f.vtxA[1][1] + f.vtxA[2][1]) / 3,
                             (f.vtxA[0][2] + f.vtxA[1][2] + f.vtxA[2][2]) / 3};
        // On a sphere a facet sinks deepest near its middle, so the depth of the centroid below
        // radius 10 stands for the chord error.
        EXPECT_LE(10.0 - std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]), t) << k;
        // Unlike in the plane test, unusable facets count towards the area here, since all of them
        // together cover the cap.
        area += facArea(f);
        if (f.vldflg) {
            ++nvld;
            EXPECT_GE(f.nrmA[2], 0.0);
        }
    }
    // The cap is 5 high on a sphere of radius 10, so its area is 2π * 10 * 5 = 100π.
    EXPECT_NEAR(area, 100.0 * kqt::kPi, 0.01 * 100.0 * kqt::kPi);
    EXPECT_GT(nvld, 0);
    double pln[5];
    ASSERT_EQ(KQglbPhnBox01(&set, pln), KQ_BOX_OK);
    // The cap is symmetric about Z: mean normal +Z, slab from z 5 to 10.
    EXPECT_NEAR(pln[2], 1.0, 1e-3);
    // The offsets carry the opposite sign to the distance along the normal, so the top at z = 10
    // comes first as -10 and the rim at z = 5 follows as -5.
    EXPECT_NEAR(pln[3], -10.0, 0.02);
    EXPECT_NEAR(pln[4], -5.0, 0.05);
}

TEST_F(KQglbPhnCre01_F, ReuseRegrowAndEnlargedTolerance) {
    kqt::ModelDb db;
    kqt::PlaneHole ph = kqt::planeHole(db);
    kqt::FaceArgs fa(db, ph.face);
    ASSERT_EQ(make(fa, 0.005), KQ_PHN_NEW);
    const int32_t n1 = set.facnum;
    const phnFac* arr = set.facA;
    // Set to -1 so that a reuse, which must leave alloc alone, can be told from a call that writes
    // it.
    alloc = -1;
    // Above 0.01 the triangulation stays at 0.01 (fewer facets than at
    // 0.005), while the facets' boxes take the tolerance as given.
    ASSERT_EQ(make(fa, 0.5), KQ_PHN_REUSED) << "fewer facets reuse the array";
    EXPECT_NEAR(set.mnmxA[0], -0.5, 1e-9);
    EXPECT_LT(set.facnum, n1);
    EXPECT_EQ(set.facA, arr);
    EXPECT_EQ(alloc, -1);
    // A finer tolerance needs more facets than the array holds, so a new one is made and alloc
    // follows its size.
    ASSERT_EQ(make(fa, 0.002), KQ_PHN_NEW);
    EXPECT_GT(set.facnum, n1);
    EXPECT_EQ(alloc, set.facnum);
    // A kernel asking for a coarser triangulation: the tolerance doubles.
    PfFaultClear();
    // Just the first call returns 4. The second runs normally with the doubled tolerance, hence
    // two calls in total and a usable set.
    PfFaultSet("FkSrfFacApx", 0, 1, 4);
    EXPECT_EQ(make(fa, 0.01), KQ_PHN_ENLARGED);
    EXPECT_EQ(PfCalls("FkSrfFacApx"), 2);
    // A kernel that never settles gives the face up after a bounded number of rounds.
    PfFaultClear();
    // A 0 in place of the call number makes every call fail, so just the round limit ends the
    // loop.
    PfFaultSet("FkSrfFacApx", 0, 0, 4);
    EXPECT_EQ(make(fa, 0.01), KQ_PHN_NOFACE);
    EXPECT_EQ(PfCalls("FkSrfFacApx"), KQ_PHN_MAXROUND);
}

// One row per failing operation: op returns sts on its next call, and make must turn that into
// expected.
struct StsCase {
    const char* name;
    const char* op;  // the operation failed on the next call
    int32_t sts;
    int32_t expected;
};

class KQglbPhnCre01_Sts : public KQglbPhnCre01_F, public ::testing::WithParamInterface<StsCase> {};

TEST_P(KQglbPhnCre01_Sts, Status) {
    const StsCase& c = GetParam();
    kqt::ModelDb db;
    kqt::PlaneHole ph = kqt::planeHole(db);
    kqt::FaceArgs fa(db, ph.face);
    // A good first call fills the set and the buffers, so that the checks for an unchanged set and
    // for released buffers have something to compare.
    ASSERT_EQ(make(fa, 0.01), KQ_PHN_NEW) << c.name;
    const int32_t n = set.facnum;
    EsDspClear();
    PfFaultSet(c.op, 0, 1, c.sts);
    EXPECT_EQ(make(fa, 0.01), c.expected) << c.name;
    if (c.expected == KQ_PHN_NOFACE) {
        EXPECT_EQ(set.facnum, n) << c.name << ": set unchanged";
    }
    if (c.expected == KQ_PHN_ERR_TRI) {
        // The one block left is the facet array, which belongs to the caller and is freed in
        // TearDown.
        EXPECT_EQ(RsMemHeld(kFacet), 1) << c.name << ": buffers released, the facet array kept";
    }
    // The next call makes the buffers again.
    EXPECT_GE(make(fa, 0.01), 0) << c.name;
}

// A negative kernel status is an error, while 1, 2, 3, 5 and an empty result just mean that the
// face gives no facets. A failed conversion also counts as no face, although its status is
// negative. The row names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    KQglbPhnCre01, KQglbPhnCre01_Sts,
    ::testing::Values(StsCase{"conversion", "DOzurChgSrfSY", -3, KQ_PHN_NOFACE},
                      StsCase{"kernel_2", "FkSrfFacApx", 2, KQ_PHN_NOFACE},
                      StsCase{"kernel_3", "FkSrfFacApx", 3, KQ_PHN_NOFACE},
                      StsCase{"kernel_1", "FkSrfFacApx", 1, KQ_PHN_NOFACE},
                      StsCase{"kernel_5", "FkSrfFacApx", 5, KQ_PHN_NOFACE},
                      StsCase{"no_facet", "FkSrfFacApx", 0, KQ_PHN_NOFACE},
                      StsCase{"kernel_fails", "FkSrfFacApx", -7, KQ_PHN_ERR_TRI}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(KQglbPhnCre01_F, FacetsWithAnEdgeShorterThanTheToleranceAreUnusable) {
    kqt::ModelDb db;
    kqt::PlaneHole ph = kqt::planeHole(db);
    kqt::FaceArgs fa(db, ph.face);
    // Every edge of a 10 × 10 face is shorter than 15: no usable facet, yet
    // every facet keeps its (widened) box in the set's box.
    ASSERT_GE(make(fa, 15.0), 0);
    for (int32_t k = 0; k < set.facnum; ++k) EXPECT_EQ(set.facA[k].vldflg, 0) << k;
    EXPECT_NEAR(set.mnmxA[0], -15.0, 1e-9);
    double pln[5];
    EXPECT_EQ(KQglbPhnBox01(&set, pln), KQ_BOX_NOVALID);
}

TEST_F(KQglbPhnCre01_F, NoFacetIsShownForConfirmation) {
    kqt::ModelDb db;
    kqt::PlaneHole ph = kqt::planeHole(db);
    kqt::FaceArgs fa(db, ph.face);
    // Old entries are cleared so that the count of 1 below belongs to this call.
    EsDspClear();
    PfFaultSet("FkSrfFacApx", 0, 1, 0);
    EXPECT_EQ(make(fa, 0.01), KQ_PHN_NOFACE);
    ASSERT_EQ(EsDspCount(), 1);
    EXPECT_STREQ(EsDspGet(0)->label, " Warning Patch==0");
    EXPECT_EQ(EsDspGet(0)->owner, kFacet);
}

TEST_F(KQglbPhnCre01_F, WithoutSetUpAndAllocationSweep) {
    kqt::ModelDb db;
    kqt::PlaneHole ph = kqt::planeHole(db);
    kqt::FaceArgs fa(db, ph.face);
    KQglbTrm();
    EXPECT_EQ(make(fa, 0.01), KQ_PHN_ERR_MEM);
    // Set up again for the rest of the test and for the KQglbTrm in TearDown.
    KQglbInt();
    // Every allocation of a first facet set, failed in turn: a failure
    // status (never a success with less) and no facet array left.
    auto fresh = [&] {
        RsMemFree(set.facA);
        set = phnSP{};
        KQglbTrm();
        KQglbInt();
        RsFailReset();
    };
    fresh();
    ASSERT_EQ(make(fa, 0.01), KQ_PHN_NEW);
    // The second run is the one counted: anything that outlives fresh was already allocated in the
    // first, and would otherwise make total too high.
    fresh();
    ASSERT_EQ(make(fa, 0.01), KQ_PHN_NEW);
    const int64_t total = RsAllocCount();
    ASSERT_GT(total, 6);
    for (int64_t n = 1; n <= total; ++n) {
        fresh();
        // Has to follow fresh, whose RsFailReset would cancel it.
        RsFailAllocAt(n);
        const int32_t st = make(fa, 0.01);
        RsFailReset();
        EXPECT_TRUE(st < 0 || st == KQ_PHN_NOFACE) << "allocation " << n << " -> " << st;
        if (st < 0) {
            EXPECT_EQ(set.facA, nullptr) << n;
            EXPECT_EQ(set.facnum, 0) << n;
        }
    }
}

TEST(KQglbPhnBox01, EmptyAndUnusableSets) {
    double pln[5] = {7, 7, 7, 7, 7};
    phnSP empty{};
    EXPECT_EQ(KQglbPhnBox01(&empty, pln), KQ_BOX_ERR_EMPTY);
    EXPECT_EQ(KQglbPhnBox01(nullptr, pln), KQ_BOX_ERR_EMPTY);
    // Refusing an empty or null set leaves the output untouched.
    for (double v : pln) EXPECT_EQ(v, 7.0);
    phnFac f[2]{};
    // The set points to a local array, so it must not go to RsMemFree.
    phnSP s{2, f, {}};
    EXPECT_EQ(KQglbPhnBox01(&s, pln), KQ_BOX_NOVALID);
    // With facets but no usable one, the normal has already been zeroed while the offsets keep
    // their old values. pln may be used just after KQ_BOX_OK.
    EXPECT_EQ(pln[0], 0.0);
    EXPECT_EQ(pln[3], 7.0);
    // Opposite normals cancel: no mean direction.
    f[0].vldflg = f[1].vldflg = 1;
    // The sum (1,0,0) + (-1,0,0) is the zero vector, which cannot be scaled to a unit normal.
    f[0].nrmA[0] = 1, f[1].nrmA[0] = -1;
    EXPECT_EQ(KQglbPhnBox01(&s, pln), KQ_BOX_NOVALID);
}

// Polyline sets.
class KQglbLinCre01_F : public ::testing::Test {
protected:
    void TearDown() override {
        RsMemFree(set.linA), RsMemFree(set.pntA), RsMemFree(set.segmnmxA);
        EXPECT_EQ(RsMemHeld(kLin), 0);
        RsFailReset();
        PfFaultClear();
    }
    // Kept for the whole test, so that successive calls can reuse or enlarge its three arrays.
    linSetSP set{};
    int32_t alloc = -1;
    double tolA[2] = {0.01, 0.0002617993877991494};
};

// Checks an arc parallel to the XY plane, since just x and y enter the distances. An ASSERT
// failing here leaves the helper but not the calling test.
void checkArc(const linSetSP& s, const double cen[3], double r, double tol, const char* name) {
    ASSERT_GE(s.pntnum, 2) << name;
    for (int32_t i = 0; i < s.pntnum; ++i)
        EXPECT_NEAR(std::hypot(s.pntA[i][0] - cen[0], s.pntA[i][1] - cen[1]), r, 1e-9) << name << " " << i;
    for (int32_t i = 0; i + 1 < s.pntnum; ++i) {
        const double c = std::hypot(s.pntA[i + 1][0] - s.pntA[i][0], s.pntA[i + 1][1] - s.pntA[i][1]);
        // Height of the arc above a chord of length c. For r = 2 and a tolerance of 0.01, chords
        // up to about 0.4 pass.
        EXPECT_LE(r - std::sqrt(r * r - c * c / 4), tol) << name << " sagitta of " << i;
        EXPECT_EQ(s.linA[i].lflg, 0);
        for (int a = 0; a < 3; ++a) {
            // Boxes hold low and high in pairs: axis a has its low at 2a and its high at 2a + 1.
            // The set's box must enclose each segment's box.
            EXPECT_EQ(s.segmnmxA[i][2 * a], std::min(s.pntA[i][a], s.pntA[i + 1][a]));
            EXPECT_LE(s.mnmxA[2 * a], s.segmnmxA[i][2 * a]);
            EXPECT_GE(s.mnmxA[2 * a + 1], s.segmnmxA[i][2 * a + 1]);
        }
    }
}

TEST_F(KQglbLinCre01_F, CirclesWithinTheChordTolerance) {
    kqt::ModelDb db;
    kqt::PlaneHole ph = kqt::planeHole(db);
    kqt::HalfCyl hc = kqt::halfCylinder(db);
    {
        kqt::CurveRec cr(db, ph.circle);
        ASSERT_EQ(KQglbLinCre01(cr.rec, &alloc, tolA, &set), KQ_LIN_NEW);
        EXPECT_EQ(alloc, set.pntnum);
        const double c[3] = {5, 5, 0};
        checkArc(set, c, 2.0, tolA[0], "hole");
    }
    {
        kqt::CurveRec cr(db, hc.bottom);
        const int32_t n0 = set.pntnum;
        const int32_t st = KQglbLinCre01(cr.rec, &alloc, tolA, &set);
        // The arrays still hold the circle's points, so the right status depends on whether this
        // arc needs more of them.
        EXPECT_EQ(st, set.pntnum > n0 ? KQ_LIN_NEW : KQ_LIN_REUSED);
        const double c[3] = {0, 0, 0};
        checkArc(set, c, 10.0, tolA[0], "half cylinder arc");
    }
    // A line: two points, one segment whose box is the set's.
    kqt::ModelDb db2;
    kqt::PlaneHole p2 = kqt::planeHole(db2);
    kqt::CurveRec cr(db2, p2.side[0]);
    // Two points fit into the arrays left by the arcs, so a shorter curve must reuse them.
    ASSERT_EQ(KQglbLinCre01(cr.rec, &alloc, tolA, &set), KQ_LIN_REUSED);
    EXPECT_EQ(set.pntnum, 2);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(set.mnmxA[k], set.segmnmxA[0][k]);
}

TEST_F(KQglbLinCre01_F, Statuses) {
    kqt::ModelDb db;
    kqt::PlaneHole ph = kqt::planeHole(db);
    kqt::CurveRec cr(db, ph.circle);
    PfFaultSet("DOzurChgCrvSY", 0, 1, -2);
    EXPECT_EQ(KQglbLinCre01(cr.rec, &alloc, tolA, &set), KQ_LIN_ERR_CRV);
    PfFaultSet("FkCrvPlyApx", 0, 1, -3);
    EXPECT_EQ(KQglbLinCre01(cr.rec, &alloc, tolA, &set), KQ_LIN_ERR_APX);
    PfFaultSet("FkCrvPlyApx", 0, 1, 4);
    // A positive status such as 4 means that there is no approximation, whereas the negative one
    // above is an error.
    EXPECT_EQ(KQglbLinCre01(cr.rec, &alloc, tolA, &set), KQ_LIN_NOAPX);
    EXPECT_EQ(set.pntnum, 0);
    // The point cap reached: the cap is raised (and stops after bounded rounds).
    PfFaultClear();
    // Status 1 on every call: the cap is raised each time without success, until the round limit
    // turns it into an error.
    PfFaultSet("FkCrvPlyApx", 0, 0, 1);
    EXPECT_EQ(KQglbLinCre01(cr.rec, &alloc, tolA, &set), KQ_LIN_ERR_APX);
    EXPECT_EQ(PfCalls("FkCrvPlyApx"), KQ_LIN_MAXROUND);
    PfFaultClear();
    // Each allocation failed in turn: a failure, arrays null, count 0.
    for (int64_t n = 1; n <= 8; ++n) {
        RsMemFree(set.linA), RsMemFree(set.pntA), RsMemFree(set.segmnmxA);
        set = linSetSP{};
        kqt::LeakCheck lc;
        RsFailAllocAt(n);
        const int32_t st = KQglbLinCre01(cr.rec, &alloc, tolA, &set);
        RsFailReset();
        // Eight rounds may exceed the number of allocations. A round whose failure is never
        // reached succeeds and has nothing to check.
        if (st == KQ_LIN_NEW) continue;
        EXPECT_LT(st, 0) << n;
        EXPECT_EQ(set.pntnum, 0) << n;
        EXPECT_EQ(set.linA, nullptr) << n;
        EXPECT_EQ(set.pntA, nullptr) << n;
    }
}

TEST_F(KQglbPhnCre01_F, TooManyFacetsDoubleTheTolerance) {
    kqt::ModelDb db;
    kqt::SphereCap cap = kqt::sphereCap(db);
    kqt::FaceArgs fa(db, cap.face);
    // So fine a tolerance on a sphere of radius 10 asks for more than KQ_PHN_MAXFAC facets.
    ASSERT_EQ(make(fa, 0.0002), KQ_PHN_ENLARGED);
    EXPECT_LE(set.facnum, KQ_PHN_MAXFAC);
    // On a sphere the number of facets falls roughly in proportion as the tolerance grows, so each
    // doubling about halves it. Ending below an eighth of the limit would mean needless doublings.
    EXPECT_GT(set.facnum, KQ_PHN_MAXFAC / 8) << "only as coarse as needed";
}

}  // namespace
