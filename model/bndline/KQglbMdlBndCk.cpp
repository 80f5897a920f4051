// Normal refinement of a boundary line: points are inserted until the
// line, offset along the faces' normals, keeps within the chord tolerance.
#include "KQglbBnd.h"
#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
// Measures the line against its faces one segment at a time, then adds points in a single pass.
// For each face in use, the surface point and normal at the middle of the segment's end parameters
// are offset together with the two ends, and the distance from the chord becomes a division count.
// The counts are collected before the line is touched, because the insertion pass replaces the
// point array being read. New segments are not measured again here.
const RsTrcDsc kDsc = {77771, "KQglbMdlBndCk"};

// The largest count of one face's checks on segment i, -3 when the
// surface cannot be evaluated between the two points.
int32_t glbFaceCnt(ysrfSP* srf, const bndlinPnt& a, const bndlinPnt& b, bool leftSide,
                   int32_t ofsdir, double d, double chktol, double* tolA) {
    const double* ua = leftSide ? a.lsprm : a.rsprm;
    const double* ub = leftSide ? b.lsprm : b.rsprm;
    const double* na = leftSide ? a.lsnrmA : a.rsnrmA;
    const double* nb = leftSide ? b.lsnrmA : b.rsnrmA;
    double uv[2] = {(ua[0] + ub[0]) * 0.5, (ua[1] + ub[1]) * 0.5};
    double M[3], N[3];
    // The middle comes from the surface, not the curve, so its normal belongs to the same point.
    // The negative status travels back in place of a count.
    if (KQglbCSfPtNrm(srf, uv, 1, tolA, M, N) < 0) return MDLBNDCK_EVAL;
    int32_t cnt = 0;
    auto check = [&](double s) {
        double A[3], Mo[3], B[3];
        for (int k = 0; k < 3; ++k) {
            A[k] = a.pntA[k] + s * na[k];
            Mo[k] = M[k] + s * N[k];
            B[k] = b.pntA[k] + s * nb[k];
        }
        int32_t c = kq::bnd::glbMdlBndDvNm(A, Mo, B, chktol);
        if (c > cnt) cnt = c;
    };
    // With both directions the offsets d and -d are measured and the larger count stays: 2 and 5
    // give 5.
    if (ofsdir == BNDOFS_ALONG || ofsdir == BNDOFS_BOTH) check(d);
    if (ofsdir == BNDOFS_AGAINST || ofsdir == BNDOFS_BOTH) check(-d);
    // A zero offset drops the normals out, leaving the bare surface point against the chord.
    if (ofsdir == BNDOFS_NONE) check(0.0);
    return cnt;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMdlBndCk(ycrvSP* crv, int32_t lrflg, ysrfSP* lysfSP,
                                           ysrfSP* rysfSP, int32_t ofsdir, double ofsval,
                                           double chktol, double dsttol, double apxtol,
                                           double* tolA, double* lprmtolA, double* rprmtolA,
                                           bndlinSP* bndP) {
    kq::Frame frame(kDsc);
    (void)dsttol;
    (void)apxtol;
    int32_t n = bndP->npnt;
    if (n < 2) return frame.ret(MDLBNDCK_FEW);

    // Counts per segment.
    auto cnt = kq::rsAlloc<int32_t>(kDsc.trcno, static_cast<size_t>(n - 1), true);
    if (!cnt) return frame.ret(MDLBNDCK_NOMEM);

    // Measure every segment on each evaluated face.
    const bndlinPnt* p = bndP->pntSP;
    // Each count can reach 15, so the total is kept in 64 bits.
    int64_t sum = 0;
    for (int32_t i = 0; i + 1 < n; ++i) {
        int32_t c = 0;
        if (p[i].lsflg == 1 && lysfSP) {
            int32_t r = glbFaceCnt(lysfSP, p[i], p[i + 1], true, ofsdir, ofsval, chktol, tolA);
            if (r < 0) return frame.ret(MDLBNDCK_EVAL);
            if (r > c) c = r;
        }
        if (p[i].rsflg == 1 && rysfSP) {
            int32_t r = glbFaceCnt(rysfSP, p[i], p[i + 1], false, ofsdir, ofsval, chktol, tolA);
            if (r < 0) return frame.ret(MDLBNDCK_EVAL);
            if (r > c) c = r;
        }
        // Both faces share the inserted points, so the more demanding face decides.
        cnt.get()[i] = c;
        sum += c;
    }
    // With nothing to insert, the line keeps its array.
    if (sum == 0) return frame.ret(MDLBNDCK_OK);

    // Insert the points.
    int32_t st = kq::bnd::glbBndIns(kDsc.trcno, cnt.get(), crv, lrflg, lysfSP, rysfSP, tolA,
                                    lprmtolA, rprmtolA, bndP);
    return frame.ret(st == kq::bnd::BNDINS_OK      ? MDLBNDCK_OK
                     : st == kq::bnd::BNDINS_NOMEM ? MDLBNDCK_NOMEM
                                                   : MDLBNDCK_EVAL);
}
