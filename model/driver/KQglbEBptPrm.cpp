// Chord-length parameters of the boundary points strictly between two own
// points of a boundary line.
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77794, "KQglbEBptPrm"};

double glbDist(const double* a, const double* b) {
    double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEBptPrm(int32_t sptno, int32_t eptno, mdlBpt* bptA) {
    kq::Frame f(kDsc);
    kq::dbgLine("sptno=%d  eptno=%d", sptno, eptno);
    if (!bptA || sptno < 1 || eptno - sptno < 2) return f.ret(0);

    mdlBpt* s = &bptA[sptno - 1];
    mdlBpt* e = &bptA[eptno - 1];

    // Running chord length along the stretch.
    double total = 0.0;
    for (int32_t k = sptno + 1; k <= eptno; ++k) {
        total += glbDist(bptA[k - 2].pntA, bptA[k - 1].pntA);
        if (k < eptno) bptA[k - 1].prm = total;
    }

    // Map the running length onto [sprm, eprm]. A stretch whose points all
    // coincide has no length to map: its points are spread evenly by index
    // so that the parameters still grow along the loop.
    double sprm = s->prm, eprm = e->prm;
    double plval = total > 0.0 ? (eprm - sprm) / total : 0.0;
    kq::dbgLine("sprm=%12.6f  eprm=%12.6f tleng=%12.6f plval=%12.6f", sprm, eprm, total, plval);
    int32_t span = eptno - sptno;
    for (int32_t k = sptno + 1; k < eptno; ++k) {
        mdlBpt& b = bptA[k - 1];
        b.prm = total > 0.0 ? plval * b.prm + sprm : sprm + (eprm - sprm) * (k - sptno) / span;
    }
    return f.ret(0);
}
