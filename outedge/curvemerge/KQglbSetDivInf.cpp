// Curve boundaries replaced by their pieces, each on a fresh conversion of
// its edge.
#include "KQglbCrvMrg.h"
#include "KQglbEdgInt.h"
#include "KQglbMem.h"
#include "KQglbVec.h"
#include "dozur.h"
#include "entsup.h"
#include "fk.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74559, "KQglbSetDivInf"};

int32_t glbErr(int32_t sts, const char* label) {
    return kq::fail(sts, "\n### %s ERROR(%d): %s\n", kDsc.name, sts, label);
}

// A fresh kernel curve of model edge bndId: its topology record, the
// geometry of its curve, the conversion; both database records released
// whatever happens (a record whose release fails stays with the database).
int32_t glbConvert(int32_t bndId, const double* tolA, ycrvSP** out) {
    *out = nullptr;
    VAdirRec *top = nullptr, *geo = nullptr;
    auto drop = [&](int32_t sts, const char* label) {
        if (top) VAdirWkFree01(1, reinterpret_cast<void**>(&top));
        if (geo) VAdirWkFree01(1, reinterpret_cast<void**>(&geo));
        EsFreeCrv(*out);
        *out = nullptr;
        return glbErr(sts, label);
    };
    if (VAdirGetTop(bndId, &top) != 0 || !top || !top->data) return drop(SETDIVINF_TOP, "VAdirGetTop");
    const int32_t crvId = static_cast<const VAdirTopDat*>(top->data)->crvId;
    if (VAdirGetGeo(crvId, 1, &geo) != 0 || !geo) return drop(SETDIVINF_GEO, "VAdirGetGeo");
    if (DOzurChgCrvSY(geo, tolA, out) != 0 || !*out) return drop(SETDIVINF_CONV, "DOzurChgCrvSY");
    if (VAdirWkFree01(1, reinterpret_cast<void**>(&top)) != 0) {
        top = nullptr;  // it stays with the database
        return drop(DIVINF_FREE, "VAdirWkFree01 Bnd");
    }
    top = nullptr;
    if (VAdirWkFree01(1, reinterpret_cast<void**>(&geo)) != 0) {
        geo = nullptr;
        return drop(DIVINF_FREE, "VAdirWkFree01 Lin");
    }
    geo = nullptr;
    return 0;
}

// The record's own copy of its points (none when it has none).
int32_t glbCopyPnts(edgBndInf& r) {
    if (!r.pntsSP || r.numPnt <= 0) {
        r.pntsSP = nullptr;
        return 0;
    }
    auto* p = static_cast<edgPnt*>(RsMemAlloc(kDsc.trcno, sizeof(edgPnt) * static_cast<size_t>(r.numPnt)));
    if (!p) {
        r.pntsSP = nullptr;
        return glbErr(DIVINF_MEM, "RsMemAlloc pntsSP");
    }
    for (int32_t i = 0; i < r.numPnt; ++i) p[i] = r.pntsSP[i];
    r.pntsSP = p;
    return 0;
}

// The piece's curve bounded to [ts, te] with its middle point.
int32_t glbFinish(edgBndInf& r, double ts, double te) {
    if (FkCrvEval(r.ycvSP, midPrm(ts, te), 0, r.mpnt, nullptr) != 0) return glbErr(SETDIVINF_EVAL, "FkCrvEval midPnt");
    if (FkCrvTrmRng(r.ycvSP, 1, ts, te, nullptr, nullptr, r.ycvSP->boxA) != 0)
        return glbErr(SETDIVINF_TRMRNG, "FkCvrTrmRng");
    return 0;
}

// The records of one loop being built, each with its curve and points,
// owned until handed over; the record in the making is held by `cur`.
struct NewLoop {
    edgBndInf* arr = nullptr;
    int32_t num = 0;
    edgBndInf cur{};
    bool curOwn = false;
    ~NewLoop() {
        dropCur();
        if (!arr) return;
        for (int32_t i = 0; i < num; ++i) {
            EsFreeCrv(arr[i].ycvSP);
            RsMemFree(arr[i].pntsSP);
        }
        RsMemFree(arr);
    }
    void dropCur() {
        if (!curOwn) return;
        EsFreeCrv(cur.ycvSP);
        cur.ycvSP = nullptr;
        curOwn = false;
    }
    // The record in the making, a copy of src with a fresh curve.
    int32_t start(const edgBndInf& src, const double* tolA) {
        dropCur();
        cur = src;
        cur.ycvSP = nullptr;
        curOwn = true;
        return glbConvert(src.bndId, tolA, &cur.ycvSP);
    }
    // The records made (n planned) become the loop's; its old curves,
    // point lists and array are released.
    int32_t handOver(edgLopInf& L, int32_t n) {
        if (num < n) {
            auto* s = static_cast<edgBndInf*>(RsMemRealloc(arr, sizeof(edgBndInf) * static_cast<size_t>(num > 0 ? num : 1)));
            if (!s) return glbErr(DIVINF_MEM, "RsMemRealloc Bnd");
            arr = s;
        }
        kq::dbgLine("numEdg: %d -> %d", L.numBnd, num);
        edgLopInf old = L;
        L.bndSP = arr;
        L.numBnd = num;
        arr = nullptr;
        num = 0;
        const char* bad = nullptr;
        for (int32_t b = 0; b < old.numBnd; ++b) {
            EsFreeCrv(old.bndSP[b].ycvSP);
            if (old.bndSP[b].pntsSP && RsMemFree(old.bndSP[b].pntsSP) != 0 && !bad) bad = "RsMemFree pntsSP";
        }
        if (RsMemFree(old.bndSP) != 0 && !bad) bad = "RsMemFree Bnd";
        return bad ? glbErr(DIVINF_FREE, bad) : 0;
    }
    // A record copied as it is (no curve of its own to release).
    void take(const edgBndInf& src) {
        dropCur();
        cur = src;
    }
    // The record in the making emitted with its own points.
    int32_t emit() {
        edgBndInf& r = arr[num];
        r = cur;
        curOwn = false;
        ++num;
        if (int32_t rc = glbCopyPnts(r); rc != 0) return rc;
        return 0;
    }
};

// One record over the whole boundary: the range the boundary's curve had
// when it was explicit, else the whole curve.
int32_t glbWhole(NewLoop& nl, const edgBndInf& b, const double* tolA) {
    if (int32_t rc = nl.start(b, tolA); rc != 0) return rc;
    const FkTrim* t = b.ycvSP->trm_p ? b.ycvSP->trm_p : (b.ycvSP->def ? b.ycvSP->def->trm : nullptr);
    if (t && t->type == FK_TRM_RANGE) {
        if (FkCrvTrmRng(nl.cur.ycvSP, 1, t->tsprm, t->teprm, nullptr, nullptr, nl.cur.ycvSP->boxA) != 0)
            return glbErr(SETDIVINF_TRMRNG, "FkCvrTrmRng");
    } else if (FkCrvTrmAll(nl.cur.ycvSP, nullptr, nl.cur.ycvSP->boxA) != 0) {
        return glbErr(SETDIVINF_TRMALL, "FkCvrTrmAll");
    }
    return nl.emit();
}

// The pieces of a divided boundary; short ones join a neighbour.
int32_t glbPieces(NewLoop& nl, const edgBndInf& b, const BndDiv& d, const double* tolA) {
    const double t2 = tolA[0] * tolA[0];
    double bts = 0.0, bte = 0.0;
    crvRange(b.ycvSP, &bts, &bte);
    const int32_t first = nl.num;
    bool pending = false;
    double pendTs = 0.0, pendS[3] = {0, 0, 0};
    for (int32_t j = 0; j < d.divnum; ++j) {
        const bool last = j == d.divnum - 1;
        double ts = j == 0 ? bts : d.divprm[j - 1];
        const double te = last ? bte : d.divprm[j];
        if (int32_t rc = nl.start(b, tolA); rc != 0) return rc;
        edgBndInf& r = nl.cur;
        r.outFlg = d.outflg[j];
        r.numValidPnt = j + 1;
        FkTrim* trm = r.ycvSP->trm_p ? r.ycvSP->trm_p : r.ycvSP->def->trm;
        if (trm) *trm = FkTrim{FK_TRM_RANGE, 0, ts, te};
        if (FkCrvEval(r.ycvSP, ts, 0, r.spnt, nullptr) != 0) return glbErr(SETDIVINF_EVAL, "FkCrvEval stPnt");
        if (FkCrvEval(r.ycvSP, te, 0, r.epnt, nullptr) != 0) return glbErr(SETDIVINF_EVAL, "FkCrvEval edPnt");
        // Short: the ends and the middle near the start (a piece running
        // round a closed curve has a short chord but is long).
        if (FkCrvEval(r.ycvSP, midPrm(ts, te), 0, r.mpnt, nullptr) != 0) return glbErr(SETDIVINF_EVAL, "FkCrvEval midPnt");
        const bool isLong = kq::vec::distSq3(r.epnt, r.spnt) > t2 || kq::vec::distSq3(r.mpnt, r.spnt) > t2;
        if (isLong || (last && nl.num == first)) {
            // A long piece, or the last of a boundary of short pieces only:
            // it starts where the pending short ones started.
            if (pending) ts = pendTs, copy3(r.spnt, pendS), pending = false;
            if (int32_t rc = glbFinish(r, ts, te); rc != 0) return rc;
            if (int32_t rc = nl.emit(); rc != 0) return rc;
        } else if (last) {
            // The piece before runs on to the boundary's end.
            nl.dropCur();
            edgBndInf& p = nl.arr[nl.num - 1];
            double pts = 0.0, pte = 0.0;
            crvRange(p.ycvSP, &pts, &pte);
            copy3(p.epnt, r.epnt);
            if (int32_t rc = glbFinish(p, pts, te); rc != 0) return rc;
        } else {
            if (!pending) pending = true, pendTs = ts, copy3(pendS, r.spnt);
            nl.dropCur();
        }
    }
    return 0;
}

int32_t glbLoop(edgLopInf& L, const LopDiv* ld, const double* tolA) {
    auto divOf = [&](int32_t b) -> const BndDiv* {
        return ld && ld->bndDivSP && b < ld->numBnd ? &ld->bndDivSP[b] : nullptr;
    };
    auto divided = [&](int32_t b) {
        const BndDiv* d = divOf(b);
        return d && d->divnum > 1 && d->divprm && d->outflg && L.bndSP[b].ycvSP && L.bndSP[b].outFlg != EDG_OUT_NOT;
    };
    int32_t n = 0;
    for (int32_t b = 0; b < L.numBnd; ++b) n += divided(b) ? divOf(b)->divnum : 1;
    NewLoop nl;
    nl.arr = static_cast<edgBndInf*>(RsMemCAlloc(kDsc.trcno, sizeof(edgBndInf) * static_cast<size_t>(n)));
    if (!nl.arr) return glbErr(DIVINF_MEM, "RsMemAlloc Bnd");
    for (int32_t b = 0; b < L.numBnd; ++b) {
        const edgBndInf& src = L.bndSP[b];
        if (!src.ycvSP) {
            // Not a curve boundary: copied as it is.
            nl.take(src);
            if (int32_t rc = nl.emit(); rc != 0) return rc;
            continue;
        }
        const int32_t rc = divided(b) ? glbPieces(nl, src, *divOf(b), tolA) : glbWhole(nl, src, tolA);
        if (rc != 0) return rc;
    }
    return nl.handOver(L, n);
}

}  // namespace

extern "C" int32_t KQglbSetDivInf(int32_t numGrpSrf, double* tolA, GSfDiv* div, edgGSfInf** grpSPP) {
    kq::Frame frm(kDsc);
    if (!tolA || !grpSPP || !*grpSPP || numGrpSrf <= 0) return frm.ret(DIVINF_OK);
    const int32_t rc = kq::oe::eachDivLoop(numGrpSrf, *grpSPP, div, [&](edgLopInf& L, const LopDiv* ld) {
        return glbLoop(L, ld, tolA);
    });
    return frm.ret(rc != 0 ? rc : DIVINF_OK);
}
