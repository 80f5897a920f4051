// One pass of the slit removal over an edge-information loop.
#include <algorithm>
#include <vector>

#include "KQglbMem.h"
#include "KQglbSlit.h"
#include "fk.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74551, "KQglbDupDelBd"};

// A partner's chord against the boundary's: at least this share of it and
// this long, so that a stub does not pass for the way back.
constexpr double kPartnerRatio = 0.001;
constexpr double kPartnerLen = 0.05;
// Chords within about 0.8 degrees of opposite.
constexpr double kOpposite = -0.9999;
// Polyline lengths closer than this count as equally long.
constexpr double kLenDiff = 1.0;

bool glbIsSep(const edgBndInf& b) { return b.bndId == 0; }

struct Chord {
    double len = 0.0, u[3] = {0, 0, 0};
};
Chord glbChord(const edgBndInf& b) {
    Chord c;
    if (b.numPnt < 1) return c;
    double v[3];
    for (int k = 0; k < 3; ++k) v[k] = b.pntsSP[b.numPnt - 1].pnt[k] - b.pntsSP[0].pnt[k];
    FkVecUnit(3, v, &c.len, c.u);
    return c;
}

// The slit test of a loop of two boundaries: the polygon of both has no
// more area than their mean length times three edge tolerances.
int32_t glbAreaTest(const double* tolA, double edgtol, edgLopInf* L, bool* slit) {
    *slit = false;
    const edgBndInf &a = L->bndSP[0], &b = L->bndSP[1];
    if (a.numPnt < 1 || b.numPnt < 1) return 0;
    const bool skipB0 = dist3(b.pntsSP[0].pnt, a.pntsSP[a.numPnt - 1].pnt) <= tolA[0];
    const bool close = dist3(a.pntsSP[0].pnt, b.pntsSP[b.numPnt - 1].pnt) > tolA[0];
    const int32_t n = a.numPnt + b.numPnt - (skipB0 ? 1 : 0) + (close ? 1 : 0);
    kq::RsPtr<double> poly(static_cast<double*>(RsMemCAlloc(kDsc.trcno, sizeof(double) * 3 * static_cast<size_t>(n))));
    if (!poly) return errIn(kDsc.name, DUPDELBD_MEM, "RsMemCAlloc pntA", 0);
    int32_t k = 0;
    for (int32_t i = 0; i < a.numPnt; ++i) copy3(poly.get() + 3 * k++, a.pntsSP[i].pnt);
    for (int32_t i = skipB0 ? 1 : 0; i < b.numPnt; ++i) copy3(poly.get() + 3 * k++, b.pntsSP[i].pnt);
    if (close) copy3(poly.get() + 3 * k++, a.pntsSP[0].pnt);
    const double len1 = polyLen(a), len2 = polyLen(b);
    const double area = std::fabs(KQglbSqr(n, poly.get()));
    const double chk = (len1 + len2) / 2.0 * edgtol * 3.0;
    kq::dbgLine("edglen1:%f edglen2:%f", len1, len2);
    kq::dbgLine("chkarea:%f area:%f", chk, area);
    if (int32_t rc = RsMemFree(poly.release()); rc != 0)
        return errIn(kDsc.name, DUPDELBD_FREE, "RsMemFree pntA", rc);
    *slit = area <= chk;
    return 0;
}

// Gives the loop up: everything it holds and the record itself.
int32_t glbGiveUp(edgLopInf* L) {
    if (const char* bad = freeLoopArrays(L, "RsMemFree pnts", "RsMemFree edgBndInf"))
        return errIn(kDsc.name, DUPDELBD_FREE, bad, -2);
    if (int32_t rc = RsMemFree(L); rc != 0) return errIn(kDsc.name, DUPDELBD_FREE, "RsMemFree edgLopInf", rc);
    return DUPDELBD_GIVENUP;
}

// The partner of i: the first boundary after i of useful chord, else the
// first from the start; -1 when none.
int32_t glbPartner(const edgLopInf* L, int32_t i, double leng1) {
    auto ok = [&](int32_t j) {
        const edgBndInf& b = L->bndSP[j];
        if (glbIsSep(b) || b.numPnt < 2) return false;
        const double l2 = glbChord(b).len;
        return l2 / leng1 >= kPartnerRatio && l2 >= kPartnerLen;
    };
    for (int32_t j = i + 1; j < L->numBnd; ++j)
        if (ok(j)) return j;
    for (int32_t j = 0; j < L->numBnd; ++j)
        if (ok(j)) return j;
    return -1;
}

// A new point list of cnt records of b from first on, one of its ends
// moved to pnt (atEnd: the last, else the first); b's old list released.
int32_t glbCut(edgBndInf& b, int32_t first, int32_t cnt, const double* pnt, bool atEnd,
               const char* allocLabel, const char* freeLabel) {
    auto* np = static_cast<edgPnt*>(RsMemCAlloc(kDsc.trcno, sizeof(edgPnt) * static_cast<size_t>(cnt)));
    if (!np) return errIn(kDsc.name, DUPDELBD_MEM, allocLabel, 0);
    std::copy(b.pntsSP + first, b.pntsSP + first + cnt, np);
    copy3(np[atEnd ? cnt - 1 : 0].pnt, pnt);
    if (int32_t rc = RsMemFree(b.pntsSP); rc != 0) {
        RsMemFree(np);
        return errIn(kDsc.name, DUPDELBD_FREE, freeLabel, rc);
    }
    b.pntsSP = np;
    b.numPnt = cnt;
    copy3(b.spnt, np[0].pnt);
    copy3(b.epnt, np[cnt - 1].pnt);
    b.delflg = 1;
    return 0;
}

bool glbInRange(int32_t k, int32_t s, int32_t e) { return s <= e ? (k >= s && k <= e) : (k >= s || k <= e); }

}  // namespace

extern "C" int32_t KQglbDupDelBd(const double* tolA, double tolLen, edgLopInf* L) {
    kq::Frame frm(kDsc);
    if (!tolA || !L) return frm.ret(DUPDELBD_NONE);
    const double edgtol = std::max(tolLen, tolA[0]);
    kq::dbgLine("tolLen:%f, edgtol:%f", tolLen, edgtol);
    const int32_t n = L->numBnd;
    if (n < 2 || !L->bndSP) return frm.ret(DUPDELBD_NONE);
    if (n == 2) {
        bool slit = false;
        if (int32_t rc = glbAreaTest(tolA, edgtol, L, &slit); rc != 0) return frm.ret(rc);
        return frm.ret(slit ? glbGiveUp(L) : DUPDELBD_NONE);
    }

    // Scan for pairs; each handled pair gives a range of boundaries to drop.
    kq::RsPtr<int32_t> ws, we;
    int32_t spnum = 0;
    for (int32_t i = 0; i < L->numBnd;) {
        edgBndInf& bi = L->bndSP[i];
        const Chord c1 = glbChord(bi);
        const int32_t j = glbIsSep(bi) || bi.numPnt < 2 || c1.len < 0.5 * edgtol ? -1 : glbPartner(L, i, c1.len);
        if (j < 0) {
            ++i;
            continue;
        }
        edgBndInf& bj = L->bndSP[j];
        const Chord c2 = glbChord(bj);
        const double prod2 = c1.u[0] * c2.u[0] + c1.u[1] * c2.u[1] + c1.u[2] * c2.u[2];
        if (!(prod2 < kOpposite)) {
            ++i;
            continue;
        }
        kq::dbgLine("===>prod2:%.16f sin:%f leng1:%f leng2:%f", prod2,
                    std::sqrt(std::max(0.0, 1.0 - prod2 * prod2)), c1.len, c2.len);
        const double len1 = polyLen(bi), len2 = polyLen(bj);
        kq::dbgLine("edglen1:%f edglen2:%f", len1, len2);
        double f1[3], prm1, dist1, f2[3], prm2, dist2;
        if (glbNstPlyPt(bj.numPnt, bj.pntsSP, bi.pntsSP[0].pnt, tolA, f1, &prm1, &dist1) != 0)
            return frm.ret(errIn(kDsc.name, DUPDELBD_NEAR, "FkPntNeaSeg dist1", -4));
        if (glbNstPlyPt(bi.numPnt, bi.pntsSP, bj.pntsSP[bj.numPnt - 1].pnt, tolA, f2, &prm2, &dist2) != 0)
            return frm.ret(errIn(kDsc.name, DUPDELBD_NEAR, "FkPntNeaSeg dist2", -4));
        kq::dbgLine("pnt-leng2:dist1:%f pnt-leng1:dist2:%f", dist1, dist2);
        const bool over = (dist1 / c1.len < 0.5 * tolA[0] && dist1 <= 3.0 * edgtol) ||
                          (dist2 / c2.len < 0.5 * tolA[0] && dist2 <= 3.0 * edgtol);
        if (!over) {
            ++i;
            continue;
        }

        // Cut the longer one back to where the shorter ends, or drop both.
        int32_t rs = i, re = j;
        if (len1 - len2 > kLenDiff) {
            const int32_t fl = static_cast<int32_t>(std::floor(prm2));
            const int32_t cnt = prm2 == fl ? fl + 1 : fl + 2;
            if (cnt > 1) {
                const int32_t old = bi.numPnt;
                double before[3];
                copy3(before, bi.pntsSP[old - 1].pnt);
                if (int32_t rc = glbCut(bi, 0, cnt, f2, true, "RsMemCAlloc pnts2SP", "RsMemFree pnts1SP"); rc != 0)
                    return frm.ret(rc);
                kq::dbgLine("numpnt1:%d -> %d", old, cnt);
                kq::dbgLine("before_epnt:%10.5f %10.5f %10.5f", before[0], before[1], before[2]);
                kq::dbgLine("after_epnt:%10.5f %10.5f %10.5f", f2[0], f2[1], f2[2]);
                rs = i == L->numBnd - 1 ? 0 : i + 1;
            }
        } else if (len2 - len1 > kLenDiff) {
            const int32_t k = static_cast<int32_t>(std::floor(prm1));
            const int32_t cnt = bj.numPnt - k;
            if (cnt > 1) {
                const int32_t old = bj.numPnt;
                double before[3];
                copy3(before, bj.pntsSP[0].pnt);
                if (int32_t rc = glbCut(bj, k, cnt, f1, false, "RsMemCAlloc pnts2SP", "RsMemFree pnts2SP"); rc != 0)
                    return frm.ret(rc);
                kq::dbgLine("numpnt2:%d -> %d", old, cnt);
                kq::dbgLine("before_spnt:%10.5f %10.5f %10.5f", before[0], before[1], before[2]);
                kq::dbgLine("after_spnt:%10.5f %10.5f %10.5f", f1[0], f1[1], f1[2]);
                re = j == 0 ? L->numBnd - 1 : j - 1;
            }
        }
        kq::dbgLine("idxA:%d - %d", rs, re);
        auto* nws = static_cast<int32_t*>(ws ? RsMemRealloc(ws.get(), sizeof(int32_t) * static_cast<size_t>(spnum + 1))
                                             : RsMemCAlloc(kDsc.trcno, sizeof(int32_t)));
        if (!nws) return frm.ret(errIn(kDsc.name, DUPDELBD_MEM, "RsMemCAlloc wsdata", 0));
        (void)ws.release();
        ws.reset(nws);
        auto* nwe = static_cast<int32_t*>(we ? RsMemRealloc(we.get(), sizeof(int32_t) * static_cast<size_t>(spnum + 1))
                                             : RsMemCAlloc(kDsc.trcno, sizeof(int32_t)));
        if (!nwe) return frm.ret(errIn(kDsc.name, DUPDELBD_MEM, "RsMemCAlloc wedata", 0));
        (void)we.release();
        we.reset(nwe);
        ws.get()[spnum] = rs;
        we.get()[spnum] = re;
        ++spnum;
        // Go on after the partner; a partner before i ends the scan.
        if (j > 0 && i <= j) i = j + 1;
        else if (j > 0) break;
        else ++i;
    }
    kq::dumpI("\tspnum =", spnum);
    if (spnum == 0) return frm.ret(DUPDELBD_NONE);
    for (int32_t r = 0; r < spnum; ++r) kq::dbgLine("SEG[%d] - SEG[%d]", ws.get()[r], we.get()[r]);

    // Rebuild from the boundaries outside every range.
    std::vector<char> drop(static_cast<size_t>(n), 0);
    for (int32_t k = 0; k < n; ++k)
        for (int32_t r = 0; r < spnum; ++r) drop[k] = drop[k] || glbInRange(k, ws.get()[r], we.get()[r]);
    if (int32_t rc = RsMemFree(ws.release()); rc != 0) return frm.ret(errIn(kDsc.name, DUPDELBD_FREE, "RsMemFree wsdata", rc));
    if (int32_t rc = RsMemFree(we.release()); rc != 0) return frm.ret(errIn(kDsc.name, DUPDELBD_FREE, "RsMemFree wedata", rc));
    kq::RsPtr<edgBndInf> nb(static_cast<edgBndInf*>(RsMemCAlloc(kDsc.trcno, sizeof(edgBndInf) * static_cast<size_t>(n))));
    if (!nb) return frm.ret(errIn(kDsc.name, DUPDELBD_MEM, "RsMemAlloc wkbndInf", 0));
    int32_t kept = 0;
    std::vector<int32_t> from;
    for (int32_t k = 0; k < n; ++k) {
        if (drop[k] || (kept == 0 && glbIsSep(L->bndSP[k]))) continue;
        nb.get()[kept++] = L->bndSP[k];
        from.push_back(k);
        L->bndSP[k].pntsSP = nullptr;
        L->bndSP[k].ycvSP = nullptr;
    }
    // On a failure below the kept boundaries go back where they came from,
    // so that the loop still owns every point array it had.
    auto putBack = [&](const edgBndInf* src, int32_t cnt) {
        for (int32_t m = 0; m < cnt; ++m) L->bndSP[from[m]] = src[m];
    };
    if (kept > 0 && glbIsSep(nb.get()[kept - 1])) --kept;
    kq::dbgLine("spnum:%d, numBnd:%d->%d", spnum, n, kept);

    // The old array with what was dropped goes; the kept ones stay in the new.
    auto swapIn = [&]() -> int32_t {
        // The dropped boundaries' points first; the kept ones stay put.
        const char* bad = nullptr;
        for (int32_t k = 0; k < n; ++k) {
            if (RsMemFree(L->bndSP[k].pntsSP) != 0 && !bad) bad = "RsMemFree pnts";
            L->bndSP[k].pntsSP = nullptr;
        }
        if (bad) {
            putBack(nb.get(), kept);
            return errIn(kDsc.name, DUPDELBD_FREE, bad, -2);
        }
        if (RsMemFree(L->bndSP) != 0) {
            putBack(nb.get(), kept);
            return errIn(kDsc.name, DUPDELBD_FREE, "RsMemFree edgBndInf", -2);
        }
        L->bndSP = nb.release();
        L->numBnd = kept;
        return 0;
    };
    if (kept >= 2 || (kept == 1 && polyLen(nb.get()[0]) > tolLen)) {
        auto* sh = static_cast<edgBndInf*>(RsMemRealloc(nb.get(), sizeof(edgBndInf) * static_cast<size_t>(kept)));
        if (!sh) {
            putBack(nb.get(), kept);
            return frm.ret(errIn(kDsc.name, DUPDELBD_MEM, "RsMemRealloc wkbndInf", 0));
        }
        (void)nb.release();
        nb.reset(sh);
        if (int32_t rc = swapIn(); rc != 0) return frm.ret(rc);
        return frm.ret(spnum);
    }
    // Too little is left: the loop is given up with all it held.
    putBack(nb.get(), kept);
    if (int32_t rc = RsMemFree(nb.release()); rc != 0)
        return frm.ret(errIn(kDsc.name, DUPDELBD_FREE, "RsMemFree wkbndInf", rc));
    return frm.ret(glbGiveUp(L));
}
