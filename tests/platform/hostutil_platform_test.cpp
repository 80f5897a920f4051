// Platform operations of the host utilities: line and interpolating
// curves, plane normals, nearest surface points, kept and stored
// database entities, composites, and the drawing and tool-path recorders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbTrc.h"
#include "dozur.h"
#include "entsup.h"
#include "esdrw.h"
#include "fk.h"
#include "kqdb.h"
#include "kqsurf.h"
#include "kqtest.h"
#include "kqut.h"
#include "ov.h"
#include "pb.h"
#include "pd.h"
#include "rtsup.h"
#include "vadir.h"
#include "vk.h"

namespace {

// Exercises helpers built on the kernel, the entity database and the drawing recorders, mostly by
// creating or storing something, reading it back and releasing it. Ownership differs by kind:
// curves, lists, read-back records and composite arrays are freed by the test through their own
// calls, while headers and paths given to the recorders go at EsDrwReset or PbReset. Injected
// faults and failing allocations check the status, and in several places that the output pointer
// comes back null.
TEST(FkLinCrvCre, SegmentWithTheLineParameterisation) {
    kqt::LeakCheck lc;
    const double a[3] = {1, 2, 3}, b[3] = {4, 6, 3};
    ycrvSP* c = nullptr;
    ASSERT_EQ(FkLinCrvCre(3, a, b, kqt::kTolA, &c), 0);
    double ts, te, p[3];
    FkCrvPrmRng(c, &ts, &te);
    EXPECT_NEAR(te - ts, 5.0, 1e-12);
    // The parameter is arc length: the segment (3, 4, 0) is 5 long, so 2.5 past the start is its
    // midpoint (2.5, 4, 3).
    FkCrvEval(c, ts + 2.5, 0, p, nullptr);
    EXPECT_NEAR(p[0], 2.5, 1e-12);
    EXPECT_NEAR(p[1], 4.0, 1e-12);
    EsFreeCrv(c);
    // c still holds the address of the freed curve. The refusal has to overwrite it with null, or
    // a caller could free it twice.
    EXPECT_EQ(FkLinCrvCre(3, a, a, kqt::kTolA, &c), -4);
    EXPECT_EQ(c, nullptr);
    PfFaultSet("FkLinCrvCre", 0, 1, -7);
    EXPECT_EQ(FkLinCrvCre(3, a, b, kqt::kTolA, &c), -7);
}

TEST(FkVecPlnNrm, UnitNormalOrRefusal) {
    const double a[3] = {2, 0, 0}, b[3] = {1, 3, 0}, c[3] = {-4, 0, 0}, z[3] = {0, 0, 0};
    double n[3] = {9, 9, 9};
    // The cross product is (0, 0, 6), scaled to length 1; swapping the inputs flips its sign.
    // Parallel, opposite or zero vectors span no plane and give status 1.
    ASSERT_EQ(FkVecPlnNrm(3, a, b, n), 0);
    EXPECT_NEAR(n[2], 1.0, 1e-15);
    ASSERT_EQ(FkVecPlnNrm(3, b, a, n), 0);
    EXPECT_NEAR(n[2], -1.0, 1e-15);
    EXPECT_EQ(FkVecPlnNrm(3, a, c, n), 1);
    EXPECT_EQ(FkVecPlnNrm(3, a, z, n), 1);
}

TEST(FkFcrvItp, InterpolatesWithContinuousTangents) {
    kqt::LeakCheck lc;
    std::vector<double> xyz;
    for (int i = 0; i < 9; ++i) {
        // The gaps grow from 0.4 to 6.0, which would expose an interpolation that assumes even
        // spacing.
        const double t = 0.4 * i * i;  // uneven spacing
        xyz.insert(xyz.end(), {t, std::sin(t), 0.2 * t});
    }
    ycrvSP* c = nullptr;
    ASSERT_EQ(FkFcrvItp(3, 9, xyz.data(), 5, 0, 5, 0, 0, 0, kqt::kTolA, &c), 0);
    const auto* b = static_cast<const FkBspCrvDat*>(c->def->data);
    // Eight segments for nine points, so break i belongs to point i. The loop below indexes brkA
    // on that basis.
    ASSERT_EQ(b->sgm, 8);
    for (int i = 0; i < 9; ++i) {
        double p[3];
        FkCrvEval(c, b->brkA[i], 0, p, nullptr);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], xyz[3 * i + k], 1e-12);
        if (i == 0 || i == 8) continue;
        // Tangent direction the same on both sides of every interior point.
        double p0[3], p1[3], d0[3], d1[3];
        // Evaluates just before and just after the break, so each side uses its own segment and a
        // jump in the derivative shows.
        FkCrvEval(c, b->brkA[i] - 1e-9, 1, p0, d0);
        FkCrvEval(c, b->brkA[i] + 1e-9, 1, p1, d1);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(d0[k], d1[k], 1e-6 * (1 + std::fabs(d1[k])));
    }
    EsFreeCrv(c);
    const double same[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_NE(FkFcrvItp(3, 2, same, 5, 0, 5, 0, 0, 0, nullptr, &c), 0);
    EXPECT_EQ(c, nullptr);
}

TEST(FkPntNeaSrf, SphereAndPlaneClosedForms) {
    // Built before lc and destroyed after it, so the surfaces exist throughout the check and only
    // what the queries allocate comes and goes.
    kqt::SrfPtr sph(kqt::fxSphere()), pl(kqt::fxPlane());
    kqt::LeakCheck lc;
    const double p[3] = {3, 4, 12};  // |p| = 13: 3 from the sphere of radius 10
    double uv[2], foot[3], dist = 0;
    ASSERT_EQ(FkPntNeaSrf(sph.get(), p, kqt::kTolA, uv, foot, &dist), 0);
    EXPECT_NEAR(dist, 3.0, 1e-9);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(foot[k], p[k] * 10 / 13, 1e-9);
    // Outside the plane's area the nearest point lies on its border.
    const double q[3] = {12, 5, -2};
    // The foot is (10, 5, 0): 2 away in x and 2 in z, about 2.828 in all.
    ASSERT_EQ(FkPntNeaSrf(pl.get(), q, kqt::kTolA, uv, foot, &dist), 0);
    EXPECT_NEAR(dist, std::hypot(2.0, 2.0), 1e-9);
    FkNeaSrfLst* lst = nullptr;
    ASSERT_EQ(FkPntNeaSrfLst(sph.get(), p, kqt::kTolA, &dist, &lst), 0);
    ASSERT_EQ(lst->num, 1);
    EXPECT_NEAR(lst->ent[0].dist, 3.0, 1e-9);
    EXPECT_NEAR(lst->ent[0].pnt[2], 120.0 / 13, 1e-9);
    EsFreeNeaLst(lst);
    // Makes the next allocation fail. lst still holds the address of the freed list, so the call
    // must reset it to null along with returning -10.
    RsFailAllocAt(1);
    EXPECT_EQ(FkPntNeaSrfLst(sph.get(), p, kqt::kTolA, &dist, &lst), -10);
    EXPECT_EQ(lst, nullptr);
}

TEST(VAdirPutGeo, StoredAndRawEntitiesReadBack) {
    kqt::ModelDb db;
    kqt::Face f = db.face(kqt::fxPlane());
    const int32_t fid = db.id(f);
    double s[VADIR_NSLOT];
    // Slot k holds k / 2, so slot 31 must read back as 15.5; a shifted or shortened copy would
    // show.
    for (int k = 0; k < VADIR_NSLOT; ++k) s[k] = k * 0.5;
    const int32_t raw = VAdirRawPut(1, 350, s, VADIR_NSLOT);
    int32_t ids[3] = {7, 8, 9}, gid = 0;
    VAdirGrpDat g{VADIR_TYP_GROUP, 3, ids};
    VAdirRec rec{VADIR_TYP_GROUP, &g};
    ASSERT_EQ(VAdirPutGeo(0, &rec, &gid), 0);
    EXPECT_NE(gid, raw);
    EXPECT_NE(gid, fid);
    // Starts after the entities are stored, since those stay in the database; the records read
    // back below are the ones to be released.
    kqt::LeakCheck lc;
    VAdirRec* r = nullptr;
    ASSERT_EQ(VAdirGetGeo(raw, 1, &r), 0);
    EXPECT_EQ(r->type, 350);
    EXPECT_EQ(static_cast<VAdirGeoDat*>(r->data)->slot[31], 15.5);
    // VAdirWkFree01 takes an array of untyped pointers. A VAdirRec** doesn't convert to void**,
    // hence the copy in p.
    void* p = r;
    VAdirWkFree01(1, &p);
    ASSERT_EQ(VAdirGetGeo(gid, 1, &r), 0);
    const auto* gd = static_cast<const VAdirGrpDat*>(r->data);
    ASSERT_EQ(gd->count, 3);
    EXPECT_EQ(gd->ids[2], 9);
    p = r;
    VAdirWkFree01(1, &p);
    // The built face is still its own record.
    ASSERT_EQ(VAdirGetGeo(fid, 1, &r), 0);
    EXPECT_EQ(r->type, 310);
    p = r;
    VAdirWkFree01(1, &p);
    PfFaultSet("VAdirPutGeo", 0, 1, -2);
    EXPECT_EQ(VAdirPutGeo(0, &rec, &gid), -2);
}

TEST(DOzurOutBdy, CompositesAndTheirMembers) {
    kqt::ModelDb db;
    // c0 stays empty and c1 gets one surface, so both a count of 0 and a count of 1 are covered.
    // The ids also serve as indexes into the array from DOzurInqCmp.
    const int32_t c0 = VAdirCmpAdd(), c1 = VAdirCmpAdd();
    const int32_t crv[2] = {11, 12}, flg[1] = {5};
    const VAdirBdyRec rec[1] = {{{1, 2, 3, 4}}};
    VAdirCmpSrfAdd(c1, 900, 2, crv, 1, rec, flg, 3);
    kqt::LeakCheck lc;
    int32_t n = 0;
    VAdirCmpEnt* e = nullptr;
    ASSERT_EQ(DOzurInqCmp(&n, &e), 0);
    ASSERT_EQ(n, 2);
    int32_t ns = -1;
    VAdirCmpEnt* se = nullptr;
    ASSERT_EQ(EsInqCmpSrf(&e[c0], &ns, &se), 0);
    EXPECT_EQ(ns, 0);
    ASSERT_EQ(EsInqCmpSrf(&e[c1], &ns, &se), 0);
    ASSERT_EQ(ns, 1);
    int32_t id, nc, nr, np, *ci, *fl;
    VAdirBdyRec* rr;
    ASSERT_EQ(DOzurOutBdy(&se[0], 1, nullptr, &id, &nc, &ci, &nr, &rr, &fl, &np), 0);
    EXPECT_EQ(id, 900);
    ASSERT_EQ(nc, 2);
    EXPECT_EQ(ci[1], 12);
    ASSERT_EQ(nr, 1);
    EXPECT_EQ(rr[0].w[3], 4);
    EXPECT_EQ(fl[0], 5);
    EXPECT_EQ(np, 3);
    RsMemFree(ci), RsMemFree(rr), RsMemFree(fl);
    // With 0 as the second argument the curves are left out, nc is 0 and ci is null, but the
    // boundary records and flags are still allocated and must be freed.
    ASSERT_EQ(DOzurOutBdy(&se[0], 0, nullptr, &id, &nc, &ci, &nr, &rr, &fl, &np), 0);
    EXPECT_EQ(nc, 0);
    EXPECT_EQ(ci, nullptr);
    RsMemFree(rr), RsMemFree(fl);
    // A composite entry is no surface entry, and a forged one names nothing.
    EXPECT_EQ(DOzurOutBdy(&e[c1], 1, nullptr, &id, &nc, &ci, &nr, &rr, &fl, &np), DOZUR_ERR_REC);
    VAdirCmpEnt bad = se[0];
    // Changing one word of a copied entry must be enough for it to be refused.
    bad.w[2] = 5;
    EXPECT_EQ(DOzurOutBdy(&bad, 1, nullptr, &id, &nc, &ci, &nr, &rr, &fl, &np), DOZUR_ERR_REC);
    RsMemFree(se);
    RsMemFree(e);
}

TEST(EsDrwCrvCre, RecordsEntitiesAndReleasesHeadersAtTheReset) {
    kqt::DrawScope ds;
    const double c[3] = {0, 0, 0}, n[3] = {0, 0, 1}, s[3] = {2, 0, 0}, e[3] = {0, 2, 0};
    ycrvSP* arc = nullptr;
    ASSERT_EQ(FkArcCrvCre(3, c, n, s, e, kqt::kTolA, &arc), 0);
    EsCrvHdr* h = EsCrvHdrNew(arc);
    ASSERT_NE(h, nullptr);
    h->colour = 6;
    h->kind = ES_KIND_CURVE;
    int32_t o1 = 0, o2 = 0;
    ASSERT_EQ(EsDrwCrvCre(h, 0, 0, 1, 0, 1, &o1, &o2), 0);
    EXPECT_EQ(o1, 1);
    // The arc is freed before the drawing is inspected, so the sweep of π/2 and the radius 2 read
    // below can't depend on it.
    EsFreeCrv(arc);
    EsPntRec* pr = EsPntRecNew();
    pr->pnt[1] = 4;
    pr->colour = 3;
    ASSERT_EQ(EsDrwPntCre(pr, 0, 0, 1, 0, 1, &o1), 0);
    EXPECT_EQ(o1, 2);
    ASSERT_EQ(EsDrwCount(), 2);
    EXPECT_NEAR(EsDrwGet(0)->sweep, kqt::kPi / 2, 1e-12);
    EXPECT_NEAR(EsDrwGet(0)->rad, 2, 1e-12);
    EXPECT_EQ(EsDrwGet(0)->colour, 6);
    EXPECT_EQ(EsDrwGet(1)->pnt[1], 4.0);
    // Both headers are still alive here although the test never frees them; the reset does that.
    EXPECT_EQ(EsDrwLive(), 2);
    EsDrwReset();
    EXPECT_EQ(EsDrwLive(), 0);
    EXPECT_EQ(EsDrwCount(), 0);
    RsFailAllocAt(1);
    EXPECT_EQ(EsCrvHdrNew(nullptr), nullptr);
    RsFailReset();
}

TEST(VkElmAdd, PathsElementsAndMarkersInTheDrawing) {
    kqt::DrawScope ds;
    PbPath* p = PbPathNew(0, 241);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, 241);
    int32_t pid = 0, eid = 0;
    ASSERT_EQ(VkPathCre(0, 1, 0, p, 0, &pid), 0);
    PbElm* e = PbElmNew(0, 241, 0, 3);
    e->hdr.npnt = 3;
    e->pnt[2].x = 7;
    ASSERT_EQ(VkElmAdd(&pid, e, 0, &eid), 0);
    EXPECT_EQ(eid, 1);
    // The caller keeps ownership of the element after VkElmAdd and frees it here.
    PbElmFree(e);
    EXPECT_EQ(PbElmLive(), 0);
    EXPECT_EQ(VkElmGet(0, 0)->pnt[2].x, 7.0);  // the drawing kept its copy
    p->nelt = 1;
    ASSERT_EQ(VkPathUpd(0, 0, 0, &pid, p, 1), 0);
    EXPECT_EQ(VkPathGet(0)->nelt, 1);
    // No path has this id, so the update must be refused and not create one.
    int32_t none = 5;
    EXPECT_EQ(VkPathUpd(0, 0, 0, &none, p, 1), VK_ERR_PATH);
    const double q[3] = {1, 2, 3};
    VkMarkShow(0, 0, 0, 0, 0, -2, 10, 1, q);
    ASSERT_EQ(VkMarkCount(), 1);
    EXPECT_EQ(VkMarkGet(0)->pnt[2], 3.0);
    EXPECT_EQ(PbPathLive(), 1);
    // Releases the path, so p must not be used after this.
    PbReset();
    EXPECT_EQ(PbPathLive(), 0);
    EXPECT_EQ(PbElmNew(0, 241, 0, 0), nullptr);
    OvCurObjSet(17);
    EXPECT_EQ(OvCurObjGet(), 17);
    // The current object is global state and would otherwise carry over into later tests.
    OvCurObjSet(0);
    PfFaultSet("OvCurObjGet", 0, 1, -3);
    EXPECT_EQ(OvCurObjGet(), -3);
    PfFaultClear();
}

TEST(PdElmDump, PrintsOnlyWhileTracing) {
    PbElm* e = PbElmNew(0, 241, 0, 1);
    e->hdr.npnt = 1;
    e->pnt[0].flag = 0x01100000u;
    kqt::TraceCapture tc({4242});
    EXPECT_EQ(PdElmDump(1, "elm", e), 0);
    EXPECT_TRUE(tc.lines().empty());  // outside any traced call
    {
        const RsTrcDsc d{4242, "t"};
        // Tracing is active only while this frame exists. d is declared first because the frame is
        // built from it and must be gone before it.
        kq::Frame f(d);
        EXPECT_EQ(PdElmDump(1, "elm", e), 0);
    }
    EXPECT_TRUE(tc.has("elm"));
    // The flag is printed as eight hexadecimal digits with its leading zero.
    EXPECT_TRUE(tc.has("01100000"));
    PbElmFree(e);
}

}  // namespace
