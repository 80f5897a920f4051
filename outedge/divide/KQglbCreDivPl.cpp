// Division points and piece flags of one boundary, one merge entry at a
// time.
#include <algorithm>
#include <limits>
#include <vector>

#include "KQglbEdgInt.h"
#include "KQglbMem.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74568, "KQglbCreDivPl"};

int32_t glbErr(int32_t sts, const char* label) {
    return kq::fail(sts, "\n### %s ERROR(%d): %s\n", kDsc.name, sts, label);
}

struct Piece {
    int32_t outflg = DIV_CAND, lopno = 0, srfId = 0;
};

// Lower and upper bound of piece i of n over the parameters prm.
double glbLo(const double* prm, int32_t i) { return i == 0 ? -std::numeric_limits<double>::infinity() : prm[i - 1]; }
double glbHi(const double* prm, int32_t n, int32_t i) {
    return i == n - 1 ? std::numeric_limits<double>::infinity() : prm[i];
}

void glbSnp(const char* title, const BndDiv& d, const edgBndInf& b) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("%s", title);
    for (int32_t i = 0; i < d.divnum; ++i) {
        kq::dbgLine("%d/%d", i, d.divnum);
        const double lo = i == 0 ? b.prm[0] : d.divprm[i - 1];
        const double hi = i == d.divnum - 1 ? b.prm[1] : d.divprm[i];
        kq::dbgLine("prm  : %f - %f", lo, hi);
        const double* s = i == 0 ? b.spnt : d.divPly[i - 1];
        const double* e = i == d.divnum - 1 ? b.epnt : d.divPly[i];
        kq::dbgLine("divPnt:( %10.5f,%10.5f,%10.5f )", s[0], s[1], s[2]);
        kq::dbgLine("divPnt:( %10.5f,%10.5f,%10.5f )", e[0], e[1], e[2]);
        if (d.outflg) kq::dbgLine("outflg:%d, lopno:%d", d.outflg[i], d.lopno[i]);
    }
}

}  // namespace

extern "C" int32_t KQglbCreDivPl(edgBndInf* bnd, int32_t newdivnum, int32_t sdivflg, double* stPnt,
                                 double sdivprm, int32_t edivflg, double* edPnt, double edivprm,
                                 int32_t outflg, BndDiv** divPP) {
    kq::Frame frm(kDsc);
    if (!bnd || !divPP || !*divPP) return frm.ret(DIVPL_OK);
    BndDiv& d = **divPP;
    kq::dbgLine("bndId: edg = %d, div = %d", bnd->bndId, d.bndId);
    if (kq::dbgOn()) {
        kq::dbgLine("-----BndDivInf Start-----");
        for (int32_t i = 0; i + 1 < d.divnum; ++i) {
            kq::dbgLine("%d/%d", i, d.divnum);
            kq::dbgLine("prm  : %f - %f", i ? d.divprm[i - 1] : bnd->prm[0], d.divprm[i]);
        }
        kq::dbgLine("-----BndDivInf End-----");
    }
    kq::dbgLine("divnum: %d", newdivnum);
    kq::dbgLine("sdivflg: %d, sdivprm: %f", sdivflg, sdivprm);
    kq::dbgLine("edivflg: %d, edivprm: %f", edivflg, edivprm);
    kq::dbgLine("outflg: %d, lopno:\t%d", outflg, bnd->lopno);
    kq::dbgLine("tsprm: %f, teprm: %f", bnd->prm[0], bnd->prm[1]);

    // The new division points of this entry, ascending; one point when
    // both partner ends fall on the same parameter.
    struct Div {
        double prm;
        double pnt[3];
    };
    std::vector<Div> add;
    if (sdivflg == 1 && stPnt) add.push_back({sdivprm, {stPnt[0], stPnt[1], stPnt[2]}});
    if (edivflg == 1 && edPnt) add.push_back({edivprm, {edPnt[0], edPnt[1], edPnt[2]}});
    if (add.size() == 2) {
        if (add[1].prm <= add[0].prm) std::swap(add[0], add[1]);
        if (add[0].prm == add[1].prm) add.pop_back();
    }
    const double x = sdivflg == 1 ? sdivprm : edivprm;
    const double s2 = std::min(sdivprm, edivprm), e2 = std::max(sdivprm, edivprm);

    const int32_t oldnum = d.divnum;
    std::vector<Div> all;
    for (int32_t i = 0; i + 1 < oldnum; ++i) {
        Div v{d.divprm[i], {d.divPly[i][0], d.divPly[i][1], d.divPly[i][2]}};
        all.push_back(v);
    }
    bool fresh = false;
    for (const Div& a : add) {
        bool known = false;
        for (const Div& v : all) known = known || v.prm == a.prm;
        if (!known) all.push_back(a), fresh = true;
    }
    std::stable_sort(all.begin(), all.end(), [](const Div& a, const Div& b) { return a.prm < b.prm; });
    const int32_t num = static_cast<int32_t>(all.size()) + 1;
    if (kq::dbgOn()) {
        kq::dbgLine("DivInf 1");
        for (const Div& v : all) kq::dbgLine("wdivprm: %f", v.prm);
    }

    // Piece flags: a new piece inherits those of the old piece it lies in
    // (class 0 only from an old piece of the same bounds), then the pieces
    // of this entry's class are marked shared. A middle class marks every
    // piece between the partner's two ends, also across older divisions.
    std::vector<Piece> old(static_cast<size_t>(oldnum));
    for (int32_t i = 0; i < oldnum && d.outflg; ++i) old[i] = {d.outflg[i], d.lopno[i], d.srfId[i]};
    std::vector<double> prm;
    for (const Div& v : all) prm.push_back(v.prm);
    std::vector<Piece> pc(static_cast<size_t>(num));
    for (int32_t k = 0; k < num; ++k) {
        const double lo = glbLo(prm.data(), k), hi = glbHi(prm.data(), num, k);
        for (int32_t j = 0; j < oldnum; ++j) {
            const double olo = oldnum == 1 ? -std::numeric_limits<double>::infinity()
                                           : glbLo(d.divprm, j);
            const double ohi = oldnum == 1 ? std::numeric_limits<double>::infinity()
                                           : glbHi(d.divprm, oldnum, j);
            const bool inside = outflg == MRG_NONE ? (olo == lo && ohi == hi) : (olo <= lo && hi <= ohi);
            if (inside) {
                pc[k] = old[j];
                break;
            }
        }
        bool mark = false;
        if (outflg == MRG_START) mark = hi <= x;
        if (outflg == MRG_END) mark = lo >= x;
        if (outflg == MRG_MIDDLE) mark = lo >= s2 && hi <= e2;
        if (mark) pc[k] = {DIV_SHARED, bnd->lopno, bnd->wsrfId};
    }
    if (outflg == MRG_MIDDLE) kq::dbgLine("rdivnum:%d cnt:%d", oldnum, num - 1);

    if (!fresh && oldnum > 1) {
        // No new point: only the marks change, in place.
        for (int32_t k = 0; k < num; ++k) d.outflg[k] = pc[k].outflg, d.lopno[k] = pc[k].lopno, d.srfId[k] = pc[k].srfId;
        glbSnp("-----CreDivInf Start-----", d, *bnd);
        kq::dbgLine("-----CreDivInf End-----");
        return frm.ret(DIVPL_OK);
    }
    if (num == 1) return frm.ret(DIVPL_OK);  // nothing to divide at

    // New arrays first, so that a failure leaves the record as it was.
    const size_t nd = static_cast<size_t>(num - 1), np = static_cast<size_t>(num);
    auto prmA = kq::rsAlloc<double>(kDsc.trcno, nd);
    if (!prmA) return frm.ret(glbErr(DIVPL_MEM, oldnum > 1 ? "RsMemRealloc divprm" : "RsMemAlloc divprm"));
    kq::RsPtr<double[3]> plyA(static_cast<double(*)[3]>(RsMemAlloc(kDsc.trcno, sizeof(double[3]) * nd)));
    if (!plyA) return frm.ret(glbErr(DIVPL_MEM, oldnum > 1 ? "RsMemRealloc divPly" : "RsMemAlloc divPly"));
    auto flgA = kq::rsAlloc<int32_t>(kDsc.trcno, np);
    if (!flgA) return frm.ret(glbErr(DIVPL_MEM, "RsMemAlloc outflg"));
    auto lopA = kq::rsAlloc<int32_t>(kDsc.trcno, np);
    if (!lopA) return frm.ret(glbErr(DIVPL_MEM, "RsMemAlloc lopno"));
    auto srfA = kq::rsAlloc<int32_t>(kDsc.trcno, np);
    if (!srfA) return frm.ret(glbErr(DIVPL_MEM, "RsMemAlloc srfId"));
    for (size_t i = 0; i < nd; ++i) prmA.get()[i] = all[i].prm, copy3(plyA.get()[i], all[i].pnt);
    for (size_t k = 0; k < np; ++k) flgA.get()[k] = pc[k].outflg, lopA.get()[k] = pc[k].lopno, srfA.get()[k] = pc[k].srfId;
    if (kq::dbgOn()) {
        kq::dbgLine("DivInf 2");
        for (size_t i = 0; i < nd; ++i) kq::dbgLine("wdivprm: %f", prmA.get()[i]);
    }

    // The old arrays go and the new ones take their place; a failing
    // release is reported, the record stays whole on the new arrays.
    struct Old {
        void* blk;
        const char* label;
    } olds[] = {{d.divprm, "RsMemFree divprm"}, {d.divPly, "RsMemFree divPly"},
                {d.outflg, "RsMemFree outflg"}, {d.lopno, "RsMemFree lopno"},
                {d.srfId, "RsMemFree srfId"}};
    d.divnum = num;
    d.divprm = prmA.release();
    d.divPly = plyA.release();
    d.outflg = flgA.release();
    d.lopno = lopA.release();
    d.srfId = srfA.release();
    const char* bad = nullptr;
    for (Old& o : olds)
        if (o.blk && RsMemFree(o.blk) != 0 && !bad) bad = o.label;
    if (bad) return frm.ret(glbErr(DIVPL_FREE, bad));
    if (kq::dbgOn()) {
        kq::dbgLine("DivInf 3");
        for (size_t i = 0; i < nd; ++i) kq::dbgLine("wdivprm: %f", d.divprm[i]);
    }
    glbSnp("-----CreDivInf Start-----", d, *bnd);
    kq::dbgLine("-----CreDivInf End-----");
    return frm.ret(DIVPL_OK);
}
