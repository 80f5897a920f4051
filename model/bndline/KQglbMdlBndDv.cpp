// Horizontal refinement of a boundary line: points are inserted until the
// line, offset square to the curve and to Z on the side of each face,
// keeps within the chord tolerance.
#include <cmath>

#include "KQglbBnd.h"
#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77772, "KQglbMdlBndDv"};

const double kZ[3] = {0.0, 0.0, 1.0};

bool glbVertical(const double* v, double ts) { return std::fabs(1.0 - std::fabs(kq::bnd::dot3(v, kZ))) < ts; }

// Horizontal offset direction of a tangent: unit3(t × Z) on the left side,
// unit3(Z × t) on the right; zero for a tangent with no horizontal part.
void glbSide(const double* t, bool leftSide, double* h) {
    double c[3];
    if (leftSide)
        kq::bnd::cross3(t, kZ, c);
    else
        kq::bnd::cross3(kZ, t, c);
    kq::bnd::unit3(c, h);
}

int32_t glbSideCnt(const bndlinPnt& a, const bndlinPnt& b, const double* E, const double* D,
                   bool leftSide, double d, double chktol) {
    double ha[3], hd[3], hb[3], A[3], M[3], B[3];
    glbSide(a.tanA, leftSide, ha);
    glbSide(D, leftSide, hd);
    glbSide(b.tanA, leftSide, hb);
    for (int k = 0; k < 3; ++k) {
        A[k] = a.pntA[k] + d * ha[k];
        M[k] = E[k] + d * hd[k];
        B[k] = b.pntA[k] + d * hb[k];
    }
    return kq::bnd::glbMdlBndDvNm(A, M, B, chktol);
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMdlBndDv(ycrvSP* crv, int32_t lrflg, ysrfSP* lysfSP,
                                           ysrfSP* rysfSP, int32_t ofsdir, double ofsval,
                                           double chktol, double dsttol, double apxtol,
                                           double* tolA, double* lprmtolA, double* rprmtolA,
                                           bndlinSP* bndP) {
    kq::Frame frame(kDsc);
    (void)ofsdir;
    (void)dsttol;
    (void)apxtol;
    int32_t n = bndP->npnt;
    if (n < 2) return frame.ret(MDLBNDDV_FEW);

    // Counts per segment.
    auto cnt = kq::rsAlloc<int32_t>(kDsc.trcno, static_cast<size_t>(n - 1), true);
    if (!cnt) return frame.ret(MDLBNDDV_NOMEM);

    // Measure every non-vertical segment on the side of each face.
    double ts = tolA[0] * tolA[0];
    const bndlinPnt* p = bndP->pntSP;
    int64_t sum = 0;
    for (int32_t i = 0; i + 1 < n; ++i) {
        int32_t c = 0;
        if (p[i].lsflg == 1 || p[i].rsflg == 1) {
            if (glbVertical(p[i].tanA, ts) || glbVertical(p[i + 1].tanA, ts)) {
                cnt.get()[i] = 0;
                continue;
            }
            double E[3], D[3];
            if (FkCrvEval(crv->def, (p[i].prm + p[i + 1].prm) * 0.5, 1, E, D) != 0)
                return frame.ret(MDLBNDDV_EVAL);
            // The derivative is tested as the kernel gives it; one with no
            // horizontal part at all counts as vertical too, since it has
            // no side to offset to.
            double h[3];
            glbSide(D, true, h);
            if (glbVertical(D, ts) || kq::bnd::dot3(h, h) == 0.0) {
                cnt.get()[i] = 0;
                continue;
            }
            if (p[i].lsflg == 1) {
                int32_t r = glbSideCnt(p[i], p[i + 1], E, D, true, ofsval, chktol);
                if (r > c) c = r;
            }
            if (p[i].rsflg == 1) {
                int32_t r = glbSideCnt(p[i], p[i + 1], E, D, false, ofsval, chktol);
                if (r > c) c = r;
            }
        }
        cnt.get()[i] = c;
        sum += c;
    }
    if (sum == 0) return frame.ret(MDLBNDDV_OK);

    // Insert the points.
    int32_t st = kq::bnd::glbBndIns(kDsc.trcno, cnt.get(), crv, lrflg, lysfSP, rysfSP, tolA,
                                    lprmtolA, rprmtolA, bndP);
    return frame.ret(st == kq::bnd::BNDINS_OK      ? MDLBNDDV_OK
                     : st == kq::bnd::BNDINS_NOMEM ? MDLBNDDV_NOMEM
                                                   : MDLBNDDV_EVAL);
}
