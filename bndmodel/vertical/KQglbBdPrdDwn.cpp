// Drop: every section extended vertically to a Z level, at its start or
// end, or straight down under its point farthest from the boundary line.
#include <cmath>

#include "KQglbBdInt.h"
#include "dodad.h"

namespace {
// Extends station sections to the Z level prdval by linking a new point onto their start or end.
// KQglbBdPrdDwn checks prdpos, counts which end of the sections is higher and hands each non-empty
// section to glbStation. In the farthest-point cases that asks glbInqPnt, which measures with
// glbBasDst, before it links the end point, and then moves the points beyond the one found onto
// its vertical. Sections change in place, so a failure part way leaves the earlier ones extended.
const RsTrcDsc kDsc = {78408, "KQglbBdPrdDwn"};

using namespace kq::bd;

// XY distance of p from the polyline through the stations' base points,
// at most 2·rcalR.
int32_t glbBasDst(const double* p, const itphdrSP* H, double tol, double* dOut) {
    const camSet* cs = KQjobdCommon.camSetSP;
    double d = 2.0 * (cs ? cs->rcalR : 0.0);
    for (int32_t i = 0; i + 1 < H->itpnum; ++i) {
        const double* a = H->itpLinSP[i].bpntA;
        const double* b = H->itpLinSP[i + 1].bpntA;
        const double lo[2] = {std::fmin(a[0], b[0]), std::fmin(a[1], b[1])};
        const double hi[2] = {std::fmax(a[0], b[0]), std::fmax(a[1], b[1])};
        // A segment whose box, grown by the best distance so far, misses p cannot improve d: for
        // (0,0)-(10,0) with d = 4, a point at Y 7 is skipped.
        if (p[0] < lo[0] - d - tol || p[0] > hi[0] + d + tol || p[1] < lo[1] - d - tol || p[1] > hi[1] + d + tol)
            continue;
        const double ab[2] = {b[0] - a[0], b[1] - a[1]}, ap[2] = {p[0] - a[0], p[1] - a[1]};
        const double l2 = ab[0] * ab[0] + ab[1] * ab[1];
        double c;
        // A segment shorter than tol counts as a point, which keeps the division by l2 away from
        // tiny lengths.
        if (std::sqrt(l2) < tol) {
            c = std::hypot(ap[0], ap[1]);
        } else {
            // t is the foot of p along the segment: for (0,0)-(10,0) and p = (4,3), t = 0.4 and
            // the distance is 3.
            const double t = (ap[0] * ab[0] + ap[1] * ab[1]) / l2;
            if (t <= 0.0) c = std::hypot(ap[0], ap[1]);
            else if (t >= 1.0) c = std::hypot(p[0] - b[0], p[1] - b[1]);
            else c = std::hypot(ap[0] - t * ab[0], ap[1] - t * ab[1]);
        }
        if (c < d) d = c;
    }
    *dOut = d;
    return 0;
}

// The section's point farthest from the line, walking in from one end.
int32_t glbInqPnt(int32_t side, const itphdrSP* H, ItpLin* L, int32_t* pntNo, itpPnt** pnt) {
    kq::dbgLine("Enter glbInqPnt");
    if (side != 0 && side != 1) return -1;
    const camSet* cs = KQjobdCommon.camSetSP;
    const double Lg = cs ? cs->gauChkLen : 0.0;
    *pntNo = side == 0 ? 0 : L->npnt - 1;
    *pnt = side == 0 ? L->spntSP : L->epntSP;
    if (L->npnt > 2) {
        double d0 = 0, best = 0;
        glbBasDst((*pnt)->pntA, H, Lg, &d0);
        best = d0;
        int32_t k = *pntNo;
        for (itpPnt* q = *pnt; q; q = side == 0 ? q->next : q->prev, k += side == 0 ? 1 : -1) {
            double d = 0;
            glbBasDst(q->pntA, H, Lg, &d);
            kq::dbgLine(" pntNo:%d", k);
            kq::dbgLine("  dist2:%f", d);
            // Strictly greater, so among equal distances the point met first stays. The walk ends
            // once the distance falls more than 5 Lg below the best, so a farther point behind
            // such a dip is not found.
            if (d > best) best = d, *pntNo = k, *pnt = q;
            else if (d < best - 5.0 * Lg) break;
        }
        // A gain below Lg over the end point does not count; the end point itself is taken again.
        if (std::fabs(d0 - best) < Lg) {
            *pntNo = side == 0 ? 0 : L->npnt - 1;
            *pnt = side == 0 ? L->spntSP : L->epntSP;
        }
    }
    kq::dbgLine("*pntNoP = %d", *pntNo);
    kq::dbgLine("Exit glbInqPnt");
    return 0;
}

int32_t glbLinkAt(memctr* ctr, ItpLin& L, bool head, const double* at, double z) {
    double p[3] = {at[0], at[1], z};
    void* nw = nullptr;
    if (KQglbBdPntCre(ctr, BD_PNT_ITP, 0, 0, 0.0, p, nullptr, &nw) != 0) return BDPRDDWN_PNT;
    if (KQglbBdPntAdd(BD_LIN_ITP, &L, head ? BD_ADD_HEAD : BD_ADD_TAIL, nullptr, nullptr, nw) != 0)
        return BDPRDDWN_ADD;
    return BDPRDDWN_OK;
}

int32_t glbStation(memctr* ctr, itphdrSP* H, ItpLin& L, int32_t prdpos, double prdval) {
    const camSet* cs = KQjobdCommon.camSetSP;
    const double Lg = cs ? cs->gauChkLen : 0.0, A = cs ? cs->gauChkAng : 0.0;
    // For prdpos 5 and 6 a two-point section with an angle below A stays as it is.
    if ((prdpos == 5 || prdpos == 6) && L.npnt == 2 && L.angle < A) return BDPRDDWN_OK;
    int32_t st = BDPRDDWN_OK;
    // Positions 5 and 6 extend their own end first; when the angle is close to pi the opposite end
    // is dropped as well.
    const bool farStart = prdpos == 3 || (prdpos == 6 && L.angle > kPi - Lg);
    const bool farEnd = prdpos == 4 || (prdpos == 5 && L.angle > kPi - Lg);
    if (prdpos == 1 || prdpos == 5) st = glbLinkAt(ctr, L, true, L.spntSP->pntA, prdval);
    if (st == BDPRDDWN_OK && (prdpos == 2 || prdpos == 6)) st = glbLinkAt(ctr, L, false, L.epntSP->pntA, prdval);
    if (st == BDPRDDWN_OK && farStart) {
        int32_t k = 0;
        itpPnt* P = nullptr;
        if (glbInqPnt(0, H, &L, &k, &P) != 0) return BDPRDDWN_FAR;
        if ((st = glbLinkAt(ctr, L, true, L.spntSP->pntA, prdval)) != BDPRDDWN_OK) return st;
        kq::dbgLine("pntNo = %d", k);
        const double Pz = P->pntA[2], Px = P->pntA[0], Py = P->pntA[1];
        int32_t j = 1;
        // k old points and the new head lie before P, hence k + 1 equal steps: with k = 2, Pz = 30
        // and prdval = 0 they get Z 20, 10 and 0. With k = 0 the new head already stands under P.
        for (itpPnt* q = P->prev; q && k > 0; q = q->prev, ++j)
            set3(q->pntA, Px, Py, Pz - j * (Pz - prdval) / (k + 1));
    }
    if (st == BDPRDDWN_OK && farEnd) {
        int32_t k = 0;
        itpPnt* P = nullptr;
        if (glbInqPnt(1, H, &L, &k, &P) != 0) return BDPRDDWN_FAR;
        if ((st = glbLinkAt(ctr, L, false, L.epntSP->pntA, prdval)) != BDPRDDWN_OK) return st;
        kq::dbgLine("pntNo = %d", k);
        const int32_t N = L.npnt;
        const double Pz = P->pntA[2], Px = P->pntA[0], Py = P->pntA[1];
        int32_t j = 1;
        // Mirror of the start case, with N read after the tail was linked: N = 6 and k = 2 leave
        // three points behind P and a divisor of 3.
        if (k != N - 2)
            for (itpPnt* q = P->next; q; q = q->next, ++j)
                set3(q->pntA, Px, Py, Pz - j * (Pz - prdval) / (N - k - 1));
    }
    return st;
}

}  // namespace

extern "C" int32_t KQglbBdPrdDwn(memctr* ctr, int32_t prdpos, double prdval, itphdrSP* hdr) {
    kq::Frame frm(kDsc);
    kq::dumpI("prdpos", prdpos);
    kq::dumpD("prdval", prdval);
    auto fail = [&](int32_t st) {
        std::printf("### KQglbBdPrdDwn ERROR : status = %d\n", st);
        std::fflush(stdout);
        RsTrcErrSts(st);
        return frm.ret(st);
    };
    if (prdpos < 1 || prdpos > 6) return fail(BDPRDDWN_ARG);
    if (!hdr || !hdr->itpLinSP) return frm.ret(BDPRDDWN_OK);
    KQglbBdItpSnp("##### itphdrSP_IN [KQglbBdPrdDwn] #####", hdr);
    int32_t sUp = 0, eUp = 0;
    for (int32_t i = 0; i < hdr->itpnum; ++i) {
        const ItpLin& L = hdr->itpLinSP[i];
        // Equal heights and sections without points count as eUp.
        if (L.spntSP && L.epntSP && L.spntSP->pntA[2] > L.epntSP->pntA[2]) ++sUp; else ++eUp;
    }
    kq::dbgLine("sUpNum:%d eUpNum:%d", sUp, eUp);
    // Refused before any section is touched, and without the error print of fail.
    if ((prdpos == 3 && sUp > eUp) || (prdpos == 4 && eUp > sUp)) return frm.ret(BDPRDDWN_REFUSED);
    for (int32_t i = 0; i < hdr->itpnum; ++i) {
        kq::dbgLine("i = %d", i);
        ItpLin& L = hdr->itpLinSP[i];
        // glbStation reads the end points unchecked, so empty sections must stop here.
        if (!L.spntSP) continue;
        const int32_t st = glbStation(ctr, hdr, L, prdpos, prdval);
        if (st < 0) return fail(st);
    }
    KQglbBdItpSnp("##### itphdrSP_OUT [KQglbBdPrdDwn] #####", hdr);
    return frm.ret(BDPRDDWN_OK);
}
