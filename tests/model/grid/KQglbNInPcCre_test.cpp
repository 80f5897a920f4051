/*
 * Checks how KQglbNInPcCre turns a surface into starting u and v rows: two ends for a straight
 * direction, breakpoints for a free-form one, and for an arc enough steps to meet a chord
 * tolerance at the offset radius. Tests build a surface, call through patches, copy the rows out
 * with row and compare them exactly or through expectArcRow. Later tests arm a kernel fault or an
 * allocation failure and expect a status for the surface's kind and a null record. Rows are read
 * while their pool is still alive.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "KQglbMdl.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::Directrix;
using kqt::kPi;
using kqt::Profile;

constexpr double kPlyTol = 0.0075;  // chktol 0.01 less a quarter
constexpr double kChkTol = 0.01;

// Owns a pool for one scope. The tests declare it after the surface and the leak check, and locals
// are destroyed in reverse order, so the pool goes first and the record must be read before the
// scope ends.
struct Pool {
    RsPool* p = RsPoolCreate(77725, 40960);
    ~Pool() { RsPoolDelete(p); }
};

// Fixes the tolerances so that a test varies just the pool, surface, offset and output. The cast
// is needed because the parameter is a plain double*; kTolA is shared between tests, so a callee
// writing to it would disturb the others.
int32_t patches(RsPool* pool, ysrfSP* s, int32_t ofsdir, double ofsval, pcRec** pc) {
    double prmtol[2] = {0.001, 0.001};
    return KQglbNInPcCre(pool, s, ofsdir, ofsval, const_cast<double*>(kqt::kTolA), prmtol, kChkTol,
                         kPlyTol, pc);
}

// num counts intervals, so the row holds num + 1 values: 4 intervals give 5. A null row becomes an
// empty vector, which fails a comparison instead of being read through.
std::vector<double> row(const double* r, int32_t num) {
    return r ? std::vector<double>(r, r + num + 1) : std::vector<double>{};
}

// An arc row at radius rad over [a, b]: exact ends, ascending, and every
// step's sagitta within the chord tolerance.
void expectArcRow(const std::vector<double>& r, double rad, double a, double b) {
    // ASSERT leaves this helper but not the calling test; it stops here because front and back
    // need at least one value.
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r.front(), a);
    EXPECT_EQ(r.back(), b);
    double worst = 0;
    for (size_t i = 1; i < r.size(); ++i) {
        double d = r[i] - r[i - 1];
        ASSERT_GT(d, 0.0) << "step " << i;
        // A step of d radians bows rad·(1 − cos(d/2)) away from its chord; the worst step decides.
        worst = std::max(worst, rad * (1 - std::cos(d / 2)));
    }
    // The tiny relative slack absorbs rounding when a step sits right on the tolerance.
    EXPECT_LE(worst, kPlyTol * (1 + 1e-9));
    // and not a row far denser than the tolerance needs
    double need = std::ceil((b - a) / (2 * std::acos(1 - kPlyTol / rad)));
    // At radius 15 over 0 to π the widest allowed step is 2·acos(1 − 0.0005) ≈ 0.06325, so need is
    // 50 and up to 204 steps pass.
    EXPECT_LE(double(r.size() - 1), 4 * need + 4);
}

TEST(KQglbNInPcCre, StraightAndFreeFormRows) {
    const double l116 = std::sqrt(116.0);
    struct Case {
        const char* name;
        std::function<ysrfSP*()> make;
        std::vector<double> u, v;
        // 1 goes with rows of free-form breakpoints, 2 with straight ones and, in the next test,
        // with arcs.
        uint8_t udv, vdv;
    } cases[] = {
        {"plane", kqt::fxPlane, {0, 10}, {0, 10}, 2, 2},
        {"free-form", [] { return kqt::fxBicubic(); }, {0, 2, 5, 7.5, 10}, {0, 3, 6, 10}, 1, 1},
        {"tab. cyl., line", [] { return kqt::fxTabCyl(Directrix::Line); }, {0, 10}, {0, 10}, 2, 2},
        {"tab. cyl., free-form", [] { return kqt::fxTabCyl(Directrix::Bspl); }, {0, 0.4, 1}, {0, 10}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared first so that its destructor runs last, after the pool and the surface have
        // been released.
        kqt::LeakCheck lc;
        kqt::SrfPtr s(c.make());
        Pool pool;
        pcRec* pc = nullptr;
        ASSERT_EQ(patches(pool.p, s.get(), 1, 5, &pc), NINPCCRE_OK);
        EXPECT_EQ(row(pc->uprmSP, pc->unum), c.u);
        EXPECT_EQ(row(pc->vprmSP, pc->vnum), c.v);
        EXPECT_EQ(pc->udvtyp, c.udv);
        EXPECT_EQ(pc->vdvtyp, c.vdv);
        // OR-ing the two lets one check require both to be 0, the value for a row that is not an
        // arc.
        EXPECT_EQ(pc->Utyp | pc->Vtyp, 0);
        EXPECT_EQ(pc->Urdia, 0.0);
        EXPECT_EQ(pc->Vrdia, 0.0);
    }
    // revolutions: the arc round the axis, the profile's own row along it
    struct Rvl {
        Profile p;
        std::vector<double> v;
        uint8_t vdv;
    } rvls[] = {{Profile::Line, {0, l116}, 2}, {Profile::Bspl, {0, 0.4, 1}, 1}};
    for (const Rvl& c : rvls) {
        kqt::LeakCheck lc;
        kqt::SrfPtr s(kqt::fxRevolution(c.p));
        Pool pool;
        pcRec* pc = nullptr;
        ASSERT_EQ(patches(pool.p, s.get(), 1, 5, &pc), NINPCCRE_OK);
        // Just the v row is compared here, as the u row is an arc whose step count depends on the
        // tolerance. A line profile keeps its two ends, 0 and √116 ≈ 10.77.
        EXPECT_EQ(row(pc->vprmSP, pc->vnum), c.v);
        EXPECT_EQ(pc->vdvtyp, c.vdv);
        EXPECT_EQ(pc->Vtyp, 0);
    }
}

// With ofsdir 1 the half cylinder is expected at 10 + 5 = 15; with ofsdir 0 the offset is left out
// and it stays at 10. The radius matters because the same angle bows further on a larger circle: a
// row just fine enough for 10 would bow 1.5 times the tolerance at 15.
TEST(KQglbNInPcCre, ArcRowsMeetTheChordToleranceAtTheOffsetRadius) {
    struct Case {
        const char* name;
        std::function<ysrfSP*()> make;
        int32_t ofsdir;
        double ofsval;
        double urad, ua, ub;  // urad 0: no U arc
        double vrad, va, vb;  // vrad 0: no V arc
    } cases[] = {
        {"half cylinder, offset 5", kqt::fxHalfCylinder, 1, 5, 15, 0, kPi, 0, 0, 0},
        {"half cylinder, no offset side", kqt::fxHalfCylinder, 0, 5, 10, 0, kPi, 0, 0, 0},
        {"full cylinder", kqt::fxFullCylinder, 2, 1, 11, 0, 2 * kPi, 0, 0, 0},
        // the area's widest circle (radius 10 at v = 10), not the reference
        // circle at v = 0
        {"cone", kqt::fxCone, 1, 2, 12, 0, 2 * kPi, 0, 0, 0},
        {"sphere", kqt::fxSphere, 3, 1, 11, 0, 2 * kPi, 11, -kPi / 2, kPi / 2},
        {"tab. cyl., circle", [] { return kqt::fxTabCyl(Directrix::Circle); }, 1, 5, 15, 0, kPi, 0, 0, 0},
        // the far point (8,0,10) turns at radius 8
        {"revolution, line", [] { return kqt::fxRevolution(Profile::Line); }, 1, 1, 9, 0, 2 * kPi, 0, 0, 0},
        {"revolution, arc", [] { return kqt::fxRevolution(Profile::Arc); }, 1, 1, 11, 0, 2 * kPi, 11, 0, kPi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        kqt::SrfPtr s(c.make());
        Pool pool;
        pcRec* pc = nullptr;
        ASSERT_EQ(patches(pool.p, s.get(), c.ofsdir, c.ofsval, &pc), NINPCCRE_OK);
        EXPECT_EQ(pc->udvtyp, 2);
        EXPECT_EQ(pc->vdvtyp, 2);
        EXPECT_EQ(pc->Utyp, 1);
        // Urdia holds the radius at the offset, not a diameter: 8 + 1 = 9 for the revolved line.
        EXPECT_DOUBLE_EQ(pc->Urdia, c.urad);
        {
            // The helper's failures point at lines shared by both rows, so the trace tells which
            // row broke.
            SCOPED_TRACE("U row");
            expectArcRow(row(pc->uprmSP, pc->unum), c.urad, c.ua, c.ub);
        }
        EXPECT_EQ(pc->Vtyp, c.vrad > 0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(pc->Vrdia, c.vrad);
        // expectArcRow divides by the radius, so a vrad of 0 must not reach it.
        if (c.vrad > 0) {
            SCOPED_TRACE("V row");
            expectArcRow(row(pc->vprmSP, pc->vnum), c.vrad, c.va, c.vb);
        } else {
            // A direction without an arc keeps its two ends and nothing between them.
            EXPECT_EQ(row(pc->vprmSP, pc->vnum).size(), 2u);
        }
    }
}

TEST(KQglbNInPcCre, EllipseRowSpansTheDirectrix) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxTabCyl(Directrix::Ellipse));
    Pool pool;
    pcRec* pc = nullptr;
    ASSERT_EQ(patches(pool.p, s.get(), 1, 1, &pc), NINPCCRE_OK);
    EXPECT_EQ(pc->Utyp, 1);
    // The offset of 1 takes the half axes 10 and 5 to 11 and 6, and the larger one is reported.
    EXPECT_DOUBLE_EQ(pc->Urdia, 11);
    auto u = row(pc->uprmSP, pc->unum);
    ASSERT_GE(u.size(), 3u);
    EXPECT_EQ(u.front(), 0);
    EXPECT_EQ(u.back(), kPi);
    // Strictly rising values also keep the chords below from having zero length, which the
    // distance divides by.
    for (size_t i = 1; i < u.size(); ++i) EXPECT_GT(u[i], u[i - 1]);
    // the chord of each step on the offset ellipse (11, 6)
    for (size_t i = 1; i < u.size(); ++i) {
        // The point of an ellipse farthest from a chord lies at the middle parameter, as on a
        // circle, because an ellipse is a stretched circle and stretching keeps that point
        // farthest. One sample per step is therefore enough.
        double tm = (u[i] + u[i - 1]) / 2;
        double a[2] = {11 * std::cos(u[i - 1]), 6 * std::sin(u[i - 1])};
        double b[2] = {11 * std::cos(u[i]), 6 * std::sin(u[i])};
        double m[2] = {11 * std::cos(tm), 6 * std::sin(tm)};
        double dx = b[0] - a[0], dy = b[1] - a[1];
        // The cross product is twice the area of the triangle a, b, m; divided by the chord length
        // it gives the height of m over the chord.
        double d = std::fabs((m[0] - a[0]) * dy - (m[1] - a[1]) * dx) / std::hypot(dx, dy);
        EXPECT_LE(d, kPlyTol * 1.01) << "step " << i;
    }
}

TEST(KQglbNInPcCre, DirectrixArcAwayFromAngleZero) {
    // A directrix from π/6 to 2π/3: the arc the row is made from counts its
    // angle from its own start, so the row must be moved onto the
    // directrix's range to match the surface's u.
    kqt::LeakCheck lc;
    const double c[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, dir[3] = {0, 0, 1};
    // Order is u start, u end, v start, v end; the u pair repeats the circle's own limits.
    const double area[4] = {kPi / 6, 2 * kPi / 3, 0, 10};
    kqt::SrfPtr s(FkSrfNewTbc(FkCrvNewCir(c, x, y, 10, kPi / 6, 2 * kPi / 3), dir, area));
    ASSERT_TRUE(s);
    Pool pool;
    pcRec* pc = nullptr;
    ASSERT_EQ(patches(pool.p, s.get(), 1, 5, &pc), NINPCCRE_OK);
    // Counted from its own start the arc would run 0 to π/2; adding π/6 gives the expected range.
    // The ends are compared exactly, so even rounding in that shift would show.
    expectArcRow(row(pc->uprmSP, pc->unum), 15, kPi / 6, 2 * kPi / 3);
}

TEST(KQglbNInPcCre, ReversedAxisCylinderQuarter) {
    // sense 2 turns the axis, not the way u runs round it
    kqt::LeakCheck lc;
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
    const double area[4] = {0, kPi / 2, 0, 10};
    // Both senses expect the same row, 0 to π/2 at radius 15; a row negated or shifted for sense 2
    // would miss these ends.
    for (int32_t sense : {1, 2}) {
        SCOPED_TRACE(sense);
        kqt::SrfPtr s(FkSrfNewCyl(o, x, y, z, 10, sense, area));
        ASSERT_TRUE(s);
        Pool pool;
        pcRec* pc = nullptr;
        ASSERT_EQ(patches(pool.p, s.get(), 1, 5, &pc), NINPCCRE_OK);
        expectArcRow(row(pc->uprmSP, pc->unum), 15, 0, kPi / 2);
    }
}

TEST(KQglbNInPcCre, StatusesOfTheKindsAndTheDispatcher) {
    // Built once, before any fault is armed and outside each case's leak check, so that a fault
    // hits the call under test and not the making of its surface.
    kqt::SrfPtr cyl(kqt::fxHalfCylinder());
    kqt::SrfPtr sph(kqt::fxSphere());
    kqt::SrfPtr arc(kqt::fxRevolution(Profile::Arc));
    kqt::SrfPtr tbc(kqt::fxTabCyl(Directrix::Circle));
    kqt::SrfPtr cone(kqt::fxCone());
    struct Case {
        const char* name;
        ysrfSP* srf;
        const char* op;
        // The nth call of op answers sts. With nth 2 the approximation of the U arc goes through
        // and that of the V arc fails.
        int32_t nth, sts;
        int32_t expected;
    } cases[] = {
        {"cylinder: arc not made", cyl.get(), "FkArcCrvCre", 1, -1, NINPCCRE_CYL},
        {"cylinder: approximation fails", cyl.get(), "FkCrvPlyApx", 1, -1, NINPCCRE_CYL},
        {"cylinder: approximation answers 4", cyl.get(), "FkCrvPlyApx", 1, 4, NINPCCRE_CYL},
        {"cylinder: approximation answers 5", cyl.get(), "FkCrvPlyApx", 1, 5, NINPCCRE_CYL},
        {"cone: arc not made", cone.get(), "FkArcCrvCre", 1, -1, NINPCCRE_CONE},
        {"sphere: the V arc fails", sph.get(), "FkCrvPlyApx", 2, -1, NINPCCRE_SPHERE},
        {"tab. cyl.: arc not made", tbc.get(), "FkArcCrvCre", 1, -1, NINPCCRE_TABCYL},
        {"revolution: far point fails", arc.get(), "FkFcrvApx", 1, -1, NINPCCRE_REVOL},
        {"revolution: the V arc fails", arc.get(), "FkCrvPlyApx", 2, 4, NINPCCRE_REVOL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        Pool pool;
        PfFaultSet(c.op, 0, c.nth, c.sts);
        // Starts out non-null so that the null check below proves the call cleared it.
        pcRec* pc = reinterpret_cast<pcRec*>(&pool);
        EXPECT_EQ(patches(pool.p, c.srf, 1, 5, &pc), c.expected);
        EXPECT_EQ(pc, nullptr);
        // Reached even when a check above fails, since those are EXPECT and not ASSERT; a fault
        // left armed could hit the next case.
        PfFaultClear();
    }
    {
        SCOPED_TRACE("kind outside 1 to 7");
        kqt::LeakCheck lc;
        Pool pool;
        const int32_t keep = cyl->bsrf_p->kind;
        cyl->bsrf_p->kind = 8;
        pcRec* pc = nullptr;
        EXPECT_EQ(patches(pool.p, cyl.get(), 1, 5, &pc), NINPCCRE_KIND);
        EXPECT_EQ(pc, nullptr);
        // Put back before the surface is used again, so that the null pool below is judged with a
        // valid kind, and before the surface is destroyed.
        cyl->bsrf_p->kind = keep;
        EXPECT_EQ(patches(pool.p, nullptr, 1, 5, &pc), NINPCCRE_KIND);
        EXPECT_EQ(patches(pool.p, cyl.get(), 1, 5, nullptr), NINPCCRE_KIND);
        // With surface and output both given, a null pool counts as lack of memory, not as a bad
        // kind.
        EXPECT_EQ(patches(nullptr, cyl.get(), 1, 5, &pc), NINPCCRE_NOMEM);
    }
}

TEST(KQglbNInPcCre, ProfileOnTheAxis) {
    // every point of the profile within 10·tolA[0] of the axis
    kqt::LeakCheck lc;
    // The ends lie 0.02 and 0.05 from the z axis, so 0.05 is the distance that has to fall within
    // the limit.
    const double p0[3] = {0.02, 0, 0}, p1[3] = {0.05, 0, 10}, o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    // The v range is the line's length: the radius changes by 0.05 − 0.02 = 0.03 over a height of
    // 10.
    const double area[4] = {0, 2 * kPi, 0, std::hypot(0.03, 10.0)};
    kqt::SrfPtr s(FkSrfNewRvl(FkCrvNewLin(p0, p1), o, z, 1, area));
    ASSERT_TRUE(s);
    Pool pool;
    pcRec pc{};
    // Called directly because the dispatcher hides this status: for the same surface it answers
    // NINPCCRE_REVOL below.
    EXPECT_EQ(KQglbNInPcRvl(pool.p, s.get(), 1, 5, const_cast<double*>(kqt::kTolA), nullptr, kChkTol,
                            kPlyTol, &pc),
              NINPC_ONAXIS);
    pcRec* out = nullptr;
    EXPECT_EQ(patches(pool.p, s.get(), 1, 5, &out), NINPCCRE_REVOL);
}

TEST(KQglbNInPcCre, MemoryFailuresLeaveNothingHeld) {
    struct Case {
        const char* name;
        std::function<ysrfSP*()> make;
        int32_t kindErr;
    } cases[] = {
        {"plane", kqt::fxPlane, NINPCCRE_PLANE},
        {"free-form", [] { return kqt::fxBicubic(); }, NINPCCRE_BSPL},
        {"sphere", kqt::fxSphere, NINPCCRE_SPHERE},
        {"tab. cyl., ellipse", [] { return kqt::fxTabCyl(Directrix::Ellipse); }, NINPCCRE_TABCYL},
        {"revolution, arc", [] { return kqt::fxRevolution(Profile::Arc); }, NINPCCRE_REVOL},
        {"cone", kqt::fxCone, NINPCCRE_CONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::SrfPtr s(c.make());
        pcRec* pc = nullptr;
        kqt::sweepAllocFailures(
            [&] {
                // Made inside the swept call so that the pool's own allocations can fail too. The
                // cast in the next line gives the returns one type, which a deduced lambda return
                // type needs.
                RsPool* pool = RsPoolCreate(77725, 40960);
                if (!pool) return int32_t(NINPCCRE_NOMEM);
                int32_t st = patches(pool, s.get(), 1, 5, &pc);
                if (st != 0) {
                    EXPECT_EQ(pc, nullptr);
                }
                RsPoolDelete(pool);
                return st;
            },
            [&](int32_t st, bool failed) {
                // A run without a failed allocation must succeed, or the sweep could pass on a
                // call that fails for some other reason.
                if (!failed) {
                    EXPECT_EQ(st, 0);
                } else {  // the pool's own or a kernel allocation
                    EXPECT_TRUE(st == NINPCCRE_NOMEM || st == c.kindErr) << st;
                }
            });
    }
}

TEST(KQglbNInPcCre, TracesTheRows) {
    kqt::SrfPtr s(kqt::fxBicubic());
    // Set up before the call so that its output is caught; it takes the same number the pool is
    // created with.
    kqt::TraceCapture tc({77725});
    Pool pool;
    pcRec* pc = nullptr;
    ASSERT_EQ(patches(pool.p, s.get(), 1, 5, &pc), 0);
    // ### 基底面の初期パッチデータ[U:4,V:3] ###
    EXPECT_TRUE(tc.has("### \x8a\xee\x92\xea\x96\xca\x82\xcc\x8f\x89\x8a\xfa\x83\x70\x83\x62\x83\x60"
                       "\x83\x66\x81\x5b\x83\x5e[U:4,V:3] ###\n"
                       "[\x82\x95\x95\xfb\x8c\xfc\x83\x70\x83\x89\x83\x81\x83\x5e\x97\xf1]\n"
                       "       0.000000     2.000000     5.000000     7.500000    10.000000\n"
                       "[\x82\x96\x95\xfb\x8c\xfc\x83\x70\x83\x89\x83\x81\x83\x5e\x97\xf1]\n"
                       "       0.000000     3.000000     6.000000    10.000000\n"
                       "stat =\n 0\n"))
        << tc.text();
    EXPECT_TRUE(tc.has("ofsdir:1 ofsval:5.000000\n")) << tc.text();
}

}  // namespace
