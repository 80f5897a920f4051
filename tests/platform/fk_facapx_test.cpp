// FkSrfFacApx: triangulation of trimmed surfaces against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entsup.h"
#include "fk.h"
#include "kqdb.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

// FkSrfFacApx gets this number as the owner of the areas it allocates. The growth test counts
// areas held under it, so areas allocated by hand there must use the same number.
constexpr uint32_t kOwner = 4242;

// The caller's buffers, as a library keeps them between calls.
struct Bufs {
    // Capacities count entries, not bytes. The growth test shows the sizes: 24 bytes for a normal,
    // 8 for an index record, 12 for a tri entry, 48 for a vertex and one for a flag or work entry.
    int32_t facCap = 0, triCap = 0, vtxCap = 0, flgCap = 0, wrkCap = 0;
    int32_t nfac = 0, ntri = 0, nvtx = 0, unread = 0;
    double* nrm = nullptr;
    void *idx = nullptr, *tri = nullptr, *vtx = nullptr;
    uint8_t *flg = nullptr, *wrk = nullptr;
    ~Bufs() {
        // Bufs owns its six areas, so pass it by reference; a copy would release them a second
        // time. Pointers that were never filled arrive here as null, as with big in the failure
        // test.
        RsMemFree(nrm), RsMemFree(idx), RsMemFree(tri), RsMemFree(vtx), RsMemFree(flg), RsMemFree(wrk);
    }
    // Capacities and pointers go in by address, so the call can replace a buffer and the next run
    // on the same Bufs starts from what the last one left. The one tolerance t fills both
    // tolerance arguments, and s may be null to test rejection.
    int32_t run(const ysrfSP* s, double t) {
        return FkSrfFacApx(s, 1, 0, t, t, &unread, kOwner, &facCap, &nfac, &nrm, &idx, &triCap, &ntri,
                           &tri, &vtxCap, &nvtx, &vtx, &flgCap, &flg, &wrkCap, &wrk);
    }
    // Position of corner k (0 to 2) of facet f. An index record is four 16-bit numbers, the corner
    // count and then three vertex numbers; a vertex is six doubles with the position first. For f
    // = 2, k = 1 the record starts at element 8 and the vertex number is element 10.
    std::array<double, 3> p(int32_t f, int k) const {
        const auto* e = static_cast<const uint16_t*>(idx) + 4 * f;
        const double* v = static_cast<const double*>(vtx) + 6 * e[1 + k];
        return {v[0], v[1], v[2]};
    }
};

// Half the length of the cross product of two edges. The sign is lost, so a flipped facet adds the
// same area as a correct one and the tests check normals separately. Corners (0,0,0), (2,0,0),
// (0,2,0) give z = 4 and an area of 2.
double triArea(const std::array<double, 3>& a, const std::array<double, 3>& b,
               const std::array<double, 3>& c) {
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double x = u[1] * v[2] - u[2] * v[1], y = u[2] * v[0] - u[0] * v[2], z = u[0] * v[1] - u[1] * v[0];
    return 0.5 * std::sqrt(x * x + y * y + z * z);
}

TEST(FkSrfFacApx, PlaneWithSquareHoleHasExactArea) {
    kqt::SrfPtr s(kqt::fxPlaneHole());
    ASSERT_TRUE(s);
    Bufs b;
    ASSERT_EQ(b.run(s.get(), 0.01), 0);
    ASSERT_GT(b.nfac, 0);
    double area = 0.0;
    for (int32_t f = 0; f < b.nfac; ++f) {
        const auto a = b.p(f, 0), c = b.p(f, 1), d = b.p(f, 2);
        area += triArea(a, c, d);
        const double cx = (a[0] + c[0] + d[0]) / 3, cy = (a[1] + c[1] + d[1]) / 3;
        // A facet that merely clips the hole can still have its centroid outside it. The area sum
        // after the loop covers that case, as such a facet would add area.
        EXPECT_FALSE(cx > 4 && cx < 6 && cy > 4 && cy < 6) << "facet " << f << " in the hole";
        EXPECT_TRUE(cx > 0 && cx < 10 && cy > 0 && cy < 10) << "facet " << f;
        EXPECT_NEAR(b.nrm[3 * f + 2], 1.0, 1e-12) << "facet " << f << " faces +Z";
        const auto* e = static_cast<const uint16_t*>(b.idx) + 4 * f;
        EXPECT_EQ(e[0], 3);
    }
    // The 10 by 10 square less the 2 by 2 hole: 100 - 4 = 96. All edges are straight, so facets
    // can match the face exactly and the bound is only rounding.
    EXPECT_NEAR(area, 96.0, 1e-9);
    EXPECT_EQ(b.ntri, b.nfac);
}

TEST(FkSrfFacApx, SphereCapWithinTolerance) {
    kqt::ModelDb db;
    kqt::SphereCap cap = kqt::sphereCap(db);
    kqt::SrfPtr s(db.trimmed(cap.face));
    ASSERT_TRUE(s);
    // Larger than the facet count can be, so the first tolerance passes the comparison below. The
    // comparison is strict, so the tolerances must stay in ascending order.
    int32_t prev = 1 << 30;
    for (double t : {0.005, 0.01, 0.04, 0.16}) {
        // A new Bufs for each tolerance, so no count or capacity carries over from the finer run.
        Bufs b;
        ASSERT_EQ(b.run(s.get(), t), 0) << t;
        double area = 0.0;
        for (int32_t q = 0; q < b.nvtx; ++q) {
            const double* v = static_cast<const double*>(b.vtx) + 6 * q;
            EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 10.0, 1e-9) << q;
            EXPECT_GE(v[2], 5.0 - 1e-9) << q;
        }
        for (int32_t f = 0; f < b.nfac; ++f) {
            const auto a = b.p(f, 0), c = b.p(f, 1), d = b.p(f, 2);
            area += triArea(a, c, d);
            const double m[3] = {(a[0] + c[0] + d[0]) / 3, (a[1] + c[1] + d[1]) / 3, (a[2] + c[2] + d[2]) / 3};
            // The corners lie on the sphere, so the centroid of a flat facet lies inside it and
            // the gap 10 - |m| is not negative. A one-sided bound is enough.
            EXPECT_LE(10.0 - std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]), t) << "facet " << f;
            // The normal points outward, as the surface's.
            EXPECT_GT(b.nrm[3 * f] * m[0] + b.nrm[3 * f + 1] * m[1] + b.nrm[3 * f + 2] * m[2], 0.0);
        }
        // Cap above z = 5: 2πR·h = 2π·10·5.
        EXPECT_NEAR(area, 100.0 * kqt::kPi, 0.01 * 100.0 * kqt::kPi) << t;
        EXPECT_LT(b.nfac, prev) << "fewer facets as t grows";
        prev = b.nfac;
    }
}

TEST(FkSrfFacApx, CircularHoleFollowedWithinTolerance) {
    kqt::ModelDb db;
    kqt::PlaneHole ph = kqt::planeHole(db);
    kqt::SrfPtr s(db.trimmed(ph.face));
    ASSERT_TRUE(s);
    const double t = 0.01;
    Bufs b;
    ASSERT_EQ(b.run(s.get(), t), 0);
    double area = 0.0;
    for (int32_t f = 0; f < b.nfac; ++f) {
        const auto a = b.p(f, 0), c = b.p(f, 1), d = b.p(f, 2);
        area += triArea(a, c, d);
        const double cx = (a[0] + c[0] + d[0]) / 3 - 5, cy = (a[1] + c[1] + d[1]) / 3 - 5;
        // Straight facet edges cut across the circle, so a centroid may lie slightly inside radius
        // 2, by less than t.
        EXPECT_GT(std::hypot(cx, cy), 2.0 - t) << "facet " << f;
    }
    const double exact = 100.0 - 4.0 * kqt::kPi;
    // The allowed error is a band of width 2t along the whole boundary: 0.02 · (40 + 4π) ≈ 1.05
    // against an exact area of about 87.43.
    EXPECT_NEAR(area, exact, 2.0 * t * (40.0 + 4.0 * kqt::kPi));
    // Points flagged on a loop lie on the square or on the circle, within
    // the sampling chord (t / 2): cell crossings lie on the chords.
    for (int32_t q = 0; q < b.nvtx; ++q) {
        // Unflagged points are inside the face and may lie anywhere on it, so the loop distances
        // say nothing about them.
        if (!b.flg[q]) continue;
        const double* v = static_cast<const double*>(b.vtx) + 6 * q;
        const double dc = std::fabs(std::hypot(v[0] - 5, v[1] - 5) - 2.0);
        // Distance to the nearest of the four side lines. Taking the smaller of dc and ds lets one
        // check serve both loops without knowing which loop a point belongs to.
        const double ds = std::min({std::fabs(v[0]), std::fabs(v[0] - 10), std::fabs(v[1]), std::fabs(v[1] - 10)});
        EXPECT_LE(std::min(dc, ds), 0.5 * t) << q;
    }
}

TEST(FkSrfFacApx, BuffersGrowAsOwnersAreasAndOnlyGrow) {
    // Declared first so that it is destroyed last, after the surface and the buffers have been
    // released.
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxHalfCylinder());
    ASSERT_TRUE(s);
    {
        Bufs b;
        // Capacities and allocated sizes must agree, because the capacities are all that run
        // passes on about the room available.
        b.facCap = 5, b.triCap = 5, b.vtxCap = 5, b.flgCap = 5, b.wrkCap = 5;
        b.nrm = static_cast<double*>(RsMemAlloc(kOwner, 5 * 24));
        b.idx = RsMemAlloc(kOwner, 40), b.tri = RsMemAlloc(kOwner, 60), b.vtx = RsMemAlloc(kOwner, 240);
        b.flg = static_cast<uint8_t*>(RsMemAlloc(kOwner, 5)), b.wrk = static_cast<uint8_t*>(RsMemAlloc(kOwner, 5));
        ASSERT_EQ(RsMemHeld(kOwner), 6);
        ASSERT_EQ(b.run(s.get(), 0.01), 0);
        EXPECT_EQ(RsMemHeld(kOwner), 6) << "old buffers released, new ones owned";
        EXPECT_GE(b.facCap, b.nfac);
        EXPECT_GE(b.vtxCap, b.nvtx);
        const int32_t cap = b.facCap;
        // The coarser second run needs less room, so it shows that existing buffers are reused:
        // the capacity must stay exactly equal, neither cut nor grown.
        ASSERT_EQ(b.run(s.get(), 0.5), 0);
        EXPECT_EQ(b.facCap, cap) << "a capacity never shrinks";
        // Every vertex on the cylinder of radius 10.
        for (int32_t q = 0; q < b.nvtx; ++q) {
            const double* v = static_cast<const double*>(b.vtx) + 6 * q;
            EXPECT_NEAR(std::hypot(v[0], v[1]), 10.0, 1e-9);
        }
    }
}

TEST(FkSrfFacApx, FailuresLeaveTheBuffers) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxPlaneHole());
    Bufs b;
    ASSERT_EQ(b.run(s.get(), 0.5), 0);
    const void* old = b.vtx;
    const int32_t cap = b.vtxCap;
    // A memory failure while growing keeps the old buffers and capacities.
    RsFailAllocAt(1);
    // An empty Bufs has no room and has to allocate, whereas b already holds a result for this
    // surface and tolerance.
    Bufs big;
    EXPECT_EQ(big.run(s.get(), 0.5), -10);
    EXPECT_EQ(big.nrm, nullptr);
    EXPECT_EQ(big.facCap, 0);
    // Must come before the later runs, which need allocation to work again.
    RsFailReset();
    EXPECT_EQ(b.vtx, old);
    EXPECT_EQ(b.vtxCap, cap);
    // Scripted answers.
    PfFaultSet("FkSrfFacApx", 0, 1, 4);
    EXPECT_EQ(b.run(s.get(), 0.5), 4);
    EXPECT_EQ(b.run(s.get(), 0.5), 0);
    // Bad arguments give negative statuses, unlike the positive 4 that asks for a coarser
    // tolerance. NaN needs its own check because it compares false with everything, so a test like
    // t <= 0 would let it through.
    EXPECT_LT(b.run(nullptr, 0.5), 0);
    EXPECT_LT(b.run(s.get(), 0.0), 0);
    EXPECT_LT(b.run(s.get(), NAN), 0);
    // Too many vertices for 16-bit numbers: retry coarser.
    kqt::SrfPtr cyl(kqt::fxHalfCylinder());
    EXPECT_EQ(b.run(cyl.get(), 1e-7), 4);
}

}  // namespace

namespace {

struct FixtureCase {
    // Used in messages and as the test name suffix, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    kqt::Face (*make)(kqt::ModelDb&);
    double area;  // closed form, 0 when none is at hand
};

class FkSrfFacApxFixtures : public ::testing::TestWithParam<FixtureCase> {};

// Every fixture face triangulates; facet centroids lie within t of the
// surface, and the area settles as t shrinks.
TEST_P(FkSrfFacApxFixtures, WithinToleranceAndAreaSettles) {
    const FixtureCase& fc = GetParam();
    kqt::ModelDb db;
    const kqt::Face f = fc.make(db);
    kqt::SrfPtr s(db.trimmed(f));
    ASSERT_TRUE(s) << fc.name;
    double area[2] = {0, 0};
    const double ts[2] = {0.04, 0.01};
    for (int r = 0; r < 2; ++r) {
        Bufs b;
        ASSERT_EQ(b.run(s.get(), ts[r]), 0) << fc.name;
        ASSERT_GT(b.nfac, 0) << fc.name;
        // Only every seventh facet is projected back to the surface; the area sum below takes them
        // all.
        for (int32_t k = 0; k < b.nfac; k += 7) {
            const auto p = b.p(k, 0), q = b.p(k, 1), w = b.p(k, 2);
            const double c[3] = {(p[0] + q[0] + w[0]) / 3, (p[1] + q[1] + w[1]) / 3, (p[2] + q[2] + w[2]) / 3};
            double uv[2];
            // The projection gives the parameters of the surface point nearest the centroid, and
            // evaluating there gives the point to measure against. The evaluation may return a
            // positive status, so only negative ones fail.
            ASSERT_EQ(FkPntPrjSrf(s.get(), c, kqt::kTolA, uv), 0) << fc.name;
            FkSrfEvl e;
            ASSERT_GE(FkSrfEval(s.get(), uv, 0, &e, nullptr), 0);
            EXPECT_LE(std::hypot(std::hypot(e.pnt[0] - c[0], e.pnt[1] - c[1]), e.pnt[2] - c[2]), ts[r])
                << fc.name << " facet " << k;
        }
        for (int32_t k = 0; k < b.nfac; ++k) area[r] += triArea(b.p(k, 0), b.p(k, 1), b.p(k, 2));
    }
    // The two runs must agree within 1 percent of the finer one. This is the only area check for
    // rows without a closed form.
    EXPECT_NEAR(area[0], area[1], 0.01 * area[1]) << fc.name;
    if (fc.area > 0) {
        EXPECT_NEAR(area[1], fc.area, 0.005 * fc.area) << fc.name;
    }
}

// The finer run must come within 0.5 percent of the closed form: for half_cylinder π·10·20 ≈
// 628.3, so about 3.1 either way. The lambdas capture nothing, which lets them convert to the
// plain function pointer in make.
INSTANTIATE_TEST_SUITE_P(
    FkSrfFacApx, FkSrfFacApxFixtures,
    ::testing::Values(FixtureCase{"half_cylinder", [](kqt::ModelDb& db) { return kqt::halfCylinder(db).face; }, kqt::kPi * 10 * 20},
                      FixtureCase{"full_cylinder", [](kqt::ModelDb& db) { return kqt::fullCylinder(db).face; }, 2 * kqt::kPi * 10 * 20},
                      FixtureCase{"cone_apex", [](kqt::ModelDb& db) { return kqt::coneApex(db).face; }, 2 * kqt::kPi * std::sqrt(1.25) * 100},
                      FixtureCase{"revolution", [](kqt::ModelDb& db) { return kqt::revolution(db).face; }, kqt::kPi * 12 * std::sqrt(116.0)},
                      FixtureCase{"tab_cylinder", [](kqt::ModelDb& db) { return kqt::tabCylinder(db).face; }, 0},
                      FixtureCase{"bicubic", [](kqt::ModelDb& db) { return kqt::bicubic(db).face; }, 0}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
