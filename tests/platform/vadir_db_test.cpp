// The model database: what the builder puts in comes out of every inquiry,
// ids follow the documented numbering, handed-out memory goes back by
// either release path, and every operation can be failed per id.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "dozur.h"
#include "entsup.h"
#include "kqdb.h"
#include "kqsurf.h"
#include "kqtest.h"
#include "rtsup.h"
#include "vadir.h"

namespace {

using kqt::Vec3;

int32_t el(int32_t id) { return id & 0xffffff; }
int32_t fdOf(int32_t id) { return static_cast<int32_t>(static_cast<uint32_t>(id) >> 24); }

// Frees a geometry or topology record through the database.
void freeRec(VAdirRec* r) {
    void* p = r;
    EXPECT_EQ(VAdirWkFree01(1, &p), 0);
    EXPECT_EQ(p, nullptr);
}

// An interleaved box that holds the exact extents and is tight within the
// usual distance tolerance.
void expectBox(const double* slot, std::array<double, 6> exact) {
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(slot[2 * k], exact[2 * k] + 1e-12) << "axis " << k;
        EXPECT_GE(slot[2 * k], exact[2 * k] - 0.01) << "axis " << k;
        EXPECT_GE(slot[2 * k + 1], exact[2 * k + 1] - 1e-12) << "axis " << k;
        EXPECT_LE(slot[2 * k + 1], exact[2 * k + 1] + 0.01) << "axis " << k;
    }
}

TEST(VAdirIds, NumberingFollowsTheIdTable) {
    kqt::ModelDb db;
    kqt::PlaneHole m = kqt::planeHole(db);
    const VAdirIdRow& row = KQapixIdTblBuf[0];
    EXPECT_EQ(row.facCnt, 1);
    EXPECT_EQ(row.lopCnt, 2);
    EXPECT_EQ(row.edgCnt, 5);
    EXPECT_EQ(row.vtxCnt, 5);  // four corners and the circle's one vertex
    EXPECT_GE(row.edgCap, row.edgCnt);
    EXPECT_GE(row.vtxCap, row.vtxCnt);
    const int32_t maxlop = row.facCnt + row.lopCnt;

    // Faces first, then loops, edges, vertices, curves; all in file 1.
    EXPECT_EQ(db.id(m.face), (1 << 24) | 1);
    EXPECT_EQ(el(db.id(m.outer)), 2);
    EXPECT_EQ(el(db.id(m.hole)), 3);
    for (const kqt::Edge& e : m.side) {
        EXPECT_GT(el(db.id(e)), maxlop);
        EXPECT_LE(el(db.id(e)), maxlop + row.edgCnt);
        int32_t sv = 0, ev = 0;
        ASSERT_EQ(VAdirInqEdgVx(db.id(e), &sv, &ev), 0);
        for (int32_t v : {sv, ev}) {
            EXPECT_GT(el(v), maxlop + row.edgCnt);
            EXPECT_LE(el(v), maxlop + row.edgCnt + row.vtxCnt);
        }
        EXPECT_GT(el(db.curveId(e)), maxlop + row.edgCnt + row.vtxCnt);
    }

    struct Case { const char* name; int32_t id; int32_t type; };
    const Case cases[] = {
        {"face", db.id(m.face), VADIR_TYP_PLANE},   {"loop", db.id(m.outer), VADIR_TYP_LOOP},
        {"edge", db.id(m.side[0]), VADIR_TYP_EDGE}, {"line", db.curveId(m.side[0]), VADIR_TYP_LINE},
        {"circle", db.curveId(m.circle), VADIR_TYP_CIRCLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t t = -1;
        EXPECT_EQ(VAdirInqTyp(c.id, &t), 0);
        EXPECT_EQ(t, c.type);
    }
    int32_t t = 7;
    EXPECT_EQ(VAdirInqTyp((1 << 24) | 999, &t), VADIR_ERR_NOREC);
    EXPECT_EQ(t, 0);
}

TEST(VAdirIds, SecondFileHasItsOwnRowAndHighByte) {
    kqt::ModelDb db;
    kqt::planeHole(db);
    db.file(200);  // fd ≥ 128: the id is negative as an i32
    kqt::HalfCyl h = kqt::halfCylinder(db);
    EXPECT_EQ(fdOf(db.id(h.face)), 200);
    EXPECT_LT(db.id(h.face), 0);
    EXPECT_EQ(el(db.id(h.face)), 1);
    EXPECT_EQ(KQapixIdTblBuf[199].facCnt, 1);
    EXPECT_EQ(KQapixIdTblBuf[199].edgCnt, 4);
    EXPECT_EQ(KQapixIdTblBuf[0].edgCnt, 5);
    int32_t type = 0;
    EXPECT_EQ(VAdirInqTyp(db.id(h.face), &type), 0);
    EXPECT_EQ(type, VADIR_TYP_CYL);
}

// Loops, edges, directions, faces and vertices as the builder made them.
TEST(VAdirTopology, LoopsAndEdgesRoundTrip) {
    kqt::ModelDb db;
    kqt::PlaneHole m = kqt::planeHole(db);
    kqt::LeakCheck lc;

    int32_t n = 0;
    int32_t* lops = nullptr;
    ASSERT_EQ(VAdirInqFacLp(db.id(m.face), &n, &lops), 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(lops[0], db.id(m.outer));
    EXPECT_EQ(lops[1], db.id(m.hole));
    VAdirWkFree02(lops);

    struct Case { const char* name; kqt::Loop loop; std::vector<kqt::Edge> edges; int32_t flag; };
    const Case cases[] = {
        {"outer", m.outer, {m.side[0], m.side[1], m.side[2], m.side[3]}, 1},
        {"hole", m.hole, {m.circle}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            int32_t ne = 0, *ids = nullptr, *second = nullptr, *flg = nullptr;
            ASSERT_EQ(VAdirInqElpEg(db.id(c.loop), &ne, &ids, &second, &flg), 0);
            ASSERT_EQ(ne, static_cast<int32_t>(c.edges.size()));
            for (int32_t i = 0; i < ne; ++i) {
                EXPECT_EQ(ids[i], db.id(c.edges[i]));
                EXPECT_EQ(flg[i], c.flag);
                // A forward use has the face on its left, a backward one on its right.
                int32_t r = -1, o2 = -1, l = -1, o4 = -1;
                ASSERT_EQ(VAdirInqEdgFc(ids[i], &r, &o2, &l, &o4), 0);
                EXPECT_EQ(c.flag == 1 ? l : r, db.id(m.face));
                EXPECT_EQ(c.flag == 1 ? r : l, 0);
                EXPECT_EQ(o2, 0);
                EXPECT_EQ(o4, 0);
            }
            // Lists go back by either path.
            VAdirWkFree02(ids);
            RsMemFree(second);
            VAdirWkFree02(flg);
        }();
    }

    // Exact vertex coordinates, the topology record's curve id.
    const Vec3 corner[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        double sp[3], ep[3];
        ASSERT_EQ(VAdirGetEdgPt(db.id(m.side[i]), sp, ep), 0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(sp[k], corner[i][k]);
            EXPECT_EQ(ep[k], corner[(i + 1) % 4][k]);
        }
        VAdirRec* top = nullptr;
        ASSERT_EQ(VAdirGetTop(db.id(m.side[i]), &top), 0);
        EXPECT_EQ(top->type, VADIR_TYP_EDGE);
        EXPECT_EQ(static_cast<VAdirTopDat*>(top->data)->crvId, db.curveId(m.side[i]));
        freeRec(top);
    }
    // Consecutive sides share their vertices.
    int32_t s0 = 0, e0 = 0, s1 = 0, e1 = 0;
    VAdirInqEdgVx(db.id(m.side[0]), &s0, &e0);
    VAdirInqEdgVx(db.id(m.side[1]), &s1, &e1);
    EXPECT_EQ(e0, s1);

    // Only edges have topology records.
    VAdirRec* top = reinterpret_cast<VAdirRec*>(1);
    EXPECT_EQ(VAdirGetTop(db.id(m.face), &top), VADIR_ERR_NOREC);
    EXPECT_EQ(top, nullptr);
}

TEST(VAdirTopology, SharpEdgeHasBothFacesFreeEdgesOne) {
    kqt::ModelDb db;
    kqt::SharpEdge m = kqt::sharpEdge(db);
    int32_t r = 0, l = 0, o2 = 0, o4 = 0;
    ASSERT_EQ(VAdirInqEdgFc(db.id(m.shared), &r, &o2, &l, &o4), 0);
    EXPECT_EQ(l, db.id(m.a));
    EXPECT_EQ(r, db.id(m.b));
    for (const kqt::Edge& e : {m.aSide[1], m.bSide[1]}) {
        ASSERT_EQ(VAdirInqEdgFc(db.id(e), &r, &o2, &l, &o4), 0);
        EXPECT_EQ(r, 0);
        EXPECT_NE(l, 0);
    }
    // setFaces overrides both sides.
    db.setFaces(m.shared, kqt::Face{}, m.b);
    ASSERT_EQ(VAdirInqEdgFc(db.id(m.shared), &r, &o2, &l, &o4), 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(l, db.id(m.b));
}

// The documented slots of the geometry records.
TEST(VAdirGeometry, SlotsOfFacesAndCurves) {
    kqt::ModelDb db;
    kqt::PlaneHole p = kqt::planeHole(db, 0xabcd);
    kqt::HalfCyl h = kqt::halfCylinder(db);
    db.cadId(h.face, 0x5150);
    kqt::LeakCheck lc;

    VAdirRec* rec = nullptr;
    ASSERT_EQ(VAdirGetGeo(db.id(p.face), 1, &rec), 0);
    EXPECT_EQ(rec->type, VADIR_TYP_PLANE);
    const auto* d = static_cast<const VAdirGeoDat*>(rec->data);
    EXPECT_EQ(*reinterpret_cast<const int32_t*>(d), 0xabcd);
    // Box slots 1-6 interleaved: x 0..10, y 0..10, z 0; normal 13-15.
    expectBox(&d->slot[1], {0, 10, 0, 10, 0, 0});
    EXPECT_NEAR(d->slot[15], 1, 1e-12);
    freeRec(rec);

    ASSERT_EQ(VAdirGetGeo(db.id(h.face), 1, &rec), 0);
    EXPECT_EQ(rec->type, VADIR_TYP_CYL);
    const auto* w = static_cast<const int32_t*>(rec->data);
    EXPECT_EQ(w[1], 0x5150);  // byte 4
    EXPECT_EQ(w[2], 0x5150);  // byte 8
    d = static_cast<const VAdirGeoDat*>(rec->data);
    // Box slots 4-9: x -10..10, y 0..10, z 0..20; axis 26-28.
    expectBox(&d->slot[4], {-10, 10, 0, 10, 0, 20});
    EXPECT_NEAR(d->slot[28], 1, 1e-12);
    RsMemFree(rec);  // records are one area each

    // A line: box 3-8, start 9-11, end 12-14; sense 2 exchanges the ends.
    for (int32_t sense : {1, 2}) {
        SCOPED_TRACE(sense);
        // A failed assertion ends this row only.
        [&] {
            ASSERT_EQ(VAdirGetGeo(db.curveId(p.side[1]), sense, &rec), 0);
            EXPECT_EQ(rec->type, VADIR_TYP_LINE);
            d = static_cast<const VAdirGeoDat*>(rec->data);
            EXPECT_EQ(d->slot[9], 10.0);
            EXPECT_EQ(d->slot[10], sense == 1 ? 0.0 : 10.0);
            EXPECT_EQ(d->slot[13], sense == 1 ? 10.0 : 0.0);
            expectBox(&d->slot[3], {10, 10, 0, 10, 0, 0});
            freeRec(rec);
        }();
    }
    // An arc (231): start / end 16-18 / 19-21.
    ASSERT_EQ(VAdirGetGeo(db.curveId(h.bottom), 1, &rec), 0);
    EXPECT_EQ(rec->type, VADIR_TYP_ARC);
    d = static_cast<const VAdirGeoDat*>(rec->data);
    EXPECT_EQ(d->slot[16], 10.0);
    EXPECT_EQ(d->slot[19], -10.0);
    freeRec(rec);

    // Loops, edges and vertices have no geometry; bad sense is refused.
    EXPECT_EQ(VAdirGetGeo(db.id(p.outer), 1, &rec), VADIR_ERR_NOREC);
    EXPECT_EQ(VAdirGetGeo(db.id(p.side[0]), 1, &rec), VADIR_ERR_NOREC);
    EXPECT_EQ(VAdirGetGeo(db.curveId(p.side[0]), 3, &rec), VADIR_ERR_ARG);
    EXPECT_EQ(rec, nullptr);

    uint32_t cad = 1;
    EXPECT_EQ(VAdirInqCadId(db.id(p.face), &cad), 0);
    EXPECT_EQ(cad, 0xabcdu);
    db.cadId(p.side[0], 77);
    EXPECT_EQ(VAdirInqCadId(db.id(p.side[0]), &cad), 0);
    EXPECT_EQ(cad, 77u);
}

// Lists A and B: one item per use, freed as the callers free them.
TEST(VAdirGetLop, ListsPerUseAndTheirRelease) {
    kqt::ModelDb db;
    kqt::PlaneHole m = kqt::planeHole(db);
    kqt::LeakCheck lc;
    int32_t n = 0;
    void **a = nullptr, **b = nullptr;
    ASSERT_EQ(VAdirGetLop(db.id(m.outer), &n, &a, &b), 0);
    ASSERT_EQ(n, 4);
    for (int32_t i = 0; i < n; ++i) {
        const auto* it = static_cast<const VAdirLopItm*>(b[i]);
        EXPECT_EQ(it->magic, VADIR_LOP_MAGIC);
        EXPECT_EQ(it->edgId, db.id(m.side[i]));
        EXPECT_EQ(it->dirflg, 1);
        EXPECT_EQ(it->kind, FK_CRV_LINE);  // a line on a plane stays a line
    }
    EXPECT_EQ(VAdirWkFree01(n, a), 0);
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(a[i], nullptr);
    RsMemFree(a);
    EXPECT_EQ(VAdirWkFree01(n, b), 0);
    VAdirWkFree02(b);

    EXPECT_EQ(VAdirWkFree01(-1, nullptr), VADIR_ERR_ARG);
    EXPECT_EQ(VAdirWkFree01(0, nullptr), 0);
    void* holes[2] = {nullptr, nullptr};
    EXPECT_EQ(VAdirWkFree01(2, holes), 0);  // null entries are skipped
    EXPECT_EQ(VAdirWkFree02(nullptr), 0);
    EXPECT_EQ(VAdirWkFree02(RsMemCAlloc(77732, 16)), 0);  // any area
}

TEST(VAdirGetLop, AllocationFailuresLeaveNothing) {
    kqt::ModelDb db;
    kqt::PlaneHole m = kqt::planeHole(db);
    const int32_t lop = db.id(m.outer);
    kqt::sweepAllocFailures(
        [&] {
            int32_t n = -1;
            void **a = nullptr, **b = nullptr;
            int32_t st = VAdirGetLop(lop, &n, &a, &b);
            if (st == 0) {
                VAdirWkFree01(n, a);
                RsMemFree(a);
                VAdirWkFree01(n, b);
                RsMemFree(b);
            } else {
                EXPECT_EQ(n, 0);
                EXPECT_EQ(a, nullptr);
                EXPECT_EQ(b, nullptr);
            }
            return st;
        },
        [](int32_t st, bool failed) { EXPECT_EQ(st, failed ? VADIR_ERR_MEM : 0); });
}

// Stored polylines: two areas, both release paths, links and ids.
TEST(VAdirGetPly, StoredPolylineBothReleasePaths) {
    kqt::ModelDb db;
    kqt::HalfCyl h = kqt::halfCylinder(db);
    const std::vector<Vec3> pts = {{-10, 0, 0}, {-10, 0, 5}, {-10, 0, 20}};
    db.storedPolyline(h.left, pts, {0, 5, 20});
    kqt::LeakCheck lc;

    bndlinSP* ply = reinterpret_cast<bndlinSP*>(1);
    EXPECT_EQ(VAdirGetPly(db.id(h.bottom), &ply), VADIR_NOTHING);
    EXPECT_EQ(ply, nullptr);

    for (int path = 0; path < 2; ++path) {
        SCOPED_TRACE(path ? "point array, then header" : "through the database");
        ASSERT_EQ(VAdirGetPly(db.id(h.left), &ply), 0);
        ASSERT_EQ(ply->npnt, 3);
        EXPECT_EQ(ply->bndid, db.id(h.left));
        EXPECT_EQ(ply->lsfid, db.id(h.face));
        EXPECT_EQ(ply->rsfid, 0);
        int32_t sv = 0, ev = 0;
        VAdirInqEdgVx(db.id(h.left), &sv, &ev);
        EXPECT_EQ(ply->svtxid, sv);
        EXPECT_EQ(ply->evtxid, ev);
        EXPECT_EQ(ply->pntSP[0].prev, nullptr);
        EXPECT_EQ(ply->pntSP[0].next, &ply->pntSP[1]);
        EXPECT_EQ(ply->pntSP[2].next, nullptr);
        EXPECT_EQ(ply->pntSP[1].pntA[2], 5.0);
        EXPECT_EQ(ply->pntSP[2].prm, 20.0);
        EXPECT_EQ(ply->pntSP[0].tanA[2], 1.0);
        EXPECT_EQ(ply->boxA[5], 20.0);
        if (path == 0) {
            EXPECT_EQ(VAdirWkFree02(ply), 0);
        } else {
            EXPECT_EQ(RsMemFree(ply->pntSP), 0);
            EXPECT_EQ(RsMemFree(ply), 0);
        }
    }
}

// A release that fails leaves what it could not free owned by the caller,
// so that a later release can still take it.
TEST(VAdirWkFree, FailedReleasesKeepTheirRecords) {
    kqt::ModelDb db;
    kqt::HalfCyl h = kqt::halfCylinder(db);
    db.storedPolyline(h.left, {{-10, 0, 0}, {-10, 0, 20}}, {0, 20});
    kqt::LeakCheck lc;
    void* recs[2] = {nullptr, nullptr};
    ASSERT_EQ(VAdirGetGeo(db.id(h.face), 1, reinterpret_cast<VAdirRec**>(&recs[0])), 0);
    ASSERT_EQ(VAdirGetTop(db.id(h.left), reinterpret_cast<VAdirRec**>(&recs[1])), 0);
    RsFailFreeAt(1);
    EXPECT_NE(VAdirWkFree01(2, recs), 0);
    EXPECT_NE(recs[0], nullptr);
    EXPECT_EQ(recs[1], nullptr);
    RsFailReset();
    EXPECT_EQ(VAdirWkFree01(2, recs), 0);
    EXPECT_EQ(recs[0], nullptr);

    bndlinSP* ply = nullptr;
    ASSERT_EQ(VAdirGetPly(db.id(h.left), &ply), 0);
    RsFailFreeAt(1);
    EXPECT_NE(VAdirWkFree02(ply), 0);
    RsFailReset();
    ASSERT_NE(ply->pntSP, nullptr);
    EXPECT_EQ(VAdirWkFree02(ply), 0);
}

TEST(VAdirGetPly, RawRecordsAndEmptyLine) {
    kqt::ModelDb db;
    kqt::HalfCyl h = kqt::halfCylinder(db);
    bndlinSP hdr{};
    hdr.bndid = 4242;
    hdr.rvflg = 1;
    db.storedPolyline(h.top, hdr, {});
    kqt::LeakCheck lc;
    bndlinSP* ply = nullptr;
    ASSERT_EQ(VAdirGetPly(db.id(h.top), &ply), 0);
    EXPECT_EQ(ply->npnt, 0);
    EXPECT_EQ(ply->bndid, 4242);  // raw headers are handed out as given
    EXPECT_EQ(ply->rvflg, 1);
    VAdirWkFree02(ply);
}

TEST(VAdirGetMsh1, StoredMeshIsCopiedEachTime) {
    kqt::ModelDb db;
    kqt::PlaneHole p = kqt::planeHole(db);
    kqt::HalfCyl h = kqt::halfCylinder(db);
    kqt::MdlParts parts = kqt::gridParts(2, 3);
    kqt::MdlPtr stored = parts.build();
    ASSERT_TRUE(stored);
    db.storedMesh(p.face, std::move(stored));
    db.storedMesh(h.face, nullptr);
    kqt::SharpEdge s = kqt::sharpEdge(db);  // no mesh stored

    for (int round = 0; round < 2; ++round) {
        mdlSP* m = nullptr;
        ASSERT_EQ(VAdirGetMsh1(db.id(p.face), &m), 0);
        ASSERT_NE(m, nullptr);
        kqt::MdlPtr hold(m);
        EXPECT_EQ(m->unum, 2);
        EXPECT_EQ(m->vnum, 3);
        EXPECT_EQ(m->vtxnum, 12);
        // Sections point into the copy itself.
        const auto* base = reinterpret_cast<const unsigned char*>(m);
        EXPECT_GT(reinterpret_cast<const unsigned char*>(m->vtxSP), base);
        EXPECT_EQ(m->vtxSP[parts.vno(2, 1) - 1].pntA[0], parts.vtx[parts.vno(2, 1) - 1].pntA[0]);
        EXPECT_EQ(m->vtxSP[parts.vno(2, 1) - 1].pntA[1], parts.vtx[parts.vno(2, 1) - 1].pntA[1]);
        ASSERT_EQ(m->blnnum, static_cast<int32_t>(parts.bln.size()));
        EXPECT_EQ(m->blnSP[0].bndid, parts.bln[0].bndid);
        EXPECT_EQ(m->bptSP[m->bptnum - 1].bndid, parts.bpt.back().bndid);
    }
    mdlSP* m = reinterpret_cast<mdlSP*>(8);
    EXPECT_EQ(VAdirGetMsh1(db.id(h.face), &m), 0);
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(VAdirGetMsh1(db.id(s.a), &m), VADIR_NOTHING);
}

// Every operation can be failed for one id, leaving other ids alone.
TEST(VAdirFaults, EveryOperationPerId) {
    kqt::ModelDb db;
    kqt::HalfCyl h = kqt::halfCylinder(db);
    db.storedPolyline(h.left, {{-10, 0, 0}, {-10, 0, 20}}, {0, 20});
    const int32_t face = db.id(h.face), loop = db.id(h.outer), edge = db.id(h.left),
                  other = db.id(h.right), crv = db.curveId(h.left);
    kqt::LeakCheck lc;

    struct Case {
        const char* op;
        int32_t id;
        int32_t other;
        std::function<int32_t(int32_t)> call;  // frees what it got
    };
    auto freeList = [](void* p) { VAdirWkFree02(p); };
    const Case cases[] = {
        {"VAdirGetGeo", crv, db.curveId(h.right),
         [](int32_t id) { VAdirRec* r = nullptr; int32_t s = VAdirGetGeo(id, 1, &r); RsMemFree(r); return s; }},
        {"VAdirGetTop", edge, other,
         [](int32_t id) { VAdirRec* r = nullptr; int32_t s = VAdirGetTop(id, &r); RsMemFree(r); return s; }},
        {"VAdirInqTyp", edge, other, [](int32_t id) { int32_t t; return VAdirInqTyp(id, &t); }},
        {"VAdirInqFacLp", face, 0,
         [&](int32_t id) { int32_t n; int32_t* l = nullptr; int32_t s = VAdirInqFacLp(id, &n, &l); freeList(l); return s; }},
        {"VAdirGetLop", loop, 0,
         [](int32_t id) {
             int32_t n = 0; void **a = nullptr, **b = nullptr;
             int32_t s = VAdirGetLop(id, &n, &a, &b);
             if (s == 0) { VAdirWkFree01(n, a); RsMemFree(a); VAdirWkFree01(n, b); RsMemFree(b); }
             return s;
         }},
        {"VAdirInqElpEg", loop, 0,
         [&](int32_t id) {
             int32_t n; int32_t *a = nullptr, *b = nullptr, *c = nullptr;
             int32_t s = VAdirInqElpEg(id, &n, &a, &b, &c);
             freeList(a); freeList(b); freeList(c);
             return s;
         }},
        {"VAdirInqEdgFc", edge, other, [](int32_t id) { int32_t a, b, c, d; return VAdirInqEdgFc(id, &a, &b, &c, &d); }},
        {"VAdirInqEdgVx", edge, other, [](int32_t id) { int32_t a, b; return VAdirInqEdgVx(id, &a, &b); }},
        {"VAdirGetEdgPt", edge, other, [](int32_t id) { double a[3], b[3]; return VAdirGetEdgPt(id, a, b); }},
        {"VAdirGetPly", edge, other,
         [](int32_t id) { bndlinSP* p = nullptr; int32_t s = VAdirGetPly(id, &p); VAdirWkFree02(p); return s; }},
        {"VAdirGetMsh1", face, 0, [](int32_t id) { mdlSP* m = nullptr; int32_t s = VAdirGetMsh1(id, &m); std::free(m); return s; }},
        {"VAdirInqCadId", face, 0, [](int32_t id) { uint32_t c; return VAdirInqCadId(id, &c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        const int32_t normal = c.call(c.id);
        EXPECT_GE(normal, 0);
        PfFaultSet(c.op, c.id, 2, -3);  // the second call for that id
        EXPECT_EQ(c.call(c.id), normal);
        if (c.other) { EXPECT_GE(c.call(c.other), 0); }  // other ids are not counted
        EXPECT_EQ(c.call(c.id), -3);
        EXPECT_EQ(c.call(c.id), normal);
        PfFaultClear();
    }
    // The release operations fail on request too (no id).
    PfFaultSet("VAdirWkFree02", 0, 1, -9);
    void* area = RsMemAlloc(VADIR_OWNER, 8);
    EXPECT_EQ(VAdirWkFree02(area), -9);
    EXPECT_EQ(VAdirWkFree02(area), 0);
}

// Failure outputs are cleared: a caller that frees them does no harm.
TEST(VAdirFaults, OutputsClearedOnFailure) {
    kqt::ModelDb db;
    kqt::HalfCyl h = kqt::halfCylinder(db);
    kqt::LeakCheck lc;
    PfFaultSet("VAdirInqElpEg", 0, 0, -3);
    int32_t n = 5, *a = reinterpret_cast<int32_t*>(8), *b = a, *c = a;
    EXPECT_EQ(VAdirInqElpEg(db.id(h.outer), &n, &a, &b, &c), -3);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(c, nullptr);
}

}  // namespace
