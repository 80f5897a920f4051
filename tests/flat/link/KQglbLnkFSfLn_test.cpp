// The linking end to end: per-surface lines of neighbouring faces become
// outlines of whole flat areas, checked against closed forms, an
// independent raster of the union, and invariance under permutation and
// turning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "kqdb.h"
#include "kqflt.h"
#include "kqfltdb.h"
#include "kqfltlnk.h"
#include "kqtest.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// The longest line segment at a junction: the longest segment of any line
// within 0.05 of a point of a line of another surface.
double junctionSide(const kqt::LineTable& t) {
    // Stays 0 when no two surfaces come within 0.05 of each other. expectUnion uses the result
    // both as its tolerance and to derive its raster step, so a table passed on to it needs at
    // least one junction.
    double h = 0;
    for (int32_t i = 0; i < t.num; ++i)
        for (int32_t j = 0; j < t.num; ++j) {
            // This also skips i == j. Two lines of one surface, such as the two levels of the
            // stepped face, therefore never count as a junction.
            if (t[i].srfNo == t[j].srfNo) continue;
            for (int32_t k = 0; k + 1 < t[i].numPnt; ++k) {
                const double* a = &t[i].pntSP[k].x;
                const double* b = &t[i].pntSP[k + 1].x;
                bool near = false;
                // Each end is measured against whole segments, not just vertices, so a corner
                // touching the middle of a long side still counts. The inner loop stops at the
                // first hit, because one contact is enough for the segment's length to be
                // considered.
                for (int32_t m = 0; m + 1 < t[j].numPnt && !near; ++m)
                    near = kqt::segDist3(a, &t[j].pntSP[m].x, &t[j].pntSP[m + 1].x) < 0.05 ||
                           kqt::segDist3(b, &t[j].pntSP[m].x, &t[j].pntSP[m + 1].x) < 0.05;
                if (near) h = std::max(h, std::sqrt(std::pow(b[0] - a[0], 2) + std::pow(b[1] - a[1], 2) + std::pow(b[2] - a[2], 2)));
            }
        }
    return h;
}

// Even-odd inside test of the XY projection of a closed polyline given
// as n points of stride `stride` doubles.
bool insideXY(const double* p, int32_t n, int32_t stride, double x, double y) {
    bool in = false;
    // The polyline repeats its first point at the end, so n points give n - 1 edges and no
    // wrap-around edge is needed.
    for (int32_t i = 0; i + 1 < n; ++i) {
        const double* a = p + stride * i;
        const double* b = p + stride * (i + 1);
        // A ray runs from the sample towards +x, and each edge it crosses flips the result.
        // Comparing both ends with the same strict > counts a vertex lying exactly at y once where
        // the outline passes through it, and skips horizontal edges, which keeps the divisor from
        // being zero. For the square 0..4 and sample (1, 1), the right side crosses at x = 4 and
        // flips, the left at x = 0 does not, so the sample is inside.
        if ((a[1] > y) != (b[1] > y) && x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) in = !in;
    }
    return in;
}

// The per-surface lines kept for the independent checks (the linking
// releases some of the input's point arrays).
struct Copy {
    std::vector<std::vector<double>> pts;
    double area = 0, per = 0;
};
// Heights are dropped on both sides, so lines at z = 4 are measured in the same XY projection that
// insideXY uses.
double distToLines(const Copy& c, double x, double y) {
    double d = 1e300;
    const double p[3] = {x, y, 0};
    for (const auto& v : c.pts)
        for (size_t k = 0; k + 5 < v.size(); k += 3) {
            const double a[3] = {v[k], v[k + 1], 0}, b[3] = {v[k + 3], v[k + 4], 0};
            d = std::min(d, kqt::segDist3(p, a, b));
        }
    return d;
}
Copy copyLines(const kqt::LineTable& t) {
    Copy c;
    const double z[3] = {0, 0, 1};
    for (int32_t i = 0; i < t.num; ++i) {
        std::vector<double> v;
        for (int32_t k = 0; k < t[i].numPnt; ++k) v.insert(v.end(), {t[i].pntSP[k].x, t[i].pntSP[k].y, t[i].pntSP[k].z});
        c.pts.push_back(v);
        c.area += kqt::lineArea(t[i], z);
        c.per += kqt::linePerimeter(t[i]);
    }
    return c;
}

// Every raster sample farther than h from all lines is inside some
// outline exactly when it is inside some per-surface line (a union); the
// outline areas add up to the lines' areas within perimeter·h.
void expectUnion(const Copy& c, const kqt::OutTable& out, double h) {
    // The bounds start inverted, so the first point sets both of them.
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (const auto& v : c.pts)
        for (size_t k = 0; k < v.size(); k += 3)
            for (int a = 0; a < 2; ++a) lo[a] = std::min(lo[a], v[k + a]), hi[a] = std::max(hi[a], v[k + a]);
    // The step must be above zero or the loops below would never advance. The raster also reaches
    // h beyond the bounding box on every side.
    const double step = h / 10;
    int tested = 0;
    for (double x = lo[0] - h; x <= hi[0] + h; x += step)
        for (double y = lo[1] - h; y <= hi[1] + h; y += step) {
            // Samples in the band within h of a line are not judged, because there an outline may
            // differ from the lines by the permitted tolerance.
            if (distToLines(c, x, y) <= h) continue;
            bool inLine = false, inOut = false;
            // Membership is or-ed over the lines rather than toggled, so a sample covered by two
            // lines still counts as inside the union.
            for (const auto& v : c.pts) inLine = inLine || insideXY(v.data(), int32_t(v.size() / 3), 3, x, y);
            for (int32_t i = 0; i < out.num; ++i) inOut = inOut || insideXY(out[i].pntSP, out[i].numPnt, 3, x, y);
            ++tested;
            // The first mismatch ends the whole check, including the area comparison, so one wrong
            // region does not report a failure for every sample in it.
            if (inLine != inOut) {
                ADD_FAILURE() << "sample (" << x << ", " << y << "): in a line " << inLine << ", in an outline " << inOut;
                return;
            }
        }
    // Guards against an empty pass: with a large h the band could swallow the whole raster and
    // nothing would have been compared.
    EXPECT_GT(tested, 100);
    const double z[3] = {0, 0, 1};
    double area = 0;
    for (int32_t i = 0; i < out.num; ++i) area += kqt::outArea(out[i], z);
    EXPECT_NEAR(area, c.area, c.per * h);
}

// A failed ASSERT leaves only this helper, and the calling test runs on. A test that relies on the
// number of lines has to check t.num itself.
void addPlane(kqt::LineTable& t, int32_t srfNo, double x0, double y0, double z0, double w, double hgt) {
    kqt::MdlPtr m = kqt::planeModel(x0, y0, z0, w, hgt);
    ASSERT_TRUE(m);
    kqt::FltArgs a;
    ASSERT_EQ(kqt::creFSfLn(srfNo, m.get(), a, t), CREFSFLN_OK);
}

// Compares x and y separately and ignores z, so the tolerance is a square around the corner, not a
// circle.
bool hasCorner(const lnInf& o, double x, double y, double tol = 1e-6) {
    for (int32_t i = 0; i < o.numPnt; ++i)
        if (std::fabs(o.pntSP[3 * i] - x) < tol && std::fabs(o.pntSP[3 * i + 1] - y) < tol) return true;
    return false;
}

// The L of three 10×10 planes, and the fourth plane closing the square.
void addL(kqt::LineTable& t, bool fourth) {
    // Planes 2 and 3 each share a full side with plane 1 but meet each other only at (10, 10).
    // That point is the reflex corner of the L, and becomes an interior point once plane 4 is
    // added.
    addPlane(t, 1, 0, 0, 0, 10, 10);
    addPlane(t, 2, 10, 0, 0, 10, 10);
    addPlane(t, 3, 0, 10, 0, 10, 10);
    if (fourth) addPlane(t, 4, 10, 10, 0, 10, 10);
}

// Links the table after keeping what the independent checks need.
struct Linked {
    Copy c;
    double h = 0;
    kqt::OutTable out;
};
void link(kqt::LineTable& t, Linked& r, int32_t outlines) {
    // The copy and the junction length must be taken before lnkFSfLn, which may release the point
    // arrays they read.
    r.c = copyLines(t);
    r.h = junctionSide(t);
    ASSERT_EQ(kqt::lnkFSfLn(t, r.out), LNKFSFLN_OK);
    ASSERT_EQ(r.out.num, outlines);
    kqt::expectOutlinesWellFormed(r.out);
}

TEST(KQglbLnkFSfLn, LOfThreePlanesIsOneOutlineThroughTheReflexCorner) {
    // Declared ahead of the tables, so it is destroyed after them, once their destructors have
    // run.
    kqt::LeakCheck lc;
    kqt::LineTable t;
    addL(t, false);
    ASSERT_EQ(t.num, 3);
    Linked r;
    link(t, r, 1);
    const kqt::OutTable& out = r.out;
    const double z[3] = {0, 0, 1};
    EXPECT_NEAR(kqt::outArea(out[0], z), 300.0, 1e-6);
    const double corners[6][2] = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    for (const auto& k : corners) EXPECT_TRUE(hasCorner(out[0], k[0], k[1])) << k[0] << "," << k[1];
    // The six corners, and the walk's first point that the chord pass
    // keeps (point 0 is never dropped), closed
    EXPECT_EQ(out[0].numPnt, 8);
    // The first point and its closing repeat are left out, since the walk may start in the middle
    // of a side. All others must be corners, so a leftover (10, 0) or (0, 10) fails here.
    for (int32_t i = 1; i + 1 < out[0].numPnt; ++i) {
        bool corner = false;
        for (const auto& k : corners)
            corner = corner || (std::fabs(out[0].pntSP[3 * i] - k[0]) < 1e-6 && std::fabs(out[0].pntSP[3 * i + 1] - k[1]) < 1e-6);
        EXPECT_TRUE(corner) << "point " << i;
    }
    expectUnion(r.c, out, r.h);
}

TEST(KQglbLnkFSfLn, FourthPlaneClosesTheSquare) {
    kqt::LeakCheck lc;
    kqt::LineTable t;
    addL(t, true);
    Linked r;
    link(t, r, 1);
    const kqt::OutTable& out = r.out;
    const double z[3] = {0, 0, 1};
    EXPECT_NEAR(kqt::outArea(out[0], z), 400.0, 1e-6);
    for (const auto& k : {std::array<double, 2>{0, 0}, {20, 0}, {20, 20}, {0, 20}})
        EXPECT_TRUE(hasCorner(out[0], k[0], k[1])) << k[0] << "," << k[1];
    // The wide tolerance of 0.5 also catches a point left close to the vanished inner corner.
    EXPECT_FALSE(hasCorner(out[0], 10, 10, 0.5));
    EXPECT_NEAR(out[0].minA[0], 0, 1e-9);
    EXPECT_NEAR(out[0].maxA[0], 20, 1e-9);
    EXPECT_NEAR(out[0].maxA[1], 20, 1e-9);
    expectUnion(r.c, out, r.h);
}

struct Fixture {
    kqt::ModelDb db;
};

void addFace(kqt::LineTable& t, int32_t srfNo, kqt::ModelDb& db, kqt::Face f) {
    kqt::MdlPtr m = kqt::fltModel(db.id(f), OFS_NONE);
    ASSERT_TRUE(m);
    kqt::FltArgs a;
    ASSERT_EQ(kqt::creFSfLn(srfNo, m.get(), a, t), CREFSFLN_OK);
}

TEST(KQglbLnkFSfLn, BoxTopAndFilletAreOneOutline) {
    Fixture fx;
    const kqt::BoxFillet b = kqt::boxFillet(fx.db);
    kqt::LeakCheck lc;
    kqt::LineTable t;
    addFace(t, 1, fx.db, b.top);
    addFace(t, 2, fx.db, b.fillet);
    // A face without a flat part still returns CREFSFLN_OK, so only an unchanged count shows that
    // nothing was added.
    const int32_t before = t.num;
    addFace(t, 3, fx.db, b.wall);
    EXPECT_EQ(t.num, before) << "the wall has no flat line";
    ASSERT_EQ(t.num, 2);
    Linked r;
    link(t, r, 1);
    const kqt::OutTable& out = r.out;
    const double h = r.h;
    // The radius 5 arc leaves the top at x = 40 and reaches a slope of 10° at 40 + 5·sin 10° ≈
    // 40.868. Over the depth of 30 this gives the area 1226.05 expected below.
    const double eps = 10 * kDeg, xr = 40 + 5 * std::sin(eps);
    const double z[3] = {0, 0, 1};
    const double per = kqt::outPerimeter(out[0]);
    EXPECT_NEAR(kqt::outArea(out[0], z), 1226.05, per * h);
    EXPECT_NEAR(out[0].minA[0], 0, h);
    EXPECT_NEAR(out[0].maxA[0], xr, h);
    EXPECT_NEAR(out[0].minA[1], 0, h);
    EXPECT_NEAR(out[0].maxA[1], 30, h);
    // Nothing of the shared edge x = 40 stays, bar its ends
    for (int32_t i = 0; i < out[0].numPnt; ++i) {
        const double* p = out[0].pntSP + 3 * i;
        if (std::fabs(p[0] - 40) < 1e-3) {
            EXPECT_TRUE(p[1] < h || p[1] > 30 - h) << "point " << i << " y " << p[1];
        }
    }
    expectUnion(r.c, out, r.h);
}

TEST(KQglbLnkFSfLn, SteppedFaceBesidePlaneGivesTwoOutlines) {
    Fixture fx;
    const kqt::Stepped s = kqt::stepped(fx.db);
    kqt::LeakCheck lc;
    kqt::LineTable t;
    addFace(t, 1, fx.db, s.face);
    addPlane(t, 2, 24, 0, 4, 10, 10);
    // The stepped face contributes two lines, one per level, and the plane one.
    ASSERT_EQ(t.num, 3);
    Linked r;
    link(t, r, 2);
    const kqt::OutTable& out = r.out;
    const double h = r.h;
    const double z[3] = {0, 0, 1};
    int low = 0, high = 0;
    for (int32_t i = 0; i < out.num; ++i) {
        // The low area ends at x = 10 and the high one at 34, so 12 separates them. The high
        // outline joins the step 14..24 to the plane 24..34, giving an area of 20 × 10 = 200.
        const bool isLow = out[i].maxA[0] < 12;
        (isLow ? low : high)++;
        const double x0 = isLow ? 0 : 14, x1 = isLow ? 10 : 34;
        EXPECT_NEAR(out[i].minA[0], x0, h);
        EXPECT_NEAR(out[i].maxA[0], x1, h);
        EXPECT_NEAR(out[i].minA[1], 0, 1e-6);
        EXPECT_NEAR(out[i].maxA[1], 10, 1e-6);
        EXPECT_NEAR(kqt::outArea(out[i], z), (x1 - x0) * 10, kqt::outPerimeter(out[i]) * h);
    }
    // Without these counts, two outlines of the same level would satisfy every check in the loop.
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 1);
    expectUnion(r.c, out, r.h);
}

// A copy of the table, lines in the order given, points turned by ang
// about +Z.
void cloneTurned(const kqt::LineTable& src, const std::vector<int>& order, double ang, kqt::LineTable& dst) {
    const double c = std::cos(ang), sn = std::sin(ang);
    for (int i : order) {
        std::vector<kqt::HP> v;
        // The closing point is left off, as addLine is given its rings open.
        for (int32_t k = 0; k + 1 < src[i].numPnt; ++k) {
            const fpt& p = src[i].pntSP[k];
            // The flag travels with the point, because the linking treats points differently by
            // flag. At 30°, (20, 0) moves to about (17.32, 10).
            v.push_back({c * p.x - sn * p.y, sn * p.x + c * p.y, p.z, p.flag});
        }
        kqt::addLine(dst, src[i].srfNo, src[i].status, v);
    }
}

TEST(KQglbLnkFSfLn, PermutedAndTurnedLinesKeepCornersAndArea) {
    kqt::LeakCheck lc;
    kqt::LineTable base;
    addL(base, false);
    const double corners[6][2] = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    const double z[3] = {0, 0, 1};
    struct Case {
        const char* name;
        std::vector<int> order;
        double ang;
    } cases[] = {{"as built", {0, 1, 2}, 0},     {"reversed", {2, 1, 0}, 0},   {"rotated order", {1, 2, 0}, 0},
                 {"turned 30", {0, 1, 2}, 30 * kDeg}, {"turned 135 reversed", {2, 0, 1}, 135 * kDeg}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        kqt::LineTable t;
        // Only the clone is linked. The base keeps its point arrays and can be copied again for
        // the next case.
        cloneTurned(base, k.order, k.ang, t);
        // 80 is the perimeter of the L: 20 + 10 + 10 + 10 + 10 + 20, which turning does not
        // change.
        const double per = 80, h = junctionSide(t);
        kqt::OutTable out;
        ASSERT_EQ(kqt::lnkFSfLn(t, out), LNKFSFLN_OK);
        ASSERT_EQ(out.num, 1);
        EXPECT_NEAR(kqt::outArea(out[0], z), 300.0, per * h);
        const double c = std::cos(k.ang), sn = std::sin(k.ang);
        // The expected corners go through the same rotation as the points. They are held to 1e-6,
        // although the area is allowed the looser per * h.
        for (const auto& q : corners)
            EXPECT_TRUE(hasCorner(out[0], c * q[0] - sn * q[1], sn * q[0] + c * q[1], 1e-6)) << q[0] << "," << q[1];
    }
}

}  // namespace
