// Steps shared by the outer-loop builders.
#include "KQglbBldLop.h"

#include "KQglbMem.h"
#include "dozur.h"
#include "entsup.h"
#include "fk.h"
#include "vadir.h"

namespace kq::oe {

namespace {

// The edge's topology and curve records, released on every path.
struct Recs {
    VAdirRec* top = nullptr;
    VAdirRec* geo = nullptr;
    ~Recs() {
        if (top) VAdirWkFree01(1, reinterpret_cast<void**>(&top));
        if (geo) VAdirWkFree01(1, reinterpret_cast<void**>(&geo));
    }
    // Topology first, then geometry: 0, or the label of the failing one.
    const char* release() {
        if (top && VAdirWkFree01(1, reinterpret_cast<void**>(&top)) != 0) return "VAdirWkFree01 Bnd";
        if (geo && VAdirWkFree01(1, reinterpret_cast<void**>(&geo)) != 0) return "VAdirWkFree01 Lin";
        return nullptr;
    }
};

struct Curve {
    ycrvSP* crv = nullptr;
    ~Curve() { EsFreeCrv(crv); }
};

struct Work {
    double* pts = nullptr;
    double* prm = nullptr;
    ~Work() {
        if (pts) EsFreeWork(pts);
        if (prm) EsFreeWork(prm);
    }
    // Both arrays, both tried: 0, or the first failing release's result.
    int32_t release() {
        const int32_t a = pts ? EsFreeWork(pts) : 0;
        const int32_t b = prm ? EsFreeWork(prm) : 0;
        pts = prm = nullptr;
        return a != 0 ? a : b;
    }
};

}  // namespace

int32_t bndFromEdge(const RsTrcDsc& dsc, const BldCodes& c, int32_t edgId, int32_t srfId,
                    const double* tolA, edgBndInf& b, bool* made) {
    *made = false;
    // The edge's curve record through its topology.
    Recs r;
    if (int32_t rc = VAdirGetTop(edgId, &r.top); rc != 0 || !r.top)
        return errIn(dsc.name, c.top, "VAdirGetTop", rc);
    const int32_t crvId = static_cast<const VAdirTopDat*>(r.top->data)->crvId;
    if (int32_t rc = VAdirGetGeo(crvId, 1, &r.geo); rc != 0 || !r.geo)
        return errIn(dsc.name, c.geo, "VAdirGetGeo", rc);

    // The kernel curve; an edge without one is skipped.
    Curve cv;
    const int32_t cr = DOzurChgCrvSY(r.geo, tolA, &cv.crv);
    const char* bad = r.release();
    // A failure of the conversion itself (negative, e.g. no memory) is not
    // an edge without a curve: skipping it would hand out a poorer loop as
    // a success.
    if (cr < 0) return bad ? errIn(dsc.name, -2, bad, -1) : errIn(dsc.name, c.geo, "DOzurChgCrvSY", cr);
    if (cr != 0 || !cv.crv) {
        std::printf("\n### %s WARNING(%d) Cannot get Ycrv:ID[%d] ###\n", dsc.name, cr, edgId);
        std::fflush(stdout);
        return bad ? errIn(dsc.name, -2, bad, -1) : 0;
    }
    if (bad) return errIn(dsc.name, -2, bad, -1);

    // Its points within the tolerances; an edge without them is skipped.
    Work w;
    int32_t unread = 0, n = 0;
    int32_t ar = FkCrvPlyApx(cv.crv, 1, 0.0, 0.0, 0, 0.0, 0, tolA, kMaxBndPnt, &unread, &n, &w.pts,
                             &w.prm);
    if (ar < 0) return errIn(dsc.name, c.geo, "FkCrvPlyApx", ar);
    if (ar == 0 && n < 2) ar = 4;  // a curve without extent gives no boundary
    if (ar != 0) {
        std::printf("\n### %s WARNING(%d) Cannot get Pnt:ID[%d] ###\n", dsc.name, ar, edgId);
        std::fflush(stdout);
        if (int32_t fr = w.release(); fr != 0) return errIn(dsc.name, -2, "EsFreeWork", fr);
        return 0;
    }

    // The point list and the boundary record.
    auto* pts = static_cast<edgPnt*>(RsMemCAlloc(dsc.trcno, sizeof(edgPnt) * static_cast<size_t>(n)));
    if (!pts) return errIn(dsc.name, -1, "RsMemCAlloc pntsSP", 0);
    for (int32_t i = 0; i < n; ++i) copy3(pts[i].pnt, w.pts + 3 * i);
    // A failing release of the kernel's arrays is a failure, not a
    // boundary made.
    if (int32_t fr = w.release(); fr != 0) {
        RsMemFree(pts);
        return errIn(dsc.name, -2, "EsFreeWork", fr);
    }
    b.bndId = edgId;
    b.numPnt = n;
    b.pntsSP = pts;
    b.ycvSP = nullptr;
    b.srfId = srfId;
    fillWhole(b);
    dbgLine("srfId:[%d]", srfId);
    *made = true;
    return 0;
}

int32_t closeLoop(const RsTrcDsc& dsc, const BldCodes& c, int32_t grpId, int32_t l,
                  edgLopInf* L, int32_t filled, int32_t nedg, const double* tolA, double tolLen,
                  bool* kept) {
    *kept = false;
    // A loop that lost every edge is released and left deleted.
    if (filled == 0) {
        if (int32_t rc = RsMemFree(L->bndSP); rc != 0) return errIn(dsc.name, -2, "RsMemFree edgBnd", rc);
        L->bndSP = nullptr;
        L->numBnd = 0;
        std::printf("### grpsrfId[%d]:Delete No.%d-Loop. ###\n", grpId, l);
        std::fflush(stdout);
        return 0;
    }
    // Shrunk to the boundaries made.
    if (filled < nedg) {
        auto* a = static_cast<edgBndInf*>(
            RsMemRealloc(L->bndSP, sizeof(edgBndInf) * static_cast<size_t>(filled)));
        if (!a) {
            L->numBnd = filled;  // the rest were never filled: nothing to release
            return errIn(dsc.name, -1, "RsMemRealloc Bnd", 0);
        }
        L->bndSP = a;
    }
    L->numBnd = filled;
    boxInit(L->box);
    for (int32_t i = 0; i < filled; ++i) boxAdd(L->box, L->bndSP[i].box);

    // Slits of no width come out; a loop of nothing else is left out.
    edgLopInf* lp = L;
    const int32_t sr = KQglbChkDelBd(tolA, tolLen, &lp);
    if (sr < 0) return errCallee(dsc.name, c.slit, c.slitLabel, sr);
    if (sr == CHKDELBD_GIVENUP) {
        std::printf("### grpsrfId[%d]:Delete No.%d-Loop. ###\n", grpId, l);
        std::fflush(stdout);
        return 0;
    }
    *kept = true;
    return 0;
}

int32_t fillGroup(const RsTrcDsc& dsc, const BldCodes& c, int32_t grpId, int32_t nlop,
                  const int32_t* nedg, const int32_t* edg, const double* tolA, double tolLen,
                  edgGSfInf& G, const EdgeRule& perEdge, const KeptRule& onKept) {
    G.numLop = nlop;
    G.lopSP = static_cast<edgLopInf*>(RsMemCAlloc(dsc.trcno, sizeof(edgLopInf) * static_cast<size_t>(nlop)));
    if (!G.lopSP) {
        G.numLop = 0;
        return errIn(dsc.name, -1, "RsMemAlloc Lop", 0);
    }
    double gbox[6];
    boxInit(gbox);
    bool anyKept = false;
    for (int32_t l = 0, e0 = 0; l < nlop; ++l) {
        const int32_t n = nedg[l];
        const int32_t first = e0;
        e0 += n;
        if (n <= 0) continue;
        edgLopInf& L = G.lopSP[l];
        L.bndSP = static_cast<edgBndInf*>(RsMemCAlloc(dsc.trcno, sizeof(edgBndInf) * static_cast<size_t>(n)));
        if (!L.bndSP) return errIn(dsc.name, -1, "RsMemAlloc Bnd", 0);
        // One boundary per edge that has a curve and points; numBnd counts
        // those made so far, so that a failure leaves a releasable loop.
        int32_t filled = 0;
        for (int32_t k = 0; k < n; ++k) {
            const int32_t edgId = edg[first + k];
            int32_t srfId = grpId, flg = EDG_OUT_CAND;
            if (int32_t rc = perEdge(l, first + k, edgId, &srfId, &flg); rc != 0) return rc;
            bool made = false;
            edgBndInf& B = L.bndSP[filled];
            if (int32_t rc = bndFromEdge(dsc, c, edgId, srfId, tolA, B, &made); rc != 0) return rc;
            if (!made) continue;
            B.outFlg = flg;
            L.numBnd = ++filled;
        }
        bool kept = false;
        if (int32_t rc = closeLoop(dsc, c, grpId, l, &L, filled, n, tolA, tolLen, &kept); rc != 0) return rc;
        if (!kept) continue;
        boxAdd(gbox, L.box);
        anyKept = true;
        if (int32_t rc = onKept(l); rc != 0) return rc;
    }
    for (int k = 0; k < 6; ++k) G.box[k] = anyKept ? gbox[k] : 0.0;
    return 0;
}

const int32_t* groupMembers(const RsTrcDsc& dsc, int32_t sts, int32_t grpId, DbRec& g, int32_t* n, int32_t* rc) {
    *n = 0;
    *rc = 0;
    if (int32_t r = VAdirGetGeo(grpId, 1, &g.rec); r != 0 || !g.rec) {
        *rc = errIn(dsc.name, sts, "VAdirGetGeo", r);
        return nullptr;
    }
    if (g.rec->type != VADIR_TYP_GROUP || !g.rec->data) {
        *rc = errIn(dsc.name, sts, "VAdirGetGeo", VADIR_ERR_KIND);
        return nullptr;
    }
    const auto* gd = static_cast<const VAdirGrpDat*>(g.rec->data);
    if (gd->count <= 0 || !gd->ids) return nullptr;
    *n = gd->count;
    return gd->ids;
}

int32_t srfAppend(const RsTrcDsc& dsc, const SrfLabels& lb, grpSrfInf** sfInfP, int32_t srfId) {
    grpSrfInf* s = *sfInfP;
    if (!s) {
        s = static_cast<grpSrfInf*>(RsMemCAlloc(dsc.trcno, sizeof(grpSrfInf)));
        if (!s) return errIn(dsc.name, -1, lb.head, 0);
        *sfInfP = s;
    }
    if (s->numSrf == 0 || !s->srfInfSPP) {
        RsMemFree(s->srfInfSPP);
        s->srfInfSPP = static_cast<srfInf**>(RsMemCAlloc(dsc.trcno, sizeof(srfInf*)));
        s->numSrf = 0;
        if (!s->srfInfSPP) return errIn(dsc.name, -1, lb.array, 0);
    } else {
        auto* a = static_cast<srfInf**>(
            RsMemRealloc(s->srfInfSPP, sizeof(srfInf*) * static_cast<size_t>(s->numSrf + 1)));
        if (!a) return errIn(dsc.name, -1, lb.grow, 0);
        s->srfInfSPP = a;
    }
    auto* r = static_cast<srfInf*>(RsMemCAlloc(dsc.trcno, sizeof(srfInf)));
    if (!r) return errIn(dsc.name, -1, lb.rec, 0);
    r->srfId = srfId;
    s->srfInfSPP[s->numSrf++] = r;
    return 0;
}

bool appendIds(uint32_t owner, Area& lst, int32_t* num, const int32_t* ids, int32_t count) {
    void* p = lst.p ? RsMemRealloc(lst.p, sizeof(int32_t) * static_cast<size_t>(*num + count))
                    : RsMemAlloc(owner, sizeof(int32_t) * static_cast<size_t>(count));
    if (!p) return false;
    lst.p = p;
    for (int32_t i = 0; i < count; ++i) lst.ids()[*num + i] = ids[i];
    *num += count;
    return true;
}

}  // namespace kq::oe
