// Whether a point of one line lies on another line, the two running
// together there in opposite directions.
#include "KQglbLnkWrk.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_CHKFPTLN, "KQglbChkFPtLn"};

inline double* xyz(fpt& p) { return &p.x; }

// x on [a, b] within the tolerances (a kernel failure reads as off).
bool glbOn(const double* x, const double* a, const double* b, double dtol, double atol) {
    double t = 0.0;
    return FkPntOnSeg(x, 3, a, b, dtol, atol, &t) == 0;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbChkFPtLn(int32_t pno, blnInf* onLInfSP, blnInf* lnInfSP,
                                           double dtol, double atol, double ptol, int32_t* segP,
                                           double* parP, fpt* pntP) {
    kq::Frame f(kDsc);
    using kq::vec::distSq3;
    *segP = 0;
    *parP = -1.0;
    pntP->x = pntP->y = pntP->z = 0.0;
    int32_t res = FPTLN_OFF;
    double best = dtol * dtol;
    blnInf& A = *onLInfSP;
    blnInf& B = *lnInfSP;
    const int32_t na = A.numPnt, nb = B.numPnt;
    if (pno < 1 || pno > na || na < 3 || nb < 2) return f.ret(res);
    fpt& C = A.pntSP[pno - 1];
    if (C.flag == FPT_MID) return f.ret(res);
    const double* c = xyz(C);
    for (int k = 0; k < 3; ++k)
        if (c[k] < B.minA[k] - dtol || c[k] > B.maxA[k] + dtol) return f.ret(res);
    // Neighbours of C on A
    const double* aPrev = xyz(A.pntSP[(pno == 1 ? na - 1 : pno - 1) - 1]);
    const double* aNext = xyz(A.pntSP[(pno == na ? 2 : pno + 1) - 1]);
    double in[3], out[3];
    kq::vec::sub3(c, aPrev, in);
    kq::vec::sub3(aNext, c, out);
    const double ptol2 = ptol * ptol;
    for (int32_t s = 1; s <= nb - 1; ++s) {
        double* sp = xyz(B.pntSP[s - 1]);
        double* ep = xyz(B.pntSP[s]);
        double t = 0.0, foot[3];
        const int32_t r = KQglbChkFPonL(const_cast<double*>(c), sp, ep, dtol, atol, &t, foot);
        if (r == FPONL_OFF) continue;
        const double d2 = distSq3(c, foot);
        if (d2 > best) continue;
        // Vertex snapping
        int32_t v = 0;
        if (r == FPONL_START || (t <= 0.5 && distSq3(foot, sp) < ptol2)) v = s;
        else if (r == FPONL_END || (t >= 0.5 && distSq3(foot, ep) < ptol2)) v = s + 1 == nb ? 1 : s + 1;
        double cp[3];
        const double *bPrev, *bNext;
        if (v) {
            if (B.pntSP[v - 1].flag == FPT_MID) continue;
            kq::vec::copy3(xyz(B.pntSP[v - 1]), cp);
            bPrev = xyz(B.pntSP[(v == 1 ? nb - 1 : v - 1) - 1]);
            bNext = xyz(B.pntSP[v]);
            t = 0.0;
        } else {
            if (B.pntSP[s - 1].flag == FPT_MID || B.pntSP[s].flag == FPT_MID) continue;
            kq::vec::copy3(foot, cp);
            bPrev = sp;
            bNext = ep;
        }
        double back[3], fwd[3];
        kq::vec::sub3(cp, bPrev, back);
        kq::vec::sub3(bNext, cp, fwd);
        // Running together: on one side or the other the two lines go back
        // along each other.
        const bool side1 = kq::vec::dot3(fwd, in) < 0.0 &&
                           (glbOn(aPrev, cp, bNext, dtol, atol) || glbOn(bNext, c, aPrev, dtol, atol));
        const bool side2 = !side1 && kq::vec::dot3(back, out) < 0.0 &&
                           (glbOn(aNext, cp, bPrev, dtol, atol) || glbOn(bPrev, c, aNext, dtol, atol));
        if (!side1 && !side2) continue;
        best = d2;
        *segP = v ? v : s;
        *parP = t;
        pntP->x = cp[0];
        pntP->y = cp[1];
        pntP->z = cp[2];
        pntP->flag = C.flag;
        pntP->rsv = 0;
        res = v ? FPTLN_VERTEX : FPTLN_INSIDE;
    }
    return f.ret(res);
}
