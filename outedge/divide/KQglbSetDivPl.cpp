// Divided boundaries replaced by their pieces.
#include <cmath>
#include <vector>

#include "KQglbEdgInt.h"
#include "KQglbMem.h"

using namespace kq::oe;

namespace {

// Rebuilds the boundary array of a loop so that a boundary with division records becomes its
// separate pieces. KQglbSetDivPl walks the loops through eachDivLoop and glbLoop does the work: it
// copies each source record, narrows its interval to one piece, joins pieces no longer than
// tolA[0] to a neighbour and has glbFinish derive the remaining fields. The new records own copies
// of their point lists and stay with a NewLoop until the loop takes them over. The loop is not
// touched before that, so an earlier error leaves its boundaries as they were.
constexpr RsTrcDsc kDsc{74569, "KQglbSetDivPl"};

int32_t glbErr(int32_t sts, const char* label) {
    return kq::fail(sts, "\n### %s ERROR(%d): %s\n", kDsc.name, sts, label);
}

// Length of a piece along its polyline: from spnt through the inner points
// to epnt. A piece whose ends meet after running round (the rest of a
// closed edge) is long although its chord is not.
double glbPieceLen(const edgBndInf& r) {
    // Only vertices strictly inside the interval count, as the ends come from spnt and epnt. For
    // prm {1.5, 4.0} that is vertices 2 and 3.
    const int32_t i0 = static_cast<int32_t>(std::floor(r.prm[0])) + 1;
    const int32_t i1 = static_cast<int32_t>(std::ceil(r.prm[1])) - 1;
    const double* prev = r.spnt;
    double len = 0.0;
    for (int32_t i = i0; i <= i1 && i < r.numPnt; ++i) {
        if (i < 0) continue;
        len += dist3(prev, r.pntsSP[i].pnt);
        prev = r.pntsSP[i].pnt;
    }
    return len + dist3(prev, r.epnt);
}

// The valid-interval fields of a finished piece: numValidPnt, mpnt, box.
void glbFinish(edgBndInf& r) {
    int32_t i0 = 0, cnt = r.numPnt;
    if (r.prm[0] == 0.0 && r.prm[1] == r.numPnt - 1) {
        r.numValidPnt = 0;
    } else {
        // Counts the two ends plus the vertices between them. For {1.5, 3.2}, i0 is 1 and cnt is 3
        // - 1 + 2 = 4 (1.5, 2, 3, 3.2); for {1.5, 4.0} the end is itself a vertex, so 5 drops to
        // 4.
        i0 = static_cast<int32_t>(std::floor(r.prm[0]));
        cnt = static_cast<int32_t>(std::floor(r.prm[1])) - i0 + 2;
        if (r.prm[1] == std::floor(r.prm[1])) --cnt;
        r.numValidPnt = cnt;
    }
    // With only two points there is no inner vertex to take, so the middle is halfway between the
    // ends; the index test keeps the other branch inside the point list.
    if (cnt == 2 || i0 + cnt / 2 >= r.numPnt) {
        for (int k = 0; k < 3; ++k) r.mpnt[k] = 0.5 * (r.spnt[k] + r.epnt[k]);
    } else {
        copy3(r.mpnt, r.pntsSP[i0 + cnt / 2].pnt);
    }
    boxInit(r.box);
    boxPnt(r.box, r.spnt);
    for (int32_t i = i0 + 1; i <= i0 + cnt - 2 && i < r.numPnt; ++i) boxPnt(r.box, r.pntsSP[i].pnt);
    boxPnt(r.box, r.epnt);
}

// The rebuilt boundaries of one loop, owned until handed over.
struct NewLoop {
    edgBndInf* arr = nullptr;
    int32_t num = 0;
    // Frees only the first num records, so a record may be counted only once it owns its points.
    ~NewLoop() {
        if (!arr) return;
        for (int32_t i = 0; i < num; ++i) RsMemFree(arr[i].pntsSP);
        RsMemFree(arr);
    }
};

int32_t glbCopyPnts(edgBndInf& r) {
    auto* p = static_cast<edgPnt*>(RsMemAlloc(kDsc.trcno, sizeof(edgPnt) * static_cast<size_t>(r.numPnt > 0 ? r.numPnt : 1)));
    if (!p) {
        // The record still holds the source's pointer here; clearing it keeps the failed copy from
        // sharing the old points.
        r.pntsSP = nullptr;
        return glbErr(DIVPL_MEM, "RsMemAlloc pntsSP");
    }
    for (int32_t i = 0; i < r.numPnt; ++i) p[i] = r.pntsSP[i];
    r.pntsSP = p;
    return 0;
}

int32_t glbLoop(edgLopInf& L, const LopDiv* ld, double t) {
    int32_t n = 0;
    auto divOf = [&](int32_t b) -> const BndDiv* {
        return ld && ld->bndDivSP && b < ld->numBnd ? &ld->bndDivSP[b] : nullptr;
    };
    // An upper bound: a boundary may yield fewer records when it is not outer or when short pieces
    // are joined.
    for (int32_t b = 0; b < L.numBnd; ++b) n += divOf(b) && divOf(b)->divnum > 1 ? divOf(b)->divnum : 1;
    NewLoop nl;
    nl.arr = static_cast<edgBndInf*>(RsMemCAlloc(kDsc.trcno, sizeof(edgBndInf) * static_cast<size_t>(n)));
    if (!nl.arr) return glbErr(DIVPL_MEM, "RsMemAlloc Bnd");
    auto emit = [&](edgBndInf r) -> int32_t {
        nl.arr[nl.num] = r;
        if (int32_t rc = glbCopyPnts(nl.arr[nl.num]); rc != 0) return rc;
        ++nl.num;
        return 0;
    };
    for (int32_t b = 0; b < L.numBnd; ++b) {
        const edgBndInf& src = L.bndSP[b];
        const BndDiv* d = divOf(b);
        kq::dbgLine("bndId[%d], outflg[%d]", src.bndId, src.outFlg);
        // Copied undivided, even if division records exist for a boundary that is not outer.
        if (src.outFlg == EDG_OUT_NOT || !d || d->divnum <= 1) {
            edgBndInf r = src;
            r.ycvSP = nullptr;
            if (r.delflg == 1) r.numValidPnt = r.numPnt, r.delflg = 0;
            if (int32_t rc = emit(r); rc != 0) return rc;
            continue;
        }
        const int32_t first = nl.num;
        bool pending = false;
        double pendS[3] = {0, 0, 0}, pendP = 0.0;
        for (int32_t j = 0; j < d->divnum; ++j) {
            edgBndInf r = src;
            r.ycvSP = nullptr;
            if (r.delflg == 1) r.delflg = 0;
            r.outFlg = d->outflg[j];
            const bool last = j == d->divnum - 1;
            // divnum pieces have divnum - 1 cuts: piece j runs from cut j - 1 to cut j, while the
            // first keeps the source's start and the last its end.
            if (j > 0) r.prm[0] = d->divprm[j - 1], copy3(r.spnt, d->divPly[j - 1]);
            if (!last) r.prm[1] = d->divprm[j], copy3(r.epnt, d->divPly[j]);
            kq::dbgLine("numPnt:%d stno[%f] - edno[%f]", r.numPnt, r.prm[0], r.prm[1]);
            // The piece's own length decides, before a waiting start is added. Short pieces leave
            // their start pending, and the next long piece begins there: lengths 3, 0.005, 2 with
            // t = 0.01 give two records, the second taking in the middle piece.
            if (glbPieceLen(r) > t) {
                if (pending) copy3(r.spnt, pendS), r.prm[0] = pendP, pending = false;
                glbFinish(r);
                if (int32_t rc = emit(r); rc != 0) return rc;
            } else if (last && nl.num == first) {
                // All pieces were short: one record spans the whole boundary, so it never vanishes
                // from the loop. It carries the last piece's outer flag.
                if (pending) copy3(r.spnt, pendS), r.prm[0] = pendP;
                glbFinish(r);
                if (int32_t rc = emit(r); rc != 0) return rc;
            } else if (last) {
                // Short pieces at the end have no successor, so the last record of this boundary
                // is stretched to the boundary's end, and its derived fields must be computed
                // again.
                edgBndInf& p = nl.arr[nl.num - 1];
                p.prm[1] = r.prm[1];
                copy3(p.epnt, r.epnt);
                glbFinish(p);
            } else if (!pending) {
                pending = true;
                copy3(pendS, r.spnt);
                pendP = r.prm[0];
            }
        }
    }
    edgBndInf* arr = nl.arr;
    if (nl.num < n) {
        auto* s = static_cast<edgBndInf*>(RsMemRealloc(nl.arr, sizeof(edgBndInf) * static_cast<size_t>(nl.num)));
        if (!s) return glbErr(DIVPL_MEM, "RsMemRealloc Bnd");
        arr = nl.arr = s;
    }
    kq::dbgLine("numEdg: %d -> %d", L.numBnd, nl.num);
    // Hand over, then release the old boundaries' points and array.
    edgBndInf* oldArr = L.bndSP;
    const int32_t oldNum = L.numBnd;
    // From here the loop owns the new records; clearing nl.arr below stops the destructor from
    // freeing them.
    L.bndSP = arr;
    L.numBnd = nl.num;
    nl.arr = nullptr;
    const char* bad = nullptr;
    // A failed release does not stop the others; the first failure is the one reported, with the
    // new boundaries already in place.
    for (int32_t b = 0; b < oldNum; ++b)
        if (oldArr[b].pntsSP && RsMemFree(oldArr[b].pntsSP) != 0 && !bad) bad = "RsMemFree pntsSP";
    if (RsMemFree(oldArr) != 0 && !bad) bad = "RsMemFree Bnd";
    if (bad) return glbErr(DIVPL_FREE, bad);
    return 0;
}

}  // namespace

extern "C" int32_t KQglbSetDivPl(int32_t numGrpSrf, double* tolA, GSfDiv* div, edgGSfInf** grpSPP) {
    kq::Frame frm(kDsc);
    if (!tolA || !grpSPP || !*grpSPP || numGrpSrf <= 0) return frm.ret(DIVPL_OK);
    // The first failing loop ends the walk; loops before it keep their new boundaries.
    const int32_t rc = kq::oe::eachDivLoop(numGrpSrf, *grpSPP, div, [&](edgLopInf& L, const LopDiv* ld) {
        return glbLoop(L, ld, tolA[0]);
    });
    return frm.ret(rc != 0 ? rc : DIVPL_OK);
}
