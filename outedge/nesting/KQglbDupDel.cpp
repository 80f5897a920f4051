// One pass of the back-and-forth removal over a loop of the result record.
#include <algorithm>
#include <vector>

#include "KQglbEdgInt.h"
#include "KQglbMem.h"
#include "entsup.h"
#include "fk.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{567472, "KQglbDupDel"};

// A partner's chord against the boundary's: at least this share of it and
// this long, so that a stub does not pass for the way back.
constexpr double kPartnerRatio = 0.003;
constexpr double kPartnerLen = 0.1;
// Chords within about 8 degrees of opposite.
constexpr double kOpposite = -0.99;
// The overlap: a start or end within this many distance tolerances per
// unit of chord length of the other polyline.
constexpr double kOverlap = 5.0;
// Polyline lengths closer than this count as equally long.
constexpr double kLenDiff = 1.0;

int32_t glbErr(int32_t sts, const char* label, int32_t rc) { return errIn(kDsc.name, sts, label, rc); }

bool glbIsSep(const EdgBnd& b) { return b.bndId == 0; }
bool glbHasLine(const EdgBnd& b) { return !glbIsSep(b) && b.numPnt >= 2 && b.pntsSP; }

double glbPolyLen(const EdgBnd& b) {
    double s = 0.0;
    for (int32_t k = 0; k + 1 < b.numPnt; ++k) s += dist3(b.pntsSP[k].pnt, b.pntsSP[k + 1].pnt);
    return s;
}

// Chord length and unit chord (first to last point).
double glbChord(const EdgBnd& b, double u[3]) {
    double v[3], len = 0.0;
    for (int k = 0; k < 3; ++k) v[k] = b.pntsSP[b.numPnt - 1].pnt[k] - b.pntsSP[0].pnt[k];
    FkVecUnit(3, v, &len, u);
    return len;
}

// The partner of i: the first boundary after i of useful chord, else the
// first such from the start (i itself included); -1 when none.
int32_t glbPartner(const EdgLop& L, int32_t i, double leng1) {
    auto ok = [&](int32_t j) {
        if (!glbHasLine(L.bndSP[j])) return false;
        double u[3];
        const double l2 = glbChord(L.bndSP[j], u);
        return l2 / leng1 >= kPartnerRatio && l2 >= kPartnerLen;
    };
    for (int32_t j = i + 1; j < L.numBnd; ++j)
        if (ok(j)) return j;
    for (int32_t j = 0; j < L.numBnd; ++j)
        if (ok(j)) return j;
    return -1;
}

// The curve re-trimmed to run from sp to ep: the parameters of the two
// points on it, in point order, as a type-3 range.
int32_t glbTrmYcv(ycrvSP** crvP, const double* sp, const double* ep, const double* tolA) {
    ycrvSP* crv = *crvP;
    if (!crv || !crv->trm_p) return 0;
    double prm[2];
    const double* pts[2] = {sp, ep};
    for (int k = 0; k < 2; ++k) {
        double d = 0.0;
        int32_t ef = 0;
        FkNeaLst* lst = nullptr;
        if (FkPntNeaCrvLst(3, pts[k], crv, tolA, &d, &ef, &lst) != 0 || !lst || lst->num < 1) {
            if (lst) EsFreeNeaLst(lst);
            return -6;
        }
        prm[k] = lst->entA[0].prm;
        EsFreeNeaLst(lst);
    }
    kq::dbgLine("prm:%f - %f", prm[0], prm[1]);
    if (FkCrvTrmRng(crv, 1, prm[0], prm[1], nullptr, nullptr, crv->trm_p) != 0) return -7;
    crv->trm_p->type = FK_TRM_RANGE;
    crv->trm_p->tsprm = prm[0];
    crv->trm_p->teprm = prm[1];
    return 0;
}

// A new point list of cnt records of b from first on, one of its ends
// moved to pnt (atEnd: the last, else the first); the old list released
// and the curve re-trimmed to the new ends.
int32_t glbCut(EdgBnd& b, int32_t first, int32_t cnt, const double* pnt, bool atEnd, const double* tolA,
               const char* freeLabel) {
    auto* np = static_cast<edgPnt*>(RsMemCAlloc(kDsc.trcno, sizeof(edgPnt) * static_cast<size_t>(cnt)));
    if (!np) return glbErr(DUPDEL_MEM, "RsMemCAlloc pnts2SP", 0);
    std::copy(b.pntsSP + first, b.pntsSP + first + cnt, np);
    copy3(np[atEnd ? cnt - 1 : 0].pnt, pnt);
    if (int32_t rc = RsMemFree(b.pntsSP); rc != 0) {
        RsMemFree(np);
        return glbErr(DUPDEL_FREE, freeLabel, rc);
    }
    b.pntsSP = np;
    b.numPnt = cnt;
    if (b.ycvSP)
        if (int32_t rc = glbTrmYcv(&b.ycvSP, np[0].pnt, np[cnt - 1].pnt, tolA); rc != 0)
            return glbErr(DUPDEL_CURVE, "YCrv-Inf ERROR", rc);
    return 0;
}

// A growing list of indices in a runtime-support area, released with it.
struct IdxList {
    int32_t* a = nullptr;
    int32_t n = 0;
    ~IdxList() { RsMemFree(a); }
    bool push(int32_t v) {
        auto* g = static_cast<int32_t*>(a ? RsMemRealloc(a, sizeof(int32_t) * static_cast<size_t>(n + 1))
                                          : RsMemCAlloc(kDsc.trcno, sizeof(int32_t)));
        if (!g) return false;
        a = g;
        a[n++] = v;
        return true;
    }
    int32_t release() {
        const int32_t rc = RsMemFree(a);
        if (rc == 0) a = nullptr;
        return rc;
    }
};

bool glbInRange(int32_t k, int32_t s, int32_t e) { return s <= e ? (k >= s && k <= e) : (k >= s || k <= e); }

// Releases what a boundary holds; false when a release failed.
bool glbFreeBnd(EdgBnd& b) {
    if (b.ycvSP) EsFreeCrv(b.ycvSP);
    b.ycvSP = nullptr;
    const bool ok = RsMemFree(b.pntsSP) == 0;
    if (ok) b.pntsSP = nullptr;
    return ok;
}

}  // namespace

extern "C" int32_t KQglbDupDel(const double* tolA, double tolLen, Tree* node) {
    kq::Frame frm(kDsc);
    if (!tolA || !node || !node->lopSP) return frm.ret(DUPDEL_NONE);
    EdgLop& L = *node->lopSP;
    const int32_t n = L.numBnd;
    // A loop of two boundaries is left to the orientation test.
    if (n <= 2 || !L.bndSP) return frm.ret(DUPDEL_NONE);

    // Scan for pairs; each handled pair gives a range of boundaries to drop.
    IdxList ws, we;
    for (int32_t i = 0; i < n;) {
        EdgBnd& bi = L.bndSP[i];
        double u1[3] = {0, 0, 0}, u2[3];
        const double leng1 = glbHasLine(bi) ? glbChord(bi, u1) : 0.0;
        const int32_t j = leng1 <= 0.0 || leng1 < 0.5 * tolLen ? -1 : glbPartner(L, i, leng1);
        if (j < 0) {
            ++i;
            continue;
        }
        EdgBnd& bj = L.bndSP[j];
        const double leng2 = glbChord(bj, u2);
        const double prod2 = u1[0] * u2[0] + u1[1] * u2[1] + u1[2] * u2[2];
        if (!(prod2 < kOpposite)) {
            ++i;
            continue;
        }
        kq::dbgLine("===>prod2:%.16f sin:%f leng1:%f leng2:%f", prod2, std::sqrt(std::max(0.0, 1.0 - prod2 * prod2)),
                    leng1, leng2);
        const double len1 = glbPolyLen(bi), len2 = glbPolyLen(bj);
        kq::dbgLine("edglen1:%f edglen2:%f", len1, len2);
        double f1[3], prm1, dist1, f2[3], prm2, dist2;
        if (glbNstPlyPt(bj.numPnt, bj.pntsSP, bi.pntsSP[0].pnt, tolA, f1, &prm1, &dist1) != 0)
            return frm.ret(glbErr(DUPDEL_NEAR, "FkPntNeaSeg dist1", -4));
        if (glbNstPlyPt(bi.numPnt, bi.pntsSP, bj.pntsSP[bj.numPnt - 1].pnt, tolA, f2, &prm2, &dist2) != 0)
            return frm.ret(glbErr(DUPDEL_NEAR, "FkPntNeaSeg dist2", -4));
        kq::dbgLine("pnt-leng2:dist1:%f pnt-leng1:dist2:%f", dist1, dist2);
        if (!(dist1 / leng1 < kOverlap * tolA[0] || dist2 / leng2 < kOverlap * tolA[0])) {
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
                if (int32_t rc = glbCut(bi, 0, cnt, f2, true, tolA, "RsMemFree pnts1SP"); rc != 0) return frm.ret(rc);
                kq::dbgLine("numpnt1:%d -> %d", old, cnt);
                kq::dbgLine("before_epnt:%10.5f %10.5f %10.5f", before[0], before[1], before[2]);
                kq::dbgLine("after_epnt:%10.5f %10.5f %10.5f", f2[0], f2[1], f2[2]);
                rs = i == n - 1 ? 0 : i + 1;
            }
        } else if (len2 - len1 > kLenDiff) {
            const int32_t k = static_cast<int32_t>(std::floor(prm1));
            const int32_t cnt = bj.numPnt - k;
            if (cnt > 1) {
                const int32_t old = bj.numPnt;
                double before[3];
                copy3(before, bj.pntsSP[0].pnt);
                if (int32_t rc = glbCut(bj, k, cnt, f1, false, tolA, "RsMemFree pnts2SP"); rc != 0) return frm.ret(rc);
                kq::dbgLine("numpnt2:%d -> %d", old, cnt);
                kq::dbgLine("before_spnt:%10.5f %10.5f %10.5f", before[0], before[1], before[2]);
                kq::dbgLine("after_spnt:%10.5f %10.5f %10.5f", f1[0], f1[1], f1[2]);
                re = j == 0 ? n - 1 : j - 1;
            }
        }
        kq::dbgLine("idxA:%d - %d", rs, re);
        if (!ws.push(rs)) return frm.ret(glbErr(DUPDEL_MEM, "RsMemCAlloc wsdata", 0));
        if (!we.push(re)) return frm.ret(glbErr(DUPDEL_MEM, "RsMemCAlloc wedata", 0));
        // Go on after the partner; a partner before i ends the scan.
        if (j > 0 && i <= j) i = j + 1;
        else if (j > 0) break;
        else ++i;
    }
    const int32_t spnum = ws.n;
    kq::dumpI("\tspnum =", spnum);
    if (spnum == 0) return frm.ret(DUPDEL_NONE);
    for (int32_t r = 0; r < spnum; ++r) kq::dbgLine("SEG[%d] - SEG[%d]", ws.a[r], we.a[r]);
    std::vector<char> drop(static_cast<size_t>(n), 0);
    for (int32_t k = 0; k < n; ++k)
        for (int32_t r = 0; r < spnum && !drop[k]; ++r) drop[k] = glbInRange(k, ws.a[r], we.a[r]);
    if (int32_t rc = ws.release(); rc != 0) return frm.ret(glbErr(DUPDEL_FREE, "RsMemFree wsdata", rc));
    if (int32_t rc = we.release(); rc != 0) return frm.ret(glbErr(DUPDEL_FREE, "RsMemFree wedata", rc));

    // Rebuild from the boundaries outside every range, a separator over a
    // gap that a drop opened.
    kq::RsPtr<EdgBnd> nb(static_cast<EdgBnd*>(RsMemCAlloc(kDsc.trcno, sizeof(EdgBnd) * static_cast<size_t>(n))));
    if (!nb) return frm.ret(glbErr(DUPDEL_MEM, "RsMemAlloc wkbndInf", 0));
    int32_t kept = 0;
    bool dropped = false;
    std::vector<int32_t> from;  // where each kept item came from; -1 a new separator
    for (int32_t k = 0; k < n; ++k) {
        EdgBnd& b = L.bndSP[k];
        if (drop[k]) {
            dropped = true;
            continue;
        }
        if (kept == 0 && glbIsSep(b)) continue;
        if (kept > 0 && dropped) {
            const EdgBnd& last = nb.get()[kept - 1];
            if (!glbIsSep(last) && !glbIsSep(b) && last.numPnt > 0 && b.numPnt > 0 && last.pntsSP && b.pntsSP &&
                dist3(last.pntsSP[last.numPnt - 1].pnt, b.pntsSP[0].pnt) > tolLen) {
                nb.get()[kept++] = EdgBnd{};
                from.push_back(-1);
            }
        }
        dropped = false;
        from.push_back(k);
        EdgBnd& d = nb.get()[kept++];
        d.bndId = b.bndId;
        d.numPnt = b.numPnt;
        d.pntsSP = b.pntsSP;
        d.ycvSP = b.ycvSP;
        b.pntsSP = nullptr;
        b.ycvSP = nullptr;
    }
    if (kept > 0 && glbIsSep(nb.get()[kept - 1])) --kept;
    kq::dbgLine("spnum:%d, numBnd:%d->%d", spnum, n, kept);

    if (kept >= 2) {
        auto* sh = static_cast<EdgBnd*>(RsMemRealloc(nb.get(), sizeof(EdgBnd) * static_cast<size_t>(kept)));
        if (!sh) {
            // The kept boundaries go back to their places in the loop.
            for (size_t m = 0; m < from.size(); ++m)
                if (from[m] >= 0) L.bndSP[from[m]].pntsSP = nb.get()[m].pntsSP, L.bndSP[from[m]].ycvSP = nb.get()[m].ycvSP;
            return frm.ret(glbErr(DUPDEL_MEM, "RsMemRealloc wkbndInf", 0));
        }
        (void)nb.release();
        nb.reset(sh);
        // The old array now holds only what was dropped.
        const char* bad = nullptr;
        for (int32_t k = 0; k < n; ++k)
            if (!glbFreeBnd(L.bndSP[k]) && !bad) bad = "RsMemFree pnts";
        if (RsMemFree(L.bndSP) != 0 && !bad) bad = "RsMemFree bndInf";
        L.bndSP = nb.release();
        L.numBnd = kept;
        if (bad) return frm.ret(glbErr(DUPDEL_FREE, bad, -2));
        return frm.ret(spnum);
    }

    // Too little is left: the loop is given up. Its kept boundary's points
    // and curve go too, as nothing else refers to them any more.
    const char* bad = nullptr;
    for (int32_t k = 0; k < kept; ++k)
        if (!glbFreeBnd(nb.get()[k]) && !bad) bad = "RsMemFree pnts";
    if (RsMemFree(nb.release()) != 0 && !bad) bad = "RsMemFree wkbndInf";
    if (int32_t rc = KQglbDelTree(node); rc != 0 && !bad) bad = "KQglbDelTree";
    if (bad) return frm.ret(glbErr(DUPDEL_FREE, bad, -2));
    return frm.ret(DUPDEL_GIVENUP);
}
