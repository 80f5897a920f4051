// The loop list of fixture faces, and the statuses of the loop list and
// of one edge's line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQglbMdl.h"
#include "fk.h"
#include "pffault.h"
#include "kqdb.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

double tolA[2] = {0.01, 0.0002617993877991494};

// Releases a list in the order its holder does.
void freeList(plopSP* lst) { kqt::freeLoopList(lst); }

double dist(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// What every list of a face must show: closed loops, each line in loop
// direction with the face on its left, every point on its edge and on
// the face where an independent evaluation of the face puts it.
void checkList(kqt::ModelDb& db, kqt::Face face, const std::vector<kqt::Edge>& edges, plopSP* lst,
               int32_t nlop) {
    ASSERT_NE(lst, nullptr);
    ASSERT_EQ(lst->nlop, nlop);
    const ysrfSP* srf = db.surface(face);
    for (int32_t l = 0; l < lst->nlop; ++l) {
        SCOPED_TRACE("loop " + std::to_string(l));
        const lopLn& lp = lst->lopSP[l];
        ASSERT_GT(lp.nbnd, 0);
        for (int32_t b = 0; b < lp.nbnd; ++b) {
            const bndlinSP& ln = lp.bndSP[b];
            // The modulo leads from the last line back to the first. A loop of a single line, such
            // as the hole's circle, is its own successor, so its last point must meet its own
            // first point.
            const bndlinSP& nx = lp.bndSP[(b + 1) % lp.nbnd];
            EXPECT_LT(dist(ln.pntSP[ln.npnt - 1].pntA, nx.pntSP[0].pntA), 1e-9) << "loop not closed";
            EXPECT_EQ(ln.lsfid, db.id(face));
            const kqt::Edge* e = nullptr;
            for (const kqt::Edge& x : edges)
                if (db.id(x) == ln.bndid) e = &x;
            ASSERT_NE(e, nullptr);
            auto rg = db.edgeRange(*e);
            for (int32_t i = 0; i < ln.npnt; ++i) {
                const bndlinPnt& p = ln.pntSP[i];
                // Line parameters ascend even where the line runs against its edge, so a reversed
                // line's parameter is mirrored in the edge's range before the edge is evaluated:
                // with a range of 2 to 6, prm 3 belongs to edge parameter 2 + 6 - 3 = 5.
                double t = ln.rvflg ? rg[0] + rg[1] - p.prm : p.prm;
                kqt::Vec3 q = db.edgePoint(*e, t);
                EXPECT_LT(dist(p.pntA, q.data()), 1e-7) << "off the edge at " << i;
                ASSERT_EQ(p.lsflg, 1);
                FkSrfEvl ev;
                double n[3];
                ASSERT_GE(FkSrfEval(srf->bsrf_p, p.lsprm, 1, &ev, n), 0);
                EXPECT_LT(dist(ev.pnt, p.pntA), 1e-6) << "left parameters at " << i;
                // Where the flag is set the stored normal need not equal the plain evaluation, as
                // at a pole, where the derivatives give no normal to compare with.
                if (p.lnrmflg == 0) {
                    EXPECT_LT(dist(n, p.lsnrmA), 1e-6) << "left normal at " << i;
                }
                if (i > 0) {
                    EXPECT_GT(p.prm, ln.pntSP[i - 1].prm);
                }
            }
        }
    }
}

TEST(KQglbMdlBndLp, PlaneWithAHole) {
    kqt::ModelDb db;
    kqt::PlaneHole fx = kqt::planeHole(db);
    kqt::JobData job;
    kqt::LeakCheck lc;
    plopSP* lst = nullptr;
    // The face is flat, so the offset of 5 shifts all points alike and leaves the needed point
    // density as it is.
    ASSERT_EQ(KQglbMdlBndLp(db.id(fx.face), 2, 5.0, 0.01, 0.001, tolA, &lst), MDLBNDLP_OK);
    checkList(db, fx.face, {fx.side[0], fx.side[1], fx.side[2], fx.side[3], fx.circle}, lst, 2);
    // The outer loop first, four sides in order; the hole's circle is used
    // backwards and reversed for it.
    ASSERT_EQ(lst->lopSP[0].nbnd, 4);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(lst->lopSP[0].bndSP[k].bndid, db.id(fx.side[k]));
    const bndlinSP& hole = lst->lopSP[1].bndSP[0];
    EXPECT_EQ(hole.rvflg, 1);
    EXPECT_EQ(hole.rsfid, 0);
    EXPECT_EQ(lst->lopSP[0].bndSP[0].rvflg, 0);
    // Boxes: the list covers both loops, its uv box is the outer loop's.
    EXPECT_NEAR(lst->boxA[0], 0.0, 1e-9);
    EXPECT_NEAR(lst->boxA[4], 10.0, 1e-9);
    EXPECT_NEAR(lst->uvmax[0], 10.0, 1e-7);
    // The circle has its centre at (5, 5) and radius 2, so its smallest x is 5 - 2 = 3. The bound
    // of 1e-6 is far tighter than the chord tolerance of 0.01, so the box has to reach the
    // circle's extreme.
    EXPECT_NEAR(lst->lopSP[1].boxA[0], 3.0, 1e-6);
    // The circle keeps within the chord tolerance.
    for (int32_t i = 0; i + 1 < hole.npnt; ++i) {
        // A chord is farthest from its arc at the midpoint, and that distance is the radius less
        // the midpoint's distance from the centre. Points 0.2 rad apart give 2 - 2 cos 0.1, about
        // 0.00999, which just passes.
        double m[3] = {(hole.pntSP[i].pntA[0] + hole.pntSP[i + 1].pntA[0]) / 2,
                       (hole.pntSP[i].pntA[1] + hole.pntSP[i + 1].pntA[1]) / 2, 0};
        EXPECT_LT(2.0 - std::hypot(m[0] - 5, m[1] - 5), 0.01);
    }
    freeList(lst);
}

TEST(KQglbMdlBndLp, HalfCylinderKeepsTheOffsetWithinTheTolerance) {
    kqt::ModelDb db;
    kqt::HalfCyl fx = kqt::halfCylinder(db);
    kqt::JobData job;
    kqt::LeakCheck lc;
    plopSP* lst = nullptr;
    // The gap between chord and arc grows with the radius: chords that miss the edge's radius of
    // 10 by 0.01 would miss the offset radius of 15 by 0.015. Points chosen for the edge alone
    // would therefore fail below.
    const double chktol = 0.01, ofs = 5.0;
    ASSERT_EQ(KQglbMdlBndLp(db.id(fx.face), 2, ofs, chktol, 0.001, tolA, &lst), 0);
    checkList(db, fx.face, {fx.bottom, fx.left, fx.top, fx.right}, lst, 1);
    // Offset along the outward normal the arcs have radius 15: every
    // chord between offset points keeps within chktol of that circle.
    for (int32_t b = 0; b < lst->lopSP[0].nbnd; ++b) {
        const bndlinSP& ln = lst->lopSP[0].bndSP[b];
        if (ln.bndid != db.id(fx.bottom) && ln.bndid != db.id(fx.top)) continue;
        for (int32_t i = 0; i + 1 < ln.npnt; ++i) {
            const bndlinPnt &p = ln.pntSP[i], &q = ln.pntSP[i + 1];
            double mx = (p.pntA[0] + ofs * p.lsnrmA[0] + q.pntA[0] + ofs * q.lsnrmA[0]) / 2;
            double my = (p.pntA[1] + ofs * p.lsnrmA[1] + q.pntA[1] + ofs * q.lsnrmA[1]) / 2;
            EXPECT_LT(15.0 - std::hypot(mx, my), chktol) << "segment " << i;
        }
    }
    freeList(lst);
}

TEST(KQglbMdlBndLp, SharpEdgeCarriesBothFaces) {
    kqt::ModelDb db;
    kqt::SharpEdge fx = kqt::sharpEdge(db);
    kqt::JobData job;
    kqt::LeakCheck lc;
    // Both faces use the same shared edge, face A along it and face B against it, so the two rows
    // must show left and right exchanged.
    for (bool faceA : {true, false}) {
        SCOPED_TRACE(faceA ? "face A" : "face B");
        // A failed assertion ends this row only.
        [&] {
            kqt::Face f = faceA ? fx.a : fx.b;
            const kqt::Edge* sides = faceA ? fx.aSide : fx.bSide;
            plopSP* lst = nullptr;
            ASSERT_EQ(KQglbMdlBndLp(db.id(f), 1, 0.0, 0.01, 0.001, tolA, &lst), 0);
            checkList(db, f, {fx.shared, sides[0], sides[1], sides[2]}, lst, 1);
            for (int32_t b = 0; b < lst->lopSP[0].nbnd; ++b) {
                const bndlinSP& ln = lst->lopSP[0].bndSP[b];
                bool shared = ln.bndid == db.id(fx.shared);
                EXPECT_EQ(ln.rsfid, shared ? db.id(faceA ? fx.b : fx.a) : 0);
                EXPECT_EQ(ln.rvflg, shared && !faceA ? 1 : 0);
                for (int32_t i = 0; i < ln.npnt; ++i) {
                    // 1 means the right face was evaluated at the point, 2 that there is none.
                    EXPECT_EQ(ln.pntSP[i].rsflg, shared ? 1 : 2);
                    if (shared) {
                        // Face A's normal is +Z and face B's is -Y. Seen from A the right normal
                        // is B's, so component 1 is -1; seen from B it is A's, so component 2 is
                        // +1.
                        EXPECT_NEAR(ln.pntSP[i].rsnrmA[faceA ? 1 : 2], faceA ? -1.0 : 1.0, 1e-9);
                    }
                }
            }
            freeList(lst);
        }();
    }
}

TEST(KQglbMdlBndLp, StoredPolylinesAreTakenAsTheyAre) {
    kqt::ModelDb db;
    kqt::PlaneHole fx = kqt::planeHole(db);
    // The side is straight, so an approximation would have no need of the point at y = 4. Finding
    // it in the list shows that the stored points were used.
    db.storedPolyline(fx.side[1], {{10, 0, 0}, {10, 4, 0}, {10, 10, 0}}, {0, 4, 10});
    kqt::JobData job;
    kqt::LeakCheck lc;
    plopSP* lst = nullptr;
    ASSERT_EQ(KQglbMdlBndLp(db.id(fx.face), 1, 0.0, 0.01, 0.001, tolA, &lst), 0);
    const bndlinSP& s = lst->lopSP[0].bndSP[1];
    ASSERT_EQ(s.npnt, 3);
    EXPECT_EQ(s.bndid, db.id(fx.side[1]));
    EXPECT_EQ(s.pntSP[1].pntA[1], 4.0);
    // The links must run inside the list's own array; pointers into some other copy of the points
    // would fail the comparison with &s.pntSP[1].
    EXPECT_EQ(s.pntSP[0].prev, nullptr);
    EXPECT_EQ(s.pntSP[0].next, &s.pntSP[1]);
    EXPECT_EQ(s.pntSP[2].next, nullptr);
    freeList(lst);
}

// The faces beside the edges are converted once for the whole list, not
// once per edge and side: the plane's five edges and the cylinder's seam
// (the face on both sides) need one surface, the sharp edge's face two.
TEST(KQglbMdlBndLp, EachFaceConvertedOnceForAllItsEdges) {
    struct Case {
        const char* name;
        kqt::Face (*make)(kqt::ModelDb&);
        int64_t conversions;
    };
    const Case cases[] = {
        {"plane with a hole", [](kqt::ModelDb& db) { return kqt::planeHole(db).face; }, 1},
        {"full cylinder", [](kqt::ModelDb& db) { return kqt::fullCylinder(db).face; }, 1},
        {"sharp edge, face A", [](kqt::ModelDb& db) { return kqt::sharpEdge(db).a; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::ModelDb db;
        const kqt::Face f = c.make(db);
        kqt::JobData job;
        kqt::LeakCheck lc;
        // Stands after the fixture and right before the call under test, because the exact counts
        // below have to cover that call alone.
        PfFaultClear();
        plopSP* lst = nullptr;
        ASSERT_EQ(KQglbMdlBndLp(db.id(f), 2, 5.0, 0.01, 0.001, tolA, &lst), MDLBNDLP_OK);
        EXPECT_EQ(PfCalls("DOzurChgBSfSY"), c.conversions);
        EXPECT_GT(PfCalls("VAdirGetTop"), c.conversions);  // more edges than faces
        freeList(lst);
    }
}

TEST(KQglbMdlBndLp, FailuresHandOutNothing) {
    struct Case {
        const char* name;
        const char* op;
        int64_t nth;
        int32_t status;
    };
    // An inquiry by the list itself fails as MDLBNDLP_DB, a failure inside one edge's line as
    // MDLBNDLP_LINE. An nth above 1 lets earlier calls succeed, so there is already a partly built
    // list to release.
    const Case cases[] = {
        {"loops of the face", "VAdirInqFacLp", 1, MDLBNDLP_DB},
        {"edges of a loop", "VAdirInqElpEg", 2, MDLBNDLP_DB},
        {"stored polyline inquiry", "VAdirGetPly", 3, MDLBNDLP_DB},
        {"a line", "VAdirGetTop", 4, MDLBNDLP_LINE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::ModelDb db;
        kqt::PlaneHole fx = kqt::planeHole(db);
        kqt::JobData job;
        kqt::LeakCheck lc;
        PfFaultSet(c.op, 0, c.nth, -2);
        // Starts as a non-null address that must not be followed, so the null expected below
        // proves that the call itself cleared the pointer.
        plopSP* lst = reinterpret_cast<plopSP*>(&job);
        EXPECT_EQ(KQglbMdlBndLp(db.id(fx.face), 1, 0.0, 0.01, 0.001, tolA, &lst), c.status);
        EXPECT_EQ(lst, nullptr);
    }
    {
        SCOPED_TRACE("stored polyline without points");
        kqt::ModelDb db;
        kqt::PlaneHole fx = kqt::planeHole(db);
        bndlinSP hdr{};
        db.storedPolyline(fx.side[2], hdr, {});
        kqt::JobData job;
        kqt::LeakCheck lc;
        plopSP* lst = nullptr;
        EXPECT_EQ(KQglbMdlBndLp(db.id(fx.face), 1, 0.0, 0.01, 0.001, tolA, &lst), MDLBNDLP_DB);
        EXPECT_EQ(lst, nullptr);
    }
    {
        SCOPED_TRACE("an edge with no face");
        kqt::ModelDb db;
        kqt::PlaneHole fx = kqt::planeHole(db);
        db.setFaces(fx.side[3], kqt::Face{}, kqt::Face{});
        kqt::JobData job;
        kqt::LeakCheck lc;
        plopSP* lst = nullptr;
        // The line's own status, MDLBNDLN_FACE in the test of statuses below, reaches the caller
        // of the list as MDLBNDLP_LINE.
        EXPECT_EQ(KQglbMdlBndLp(db.id(fx.face), 1, 0.0, 0.01, 0.001, tolA, &lst), MDLBNDLP_LINE);
        EXPECT_EQ(lst, nullptr);
    }
    kqt::ModelDb db;
    kqt::PlaneHole fx = kqt::planeHole(db);
    kqt::JobData job;
    // Model and job are made once, outside the swept function, so the failing allocations fall in
    // the call under test and its release, and each run works on the same model.
    kqt::sweepAllocFailures(
        [&] {
            plopSP* lst = nullptr;
            int32_t st = KQglbMdlBndLp(db.id(fx.face), 2, 5.0, 0.01, 0.001, tolA, &lst);
            if (st != 0) {
                EXPECT_EQ(lst, nullptr);
            }
            freeList(lst);
            return st;
        },
        [](int32_t st, bool failed) {
            if (failed) {
                // Zero is accepted too: the allocation that failed may be one the call can do
                // without. A positive status is not.
                EXPECT_LE(st, 0);
            } else {
                EXPECT_EQ(st, 0);
            }
        });
}

TEST(KQglbMdlBndLn, Statuses) {
    struct Case {
        const char* name;
        const char* op;
        int32_t sts;
        int32_t status;
    };
    // Each row makes one step fail and expects the status of that step. The two DOzurChgCrvSY rows
    // differ in the injected value alone: a negative one reads as a failed conversion, 1 as a
    // degenerate curve.
    const Case cases[] = {
        {"topology", "VAdirGetTop", -3, MDLBNDLN_TOPO},
        {"curve record", "VAdirGetGeo", -3, MDLBNDLN_TOPO},
        {"curve conversion", "DOzurChgCrvSY", -3, MDLBNDLN_CURVE},
        {"degenerate curve", "DOzurChgCrvSY", 1, MDLBNDLN_DEGEN},
        {"free-form conversion", "FkFcrvApx", -1, MDLBNDLN_CURVE},
        {"faces", "VAdirInqEdgFc", -3, MDLBNDLN_FACE},
        {"surface conversion", "DOzurChgBSfSY", -3, MDLBNDLN_SURF},
        {"approximation", "FkCrvPlyApx", -1, MDLBNDLN_POINTS},
        {"vertices", "VAdirInqEdgVx", -3, MDLBNDLN_VERTEX},
        {"vertex points", "VAdirGetEdgPt", -3, MDLBNDLN_ENDPNT},
    };
    kqt::ModelDb db;
    kqt::SharpEdge fx = kqt::sharpEdge(db);
    kqt::JobData job;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        PfFaultSet(c.op, 0, 1, c.sts);
        bndlinSP ln{};
        EXPECT_EQ(KQglbMdlBndLn(db.id(fx.shared), 1, 0.0, 0.01, 0.001, tolA, &ln), c.status);
        // A failed line hands out no array and no count, so its caller has nothing to release.
        EXPECT_EQ(ln.pntSP, nullptr);
        EXPECT_EQ(ln.npnt, 0);
    }
    kqt::LeakCheck lc;
    bndlinSP ln{};
    EXPECT_EQ(KQglbMdlBndLn(db.id(fx.a), 1, 0.0, 0.01, 0.001, tolA, &ln), MDLBNDLN_TOPO) << "a face id";
    db.setFaces(fx.aSide[0], kqt::Face{}, kqt::Face{});
    EXPECT_EQ(KQglbMdlBndLn(db.id(fx.aSide[0]), 1, 0.0, 0.01, 0.001, tolA, &ln), MDLBNDLN_FACE) << "no face";
    EXPECT_EQ(ln.pntSP, nullptr);
}

}  // namespace
