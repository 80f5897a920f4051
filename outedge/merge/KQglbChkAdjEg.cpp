// Overlap class of one boundary against another, and the middle of the
// shared stretch.
#include <cmath>

#include "KQglbEdgInt.h"
#include "fk.h"

using namespace kq::oe;

namespace {

// Finds which part of boundary P is covered by boundary Q, and how far apart the two run there.
// The on and div flags of the four projected ends pick a row of the if chain; the row sets the
// class and has stretch measure the shared part along Q, leaving its length in out[1] and its
// middle in M. The distance of M from P's points then goes to out[0], and M itself to Q->chkpnt.
// P's ends are described on Q (dPs, dPe, sP, eP), Q's ends on P (dQs, dQe).
constexpr RsTrcDsc kDsc{74585, "KQglbChkAdjEg"};

// Smallest distance of pnt from the polyline of n points.
int32_t glbDstPlyPt(int32_t n, const edgPnt* p, const double* pnt, const double* tolA, double* dist) {
    double best = 1.0e9;
    if (n == 1) best = dist3(p[0].pnt, pnt);
    for (int32_t i = 0; i + 1 < n; ++i) {
        // The box distance cannot exceed the true one, so a segment whose box is no nearer than
        // best cannot improve it.
        if (i > 0 && segBoxDist(pnt, p[i].pnt, p[i + 1].pnt) >= best) continue;
        double d = 0.0;
        if (FkPntNeaSeg(3, pnt, 3, p[i].pnt, p[i + 1].pnt, tolA[0], tolA[1], nullptr, nullptr, nullptr, &d) < 0)
            return -3;
        if (d < best) best = d;
    }
    *dist = best;
    return 0;
}

// The middle by arc length of the stretch S, Q[f+1] .. Q[f+k-2], E (k 0:
// the whole polyline with its ends replaced by S and E); its length in
// out[1]. With two points only the length is given and mid is left.
int32_t glbMidOvlPt(int32_t nQ, const edgPnt* Q, const double* S, const double* E, int32_t f, int32_t k,
                    const double* tolA, double out[2], double mid[3]) {
    if (nQ == 2 || k == 2) {
        out[1] = dist3(S, E);
        return 0;
    }
    // k counts the points of the stretch with S and E: for feet at 1.3 and 4.6, f is 1 and k is 5,
    // giving S, Q[2], Q[3], Q[4], E.
    int32_t i0 = f + 1, i1 = f + k - 2;
    if (k == 0) i0 = 1, i1 = nQ - 2;
    if (i0 < 0) i0 = 0;
    if (i1 > nQ - 1) i1 = nQ - 1;
    auto at = [&](int32_t j) -> const double* {  // j-th point of the stretch
        if (j == 0) return S;
        if (i0 + j - 1 <= i1) return Q[i0 + j - 1].pnt;
        return E;
    };
    const int32_t cnt = (i1 >= i0 ? i1 - i0 + 1 : 0) + 2;
    double L = 0.0;
    for (int32_t j = 0; j + 1 < cnt; ++j) L += dist3(at(j), at(j + 1));
    out[1] = L;
    kq::dbgLine("wkdst:%f", L);
    copy3(mid, S);  // a stretch without length: its start
    double before = 0.0;
    for (int32_t j = 0; j + 1 < cnt; ++j) {
        const double seg = dist3(at(j), at(j + 1));
        // Segments of 4, 6 and 2 give L 12: the first ends at 4, the second passes 6, so the
        // middle lies 2 along the second. If L is 0 the test does not hold and mid stays at S.
        if (before + seg > L / 2.0) {
            kq::dbgLine("slpnt:%10.5f %10.5f %10.5f", at(j)[0], at(j)[1], at(j)[2]);
            kq::dbgLine("elpnt:%10.5f %10.5f %10.5f", at(j + 1)[0], at(j + 1)[1], at(j + 1)[2]);
            if (FkSegPntLen(at(j), at(j + 1), L / 2.0 - before, tolA[1], mid) < 0) return -4;
            break;
        }
        before += seg;
    }
    kq::dbgLine("after MidPnt:%10.5f %10.5f %10.5f", mid[0], mid[1], mid[2]);
    return 0;
}

}  // namespace

extern "C" int32_t KQglbChkAdjEg(edgBndInf* /*P*/, int32_t nP, edgPnt* pP, edgBndInf* Q, int32_t nQ,
                                 edgPnt* pQ, double* FPs, double* FPe, double prmPs, double prmPe,
                                 int32_t dPs, int32_t dPe, int32_t dQs, int32_t dQe, int32_t sP,
                                 int32_t eP, double* tolA, double out[2], int32_t* outflg) {
    kq::Frame frm(kDsc);
    // Set before the argument test, so an early return still leaves the caller no class and zero
    // distances.
    if (outflg) *outflg = MRG_NONE;
    if (out) out[0] = out[1] = 0.0;
    if (!Q || !pQ || !pP || nQ < 1 || nP < 1 || !FPs || !FPe || !tolA || !out || !outflg)
        return frm.ret(CHK2EDG_OK);
    double M[3];
    copy3(M, Q->mpnt);
    if (kq::dbgOn()) kq::dbgLine("before MidPnt:%10.5f %10.5f %10.5f", M[0], M[1], M[2]);
    const int32_t Q0 = static_cast<int32_t>(std::floor(Q->prm[0]));
    const int32_t Q1 = static_cast<int32_t>(std::floor(Q->prm[1]));
    const bool whole1 = Q->prm[1] == std::floor(Q->prm[1]);
    // Points from a foot in segment i to Q's end. With i 2 and prm[1] 6.0 that is 5: the foot,
    // points 3 to 5 and epnt. A prm[1] of 6.4 gives 6, as point 6 then lies before epnt.
    auto kEnd = [&](int32_t i) { return std::abs(Q1 - i) + 2 - (whole1 ? 1 : 0); };
    const int32_t fs = static_cast<int32_t>(std::floor(prmPs)), fe = static_cast<int32_t>(std::floor(prmPe));

    int32_t sts = 0;
    auto stretch = [&](const double* S, const double* E, int32_t f, int32_t k) {
        // Both ends lie on one segment here, so the middle is the plain average.
        if (k == 2 || nQ == 2) {
            for (int j = 0; j < 3; ++j) M[j] = 0.5 * (S[j] + E[j]);
            out[1] = dist3(S, E);
            return;
        }
        if (sts == 0 && glbMidOvlPt(nQ, pQ, S, E, f, k, tolA, out, M) != 0) sts = -4;
    };
    auto midQ = [&] { stretch(Q->spnt, Q->epnt, 0, nQ == 2 ? 2 : 0); };

    int32_t cls = MRG_NONE;
    if ((sP == 1 && eP == 2) || (sP == 2 && eP == 1)) {
        midQ();
        cls = MRG_WHOLE;
    } else if ((sP == 3 && eP == 4) || (sP == 4 && eP == 3)) {
        midQ();
        cls = MRG_MIDDLE;
        // P runs past both ends of Q. An end of Q that does not fall inside P cuts nothing off
        // there, so the cover reaches that end of P; with neither inside, P is covered whole.
        if (dQs == 0 && dQe == 0) cls = MRG_WHOLE;
        else if ((sP == 3 && dQs == 0) || (sP == 4 && dQe == 0)) cls = MRG_START;
        else if ((eP == 3 && dQs == 0) || (eP == 4 && dQe == 0)) cls = MRG_END;
    } else if (dPs == 1 && dPe == 1) {
        // The feet are handed over in rising parameter order, since the points between them are
        // counted upwards from f.
        if (fs <= fe) stretch(FPs, FPe, fs, fe - fs + 2);
        else stretch(FPe, FPs, fe, fs - fe + 2);
        cls = MRG_WHOLE;
    } else if (sP == 1 && dPe == 1) {
        stretch(Q->spnt, FPe, Q0, std::abs(fe - Q0) + 2);
        cls = MRG_WHOLE;
    } else if (eP == 1 && dPs == 1) {
        stretch(Q->spnt, FPs, Q0, std::abs(fs - Q0) + 2);
        cls = MRG_WHOLE;
    } else if (sP == 2 && dPe == 1) {
        stretch(FPe, Q->epnt, fe, kEnd(fe));
        cls = MRG_WHOLE;
    } else if (eP == 2 && dPs == 1) {
        stretch(FPs, Q->epnt, fs, kEnd(fs));
        cls = MRG_WHOLE;
    } else if ((sP == 1 && eP == 4) || (sP == 2 && eP == 3)) {
        midQ();
        cls = MRG_START;
        // Classes 5 to 8 tell the caller's glbFold which division to drop: 5 and 7 Q's start, 6
        // and 8 Q's end. Here Q's start sits on P's start, so cutting P there would leave a
        // sliver.
        if (sP == 1 && dQs == 1) cls = 5;
        if (sP == 2 && dQe == 1) cls = 6;
        if ((eP == 4 && dQe == 0) || (eP == 3 && dQs == 0)) cls = MRG_WHOLE;
    } else if ((sP == 4 && eP == 1) || (sP == 3 && eP == 2)) {
        midQ();
        cls = MRG_END;
        if (eP == 1 && dQs == 1) cls = 7;
        if (eP == 2 && dQe == 1) cls = 8;
        if ((sP == 4 && dQe == 0) || (sP == 3 && dQs == 0)) cls = MRG_WHOLE;
    } else if ((sP == 3 && dPe == 1) || (eP == 3 && dPs == 1) || (sP == 4 && dPe == 1) ||
               (eP == 4 && dPs == 1)) {
        const bool startSide = (sP == 3 && dPe == 1) || (eP == 3 && dPs == 1);
        const double* F = dPe == 1 ? FPe : FPs;
        const int32_t i = dPe == 1 ? fe : fs;
        // The shared part runs from the foot inside Q to the end of Q that lies inside P.
        const bool toStart = startSide ? dQs == 1 : dQe != 1;
        if (toStart) stretch(Q->spnt, F, Q0, std::max(2, i - Q0 + 2));
        else stretch(F, Q->epnt, i, kEnd(i));
        const bool both = dQs == 1 && dQe == 1;
        if (dPe == 1) cls = both ? (startSide ? 8 : 7) : MRG_END;
        else cls = both ? (startSide ? 6 : 5) : MRG_START;
    }
    if (sts != 0) {
        copy3(Q->chkpnt, M);
        return frm.ret(errIn(kDsc.name, CHK2EDG_ADJ, "FkSegPntLen midPnt", 0));
    }
    // Every row that sets a class measures, so that the distance test of
    // the caller can refuse boundaries that merely overlap in parameter.
    if (cls != MRG_NONE) {
        if (glbDstPlyPt(nP, pP, M, tolA, &out[0]) != 0) {
            // The failure returns also store M, but leave *outflg at MRG_NONE.
            copy3(Q->chkpnt, M);
            return frm.ret(errIn(kDsc.name, CHK2EDG_NEAR, "FkPntNeaSeg midPnt", 0));
        }
    }
    copy3(Q->chkpnt, M);
    *outflg = cls;
    return frm.ret(CHK2EDG_OK);
}
