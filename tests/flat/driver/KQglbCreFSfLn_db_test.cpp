// End to end: database faces through the surface-model builder, then the
// flat-area lines of each model against closed forms and measured bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "kqdb.h"
#include "kqflt.h"
#include "kqfltdb.h"
#include "kqjob.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;
// Multiply degrees by this to get radians, the unit of epsang and of the results of ang.
constexpr double kDeg = kPi / 180.0;

// Angle from atan2 of the cross product's length and the dot product, so neither vector needs unit
// length and small angles keep their precision, which acos would lose. For (0,0,1) and (0,5,5)
// both terms are 5, giving 45 degrees. The result lies between 0 and pi.
double ang(const double* a, const double* b) {
    const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]), a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
}

// Distance from p to the segment a-b, not to its infinite line. With a at the origin, b = (2,0,0)
// and p = (5,4,0), the parameter 10/4 is clamped to 1, the remainder is (3,4,0) and the result 5.
// A segment of zero length falls back to the distance from a.
double segDist(const double* p, const double* a, const double* b) {
    double d[3], q[3], dd = 0, qd = 0;
    for (int k = 0; k < 3; ++k) d[k] = b[k] - a[k], q[k] = p[k] - a[k], dd += d[k] * d[k], qd += q[k] * d[k];
    const double t = dd > 0 ? std::clamp(qd / dd, 0.0, 1.0) : 0.0;
    double r = 0;
    for (int k = 0; k < 3; ++k) r += std::pow(q[k] - t * d[k], 2);
    return std::sqrt(r);
}

// The longest side of the faces where the flat boundary can pass: faces
// crossed by the face boundary, and faces whose vertices lie on both sides
// of the flat angle (computed here, independently of the family).
double crossedSide(const mdlSP* m, const double* a, double eps) {
    double h = 0;
    for (int32_t i = 0; i < m->facnum; ++i) {
        const mdlFac& f = m->facSP[i];
        int flat = 0;
        // Vertex numbers in a face start at 1, hence the -1 on each lookup.
        for (int k = 0; k < 3; ++k) flat += ang(a, m->vtxSP[f.vtxno[k] - 1].nrmA) <= eps ? 1 : 0;
        // An uncrossed face with 0 or 3 flat corners is wholly outside or inside as far as its
        // corners tell, so the outline does not pass there. With 1 or 2 it is counted.
        if (f.vldflg != FAC_CROSSED && (flat == 0 || flat == 3)) continue;
        for (int k = 0; k < 3; ++k) {
            const double* p = m->vtxSP[f.vtxno[k] - 1].pntA;
            // The modulo closes the triangle: for k = 2 the side runs from the third corner back
            // to the first.
            const double* q = m->vtxSP[f.vtxno[(k + 1) % 3] - 1].pntA;
            h = std::max(h, std::sqrt(std::pow(p[0] - q[0], 2) + std::pow(p[1] - q[1], 2) + std::pow(p[2] - q[2], 2)));
        }
    }
    // Stays 0 when no face qualifies, which makes areaBound 0 as well.
    return h;
}

// Border points (flag 1) lie on the model's boundary loops.
void expectBorderOnModel(const kqt::LineTable& t, const mdlSP* m, double tol) {
    for (int32_t i = 0; i < t.num; ++i)
        for (int32_t k = 0; k < t[i].numPnt; ++k) {
            const fpt& p = t[i].pntSP[k];
            if (p.flag != FPT_BORDER) continue;
            // If the model has no boundary segment this value survives and the check fails instead
            // of passing unnoticed.
            double best = 1e300;
            // All loops share one point table. A point with seflg 2 ends its loop, so the step
            // from it to the next entry would join two separate loops and is skipped. Passing &p.x
            // relies on x, y and z lying next to each other in fpt.
            for (int32_t j = 0; j + 1 < m->bptnum; ++j)
                if (m->bptSP[j].seflg != 2) best = std::min(best, segDist(&p.x, m->bptSP[j].pntA, m->bptSP[j + 1].pntA));
            EXPECT_LE(best, tol) << "line " << i << " point " << k;
        }
}

bool atVertex(const mdlSP* m, const fpt& p) {
    // Compares the sum of the three coordinate differences with 1e-9, so it finds points taken
    // over from a grid vertex, not points merely near one.
    for (int32_t v = 0; v < m->vtxnum; ++v)
        if (std::fabs(m->vtxSP[v].pntA[0] - p.x) + std::fabs(m->vtxSP[v].pntA[1] - p.y) +
                std::fabs(m->vtxSP[v].pntA[2] - p.z) < 1e-9)
            return true;
    return false;
}

// Side points of a flat trace on a sphere or cylinder (centre c, axis
// direction ax, or none for a sphere) lie radially at the flat angle.
void expectSidePointsAtAngle(const kqt::LineTable& t, const mdlSP* m, const double* c, const double* ax,
                             const double* a, double eps, double r, double tol) {
    int n = 0;
    for (int32_t i = 0; i < t.num; ++i)
        for (int32_t k = 0; k < t[i].numPnt; ++k) {
            const fpt& p = t[i].pntSP[k];
            // A flat vertex may lie anywhere inside the angle, so just the points computed on a
            // face side are expected to sit exactly at it.
            if (p.flag != FPT_FLAT || atVertex(m, p)) continue;
            double d[3] = {p.x - c[0], p.y - c[1], p.z - c[2]};
            // For a cylinder the part along the axis is removed to leave the radial direction. The
            // projection is right for an axis of unit length alone.
            if (ax) {
                const double s = d[0] * ax[0] + d[1] * ax[1] + d[2] * ax[2];
                for (int q = 0; q < 3; ++q) d[q] -= s * ax[q];
            }
            // Dividing by the radius turns a length tolerance into an angle: 0.02 on a radius of
            // 10 allows 0.002 radians.
            EXPECT_NEAR(ang(d, a), eps, tol / r) << "line " << i << " point " << k;
            ++n;
        }
    // Without this, a line made up of border points and vertices would pass with nothing measured.
    EXPECT_GT(n, 0);
}


// Bounds the area error by letting the whole outline be displaced by one longest crossed side. A
// perimeter of 40 and a side of 0.5 allow 20, so this is a coarse limit, and tests that need more
// add a tighter one.
double areaBound(const kqt::LineTable& t, const mdlSP* m, const double* a, double eps) {
    double per = 0;
    for (int32_t i = 0; i < t.num; ++i) per += kqt::linePerimeter(t[i]);
    return per * crossedSide(m, a, eps);
}

struct Fixture {
    kqt::ModelDb db;
    kqt::JobData job;
};

TEST(KQglbCreFSfLnDb, BoxTopWithFilletAndWall) {
    Fixture fx;
    const kqt::BoxFillet b = kqt::boxFillet(fx.db);
    kqt::FltArgs a;
    const double eps = a.epsang;
    // Areas are projected along the flat direction. The fillet has length 30 and radius 5, so its
    // flat strip is 5 sin(eps) wide: about 26.05 for 10 degrees. The wall gives no line at all.
    struct Want {
        const char* name;
        kqt::Face face;
        int32_t lines;
        double area;
    } wants[] = {{"top", b.top, 1, 1200.0}, {"fillet", b.fillet, 1, 30 * 5 * std::sin(eps)}, {"wall", b.wall, 0, 0}};
    for (const Want& w : wants) {
        SCOPED_TRACE(w.name);
        kqt::MdlPtr m = kqt::fltModel(fx.db.id(w.face), OFS_NONE);
        ASSERT_TRUE(m);
        kqt::LeakCheck lc;
        kqt::LineTable t;
        ASSERT_EQ(kqt::creFSfLn(7, m.get(), a, t), CREFSFLN_OK);
        ASSERT_EQ(t.num, w.lines);
        // Without lines there is no t[0] to read, so the wall ends here.
        if (!w.lines) continue;
        EXPECT_EQ(t[0].status, SRFLN_WALKED);
        EXPECT_NEAR(kqt::lineArea(t[0], a.fltvec), w.area, areaBound(t, m.get(), a.fltvec, eps));
        kqt::expectLinesWellFormed(t);
        expectBorderOnModel(t, m.get(), a.tolA[0]);
        if (std::string(w.name) == "fillet") {
            // The fillet's axis runs along Y through x = 40, z = 5. These numbers must match the
            // geometry that boxFillet builds.
            const double c[3] = {40, 0, 5}, ax[3] = {0, 1, 0};
            expectSidePointsAtAngle(t, m.get(), c, ax, a.fltvec, eps, 5.0, 2 * a.ftolA[0]);
            // The strip: x in [40, 40 + 5 sin ε]
            for (int32_t k = 0; k < t[0].numPnt; ++k) {
                EXPECT_GE(t[0].pntSP[k].x, 40 - 1e-9);
                // At 10 degrees the strip ends near x = 40.868, plus the tolerance for side
                // points.
                EXPECT_LE(t[0].pntSP[k].x, 40 + 5 * std::sin(eps) + 2 * a.ftolA[0]);
            }
        }
        t.clear();
    }
}

TEST(KQglbCreFSfLnDb, SphereCapWithPoleAndSeam) {
    Fixture fx;
    const kqt::SphereCap s = kqt::sphereCap(fx.db);
    kqt::MdlPtr m = kqt::fltModel(fx.db.id(s.face), OFS_NONE);
    ASSERT_TRUE(m);
    kqt::LeakCheck lc;
    kqt::FltArgs a;
    kqt::LineTable t;
    ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
    ASSERT_EQ(t.num, 1);
    // The pole and seam are the model's boundary: the flat cap is cut by it
    EXPECT_EQ(t[0].status, SRFLN_WALKED);
    // The projected area of a cap of half-angle e on a sphere of radius R is pi R² sin²(e); with R
    // = 10 and 10 degrees that is about 9.47.
    const double want = kPi * 100 * std::pow(std::sin(a.epsang), 2);
    EXPECT_NEAR(kqt::lineArea(t[0], a.fltvec), want, areaBound(t, m.get(), a.fltvec, a.epsang));
    // The grid-based bound above can be wide, so this second check holds the result to one
    // percent.
    EXPECT_NEAR(kqt::lineArea(t[0], a.fltvec), want, 0.01 * want);
    kqt::expectLinesWellFormed(t);
    expectBorderOnModel(t, m.get(), a.tolA[0]);
    const double c[3] = {0, 0, 0};
    // The null axis selects the spherical case, in which the whole vector from the centre is the
    // normal direction.
    expectSidePointsAtAngle(t, m.get(), c, nullptr, a.fltvec, a.epsang, 10.0, 2 * a.ftolA[0]);
}

TEST(KQglbCreFSfLnDb, TiltedSphereCutToFortyDegrees) {
    Fixture fx;
    const kqt::TiltedCap s = kqt::tiltedCap(fx.db);
    kqt::MdlPtr m = kqt::fltModel(fx.db.id(s.face), OFS_NONE);
    ASSERT_TRUE(m);
    kqt::LeakCheck lc;
    const double c[3] = {0, 0, 0};
    {
        SCOPED_TRACE("10 degrees: a flat cap inside the face");
        kqt::FltArgs a;
        kqt::LineTable t;
        ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
        ASSERT_EQ(t.num, 1);
        // The status tells the origin of the outline: here it closes on itself without touching
        // the face boundary, unlike the pole-and-seam cap above.
        EXPECT_EQ(t[0].status, SRFLN_INSIDE);
        EXPECT_NEAR(kqt::lineArea(t[0], a.fltvec), kPi * 100 * std::pow(std::sin(a.epsang), 2),
                    areaBound(t, m.get(), a.fltvec, a.epsang));
        kqt::expectLinesWellFormed(t);
        expectSidePointsAtAngle(t, m.get(), c, nullptr, a.fltvec, a.epsang, 10.0, 2 * a.ftolA[0]);
    }
    {
        SCOPED_TRACE("50 degrees: the face's loop lies in the flat area");
        kqt::FltArgs a;
        a.epsang = 50 * kDeg;
        kqt::LineTable t;
        ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
        ASSERT_EQ(t.num, 1);
        EXPECT_EQ(t[0].status, SRFLN_LOOP);
        // The outline is the face's own loop, so the face's half-angle sets the area instead of
        // epsang, and a fixed tolerance replaces the grid bound.
        EXPECT_NEAR(kqt::lineArea(t[0], a.fltvec), kPi * 100 * std::pow(std::sin(s.halfAngle), 2), 0.2);
        kqt::expectLinesWellFormed(t);
        expectBorderOnModel(t, m.get(), a.tolA[0]);
    }
    {
        SCOPED_TRACE("direction tilted 30 degrees to X, 20 degrees: cut by the face boundary");
        kqt::FltArgs a;
        a.epsang = 20 * kDeg;
        // Sine and cosine keep the direction at unit length, which the dot product in the
        // quadrature depends on. The flat cap spans 10 to 50 degrees from Z in this plane, so the
        // face edge at 40 cuts it.
        a.fltvec[0] = std::sin(30 * kDeg);
        a.fltvec[2] = std::cos(30 * kDeg);
        // R² ∫ n·a dΩ over the intersection of the two caps, by quadrature
        double want = 0;
        const int N = 600;
        for (int i = 0; i < N; ++i) {
            // Samples are taken at cell midpoints: 600 steps in polar angle and 1200 around, which
            // is why the azimuth step in the weight is pi / N.
            const double th = (i + 0.5) / N * s.halfAngle;
            for (int j = 0; j < 2 * N; ++j) {
                const double ph = (j + 0.5) / (2 * N) * 2 * kPi;
                // The cosine between the sphere normal and the flat direction. The Y term is left
                // out because the direction has no Y component.
                const double d = std::sin(th) * std::cos(ph) * a.fltvec[0] + std::cos(th) * a.fltvec[2];
                // The sample counts if it lies within the flat angle; d projects its area onto the
                // plane across the direction, and sin(th) is the sphere's area factor.
                if (d >= std::cos(a.epsang)) want += d * std::sin(th) * (s.halfAngle / N) * (kPi / N);
            }
        }
        // The factor is R² for the radius of 10, as the sum was taken on the unit sphere.
        want *= 100;
        kqt::LineTable t;
        ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
        ASSERT_EQ(t.num, 1);
        EXPECT_EQ(t[0].status, SRFLN_WALKED);
        EXPECT_NEAR(kqt::lineArea(t[0], a.fltvec), want, areaBound(t, m.get(), a.fltvec, a.epsang));
        EXPECT_NEAR(kqt::lineArea(t[0], a.fltvec), want, 0.01 * want);
        kqt::expectLinesWellFormed(t);
        expectBorderOnModel(t, m.get(), a.tolA[0]);
    }
}

TEST(KQglbCreFSfLnDb, SteppedFaceGivesBothTerraces) {
    Fixture fx;
    const kqt::Stepped s = kqt::stepped(fx.db);
    kqt::MdlPtr m = kqt::fltModel(fx.db.id(s.face), OFS_NONE);
    ASSERT_TRUE(m);
    kqt::LeakCheck lc;
    kqt::FltArgs a;
    kqt::LineTable t;
    ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
    ASSERT_EQ(t.num, 2);
    kqt::expectLinesWellFormed(t);
    expectBorderOnModel(t, m.get(), a.tolA[0]);
    // One line per terrace, each at its terrace's height
    int low = 0, high = 0;
    for (int32_t i = 0; i < t.num; ++i) {
        EXPECT_EQ(t[i].status, SRFLN_WALKED);
        // The low terrace starts at the origin in both x and z; a line that misses either test is
        // taken as the high one, whose edge is expected at x = 14.
        const bool isLow = t[i].minA[2] < 1e-9 && t[i].minA[0] < 1e-9;
        (isLow ? low : high)++;
        const double lo = isLow ? 0.0 : 14.0;
        // A grid vertex at a kink takes one side's normal: the terrace's
        // edge moves by at most a face side
        EXPECT_NEAR(t[i].minA[0], lo, crossedSide(m.get(), a.fltvec, a.epsang));
        EXPECT_NEAR(t[i].minA[1], 0.0, 1e-6);
        EXPECT_NEAR(t[i].maxA[1], 10.0, 1e-6);
        EXPECT_NEAR(kqt::lineArea(t[i], a.fltvec), 100.0, areaBound(t, m.get(), a.fltvec, a.epsang));
    }
    // The count of 2 alone would also accept two lines on the same terrace; these counters rule
    // that out.
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 1);
}

TEST(KQglbCreFSfLnDb, PlaneWithAHole) {
    Fixture fx;
    const kqt::PlaneHole p = kqt::planeHole(fx.db);
    kqt::MdlPtr m = kqt::fltModel(fx.db.id(p.face), OFS_NONE);
    ASSERT_TRUE(m);
    kqt::LeakCheck lc;
    struct Dir {
        const char* name;
        double v[3];
        int32_t lines;
    } dirs[] = {{"+Z", {0, 0, 1}, 2}, {"-Z (normals against it)", {0, 0, -1}, 2}, {"+X", {1, 0, 0}, 0}};
    for (const Dir& d : dirs) {
        SCOPED_TRACE(d.name);
        kqt::FltArgs a;
        std::copy(d.v, d.v + 3, a.fltvec);
        kqt::LineTable t;
        ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
        // Reversing the direction must still give both lines, while +X, at right angles to the
        // plane's normal, must give none.
        ASSERT_EQ(t.num, d.lines);
        if (!d.lines) continue;
        // Seen from the flat direction the outer loop turns positively,
        // the hole negatively, whichever way the normals point
        double sum = 0;
        for (int32_t i = 0; i < t.num; ++i) sum += kqt::lineArea(t[i], a.fltvec);
        // The areas are signed, so the 10 by 10 outline and the hole of radius 2 add up to 100 -
        // 12.57 = 87.43. A hole turning the wrong way would give 112.57.
        EXPECT_NEAR(sum, 100 - 4 * kPi, 0.05);
        kqt::expectLinesWellFormed(t);
        expectBorderOnModel(t, m.get(), a.tolA[0]);
    }
}

TEST(KQglbCreFSfLnDb, OffsetSideDoesNotChangeTheLines) {
    Fixture fx;
    const kqt::SphereCap s = kqt::sphereCap(fx.db);
    const kqt::BoxFillet b = kqt::boxFillet(fx.db);
    for (kqt::Face face : {s.face, b.fillet}) {
        std::vector<std::vector<double>> areas;
        double bound = 0;
        // The order fixes the indices used below: areas[0] is without offset, areas[1] along and
        // areas[2] against.
        for (int32_t ofs : {OFS_NONE, OFS_ALONG, OFS_AGAINST}) {
            SCOPED_TRACE("OfsDir " + std::to_string(ofs));
            kqt::MdlPtr m = kqt::fltModel(fx.db.id(face), ofs);
            ASSERT_TRUE(m);
            kqt::FltArgs a;
            kqt::LineTable t;
            ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
            std::vector<double> ar;
            // Keeps the widest bound of the three runs, because the grids may differ in their
            // longest side.
            bound = std::max(bound, areaBound(t, m.get(), a.fltvec, a.epsang));
            // Status and area are packed into one number. A status differing by 1 shifts it by a
            // million, far beyond the tolerance, so one comparison covers both.
            for (int32_t i = 0; i < t.num; ++i) ar.push_back(t[i].status * 1e6 + kqt::lineArea(t[i], a.fltvec));
            areas.push_back(ar);
        }
        // Equal line counts are asserted first, since the loop indexes all three lists by the
        // length of the first.
        ASSERT_EQ(areas[0].size(), areas[1].size());
        ASSERT_EQ(areas[0].size(), areas[2].size());
        for (size_t i = 0; i < areas[0].size(); ++i) {
            // Along and against share their grid; without an offset the
            // builder may choose a coarser one
            EXPECT_NEAR(areas[2][i], areas[1][i], 1e-9);
            EXPECT_NEAR(areas[1][i], areas[0][i], bound);
        }
    }
}

}  // namespace
