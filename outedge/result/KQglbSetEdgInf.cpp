// The outer-edge result from the edge information.
#include <algorithm>

#include "KQglbEdgInt.h"
#include "KQglbMem.h"
#include "KQglbOeSjis.h"
#include "dozur.h"
#include "entsup.h"
#include "fk.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

// Builds a newly allocated outer-edge result from grouped edge information. Every group loop that
// still has boundaries becomes one result loop: glbLoop gives each boundary an item, lets
// glbItemPoints copy its valid points, gathers the loop's surfaces and grows the box. Two flags in
// setegflg add work: SETEDG_CURVES has glbItemCurve attach a trimmed curve, and SETEDG_EXPAND has
// glbExpand replace group surfaces by their members. Counts and pointers are kept so that
// KQglbFreOutEdg can walk a part-built record, which is how a failure half way is cleaned up; the
// caller gets the pointer only on success.
constexpr RsTrcDsc kDsc{74563, "KQglbSetEdgInf"};

int32_t glbErr(int32_t sts, const char* label, int32_t callee) {
    return errIn(kDsc.name, sts, label, callee);
}

// The points of a boundary's valid interval in loop direction: the record
// at floor(s) moved to spnt, the whole records after it, the last moved to
// epnt; reversed when the loop runs the boundary backwards.
int32_t glbItemPoints(const edgBndInf& b, const double* tolA, EdgBnd& it) {
    const int32_t last = b.numPnt - 1;
    // With an empty list last is -1; the max keeps the upper bound from falling below the lower
    // one, which std::clamp does not allow.
    const double s = std::clamp(b.prm[0], 0.0, static_cast<double>(std::max(last, 0)));
    const double e = std::clamp(b.prm[1], s, static_cast<double>(std::max(last, 0)));
    const int32_t i0 = static_cast<int32_t>(std::floor(s));
    const int32_t fe = static_cast<int32_t>(std::floor(e));
    // An end between two records needs the record after it as well, to be moved to epnt. For s =
    // 1.3 and e = 3.6 this gives 3 - 1 + 2 = 4, records 1 to 4; for e = 3.0 it gives 3, records 1
    // to 3.
    int32_t n = fe - i0 + (e == fe ? 1 : 2);
    n = std::min(n, b.numPnt - i0);
    // A boundary without points is no failure: the item keeps the null pointer and zero count that
    // glbLoop gave it.
    if (n < 1 || !b.pntsSP) return 0;
    kq::RsPtr<edgPnt> p(static_cast<edgPnt*>(RsMemAlloc(kDsc.trcno, sizeof(edgPnt) * static_cast<size_t>(n))));
    if (!p) return glbErr(SETEDGINF_MEM, "RsMemAlloc pnts", 0);
    for (int32_t k = 0; k < n; ++k) p.get()[k] = b.pntsSP[i0 + k];
    // The end is written before the start, so that a single point ends up at spnt.
    copy3(p.get()[n - 1].pnt, b.epnt);
    copy3(p.get()[0].pnt, b.spnt);
    // spnt and epnt belong to the boundary's own direction, so the reversal has to come after both
    // are in place.
    if (b.shoriFlg != 0) std::reverse(p.get(), p.get() + n);

    // Points crowding the ends of a sub-interval go.
    if (b.numValidPnt != 0 && n >= 3) {
        bool drop2 = dist3(p.get()[1].pnt, p.get()[0].pnt) <= tolA[0];
        bool dropL = dist3(p.get()[n - 2].pnt, p.get()[n - 1].pnt) <= tolA[0];
        // With three points both tests look at index 1, and counting it twice would make m 1
        // instead of 2. From four points up the two candidates differ, so at least the two end
        // points remain.
        if (n == 3 && drop2) dropL = false;  // the middle point goes once
        const int32_t m = n - (drop2 ? 1 : 0) - (dropL ? 1 : 0);
        if (m < n) {
            kq::RsPtr<edgPnt> q(static_cast<edgPnt*>(RsMemAlloc(kDsc.trcno, sizeof(edgPnt) * static_cast<size_t>(m))));
            if (!q) return glbErr(SETEDGINF_MEM, "RsMemAlloc wkpnts", 0);
            for (int32_t k = 0, j = 0; k < n; ++k) {
                if ((k == 1 && drop2) || (k == n - 2 && dropL && !(k == 1 && drop2))) continue;
                q.get()[j++] = p.get()[k];
            }
            kq::dbgLine("numpnt:%d -> %d[%d]", n, m, b.bndId);
            // The old list is freed by hand rather than by its holder so that a failing release
            // can be reported.
            if (int32_t rc = RsMemFree(p.release()); rc != 0) return glbErr(SETEDGINF_FREE, "RsMemFree wkpnts", rc);
            p.reset(q.release());
            n = m;
        }
    }
    // The item takes the points over only here; the failure returns above leave it without any.
    it.numPnt = n;
    it.pntsSP = p.release();
    return 0;
}

// The trimmed kernel curve of an item, oriented like its points.
int32_t glbItemCurve(const edgBndInf& b, const double* tolA, EdgBnd& it) {
    VAdirRec *top = nullptr, *geo = nullptr;
    auto release = [&]() {
        if (top) VAdirWkFree01(1, reinterpret_cast<void**>(&top));
        if (geo) VAdirWkFree01(1, reinterpret_cast<void**>(&geo));
    };
    // The boundary's top record names the curve, the curve's geometry record is converted, and the
    // result goes straight into the item. From then on a failure need not free the curve here,
    // because the release of the whole result reaches it through the item.
    if (int32_t rc = VAdirGetTop(b.bndId, &top); rc != 0 || !top) return glbErr(SETEDGINF_TOP, "VAdirGetTop", rc);
    if (int32_t rc = VAdirGetGeo(static_cast<const VAdirTopDat*>(top->data)->crvId, 1, &geo); rc != 0 || !geo) {
        release();
        return glbErr(SETEDGINF_GEO, "VAdirGetGeo", rc);
    }
    if (int32_t rc = DOzurChgCrvSY(geo, tolA, &it.ycvSP); rc != 0 || !it.ycvSP) {
        release();
        return glbErr(SETEDGINF_CONV, "DOzurChgCrvSY", rc);
    }
    if (int32_t rc = VAdirWkFree01(1, reinterpret_cast<void**>(&top)); rc != 0) {
        release();
        return glbErr(SETEDGINF_FREE, "VAdirWkFree01 Bnd", rc);
    }
    if (int32_t rc = VAdirWkFree01(1, reinterpret_cast<void**>(&geo)); rc != 0) {
        release();
        return glbErr(SETEDGINF_FREE, "VAdirWkFree01 Lin", rc);
    }
    ycrvSP* crv = it.ycvSP;
    // A numValidPnt of 0 means that the whole boundary counts, so no end parameters are needed.
    // Otherwise the ends of the interval are projected on the curve, since b.prm counts point
    // records and is no curve parameter.
    if (b.numValidPnt == 0) {
        if (int32_t rc = FkCrvTrmAll(crv, nullptr, crv->trm_p); rc != 0) return glbErr(SETEDGINF_TRMALL, "FkCrvTrmAll", rc);
    } else {
        // The curve parameters of the interval's ends.
        double prm[2];
        const double* ends[2] = {b.spnt, b.epnt};
        for (int k = 0; k < 2; ++k) {
            double d = 0;
            int32_t ef = 0;
            FkNeaLst* lst = nullptr;
            if (int32_t rc = FkPntNeaCrvLst(3, ends[k], crv, tolA, &d, &ef, &lst); rc != 0 || !lst)
                return glbErr(SETEDGINF_NEAR, "FkPntNeaCrvLst", rc);
            // The first entry of the list gives the parameter, which must be read before the list
            // is freed.
            prm[k] = lst->entA[0].prm;
            EsFreeNeaLst(lst);
        }
        crv->trm_p->type = FK_TRM_RANGE;
        crv->trm_p->tsprm = prm[0];
        crv->trm_p->teprm = prm[1];
        if (int32_t rc = FkCrvTrmRng(crv, 1, prm[0], prm[1], nullptr, nullptr, crv->trm_p); rc != 0)
            return glbErr(SETEDGINF_TRMRNG, "FkCvrTrmRng", rc);
    }
    if (b.shoriFlg != 0) {
        // This matches the reversed points of glbItemPoints. A whole curve and a reversed one
        // change places, while a range swaps its ends: 2 to 5 becomes 5 to 2.
        FkTrim& t = *crv->trm_p;
        if (t.type == FK_TRM_WHOLE) t.type = FK_TRM_REVERSED;
        else if (t.type == FK_TRM_REVERSED) t.type = FK_TRM_WHOLE;
        else if (t.type == FK_TRM_RANGE) std::swap(t.tsprm, t.teprm);
    }
    if (kq::dbgOn()) EsDspCrv(kDsc.trcno, kq::oesjis::kDspCrv, crv);
    return 0;
}

// Group surfaces of the loop's list replaced by their members.
int32_t glbExpand(EdgLop& L) {
    int32_t cap = L.numSrf, num = 0;
    bool any = false;
    kq::RsPtr<int32_t> wk(static_cast<int32_t*>(RsMemAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(cap))));
    if (!wk) return glbErr(SETEDGINF_MEM, "RsMemAlloc wksrfId", 0);
    for (int32_t i = 0; i < L.numSrf; ++i) {
        int32_t typ = 0;
        if (int32_t rc = VAdirInqTyp(L.srfId[i], &typ); rc != 0) return glbErr(SETEDGINF_TYPE, "VAdirInqTyp", rc);
        if (typ != VADIR_TYP_GROUP) {
            wk.get()[num++] = L.srfId[i];
            continue;
        }
        VAdirRec* rec = nullptr;
        if (int32_t rc = VAdirGetGeo(L.srfId[i], 1, &rec); rc != 0 || !rec)
            return glbErr(SETEDGINF_GRPGEO, "VAdirGetGeo", rc);
        if (rec->type != VADIR_TYP_GROUP || !rec->data) {
            VAdirWkFree01(1, reinterpret_cast<void**>(&rec));
            return glbErr(SETEDGINF_GRPGEO, "VAdirGetGeo", VADIR_ERR_KIND);
        }
        const auto* gd = static_cast<const VAdirGrpDat*>(rec->data);
        // A group with no members, or with a null list, counts as empty and simply drops out of
        // the surface list.
        const int32_t m = gd->count > 0 && gd->ids ? gd->count : 0;
        // The group's own slot is already in cap, so m members need m - 1 more. Three surfaces of
        // which one is a group of four need 3 + 3 = 6 slots; a group of one fits as it is.
        if (m > 1) {
            // The old block belongs to the reallocation once that succeeds, so the holder must let
            // go of it before it takes the new one, or it would be freed twice.
            auto* g = static_cast<int32_t*>(RsMemRealloc(wk.get(), sizeof(int32_t) * static_cast<size_t>(cap + m - 1)));
            if (!g) {
                VAdirWkFree01(1, reinterpret_cast<void**>(&rec));
                return glbErr(SETEDGINF_MEM, "RsMemRealloc wksrfId", 0);
            }
            (void)wk.release();
            wk.reset(g);
            cap += m - 1;
        }
        // Members are copied as they stand: their own type is not asked for, and ids already in
        // the list are not looked for.
        for (int32_t k = 0; k < m; ++k) wk.get()[num++] = gd->ids[k];
        VAdirWkFree01(1, reinterpret_cast<void**>(&rec));
        any = true;
    }
    // Without a group the work list equals the old one, so the old one stays and the copy goes.
    if (any) {
        if (int32_t rc = RsMemFree(L.srfId); rc != 0) return glbErr(SETEDGINF_FREE, "RsMemFree srfId", rc);
        L.srfId = wk.release();
        L.numSrf = num;
    } else if (int32_t rc = RsMemFree(wk.release()); rc != 0) {
        return glbErr(SETEDGINF_FREE, "RsMemFree srfId", rc);
    }
    kq::dumpI("numSrf:", L.numSrf);
    for (int32_t i = 0; i < L.numSrf; ++i) kq::dbgLine("srfIdP[%d]:%d", i, L.srfId[i]);
    return 0;
}

// One loop of the result from one edge-information loop.
int32_t glbLoop(const edgLopInf& src, const grpSrfInf* sfInf, int32_t setegflg, const double* tolA,
                EdgLop& L) {
    // The array has room for the source boundaries only, while L.numBnd counts the items actually
    // begun and so limits what the release walks.
    L.bndSP = static_cast<EdgBnd*>(RsMemCAlloc(kDsc.trcno, sizeof(EdgBnd) * static_cast<size_t>(src.numBnd)));
    if (!L.bndSP) return glbErr(SETEDGINF_MEM, "RsMemAlloc bnd", 0);
    int32_t cap = src.numBnd;
    boxInit(L.box);
    for (int32_t b = 0; b < src.numBnd; ++b) {
        const edgBndInf& B = src.bndSP[b];
        if (B.gapFlg == EDG_GAP_BRIDGED) {
            // A separator where the chain was not closed.
            auto* g = static_cast<EdgBnd*>(RsMemRealloc(L.bndSP, sizeof(EdgBnd) * static_cast<size_t>(cap + 1)));
            if (!g) return glbErr(SETEDGINF_MEM, "RsMemRealloc bnd", 0);
            L.bndSP = g;
            ++cap;
            // The separator is an empty item in front of the bridged boundary, without points or
            // curve. Four boundaries with one bridged give five items.
            L.bndSP[L.numBnd++] = EdgBnd{};
        }
        // This reference must be taken after the reallocation above, which may have moved the
        // array.
        EdgBnd& it = L.bndSP[L.numBnd];
        it = EdgBnd{};
        it.bndId = B.bndId;
        // The item is counted before it is filled, so that points or a curve set before a failure
        // are still found by the release.
        ++L.numBnd;
        if (int32_t rc = glbItemPoints(B, tolA, it); rc != 0) return rc;
        // The loop's surface list is passed by address and filled through this call, boundary by
        // boundary.
        const int32_t sr = KQglbInqSfInf(B.srfId, sfInf, &L.numSrf, &L.srfId);
        if (sr == SFINF_MEM) return errCallee(kDsc.name, SETEDGINF_SURF, "KQglbInqSfInf", sr);
        if (sr != 0) return glbErr(SETEDGINF_SURF, "KQglbInqSfInf", sr);
        boxAdd(L.box, B.box);
        if (setegflg & SETEDG_CURVES)
            if (int32_t rc = glbItemCurve(B, tolA, it); rc != 0) return rc;
    }
    // Expansion waits until the last boundary has been handled, because only then is the surface
    // list complete.
    if (setegflg & SETEDG_EXPAND)
        if (int32_t rc = glbExpand(L); rc != 0) return rc;
    return 0;
}

// Writes the finished result to the debug output. The PLY marks frame the points only when no
// curves were asked for.
void glbTrace(const OutEdg* oe, int32_t setegflg) {
    if (!kq::dbgOn()) return;
    kq::dumpI("nlop:", oe->numLop);
    const bool ply = !(setegflg & SETEDG_CURVES);
    for (int32_t l = 0; l < oe->numLop; ++l) {
        const EdgLop& L = oe->lopSP[l];
        kq::dumpI("numSrf:", L.numSrf);
        for (int32_t i = 0; i < L.numSrf; ++i) kq::dumpI("srfId:", L.srfId[i]);
        kq::dumpI("numBnd:", L.numBnd);
        if (ply) kq::dbgLine("$$%%%% PLY START");
        for (int32_t b = 0; b < L.numBnd; ++b) {
            const EdgBnd& B = L.bndSP[b];
            kq::dbgLine("bndId: %d, pntsSP: %p, ycvSP:%p", B.bndId, static_cast<void*>(B.pntsSP),
                        static_cast<void*>(B.ycvSP));
            for (int32_t i = 0; i < B.numPnt; ++i)
                kq::dbgLine("C %10.5f %10.5f %10.5f", B.pntsSP[i].pnt[0], B.pntsSP[i].pnt[1], B.pntsSP[i].pnt[2]);
        }
        if (ply) kq::dbgLine("$$%%%% PLY END");
    }
}

}  // namespace

// Bad arguments report the same status and label as a failed allocation. On any failure *out is
// left untouched, and zero groups give a valid result with no loops.
extern "C" int32_t KQglbSetEdgInf(int32_t numGrpSrf, const edgGSfInf* gsf, const grpSrfInf* sfInf,
                                  int32_t setegflg, const double* tolA, OutEdg** out) {
    kq::Frame frm(kDsc);
    if (!out || !tolA || numGrpSrf < 0 || (numGrpSrf > 0 && !gsf))
        return frm.ret(glbErr(SETEDGINF_MEM, "RsMemAlloc EdgLop", 0));

    // The record, empty, with an empty box.
    auto* oe = static_cast<OutEdg*>(RsMemAlloc(kDsc.trcno, sizeof(OutEdg)));
    if (!oe) return frm.ret(glbErr(SETEDGINF_MEM, "RsMemAlloc EdgLop", 0));
    oe->numLop = 0;
    // The null pointer matters below, where it decides between a first allocation and a
    // reallocation.
    oe->lopSP = nullptr;
    oe->rsv[0] = oe->rsv[1] = 0;
    boxInit(oe->box);
    kq::dumpI("outegflg:", setegflg);
    auto failed = [&](int32_t sts) {
        // The status of the release is not looked at; the caller learns the failure that came
        // first.
        KQglbFreOutEdg(oe);
        return frm.ret(sts);
    };

    // One loop of the result per kept loop, group by group. A new loop
    // record is cleared before it is filled, so that a failure half way
    // leaves a record the release can walk.
    for (int32_t g = 0; g < numGrpSrf; ++g) {
        for (int32_t l = 0; gsf[g].lopSP && l < gsf[g].numLop; ++l) {
            const edgLopInf& src = gsf[g].lopSP[l];
            if (src.numBnd <= 0 || !src.bndSP) continue;  // a deleted loop
            auto* a = static_cast<EdgLop*>(oe->lopSP ? RsMemRealloc(oe->lopSP, sizeof(EdgLop) * static_cast<size_t>(oe->numLop + 1))
                                                     : RsMemAlloc(kDsc.trcno, sizeof(EdgLop)));
            if (!a) return failed(glbErr(SETEDGINF_MEM, oe->lopSP ? "RsMemRealloc EdgLop" : "RsMemAlloc EdgLop", 0));
            oe->lopSP = a;
            // The reference holds for this pass only, as the next kept loop may move the array.
            EdgLop& L = oe->lopSP[oe->numLop++];
            L = EdgLop{};
            if (int32_t rc = glbLoop(src, sfInf, setegflg, tolA, L); rc != 0) return failed(rc);
            boxAdd(oe->box, L.box);
        }
    }
    glbTrace(oe, setegflg);
    *out = oe;
    return frm.ret(SETEDGINF_OK);
}
