// Gouges end to end: a database face whose boundary loop folds over
// itself goes through the surface-model builder; the fold is found,
// reported on standard output and either cut out of the boundary points
// or, when the job's settings keep it, left in and flagged in boundary-
// line record 0.
//
// The gouge search runs on the face's own boundary placed on the base
// grid; the offset only gives the boundary points their directions. A
// fold therefore has to be in the trimming loop itself, and the offset
// side must not change what is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "KQglbGau.h"
#include "KQglbMdl.h"
#include "fk.h"
#include "kqdb.h"
#include "kqjob.h"
#include "kqmdl.h"
#include "kqmdlchk.h"
#include "kqtest.h"
#include "rtsup.h"
#include "vadir.h"

namespace {

using kqt::Vec2;
using kqt::Vec3;
using Poly = std::vector<Vec2>;

// ---- the loops, in the face's (u, v) ---------------------------------------
// A square with a knot on its lower side. The fold: the side runs past
// x = 4.65, turns back down and left and comes up through itself at
// (4.65, 1.3), leaving a small clockwise triangle hanging below — what an
// offset leaves at a concave corner it cannot follow.
const Poly kFold = {{1, 1.3}, {5.25, 1.3}, {4.65, 0.7}, {4.65, 1.9}, {8, 1.9}, {8, 8}, {1, 8}};
// The fold cut off at its crossing.
const Poly kFoldCut = {{1, 1.3}, {4.65, 1.3}, {4.65, 1.9}, {8, 1.9}, {8, 8}, {1, 8}};
// The curl: the side makes one more counter-clockwise turn round a
// 1.6 × 1.2 rectangle and crosses itself at (4.65, 1.3) on the way down.
const Poly kCurl = {{1, 1.3},   {6.25, 1.3}, {6.25, 2.5}, {4.65, 2.5},
                    {4.65, 0.7}, {8, 0.7},    {8, 8},      {1, 8}};
const Poly kCurlCut = {{1, 1.3}, {4.65, 1.3}, {4.65, 0.7}, {8, 0.7}, {8, 8}, {1, 8}};
// The same curl squeezed to a 1.6 × 0.04 sliver.
const Poly kSliver = {{1, 1.3},   {6.25, 1.3}, {6.25, 1.34}, {4.65, 1.34},
                      {4.65, 0.7}, {8, 0.7},    {8, 8},       {1, 8}};
// A sharp spike in place of the knot: as sharp a corner, but the loop
// never meets itself.
const Poly kSpike = {{1, 1.3}, {4.0, 1.3}, {4.65, 0.7}, {4.65, 1.9}, {8, 1.9}, {8, 8}, {1, 8}};
const Vec2 kCrossing = {4.65, 1.3};

double shoelace(const Poly& c) {
    double s = 0;
    for (size_t k = 0; k < c.size(); ++k) {
        const Vec2 &a = c[k], &b = c[(k + 1) % c.size()];
        s += a[0] * b[1] - a[1] * b[0];
    }
    return 0.5 * s;
}

double pointSegDist(const Vec2& p, const Vec2& a, const Vec2& b) {
    const double dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

double cross2(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

double segSegDist(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
    const double d1 = cross2(a, b, c), d2 = cross2(a, b, d), d3 = cross2(c, d, a), d4 = cross2(c, d, b);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return 0.0;
    return std::min({pointSegDist(a, c, d), pointSegDist(b, c, d), pointSegDist(c, a, b),
                     pointSegDist(d, a, b)});
}

// Pairs of segments of a closed point list (last point = first) that are
// not neighbours and still meet or touch: 0 for a loop that is simple.
int32_t selfContacts(const Poly& p) {
    const size_t n = p.size() - 1;
    int32_t hits = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            if (segSegDist(p[i], p[i + 1], p[j], p[j + 1]) < 1e-9) ++hits;
        }
    return hits;
}

double distToLoop(const Vec2& q, const Poly& c) {
    double d = 1e300;
    for (size_t k = 0; k < c.size(); ++k) d = std::min(d, pointSegDist(q, c[k], c[(k + 1) % c.size()]));
    return d;
}

// ---- the face --------------------------------------------------------------
// A plane S(u, v) = O + u·D1 + v·D2 (D1, D2 orthonormal) over [0, 10]²:
// lying flat, the judgment works in x, y; standing upright, in the frame
// of the fold's own plane.
struct Placement {
    const char* name;
    Vec3 o, d1, d2;
    Vec3 at(const Vec2& uv) const {
        Vec3 p;
        for (int q = 0; q < 3; ++q) p[q] = o[q] + uv[0] * d1[q] + uv[1] * d2[q];
        return p;
    }
    Vec2 uv(const double* p) const {
        double u = 0, v = 0;
        for (int q = 0; q < 3; ++q) {
            u += (p[q] - o[q]) * d1[q];
            v += (p[q] - o[q]) * d2[q];
        }
        return {u, v};
    }
};
const Placement kPlacements[] = {
    {"flat", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    {"upright", {2, 3, -1}, {1, 0, 0}, {0, 0, 1}},
};

kqt::Face planarFace(kqt::ModelDb& db, const Placement& pl, const Poly& corners) {
    const double o[3] = {pl.o[0], pl.o[1], pl.o[2]}, d1[3] = {pl.d1[0], pl.d1[1], pl.d1[2]},
                 d2[3] = {pl.d2[0], pl.d2[1], pl.d2[2]}, area[4] = {0, 10, 0, 10};
    kqt::Face f = db.face(FkSrfNewPln(o, d1, d2, area), 0x5a);
    std::vector<kqt::Use> uses;
    for (size_t k = 0; k < corners.size(); ++k)
        uses.push_back(kqt::fwd(db.edge(
            kqt::Curve::line(pl.at(corners[k]), pl.at(corners[(k + 1) % corners.size()])))));
    db.loop(f, uses);
    return f;
}

// The job's gouge settings: check length, check angle, removal width.
struct Settings {
    double len = 0.01, ang = 0.2, wid = 0.05;
};

struct Built {
    int32_t st = 0;
    int32_t id = 0;
    std::string out;
    kqt::MdlPtr mdl;
    Poly uv;  // the boundary points in the face's (u, v), in order
};

Built build(const Placement& pl, const Poly& corners, Settings s, int32_t ofsDir,
          tolIn tol = kqt::usualTol()) {
    kqt::ModelDb db;
    kqt::JobData job;
    job.cam.gauChkLen = s.len;
    job.cam.gauChkAng = s.ang;
    job.cam.gauDelWid = s.wid;
    kqt::Face f = planarFace(db, pl, corners);
    Built r;
    r.id = db.id(f);
    kqt::LeakCheck lc;
    RsPool* pool = RsPoolCreate(78403, 40960);
    EXPECT_NE(pool, nullptr);
    mdlSP* m = nullptr;
    int32_t spare = 0, cad = 0;
    VAdirRec* geo = nullptr;
    testing::internal::CaptureStdout();
    r.st = KQglbNMdlSrf(pool, r.id, &tol, ofsDir, 1, &m, &spare, &cad, &geo);
    r.out = testing::internal::GetCapturedStdout();
    RsPoolDelete(pool);
    r.mdl.reset(m);
    if (m)
        for (int32_t k = 0; k < m->bptnum; ++k) r.uv.push_back(pl.uv(m->bptSP[k].pntA));
    return r;
}

std::string report(int32_t id, const Vec3& p, bool kept) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "### Gauji Removal Judgment Information ###\n"
                  "\tGauji Target Surface ID : %d\n"
                  "\tGauji Point : %10.4f, %10.4f, %10.4f\n"
                  "\tGauji Judgment : Removal -> %s\n",
                  id, p[0], p[1], p[2], kept ? "Not Removal" : "Removal");
    return buf;
}

// What every finished model must show: made, sound, one closed loop.
void expectSoundModel(const Built& r) {
    ASSERT_GE(r.st, 0);
    ASSERT_NE(r.st, NMDLSRF_SMALL);
    ASSERT_TRUE(r.mdl);
    EXPECT_EQ(r.mdl->entid, r.id);
    for (const std::string& v : kqt::modelViolations(r.mdl.get())) ADD_FAILURE() << v;
    ASSERT_GT(r.uv.size(), 3u);
    ASSERT_GT(r.mdl->blnnum, 0);
    EXPECT_NEAR(r.uv.front()[0], r.uv.back()[0], 1e-9);
    EXPECT_NEAR(r.uv.front()[1], r.uv.back()[1], 1e-9);
}

struct Case {
    const char* name;
    const Poly* loop;
    Settings set;
    bool kept;
    const Poly* left;  // the loop the boundary points must trace
};

// The fold turns against the loop and goes whatever the settings; a curl
// turns with it and stays while it is at least as wide as the removal
// width: the 1.2 wide one under 0.05, the 0.04 wide sliver only under a
// width below 0.04.
const Case kCases[] = {
    {"fold_removed", &kFold, {}, false, &kFoldCut},
    {"fold_removed_without_settings", &kFold, {0, 0, 0}, false, &kFoldCut},
    {"fold_removed_under_a_width_that_keeps_curls", &kFold, {0.01, 0.2, 0.001}, false, &kFoldCut},
    {"curl_kept", &kCurl, {}, true, &kCurl},
    {"sliver_narrower_than_the_width_removed", &kSliver, {}, false, &kCurlCut},
    {"sliver_kept_under_a_smaller_width", &kSliver, {0.01, 0.2, 0.01}, true, &kSliver},
};

TEST(KQglbNMdlSrfGouge, FoldIsFoundReportedAndRemovedOrKeptAndFlagged) {
    for (const Placement& pl : kPlacements) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(pl.name) + " " + c.name);
            Built r = build(pl, *c.loop, c.set, OFS_ALONG);
            expectSoundModel(r);
            if (!r.mdl) continue;
            // One judgment, at the crossing, reported exactly once.
            EXPECT_EQ(r.out, report(r.id, pl.at(kCrossing), c.kept));
            EXPECT_EQ(r.mdl->blnSP[0].gauflg, c.kept ? 1 : 0);
            // The boundary points enclose what is left, lie on the face's
            // boundary, and meet themselves only where a kept curl crosses.
            EXPECT_NEAR(shoelace(r.uv), shoelace(*c.left), 1e-9);
            for (size_t k = 0; k < r.uv.size(); ++k)
                EXPECT_LT(distToLoop(r.uv[k], *c.left), 1e-9) << k;
            if (c.kept) {
                EXPECT_GT(selfContacts(r.uv), 0);
            } else {
                EXPECT_EQ(selfContacts(r.uv), 0);
            }
            // Every corner of what is left is still a boundary point.
            for (const Vec2& q : *c.left) {
                const bool found = std::any_of(r.uv.begin(), r.uv.end(), [&](const Vec2& p) {
                    return std::hypot(p[0] - q[0], p[1] - q[1]) < 1e-9;
                });
                EXPECT_TRUE(found) << q[0] << ", " << q[1];
            }
        }
    }
}

TEST(KQglbNMdlSrfGouge, OffsetSideDoesNotChangeWhatIsFound) {
    // The search sees the base boundary: without an offset, against the
    // normal, or with a tool too small to offset, the same fold is found,
    // judged and cut, and the same boundary points are left.
    struct Side {
        const char* name;
        int32_t ofs;
        tolIn tol;
    } const sides[] = {
        {"none", OFS_NONE, kqt::usualTol()},
        {"against", OFS_AGAINST, kqt::usualTol()},
        {"small_tool", OFS_ALONG, kqt::usualTol(0.01, 0.01)},
    };
    const Placement& pl = kPlacements[0];
    Built ref = build(pl, kFold, {}, OFS_ALONG);
    expectSoundModel(ref);
    ASSERT_TRUE(ref.mdl);
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        Built r = build(pl, kFold, {}, s.ofs, s.tol);
        expectSoundModel(r);
        if (!r.mdl) continue;
        EXPECT_EQ(r.out, report(r.id, pl.at(kCrossing), false));
        EXPECT_EQ(r.mdl->blnSP[0].gauflg, 0);
        ASSERT_EQ(r.uv.size(), ref.uv.size());
        for (size_t k = 0; k < r.uv.size(); ++k) {
            EXPECT_DOUBLE_EQ(r.uv[k][0], ref.uv[k][0]) << k;
            EXPECT_DOUBLE_EQ(r.uv[k][1], ref.uv[k][1]) << k;
        }
    }
}

TEST(KQglbNMdlSrfGouge, LoopThatNeverMeetsItselfReportsNoGouge) {
    // A corner as sharp as the fold's, with and without an offset: nothing
    // to judge, nothing flagged, every point kept.
    for (const Placement& pl : kPlacements) {
        for (int32_t ofs : {OFS_NONE, OFS_ALONG}) {
            SCOPED_TRACE(std::string(pl.name) + " OfsDir " + std::to_string(ofs));
            Built r = build(pl, kSpike, {}, ofs);
            expectSoundModel(r);
            if (!r.mdl) continue;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.mdl->blnSP[0].gauflg, 0);
            EXPECT_NEAR(shoelace(r.uv), shoelace(kSpike), 1e-9);
            EXPECT_EQ(selfContacts(r.uv), 0);
        }
    }
}

TEST(KQglbNMdlSrfGouge, KeptFlagBelongsToOneBuildOnly) {
    // A build that keeps a gouge does not leave its flag to the next.
    const Placement& pl = kPlacements[0];
    Built kept = build(pl, kCurl, {}, OFS_ALONG);
    ASSERT_TRUE(kept.mdl);
    EXPECT_EQ(kept.mdl->blnSP[0].gauflg, 1);
    for (const Poly* loop : {&kFold, &kSpike}) {
        Built r = build(pl, *loop, {}, OFS_ALONG);
        ASSERT_TRUE(r.mdl);
        EXPECT_EQ(r.mdl->blnSP[0].gauflg, 0);
    }
}

}  // namespace
