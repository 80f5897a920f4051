// Crossing of a polyline segment with a cell's diagonal.
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
// Finds where a polyline segment crosses a cell's diagonal, trying space first and falling back to
// parameter space. The ends of both lines are evaluated on the surface and offset; glbSpace then
// meets the offset lines, while FkLinLinIsc meets the same two lines in u and v. The space
// crossing is accepted only when its foot on the surface passes the tests against the cell's box
// and the segment; otherwise the param lambda returns the parameter crossing. A return of
// NTRFCISC_FAIL leaves both outputs unwritten.
const RsTrcDsc kDsc = {77770, "KQglbNTrFcIsc"};

double glbLen(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// Where the diagonal d0→d1 and the segment s0→s1 meet in space: false
// when they do not.
bool glbSpace(const double* d0, const double* d1, const double* s0, const double* s1,
              double* tolA, double* X) {
    const double len1 = glbLen(d0, d1), len2 = glbLen(s0, s1);
    // A diagonal shorter than the tolerance counts as a point, which also keeps len1 from being a
    // near-zero divisor below. Whether the segment passes there is left to the later foot test.
    if (len1 < tolA[0]) {
        for (int k = 0; k < 3; ++k) X[k] = d0[k];
        return true;
    }
    double u1[3];
    for (int k = 0; k < 3; ++k) u1[k] = (d1[k] - d0[k]) / len1;
    // A segment this short gives no usable direction, so its start is projected onto the
    // diagonal's line instead.
    if (len2 < tolA[0]) {
        double prm, dist;
        return FkPntPrjLin(3, s0, 3, d0, u1, tolA, X, &prm, &dist) >= 0;
    }
    double u2[3], c1[3], c2[3], t1, t2, dist;
    for (int k = 0; k < 3; ++k) u2[k] = (s1[k] - s0[k]) / len2;
    const int32_t r = FkLinLinNea(d0, u1, s0, u2, tolA, c1, c2, &t1, &t2, &dist);
    if (r < 0 || r == 1 || r == 2) return false;
    // Both directions have unit length, so t1 and t2 are distances from d0 and s0: with len1 = 5,
    // a t1 of 5.2 lies past the diagonal's end and is refused.
    if (t1 < 0.0 || t1 > len1 || t2 < 0.0 || t2 > len2) return false;
    for (int k = 0; k < 3; ++k) X[k] = c2[k];
    return true;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbNTrFcIsc(ysrfSP* srf, double* uvsA, double* uveA, double* lnsA,
                                           double* lneA, int32_t OfsDir, double ofsval,
                                           double* tolA, double* tol, double* iscpntA,
                                           double* iscprmA) {
    kq::Frame f(kDsc);
    if (!srf || !uvsA || !uveA || !lnsA || !lneA || !tolA || !tol || !iscpntA || !iscprmA)
        return f.ret(NTRFCISC_FAIL, "uvflg =");
    kq::dbgLine("uvsA = %f %f uveA = %f %f", uvsA[0], uvsA[1], uveA[0], uveA[1]);
    kq::dbgLine("lnsA = %f %f lneA = %f %f", lnsA[0], lnsA[1], lneA[0], lneA[1]);

    // The four points on the surface, then offset.
    double* uv[4] = {uvsA, uveA, lnsA, lneA};
    double P[4][3], N[4][3], O[4][3];
    for (int i = 0; i < 4; ++i) {
        if (KQglbCSfPtNrm(srf, uv[i], 1, tolA, P[i], N[i]) < 0)
            return f.ret(NTRFCISC_FAIL, "uvflg =");
        // The offset works in place on O, so P keeps the unshifted points that the segment test at
        // the end needs.
        for (int k = 0; k < 3; ++k) O[i][k] = P[i][k];
        kq::ntr::offset(OfsDir, ofsval, N[i], O[i]);
    }
    kq::dbgLine("len1:%f len2:%f ofslen1:%f ofslen2:%f", glbLen(P[0], P[1]), glbLen(P[2], P[3]),
                glbLen(O[0], O[1]), glbLen(O[2], O[3]));

    // The crossing in space, on the offset surface.
    double X[3];
    const bool space = glbSpace(O[0], O[1], O[2], O[3], tolA, X);

    // The crossing in parameter space; parallel lines keep the diagonal's start.
    const double dtol = std::sqrt((tol[0] * tol[0] + tol[1] * tol[1]) / 2.0);
    double iprm[2], ipnt[2][3];
    // dtol merges the u and v tolerances into one: 0.003 and 0.004 give about 0.00354.
    const int32_t li = FkLinLinIsc(2, uvsA, uveA, lnsA, lneA, dtol, tolA[1], iprm, ipnt);
    if (li < 0) return f.ret(NTRFCISC_FAIL, "uvflg =");
    double uvx[2];
    if (li == FK_ISC_PARALLEL || li == FK_ISC_COLLINEAR) {
        uvx[0] = uvsA[0], uvx[1] = uvsA[1];
    } else {
        uvx[0] = ipnt[0][0], uvx[1] = ipnt[0][1];
    }
    // Writes iscprmA only; iscpntA stays as the caller left it, so it may be read only after
    // NTRFCISC_SPACE.
    auto param = [&](const char* why) {
        if (why) kq::dbgLine("%s", why);
        iscprmA[0] = uvx[0];
        iscprmA[1] = uvx[1];
        kq::dbgLine("uvflg = %d iscprmA = %f %f", NTRFCISC_PARAM, iscprmA[0], iscprmA[1]);
        return f.ret(NTRFCISC_PARAM, "uvflg =");
    };
    if (!space) return param("no crossing in space");

    // The space crossing's foot on the surface, inside the cell's box.
    double uvf[2];
    const int32_t nf = FkPntNeaSrfSt(srf, X, uvx, tolA, uvf);
    if (nf < 0) return f.ret(NTRFCISC_FAIL, "uvflg =");
    // The diagonal may run downwards in u or v, so the bounds are sorted: u from 0.6 to 0.2 gives
    // ulo 0.2 and uhi 0.6.
    const double ulo = std::fmin(uvsA[0], uveA[0]), uhi = std::fmax(uvsA[0], uveA[0]);
    const double vlo = std::fmin(uvsA[1], uveA[1]), vhi = std::fmax(uvsA[1], uveA[1]);
    if (nf == FK_NEA_NOFOOT || uvf[0] < ulo || uvf[0] > uhi || uvf[1] < vlo || uvf[1] > vhi)
        return param("no foot in the cell");

    // Verified when the foot's surface point lies on the segment.
    FkSrfEvl ev;
    const int32_t se = FkSrfEval(srf, uvf, 0, &ev, nullptr);
    if (se < 0 || se == 2) return param("no surface point at the foot");
    double foot[3], t, dist;
    // The foot lies on the surface itself, not on its offset, so it is measured against P and not
    // O.
    const int32_t pr = FkPntPrjLinRng(3, ev.pnt, 3, P[2], P[3], tolA, foot, &t, &dist);
    if (pr != FK_PRJ_WITHIN || dist > tolA[0]) return param("foot off the segment");
    iscprmA[0] = uvf[0];
    iscprmA[1] = uvf[1];
    // With an offset the two outputs differ in place: iscpntA is the crossing of the offset lines,
    // iscprmA the parameters of its foot on the surface.
    for (int k = 0; k < 3; ++k) iscpntA[k] = X[k];
    kq::dbgLine("uvflg = %d iscprmA = %f %f", NTRFCISC_SPACE, iscprmA[0], iscprmA[1]);
    kq::dbgLine("          iscpntA = %f %f %f", iscpntA[0], iscpntA[1], iscpntA[2]);
    return f.ret(NTRFCISC_SPACE, "uvflg =");
}
