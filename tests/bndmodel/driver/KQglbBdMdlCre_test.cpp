// End to end: boundary models of face pairs built through the surface
// model, checked against closed forms of the offset geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

using kqt::kBdChk;
using kqt::kBdOfs;
using kqt::Vec3;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 0.01;

double d3(const Vec3& a, const Vec3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }
Vec3 at(const double* p) { return {p[0], p[1], p[2]}; }
Vec3 off(const Vec3& b, double r, const Vec3& n) { return {b[0] + r * n[0], b[1] + r * n[1], b[2] + r * n[2]}; }

// One request's world: the database, the job, the pair and its line.
struct World {
    kqt::ModelDb db;
    kqt::JobData jd;
    kqt::BdPair pr;
    std::unique_ptr<kqt::BdLine> bl;
    explicit World(std::function<kqt::BdPair(kqt::ModelDb&)> make) {
        pr = make(db);
        bl = std::make_unique<kqt::BdLine>(db, pr.a, pr.shared);
    }
    bndlinSP* line() { return bl->line(); }
    int32_t build(kqt::BdMdlPtr& out, int32_t ofsdir = 1, int32_t cretyp = 0, int32_t cretyp2 = 0,
                  int32_t cretyp3 = 0, int32_t prdflg = 0, double prdpos = 0, double upl = 0,
                  double upr = 0, double chk = kBdChk) {
        mdlSP* m = nullptr;
        const int32_t st = KQglbBdMdlCre(line(), ofsdir, kBdOfs, cretyp, cretyp2, cretyp3, prdflg,
                                         prdpos, upl, upr, chk, &m);
        out.reset(m);
        return st;
    }
};

kqt::BdPair pair90(kqt::ModelDb& db) { return kqt::planarPair(db, 90); }

struct ArcCase {
    const char* name;
    double phi;
    int32_t count;
};

// The sections of a sharp or wide edge are arcs of radius R about their
// base point, square to the edge, from the right face's offset point to
// the left one's, through π - φ, within the chord tolerance.
TEST(KQglbBdMdlCre, PlanarPairsGiveArcsAboutTheEdge) {
    const ArcCase cases[] = {{"phi 90", 90, 10}, {"phi 135", 135, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w([&](kqt::ModelDb& db) { return kqt::planarPair(db, c.phi); });
        ASSERT_NE(w.line(), nullptr);
        kqt::LeakCheck lc;
        kqt::BdMdlPtr m;
        ASSERT_EQ(w.build(m), BDMDLCRE_OK);
        ASSERT_TRUE(m);
        EXPECT_TRUE(kqt::bdModelViolations(m.get(), w.line()).empty());
        EXPECT_EQ(m->vnum + 1, c.count);
        EXPECT_EQ(m->lsfid, w.line()->lsfid);
        EXPECT_EQ(m->rsfid, w.line()->rsfid);
        const double phi = c.phi * kPi / 180;
        const Vec3 nl = {0, 0, 1}, nr = {0, -std::sin(phi), -std::cos(phi)};
        for (int32_t j = 0; j <= m->unum; ++j) {
            const Vec3 B = at(m->bptSP[j].pntA);
            EXPECT_NEAR(B[1], 0.0, 1e-9);
            EXPECT_NEAR(B[2], 0.0, 1e-9);
            const auto sec = kqt::bdSection(m.get(), j);
            EXPECT_LT(d3(sec.front(), off(B, kBdOfs, nr)), kTol) << "station " << j;
            EXPECT_LT(d3(sec.back(), off(B, kBdOfs, nl)), kTol) << "station " << j;
            for (size_t k = 0; k < sec.size(); ++k) {
                EXPECT_NEAR(d3(sec[k], B), kBdOfs, kTol) << "station " << j << " point " << k;
                EXPECT_NEAR(sec[k][0], B[0], 1e-9);
                if (k > 0) {
                    const Vec3 mid = {(sec[k][0] + sec[k - 1][0]) / 2, (sec[k][1] + sec[k - 1][1]) / 2,
                                      (sec[k][2] + sec[k - 1][2]) / 2};
                    EXPECT_LE(kBdOfs - d3(mid, B), kBdChk + 1e-9) << "sagitta at " << k;
                }
            }
            const double cs = ((sec.front()[1] - B[1]) * (sec.back()[1] - B[1]) +
                               (sec.front()[2] - B[2]) * (sec.back()[2] - B[2])) / (kBdOfs * kBdOfs);
            EXPECT_NEAR(std::acos(std::fmax(-1.0, std::fmin(1.0, cs))), kPi - phi, 1e-3);
        }
    }
}

// With the edge's pin byte the 30° wedge's corner is closed by the two
// offset planes and rounded by a pin of radius pinR, centred on the
// bisector R - pinR from each face; without pins it is a 150° arc.
TEST(KQglbBdMdlCre, AcuteWedgeTakesAPin) {
    World w([](kqt::ModelDb& db) { return kqt::planarPair(db, 30); });
    const double phi = kPi / 6, pinR = 0.5;
    const Vec3 nl = {0, 0, 1}, nr = {0, -std::sin(phi), -std::cos(phi)};
    {
        kqt::BdMdlPtr m;
        ASSERT_EQ(w.build(m), BDMDLCRE_OK);
        EXPECT_EQ(m->vnum + 1, 16);
        const auto sec = kqt::bdSection(m.get(), 0);
        const Vec3 B = at(m->bptSP[0].pntA);
        for (const auto& p : sec) EXPECT_NEAR(d3(p, B), kBdOfs, kTol);
    }
    std::vector<uint8_t> pins(16, 0);
    pins[0] = 1;  // the shared edge is the file's first edge
    w.jd.pinFlags(pins);
    w.jd.cam.rcalR = 0.4;
    w.jd.cam.rcalT = 0.1;
    w.jd.cam.pinRratio = 1.0;
    kqt::LeakCheck lc;
    kqt::BdMdlPtr m;
    ASSERT_EQ(w.build(m), BDMDLCRE_OK);
    ASSERT_TRUE(m);
    EXPECT_TRUE(kqt::bdModelViolations(m.get(), w.line()).empty());
    int32_t onPin = 0;
    for (int32_t j = 0; j <= m->unum; ++j) {
        const Vec3 B = at(m->bptSP[j].pntA);
        // The centre: R - pinR from both face planes, on the bisector.
        const double h = kBdOfs - pinR;
        // C = B + a·nl + b·nr' with C·nl = h and C·nr = h.
        const double cz = h, cy = (h - nr[2] * cz) / nr[1];
        const Vec3 C = {B[0], cy, cz};
        const auto sec = kqt::bdSection(m.get(), j);
        EXPECT_LT(d3(sec.front(), off(B, kBdOfs, nr)), kTol);
        EXPECT_LT(d3(sec.back(), off(B, kBdOfs, nl)), kTol);
        for (size_t k = 0; k < sec.size(); ++k) {
            const Vec3& p = sec[k];
            const double dB = (p[1] - B[1]) * nr[1] + (p[2] - B[2]) * nr[2];
            const double dA = p[2] - B[2];
            const double dC = d3(p, C);
            const bool planeB = std::fabs(dB - kBdOfs) < 1e-6, planeA = std::fabs(dA - kBdOfs) < 1e-6;
            const bool pin = std::fabs(dC - pinR) < 1e-6;
            EXPECT_TRUE(planeB || planeA || pin) << "station " << j << " point " << k;
            if (pin && !planeA && !planeB) ++onPin;
            EXPECT_LE(dB, kBdOfs + 1e-6);
            EXPECT_LE(dA, kBdOfs + 1e-6);
        }
    }
    EXPECT_GT(onPin, 3 * (m->unum + 1));
}

// Tangent continuation: the offset surfaces coincide, every section
// collapses onto B + R·n; made one-sided with the other side offset the
// other way it becomes a half circle of radius R.
TEST(KQglbBdMdlCre, TangentPairCollapsesOrTurnsAHalfCircle) {
    World w(kqt::tangentPair);
    ASSERT_NE(w.line(), nullptr);
    {
        kqt::LeakCheck lc;
        kqt::BdMdlPtr m;
        ASSERT_EQ(w.build(m), BDMDLCRE_FLAT);
        ASSERT_TRUE(m);
        EXPECT_TRUE(kqt::bdModelViolations(m.get(), w.line()).empty());
        for (int32_t j = 0; j <= m->unum; ++j) {
            const Vec3 top = off(at(m->bptSP[j].pntA), kBdOfs, {0, 0, 1});
            for (const auto& p : kqt::bdSection(m.get(), j)) EXPECT_LT(d3(p, top), kTol) << j;
        }
    }
    kqt::LeakCheck lc;
    kqt::BdMdlPtr m;
    ASSERT_EQ(w.build(m, 1, BD_LEFT, 1), BDMDLCRE_OK);
    ASSERT_TRUE(m);
    EXPECT_TRUE(kqt::bdModelViolations(m.get(), w.line()).empty());
    EXPECT_EQ(m->lsfid, w.line()->lsfid);
    EXPECT_EQ(m->rsfid, w.line()->lsfid);
    for (int32_t j = 0; j <= m->unum; ++j) {
        const Vec3 B = at(m->bptSP[j].pntA);
        const auto sec = kqt::bdSection(m.get(), j);
        EXPECT_LT(d3(sec.front(), off(B, -kBdOfs, {0, 0, 1})), kTol);
        EXPECT_LT(d3(sec.back(), off(B, kBdOfs, {0, 0, 1})), kTol);
        for (const auto& p : sec) {
            EXPECT_NEAR(d3(p, B), kBdOfs, kTol);
            EXPECT_NEAR(p[0], B[0], 1e-9);
        }
        EXPECT_GT(std::fabs(sec[sec.size() / 2][1]), kBdOfs * 0.9);  // half way: across
    }
}

// A drop ends the flat outcome: the tangent pair dropped at its start
// (the flat line turns position 3 into 1) reports a plain success.
TEST(KQglbBdMdlCre, FlatLineDroppedIsNoLongerFlat) {
    World w(kqt::tangentPair);
    kqt::LeakCheck lc;
    kqt::BdMdlPtr m;
    ASSERT_EQ(w.build(m, 1, 0, 0, 0, 3, -4.0), BDMDLCRE_OK);
    ASSERT_TRUE(m);
    EXPECT_EQ(w.line()->pos, 1);
    for (int32_t j = 0; j <= m->unum; ++j) EXPECT_EQ(kqt::bdSection(m.get(), j).front()[2], -4.0);
}

// A closed edge takes the line itself (status 10); every section point
// lies R from its rim point in the plane through the axis.
TEST(KQglbBdMdlCre, CappedCylinderRimFromTheLine) {
    World w(kqt::cappedCylinder);
    ASSERT_NE(w.line(), nullptr);
    kqt::LeakCheck lc;
    kqt::BdMdlPtr m;
    ASSERT_EQ(w.build(m), BDMDLCRE_FALLBACK);
    ASSERT_TRUE(m);
    EXPECT_TRUE(kqt::bdModelViolations(m.get(), w.line()).empty());
    EXPECT_GT(m->unum, 8);
    for (int32_t j = 0; j <= m->unum; ++j) {
        const Vec3 B = at(m->bptSP[j].pntA);
        EXPECT_NEAR(std::hypot(B[0], B[1]), 10.0, 1e-6);
        const Vec3 t = {-B[1] / 10, B[0] / 10, 0};
        const auto sec = kqt::bdSection(m.get(), j);
        EXPECT_LT(d3(sec.front(), off(B, kBdOfs, {B[0] / 10, B[1] / 10, 0})), kTol);
        EXPECT_LT(d3(sec.back(), off(B, kBdOfs, {0, 0, 1})), kTol);
        for (const auto& p : sec) {
            EXPECT_NEAR(d3(p, B), kBdOfs, kTol) << j;
            EXPECT_NEAR((p[0] - B[0]) * t[0] + (p[1] - B[1]) * t[1], 0.0, 1e-6) << j;
        }
    }
}

// Raise: the old first point stays, the rest rises by exactly uplval.
TEST(KQglbBdMdlCre, RaiseKeepsTheFirstPoint) {
    World w(pair90);
    kqt::BdMdlPtr plain, up;
    ASSERT_EQ(w.build(plain), 0);
    kqt::LeakCheck lc;
    ASSERT_EQ(w.build(up, 1, 0, 0, 0, 0, 0, 3.0, 0), 0);
    ASSERT_EQ(up->vnum, plain->vnum + 1);
    for (int32_t j = 0; j <= up->unum; ++j) {
        const auto a = kqt::bdSection(plain.get(), j), b = kqt::bdSection(up.get(), j);
        EXPECT_EQ(b[0], a[0]);
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_DOUBLE_EQ(b[k + 1][0], a[k][0]);
            EXPECT_DOUBLE_EQ(b[k + 1][1], a[k][1]);
            EXPECT_DOUBLE_EQ(b[k + 1][2], a[k][2] + 3.0);
        }
    }
}

// Drop on a one-sided model: a point (x, y, prdpos) under the start, the
// position code written into the line.
TEST(KQglbBdMdlCre, DropAddsAPointUnderTheStart) {
    World w(pair90);
    kqt::BdMdlPtr plain, dn;
    ASSERT_GE(w.build(plain, 1, BD_LEFT), 0);
    ASSERT_TRUE(plain);
    kqt::LeakCheck lc;
    ASSERT_GE(w.build(dn, 1, BD_LEFT, 0, 0, 1, -7.5), 0);
    ASSERT_TRUE(dn);
    EXPECT_EQ(w.line()->pos, 1);
    ASSERT_EQ(dn->vnum, plain->vnum + 1);
    for (int32_t j = 0; j <= dn->unum; ++j) {
        const auto a = kqt::bdSection(plain.get(), j), b = kqt::bdSection(dn.get(), j);
        EXPECT_EQ(b[0][0], a[0][0]);
        EXPECT_EQ(b[0][1], a[0][1]);
        EXPECT_EQ(b[0][2], -7.5);
        for (size_t k = 0; k < a.size(); ++k) EXPECT_EQ(b[k + 1], a[k]);
    }
}

// Both sides with prdflg 1 cannot tell the drop's side: refused after the
// stations were built, nothing held.
TEST(KQglbBdMdlCre, DropWithoutASideIsRefused) {
    World w(pair90);
    kqt::LeakCheck lc;
    kqt::BdMdlPtr m;
    EXPECT_EQ(w.build(m, 1, 0, 0, 0, 1, -5.0), BDMDLCRE_ARG);
    EXPECT_FALSE(m);
}

// No offset, a height on the right face only: the two-row strip with row
// 1 raised, pos 1.
TEST(KQglbBdMdlCre, StripWithoutOffset) {
    World w(pair90);
    kqt::LeakCheck lc;
    kqt::BdMdlPtr m;
    ASSERT_EQ(w.build(m, BD_OFS_NONE, BD_RIGHT, 0, 0, 2, 4.0), 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(w.line()->pos, 1);
    EXPECT_EQ(m->vnum, 1);
    EXPECT_TRUE(kqt::bdModelViolations(m.get(), w.line()).empty());
    const int32_t n = m->unum + 1;
    for (int32_t i = 0; i < n; ++i) {
        const double* r0 = m->vtxSP[i].pntA;
        const double* r1 = m->vtxSP[n + i].pntA;
        EXPECT_NEAR(r0[1], 0, 1e-9);
        EXPECT_NEAR(r0[2], 0, 1e-9);
        EXPECT_EQ(r1[0], r0[0]);
        EXPECT_EQ(r1[1], r0[1]);
        EXPECT_EQ(r1[2], r0[2] + 4.0);
        EXPECT_EQ(m->vtxSP[i].nrmA[2], 0.0);
    }
}

// Refusals and failures: a negative status, no model, nothing held.
TEST(KQglbBdMdlCre, BadInputGivesCleanFailures) {
    World w(pair90);
    mdlSP* m = nullptr;
    kqt::LeakCheck lc;
    EXPECT_EQ(KQglbBdMdlCre(nullptr, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0.01, &m), BDMDLCRE_ARG);
    EXPECT_EQ(KQglbBdMdlCre(w.line(), 1, 2, 0, 0, 0, 0, 0, 0, 0, 0.01, nullptr), BDMDLCRE_ARG);
    EXPECT_EQ(KQglbBdMdlCre(w.line(), 1, 2, 0, 0, 0, 0, 0, 1, 1, 0.01, &m), BDMDLCRE_ARG);
    EXPECT_EQ(m, nullptr);
    // Unknown faces.
    bndlinSP ln = *w.line();
    ln.lsfid = 0x01000077;
    ln.rsfid = 0x01000078;
    EXPECT_EQ(KQglbBdMdlCre(&ln, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0.01, &m), BDMDLCRE_SIDE);
    EXPECT_EQ(m, nullptr);
    // A line of coincident points.
    std::vector<bndlinPnt> same(w.line()->pntSP, w.line()->pntSP + w.line()->npnt);
    for (auto& p : same) p.pntA[0] = p.pntA[1] = p.pntA[2] = 1.0;
    ln = *w.line();
    ln.pntSP = same.data();
    EXPECT_EQ(KQglbBdMdlCre(&ln, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0.01, &m), BDMDLCRE_CHG);
    EXPECT_EQ(m, nullptr);
}

TEST(KQglbBdMdlCre, NoMeshOnEitherSide) {
    World w(pair90);
    w.db.storedMesh(w.pr.a, nullptr);
    w.db.storedMesh(w.pr.b, nullptr);
    kqt::LeakCheck lc;
    kqt::BdMdlPtr m;
    EXPECT_EQ(w.build(m), BDMDLCRE_SIDE);
    EXPECT_FALSE(m);
}

// A tiny chord tolerance asks for more section points than one arena
// block holds: a clean failure, not a wrapped size.
TEST(KQglbBdMdlCre, TinyChordToleranceFailsCleanly) {
    for (double chk : {1e-12, 1e-17}) {
        World w(pair90);
        kqt::LeakCheck lc;
        kqt::BdMdlPtr m;
        EXPECT_EQ(w.build(m, 1, 0, 0, 0, 0, 0, 0, 0, chk), BDMDLCRE_ITP) << chk;
        EXPECT_FALSE(m);
    }
}

// Kernel and database faults: the fall-backs of the stages, or a status.
TEST(KQglbBdMdlCre, InjectedFaults) {
    World w(pair90);
    kqt::BdMdlPtr ref;
    ASSERT_EQ(w.build(ref), 0);
    {
        // No foot on the curve anywhere: tangents from the neighbours.
        kqt::LeakCheck lc;
        PfFaultSet("FkPntPrjCrv", 0, 0, -3);
        kqt::BdMdlPtr m;
        EXPECT_EQ(w.build(m), 0);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->vtxnum, ref->vtxnum);
        for (int32_t i = 0; i < m->vtxnum; ++i)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(m->vtxSP[i].pntA[k], ref->vtxSP[i].pntA[k], 1e-9);
    }
    {
        // No oriented angle: every station degenerate.
        kqt::LeakCheck lc;
        PfFaultSet("FkVecAngAx", 0, 0, -3);
        kqt::BdMdlPtr m;
        EXPECT_EQ(w.build(m), BDMDLCRE_FLAT);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->vnum + 1, 2);
    }
    // The base tangents read the edge last: fail its topology, geometry
    // or curve conversion there (the side models read them before).
    for (const char* op : {"VAdirGetTop", "VAdirGetGeo", "DOzurChgCrvSY"}) {
        PfFaultClear();
        kqt::BdMdlPtr probe;
        ASSERT_EQ(w.build(probe), 0);
        const int64_t last = PfCalls(op);
        kqt::LeakCheck lc;
        PfFaultSet(op, 0, last, -3);
        kqt::BdMdlPtr m;
        EXPECT_EQ(w.build(m), BDMDLCRE_VCT) << op;
        EXPECT_FALSE(m) << op;
    }
}

// Every allocation of a request failing in turn: a negative status with
// nothing held, or a valid model where the side builder's retry took it.
TEST(KQglbBdMdlCre, AllocationFailureSweep) {
    World w(pair90);
    kqt::BdMdlPtr ref;
    ASSERT_EQ(w.build(ref), 0);
    const int32_t P = ref->vnum;
    kqt::sweepAllocFailures(
        [&] {
            kqt::BdMdlPtr m;
            const int32_t st = w.build(m);
            if (st >= 0) {
                EXPECT_TRUE(m);
                if (m) {
                    EXPECT_TRUE(kqt::bdModelViolations(m.get(), w.line()).empty());
                    EXPECT_EQ(m->vnum, P);
                    EXPECT_EQ(m->vtxnum, ref->vtxnum);
                }
            } else {
                EXPECT_FALSE(m);
            }
            return st;
        },
        [](int32_t st, bool failed) {
            if (!failed) {
                EXPECT_EQ(st, 0);
            }
        });
}

}  // namespace
