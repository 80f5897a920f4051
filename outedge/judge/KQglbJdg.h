// Shared parts of the judgement of isolated candidates: the walk over
// candidate boundaries and the run a judgement looks at.
#ifndef KQGLB_OUTEDGE_JDG_H
#define KQGLB_OUTEDGE_JDG_H

#include <cstdint>

#include "KQglbEdgInt.h"

namespace kq::oe {

// Settled neighbours: not outer (2) or the zero records' 0.
inline bool jdgSettled(int32_t f) { return f == 0 || f == EDG_OUT_NOT; }

// Walks every candidate boundary whose neighbours in its loop can be
// judged and calls judge(sOutFlg, eOutFlg, sNo, eNo, g, l, loop*); a
// negative result ends the walk and is returned.
template <class Judge>
int32_t jdgWalk(int32_t numGrpSrf, edgGSfInf* gsf, Judge judge) {
    for (int32_t g = 0; g < numGrpSrf; ++g) {
        for (int32_t l = 0; l < gsf[g].numLop && gsf[g].lopSP; ++l) {
            edgLopInf* L = &gsf[g].lopSP[l];
            if (!L->bndSP) continue;
            const int32_t last = L->numBnd - 1;
            for (int32_t i = 0; i <= last; ++i) {
                if (L->bndSP[i].outFlg != EDG_OUT_CAND) continue;
                kq::dbgLine("grpNo=%d, lopNo=%d, edgNo=%d", g, l, i);
                int32_t rc = 0;
                if (i > 0 && i < last) {
                    rc = judge(L->bndSP[i - 1].outFlg, L->bndSP[i + 1].outFlg, i - 1, i + 1, g, l, &L);
                } else if (i == last && i > 0) {
                    rc = judge(L->bndSP[i - 1].outFlg, L->bndSP[0].outFlg, i - 1, 0, g, l, &L);
                } else {  // i == 0
                    bool allCand = true;
                    for (int32_t k = 1; k <= last; ++k) allCand = allCand && L->bndSP[k].outFlg == EDG_OUT_CAND;
                    if (allCand) break;
                    rc = judge(L->bndSP[last].outFlg, L->bndSP[1].outFlg, last, 1, g, l, &L);
                }
                if (rc < 0) return rc;
            }
        }
    }
    return 0;
}

// The run strictly between sNo and eNo of a loop: first s, last e, start
// P, end Q and the box of P and Q.
struct JdgRun {
    int32_t s = 0, e = 0;
    double P[3] = {0, 0, 0}, Q[3] = {0, 0, 0};
    double box[6];
    JdgRun(const edgLopInf& L, int32_t sNo, int32_t eNo) {
        const int32_t last = L.numBnd - 1;
        s = sNo == last ? 0 : sNo + 1;
        e = eNo == 0 ? last : eNo - 1;
        copy3(P, L.bndSP[s].spnt);
        copy3(Q, L.bndSP[e].epnt);
        boxInit(box);
        boxPnt(box, P);
        boxPnt(box, Q);
    }
    // Boundary k of the judged loop belongs to the run (wrapping when s > e).
    bool holds(int32_t k) const { return s <= e ? (k >= s && k <= e) : (k >= s || k <= e); }
};

// Sets the run not outer: sNo+1 .. eNo-1, wrapping when sNo >= eNo.
inline void jdgSetRun(edgLopInf& L, int32_t sNo, int32_t eNo) {
    const int32_t last = L.numBnd - 1;
    if (sNo >= eNo) {
        for (int32_t k = sNo + 1; k <= last; ++k) L.bndSP[k].outFlg = EDG_OUT_NOT;
        for (int32_t k = 0; k < eNo; ++k) L.bndSP[k].outFlg = EDG_OUT_NOT;
    } else {
        for (int32_t k = sNo + 1; k < eNo; ++k) L.bndSP[k].outFlg = EDG_OUT_NOT;
    }
}

// Whether p lies in the interleaved box widened by d (bounds inclusive).
inline bool jdgInBox(const double* p, const double b[6], double d) {
    for (int k = 0; k < 3; ++k)
        if (p[k] < b[2 * k] - d || p[k] > b[2 * k + 1] + d) return false;
    return true;
}

// The judged loop when the run can be judged: both neighbours settled,
// the loop and indices valid; else null.
inline edgLopInf* jdgLoop(int32_t sOutFlg, int32_t eOutFlg, int32_t sNo, int32_t eNo, const double* tolA,
                          edgLopInf** lopPP) {
    if (!jdgSettled(sOutFlg) || !jdgSettled(eOutFlg)) return nullptr;
    if (!tolA || !lopPP || !*lopPP || !(*lopPP)->bndSP || (*lopPP)->numBnd <= 0) return nullptr;
    edgLopInf* W = *lopPP;
    if (sNo < 0 || eNo < 0 || sNo >= W->numBnd || eNo >= W->numBnd) return nullptr;
    return W;
}

// Every candidate boundary of the groups and loops whose boxes meet the
// run box within t, boundaries of the judged loop W for which skipOwn(k)
// holds passed over; visit(boundary) returning non-zero ends the visit
// with that value.
template <class Skip, class Visit>
int32_t jdgVisit(int32_t numGrpSrf, const edgGSfInf* grpSP, const JdgRun& run, double t, const edgLopInf& W,
                 int32_t wgrpNo, int32_t wlopNo, Skip skipOwn, Visit visit) {
    for (int32_t g = 0; g < numGrpSrf && grpSP; ++g) {
        const edgGSfInf& G = grpSP[g];
        if (G.numLop <= 0 || !G.lopSP || glbChkBoxOvl(G.box, run.box, t) != 2) continue;
        for (int32_t l = 0; l < G.numLop; ++l) {
            const edgLopInf& L = G.lopSP[l];
            if (L.numBnd <= 0 || !L.bndSP || glbChkBoxOvl(L.box, run.box, t) != 2) continue;
            const bool own = &L == &W || (g == wgrpNo && l == wlopNo);
            for (int32_t k = 0; k < L.numBnd; ++k) {
                if (L.bndSP[k].outFlg != EDG_OUT_CAND || (own && skipOwn(k))) continue;
                if (int32_t rc = visit(L.bndSP[k]); rc != 0) return rc;
            }
        }
    }
    return 0;
}

}  // namespace kq::oe

#endif
