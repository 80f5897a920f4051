// Division parameters and piece flags of one curve boundary, one measured
// pair at a time.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "KQglbCrvMrg.h"
#include "KQglbEdgInt.h"
#include "KQglbMem.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74558, "KQglbCreDivInf"};

int32_t glbErr(int32_t sts, const char* label) {
    return kq::fail(sts, "\n### %s ERROR(%d): %s\n", kDsc.name, sts, label);
}

// qsort comparators of parameters: ascending and descending.
int glbCmpPrmAsc(const void* a, const void* b) {
    const double x = *static_cast<const double*>(a), y = *static_cast<const double*>(b);
    return x > y ? 1 : x < y ? -1 : 0;
}
int glbCmpPrmDsc(const void* a, const void* b) { return glbCmpPrmAsc(b, a); }

// Where parameters lie along the boundary's curve: the distance in
// parameter from the range's start, counted on across the seam.
struct Order {
    double ts = 0.0, te = 0.0;
    bool seam = false;
    explicit Order(const ycrvSP* c) {
        if (crvRange(c, &ts, &te)) seam = crossesSeam(ts, te);
    }
    double key(double p) const { return seam && p < ts ? p - ts + (kSeamEnd - kSeamStart) : p - ts; }
};

// Sorts n parameters into curve order. Across the seam they are sorted
// descending and then taken from the last one at or after ts back to the
// first (those up to the seam, ascending), followed by the rest from the
// last back (those after the seam, ascending): ts itself need not be
// among them.
void glbSortPrm(const Order& ord, double* prm, int32_t n) {
    if (n < 2) return;
    if (!ord.seam) {
        kq::dbgLine("Shoujyun");
        std::qsort(prm, static_cast<size_t>(n), sizeof(double), glbCmpPrmAsc);
        return;
    }
    kq::dbgLine("Koujyun");
    std::qsort(prm, static_cast<size_t>(n), sizeof(double), glbCmpPrmDsc);
    int32_t split = 0;  // parameters [0, split) lie at or after ts
    while (split < n && prm[split] >= ord.ts) ++split;
    std::reverse(prm, prm + split);
    std::reverse(prm + split, prm + n);
}

// Bounds of piece i of n over the parameters prm, in curve-order keys.
double glbLo(const Order& o, const double* prm, int32_t i) {
    return i == 0 ? -std::numeric_limits<double>::infinity() : o.key(prm[i - 1]);
}
double glbHi(const Order& o, const double* prm, int32_t n, int32_t i) {
    return i == n - 1 ? std::numeric_limits<double>::infinity() : o.key(prm[i]);
}

void glbSnp(const char* title, const BndDiv& d, const Order& o) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("%s", title);
    for (int32_t i = 0; i < d.divnum; ++i) {
        kq::dbgLine("%d/%d", i, d.divnum);
        const double lo = i == 0 ? o.ts : d.divprm[i - 1];
        const double hi = i == d.divnum - 1 ? o.te : d.divprm[i];
        kq::dbgLine("prm  : %f - %f", lo, hi);
        if (d.outflg) kq::dbgLine("outflg:%d", d.outflg[i]);
    }
}

void glbDumpWork(const char* title, const double* prm, int32_t n) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("%s", title);
    for (int32_t i = 0; i < n; ++i) kq::dbgLine("wdivprm: %f", prm[i]);
}

// The flags of the n pieces over prm (curve order) after this pair: each
// piece first takes the flag of the old piece it lies in (class MRG_NONE:
// only an old shared piece of the same bounds stays shared), then the
// pieces the pair covers are marked shared.
void glbFlags(const Order& o, int32_t oldnum, const double* oldPrm, const int32_t* oldFlg, const double* prm,
              int32_t n, int32_t cls, double x, double s2, double e2, int32_t* flg) {
    for (int32_t k = 0; k < n; ++k) {
        const double lo = glbLo(o, prm, k), hi = glbHi(o, prm, n, k);
        flg[k] = DIV_CAND;
        for (int32_t j = 0; j < oldnum; ++j) {
            const int32_t of = oldFlg ? oldFlg[j] : DIV_CAND;
            const double olo = oldnum == 1 ? -std::numeric_limits<double>::infinity() : glbLo(o, oldPrm, j);
            const double ohi = oldnum == 1 ? std::numeric_limits<double>::infinity() : glbHi(o, oldPrm, oldnum, j);
            const bool same = cls == MRG_NONE ? (olo == lo && ohi == hi) : (olo <= lo && hi <= ohi);
            if (same) {
                flg[k] = cls == MRG_NONE && of != DIV_SHARED ? DIV_CAND : of;
                break;
            }
        }
        bool mark = false;
        if (cls == MRG_START) mark = hi <= x;
        if (cls == MRG_END) mark = lo >= x;
        if (cls == MRG_MIDDLE) mark = s2 < e2 && lo >= s2 && hi <= e2;
        if (mark) flg[k] = DIV_SHARED;
    }
}

}  // namespace

extern "C" int32_t KQglbCreDivInf(edgBndInf* bnd, int32_t newdivnum, int32_t sdivflg, double sdivprm, int32_t edivflg,
                                  double edivprm, int32_t outflg, BndDiv** divPP) {
    kq::Frame frm(kDsc);
    if (!bnd || !divPP || !*divPP) return frm.ret(DIVINF_OK);
    BndDiv& d = **divPP;
    const Order ord(bnd->ycvSP);
    kq::dbgLine("bndId: edg = %d, div = %d", bnd->bndId, d.bndId);
    if (kq::dbgOn()) {
        kq::dbgLine("-----BndDivInf Start-----");
        for (int32_t i = 0; i + 1 < d.divnum; ++i) {
            kq::dbgLine("%d/%d", i, d.divnum);
            kq::dbgLine("prm  : %f - %f", i ? d.divprm[i - 1] : ord.ts, d.divprm[i]);
        }
        kq::dbgLine("-----BndDivInf End-----");
    }
    kq::dbgLine("divnum: %d", newdivnum);
    kq::dbgLine("sdivflg: %d, sdivprm: %f", sdivflg, sdivprm);
    kq::dbgLine("edivflg: %d, edivprm: %f", edivflg, edivprm);
    kq::dbgLine("outflg: %d", outflg);
    kq::dbgLine("tsprm: %f, teprm: %f", ord.ts, ord.te);

    // The new parameters of this pair, in curve order; the same place
    // twice divides once (the seam's 0 and 1 are one place).
    double add[2];
    int32_t nadd = 0;
    if (sdivflg == 1) add[nadd++] = sdivprm;
    if (edivflg == 1) add[nadd++] = edivprm;
    if (nadd == 2 && ord.key(add[1]) < ord.key(add[0])) std::swap(add[0], add[1]);
    if (nadd == 2 && ord.key(add[0]) == ord.key(add[1])) nadd = 1;
    const double x = ord.key(sdivflg == 1 ? sdivprm : edivprm);
    const double ks = ord.key(sdivprm), ke = ord.key(edivprm);
    const double s2 = sdivflg == 1 && edivflg == 1 ? std::min(ks, ke) : x;
    const double e2 = sdivflg == 1 && edivflg == 1 ? std::max(ks, ke) : x;

    // The work list: the new parameters, then the old ones that differ.
    const int32_t oldnum = d.divnum > 1 && d.divprm && d.outflg ? d.divnum : 1;
    kq::RsPtr<double> wk(static_cast<double*>(RsMemAlloc(kDsc.trcno, sizeof(double) * static_cast<size_t>(oldnum + 1))));
    if (!wk) return frm.ret(glbErr(DIVINF_MEM, "RsMemAlloc wrkprm"));
    int32_t cnt = 0;
    for (int32_t i = 0; i < nadd; ++i) wk.get()[cnt++] = add[i];
    for (int32_t i = 0; i + 1 < oldnum; ++i) {
        bool known = false;
        for (int32_t k = 0; k < nadd; ++k) known = known || ord.key(d.divprm[i]) == ord.key(add[k]);
        if (!known) wk.get()[cnt++] = d.divprm[i];
    }
    glbDumpWork("DivInf 1", wk.get(), cnt);
    const int32_t num = cnt + 1;
    if (outflg == MRG_MIDDLE) kq::dbgLine("rdivnum:%d cnt:%d", oldnum, cnt);

    // No new parameter: the pieces exist, only their marks change.
    if (num == oldnum) {
        if (num > 1) {
            // In place: each piece's flag is read before it is written, and
            // no piece takes another's (the bounds are the same).
            glbFlags(ord, oldnum, d.divprm, d.outflg, d.divprm, num, outflg, x, s2, e2, d.outflg);
            glbSnp("-----CreDivInf Start-----", d, ord);
            kq::dbgLine("-----CreDivInf End-----");
        }
        if (RsMemFree(wk.release()) != 0) return frm.ret(glbErr(DIVINF_FREE, "RsMemFree wrkprm"));
        return frm.ret(DIVINF_OK);
    }

    // Rebuild: the parameters in curve order, the flags from the old
    // pieces; new arrays first, so that a failure leaves the record as it
    // was.
    glbSortPrm(ord, wk.get(), cnt);
    glbDumpWork("DivInf 2", wk.get(), cnt);
    auto prmA = kq::rsAlloc<double>(kDsc.trcno, static_cast<size_t>(cnt));
    if (!prmA) return frm.ret(glbErr(DIVINF_MEM, oldnum > 1 ? "RsMemRealloc divprm" : "RsMemAlloc divprm"));
    auto flgA = kq::rsAlloc<int32_t>(kDsc.trcno, static_cast<size_t>(num));
    if (!flgA) return frm.ret(glbErr(DIVINF_MEM, "RsMemAlloc outflg"));
    for (int32_t i = 0; i < cnt; ++i) prmA.get()[i] = wk.get()[i];
    glbFlags(ord, oldnum, d.divprm, d.outflg, prmA.get(), num, outflg, x, s2, e2, flgA.get());

    // The old arrays and the work list go; a failing release is reported,
    // the record stays whole on its new arrays.
    double* oldPrm = d.divprm;
    int32_t* oldFlg = d.outflg;
    d.divnum = num;
    d.divprm = prmA.release();
    d.outflg = flgA.release();
    const char* bad = nullptr;
    if (oldPrm && RsMemFree(oldPrm) != 0) bad = "RsMemFree divprm";
    if (oldFlg && RsMemFree(oldFlg) != 0 && !bad) bad = "RsMemFree outflg";
    if (RsMemFree(wk.release()) != 0 && !bad) bad = "RsMemFree wrkprm";
    if (bad) return frm.ret(glbErr(DIVINF_FREE, bad));
    glbDumpWork("DivInf 3", d.divprm, cnt);
    glbSnp("-----CreDivInf Start-----", d, ord);
    kq::dbgLine("-----CreDivInf End-----");
    return frm.ret(DIVINF_OK);
}
