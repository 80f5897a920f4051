// Face conversion: the trimmed kernel surface's loops bound the face's
// region, checked by FkSrfUvInOut against closed forms of the regions and
// against an independent point-in-polygon of the loops the database keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "dozur.h"
#include "entsup.h"
#include "kqdb.h"
#include "kqsurf.h"
#include "kqtest.h"
#include "vadir.h"

namespace {

using kqt::Vec2;
constexpr double kPi = kqt::kPi;

// The host's path: face record, loop ids, lists B, conversion, release.
int32_t convertFace(int32_t faceId, ysrfSP** out) {
    VAdirRec* rec = nullptr;
    int32_t st = VAdirGetGeo(faceId, 1, &rec);
    // Nothing but the record has been asked for yet, so this is the one early return; later
    // failures fall through to the releases below.
    if (st != 0) return st;
    int32_t n = 0, *lops = nullptr;
    st = VAdirInqFacLp(faceId, &n, &lops);
    std::vector<int32_t> cnt(n);
    // Null lists and zero counts let the release loop below run over loops that were not read
    // after an earlier failure.
    std::vector<void**> lstB(n, nullptr);
    for (int32_t i = 0; st == 0 && i < n; ++i) {
        void** a = nullptr;
        // Each loop comes as two lists and only B goes to the conversion. List A is given back at
        // once, its items before the array, since the array holds the pointers to them.
        st = VAdirGetLop(lops[i], &cnt[i], &a, &lstB[i]);
        VAdirWkFree01(cnt[i], a);
        RsMemFree(a);
    }
    // Skipped after a failure, but the releases that follow run in both cases.
    if (st == 0) st = DOzurChgSrfSY(rec, n, cnt.data(), lstB.data(), kqt::kTolA, out);
    for (int32_t i = 0; i < n; ++i) {
        VAdirWkFree01(cnt[i], lstB[i]);
        RsMemFree(lstB[i]);
    }
    VAdirWkFree02(lops);
    void* p = rec;
    // The record and lists are gone when the caller gets the surface, so *out must not depend on
    // them.
    VAdirWkFree01(1, &p);
    return st;
}

// Independent even-odd test against closed uv polygons; near(…) is the
// distance to the nearest polygon edge.
bool pip(const std::vector<std::vector<Vec2>>& polys, double u, double v, double* near) {
    // One parity flag is shared by all polygons, which is what makes holes work. For the square
    // 0..10 with a hole of radius 2 around (5, 5), the ray from the centre towards larger u
    // crosses the hole and then the square: two crossings, so outside.
    bool odd = false;
    *near = 1e300;
    for (const auto& pl : polys) {
        const size_t n = pl.size();
        // j trails i and starts at the last point, so the closing edge is covered without
        // repeating the first point. An empty polygon does not enter the loop.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = pl[j], b = pl[i];
            const double du = b[0] - a[0], dv = b[1] - a[1], l2 = du * du + dv * dv;
            // Foot of the perpendicular as a fraction of the edge. A zero-length edge takes 0 to
            // avoid dividing by zero, and the clamp on the next line keeps the foot between the
            // edge's ends.
            double t = l2 > 0 ? ((u - a[0]) * du + (v - a[1]) * dv) / l2 : 0;
            t = std::fmax(0, std::fmin(1, t));
            *near = std::fmin(*near, std::hypot(a[0] + t * du - u, a[1] + t * dv - v));
            // The strict comparison on both ends counts a vertex lying exactly at v once where the
            // outline passes through it. It also passes over horizontal edges, so the divisor a[1]
            // - b[1] is not zero when it is used.
            if ((b[1] > v) != (a[1] > v) && u < (a[0] - b[0]) * (v - b[1]) / (a[1] - b[1]) + b[0]) odd = !odd;
        }
    }
    return odd;
}

struct Case {
    const char* name;
    // Builds the model in the given database and returns the face with its loops, which the test
    // needs for the expected loop count and the reference polygons.
    std::function<std::pair<kqt::Face, std::vector<kqt::Loop>>(kqt::ModelDb&)> build;
    std::function<bool(double, double)> inside;  // closed form of the region; null: polygons only
    // Larger for the face with the round hole, because a polygon only approximates a circle and
    // may disagree with the closed form close to it.
    double margin;                                // skip points this close to the region's border
    // Counted in whole periods of 2π and applied only to the polygon test: the database's loops
    // may lie a period away, while the closed forms are written for the surface's own area.
    double uShift;                                // where the loops sit against the area (periods)
};

std::vector<Case> cases() {
    // Cross product of the edge a→b with the offset from a, positive when (u, v) lies to the left.
    // For the edge (1, 1)→(9, 2) and the point (5, 5) it is 8·4 - 1·4 = 28.
    auto q = [](double ax, double ay, double bx, double by, double u, double v) {
        return (bx - ax) * (v - ay) - (by - ay) * (u - ax);
    };
    return {
        {"plane with a hole",
         [](kqt::ModelDb& db) { auto m = kqt::planeHole(db); return std::make_pair(m.face, std::vector{m.outer, m.hole}); },
         [](double u, double v) { return u >= 0 && u <= 10 && v >= 0 && v <= 10 && std::hypot(u - 5, v - 5) > 2; },
         1e-3, 0},
        {"half cylinder",
         [](kqt::ModelDb& db) { auto m = kqt::halfCylinder(db); return std::make_pair(m.face, std::vector{m.outer}); },
         [](double u, double v) { return u >= 0 && u <= kPi && v >= 0 && v <= 20; }, 1e-6, 0},
        {"full cylinder",
         [](kqt::ModelDb& db) { auto m = kqt::fullCylinder(db); return std::make_pair(m.face, std::vector{m.outer}); },
         [](double u, double v) { return u >= 0 && u <= 2 * kPi && v >= 0 && v <= 20; }, 1e-6, 0},
        {"full cylinder a period away",
         [](kqt::ModelDb& db) { auto m = kqt::fullCylinder(db, 1); return std::make_pair(m.face, std::vector{m.outer}); },
         [](double u, double v) { return u >= 0 && u <= 2 * kPi && v >= 0 && v <= 20; }, 1e-6, 1},
        {"cone with its apex inside",
         [](kqt::ModelDb& db) { auto m = kqt::coneApex(db); return std::make_pair(m.face, std::vector{m.outer}); },
         [](double u, double v) { return u >= 0 && u <= 2 * kPi && v >= -10 && v <= 10; }, 1e-6, 0},
        {"sphere cap",
         [](kqt::ModelDb& db) { auto m = kqt::sphereCap(db); return std::make_pair(m.face, std::vector{m.outer}); },
         [](double, double v) { return v >= kPi / 6 && v <= kPi / 2; }, 1e-6, 0},
        {"revolution",
         [](kqt::ModelDb& db) { auto m = kqt::revolution(db); return std::make_pair(m.face, std::vector{m.outer}); },
         [](double, double v) { return v >= 0 && v <= std::sqrt(116.0); }, 1e-6, 0},
        {"tabulated cylinder",
         [](kqt::ModelDb& db) { auto m = kqt::tabCylinder(db); return std::make_pair(m.face, std::vector{m.outer}); },
         [](double u, double v) { return u >= 0 && u <= kPi && v >= 0 && v <= 10; }, 1e-6, 0},
        {"trimmed bicubic",
         [](kqt::ModelDb& db) { auto m = kqt::bicubic(db); return std::make_pair(m.face, std::vector{m.outer}); },
         [q](double u, double v) {
             // The corners run counter-clockwise round a convex quadrilateral, so a point is
             // inside when it lies to the left of, or on, all four sides.
             return q(1, 1, 9, 2, u, v) >= 0 && q(9, 2, 8, 9, u, v) >= 0 && q(8, 9, 2, 8, u, v) >= 0 &&
                    q(2, 8, 1, 1, u, v) >= 0;
         },
         1e-6, 0},
        {"sharp edge, second face",
         [](kqt::ModelDb& db) {
             auto m = kqt::sharpEdge(db);
             return std::make_pair(m.b, std::vector<kqt::Loop>{{m.b.fd, 1}});
         },
         [](double u, double v) { return u >= 0 && u <= 10 && v >= 0 && v <= 10; }, 1e-6, 0},
    };
}

TEST(DOzurChgSrfSY, TrimmingLoopsBoundTheFace) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::ModelDb db;
            auto [face, loops] = c.build(db);
            const ysrfSP* base = db.surface(face);
            kqt::LeakCheck lc;
            ysrfSP* s = nullptr;
            ASSERT_EQ(convertFace(db.id(face), &s), 0);
            // Takes over the surface right after the status check, so that a later failed
            // assertion still releases it, and does so before lc is destroyed.
            kqt::SrfPtr hold(s);

            // The record as the library reads it.
            EXPECT_EQ(s->mtype, s->bsrf_p->kind);
            EXPECT_EQ(s->mtype, base->bsrf_p->kind);
            ASSERT_NE(s->prmA, nullptr);
            EXPECT_EQ(s->boxflg, 0);
            EXPECT_TRUE(s->srfside == 0 || s->srfside == 1);
            ASSERT_EQ(s->nlop, static_cast<int32_t>(loops.size()));

            // Each trimming loop closes head to tail in (u, v, 0).
            for (int32_t l = 0; l < s->nlop; ++l) {
                const FkTrmLop& lp = s->lopA[l];
                ASSERT_GT(lp.ncrv, 0);
                for (int32_t i = 0; i < lp.ncrv; ++i) {
                    const ycrvSP* a = lp.crvA[i];
                    // The modulo pairs the last curve with the first. A loop made of a single
                    // curve is compared with itself and so must be closed.
                    const ycrvSP* b = lp.crvA[(i + 1) % lp.ncrv];
                    EXPECT_TRUE(a->def->kind == FK_CRV_LINE || a->def->kind == FK_CRV_BSPL);
                    double e[3], st[3];
                    ASSERT_EQ(FkCrvEndPnt(a, 1, e), 0);
                    ASSERT_EQ(FkCrvEndPnt(b, 0, st), 0);
                    if (a->def->kind == FK_CRV_LINE) {  // lines run along an axis
                        double s0[3];
                        ASSERT_EQ(FkCrvEndPnt(a, 0, s0), 0);
                        // Exact equality on purpose: a line has to keep one coordinate unchanged
                        // from start to end, not merely nearly so.
                        EXPECT_TRUE(s0[0] == e[0] || s0[1] == e[1]) << "loop " << l << " curve " << i;
                    }
                    // Neighbouring curves may miss each other by a small gap in u and v, whereas
                    // the third coordinate below has to be exactly zero.
                    EXPECT_NEAR(e[0], st[0], 1e-7) << "loop " << l << " curve " << i;
                    EXPECT_NEAR(e[1], st[1], 1e-7) << "loop " << l << " curve " << i;
                    EXPECT_EQ(e[2], 0.0);
                }
            }

            // Inside tests on a grid over the area (and a period to either side).
            std::vector<std::vector<Vec2>> polys;
            // The reference outlines come from the database's loops, not from the converted
            // curves, so both sides of the comparison are independent.
            for (const kqt::Loop& l : loops) polys.push_back(db.loopUv(l));
            const double* A = s->prmA;
            // Rotational kinds repeat every 2π in u: a point is in the face when
            // one of its images is.
            const int32_t kind = s->mtype;
            // The test relies on the rotational kinds being numbered without a gap from
            // FK_SRF_REVOL to FK_SRF_SPHERE. They get five images, k = -2..2; other kinds get one.
            const int32_t ks = kind >= FK_SRF_REVOL && kind <= FK_SRF_SPHERE ? 2 : 0;
            int32_t nin = 0, nout = 0;
            for (int i = 0; i <= 40; ++i)
                for (int j = 0; j <= 40; ++j) {
                    // The grid reaches 5 % beyond the area on each side, so that outside points
                    // occur too, and the odd offsets keep samples off round values. For an area
                    // 0..10, u runs from about -0.40 to 10.33.
                    const double u = A[0] - 0.05 * (A[1] - A[0]) + 1.1 * (A[1] - A[0]) * (i + 0.37) / 41;
                    const double v = A[2] - 0.05 * (A[3] - A[2]) + 1.1 * (A[3] - A[2]) * (j + 0.61) / 41;
                    bool inPoly = false, inForm = false, close = false;
                    for (int k = -ks; k <= ks; ++k) {
                        // Reset for each image, because pip overwrites it; close gathers the
                        // result over all images, so a border near any one of them rules the
                        // sample out.
                        double near = 0;
                        inPoly |= pip(polys, u + (k + c.uShift) * 2 * kPi, v, &near);
                        close |= near < c.margin;
                        if (c.inside) inForm |= c.inside(u + k * 2 * kPi, v);
                    }
                    // Right at the border the polygon, the closed form and the tolerance of the
                    // tested call may rightly differ, so such samples say nothing.
                    if (close) continue;
                    const double uv[2] = {u, v};
                    const int32_t r = FkSrfUvInOut(s, uv, kqt::kTolA);
                    // 0 is taken as inside and 2 as outside. With border samples already skipped,
                    // any other status ends this row.
                    ASSERT_TRUE(r == 0 || r == 2) << r;
                    EXPECT_EQ(r == 0, inPoly) << "(" << u << ", " << v << ")";
                    if (c.inside) { EXPECT_EQ(r == 0, inForm) << "(" << u << ", " << v << ")"; }
                    (r == 0 ? nin : nout)++;
                }
            // Without these counts a row would pass even if every sample had been skipped or all
            // had landed on one side.
            EXPECT_GT(nin, 0);
            EXPECT_GT(nout, 0);
        }();
    }
}

// The loops' curves lie on the face's edges: their uv images map onto the
// exact edge vertices through the surface.
TEST(DOzurChgSrfSY, LoopEndsMapOntoTheVertices) {
    kqt::ModelDb db;
    kqt::SphereCap m = kqt::sphereCap(db);
    kqt::LeakCheck lc;
    ysrfSP* s = nullptr;
    ASSERT_EQ(convertFace(db.id(m.face), &s), 0);
    kqt::SrfPtr hold(s);
    ASSERT_EQ(s->nlop, 1);
    // rim, seam up, pole (along the collapsed side), seam down.
    ASSERT_EQ(s->lopA[0].ncrv, 4);
    // The point of the rim at u = 0 on a sphere of radius 10. For v0 = π/6 it is about (8.660, 0,
    // 5).
    const double rim[3] = {10 * std::cos(m.v0), 0, 10 * std::sin(m.v0)};
    // Three values, because a trimming curve is an ordinary space curve with z = 0; the surface
    // evaluation takes u and v from the front of the array.
    double uv[3];
    FkSrfEvl ev;
    ASSERT_EQ(FkCrvEndPnt(s->lopA[0].crvA[0], 0, uv), 0);
    ASSERT_GE(FkSrfEval(s, uv, 0, &ev, nullptr), 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(ev.pnt[k], rim[k], 1e-9);
    // The pole curve runs along v = π/2 across the whole period.
    ASSERT_EQ(FkCrvEndPnt(s->lopA[0].crvA[2], 0, uv), 0);
    double uv2[3];
    ASSERT_EQ(FkCrvEndPnt(s->lopA[0].crvA[2], 1, uv2), 0);
    EXPECT_NEAR(uv[1], kPi / 2, 1e-9);
    EXPECT_NEAR(uv2[1], kPi / 2, 1e-9);
    // The absolute value leaves the running direction open. In space this whole curve falls on the
    // pole, so its length can only be checked in the parameters.
    EXPECT_NEAR(std::fabs(uv2[0] - uv[0]), 2 * kPi, 1e-9);
}

TEST(DOzurChgSrfSY, BadArgumentsAndFaults) {
    kqt::ModelDb db;
    kqt::PlaneHole m = kqt::planeHole(db);
    kqt::LeakCheck lc;
    VAdirRec* rec = nullptr;
    ASSERT_EQ(VAdirGetGeo(db.id(m.face), 1, &rec), 0);
    // Starts non-null and is not dereferenced, so the null check after the refused call shows that
    // the output was cleared.
    ysrfSP* s = reinterpret_cast<ysrfSP*>(8);
    const int32_t cnt[1] = {1};
    EXPECT_EQ(DOzurChgSrfSY(rec, 1, cnt, nullptr, kqt::kTolA, &s), DOZUR_ERR_ARG);
    EXPECT_EQ(s, nullptr);
    void* junk = RsMemCAlloc(0, sizeof(VAdirLopItm));  // not a loop item
    void** lst[1] = {&junk};
    // The list itself is valid here and only its item is wrong, unlike the call above, where the
    // list is null. The item stays the test's to release.
    EXPECT_EQ(DOzurChgSrfSY(rec, 1, cnt, lst, kqt::kTolA, &s), DOZUR_ERR_ARG);
    RsMemFree(junk);
    // No loops: the untrimmed face.
    ASSERT_EQ(DOzurChgSrfSY(rec, 0, nullptr, nullptr, kqt::kTolA, &s), 0);
    // With a loop count of 0, null is accepted for both the counts and the lists.
    EXPECT_EQ(s->nlop, 0);
    EsFreeSrf(s);
    PfFaultSet("DOzurChgSrfSY", 0, 1, -6);
    // Goes through the whole path, so the failure arrives with the record and the loop lists
    // already fetched; convertFace must release them and still return -6.
    EXPECT_EQ(convertFace(db.id(m.face), &s), -6);
    EXPECT_EQ(s, nullptr);
    PfFaultSet("DOzurChgBSfSY", 0, 1, -13);
    EXPECT_EQ(DOzurChgBSfSY(rec, kqt::kTolA, &s), -13);
    // The planted fault strikes one call only: the same call with the same record now succeeds.
    ASSERT_EQ(DOzurChgBSfSY(rec, kqt::kTolA, &s), 0);
    // This conversion takes no loops, so the surface comes out untrimmed although the face has an
    // outline and a hole.
    EXPECT_EQ(s->nlop, 0);
    EXPECT_EQ(s->mtype, FK_SRF_PLANE);
    EsFreeSrf(s);
    RsMemFree(rec);
}

TEST(DOzurChgSrfSY, AllocationFailuresLeaveNothing) {
    kqt::ModelDb db;
    kqt::PlaneHole m = kqt::planeHole(db);
    const int32_t face = db.id(m.face);
    kqt::sweepAllocFailures(
        [&] {
            ysrfSP* s = nullptr;
            // The whole path is inside the sweep, so a forced failure can also strike while the
            // record or the loop lists are being fetched, not just in the conversion.
            int32_t st = convertFace(face, &s);
            if (st != 0) { EXPECT_EQ(s, nullptr); }
            EsFreeSrf(s);
            return st;
        },
        [](int32_t st, bool failed) {
            // The exact code is left open, since it may come from any step of the path; it only
            // has to be negative.
            if (failed) { EXPECT_LT(st, 0); }
            else EXPECT_EQ(st, 0);
        });
}

}  // namespace
