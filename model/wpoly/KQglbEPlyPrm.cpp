// Chord-length parameters of the inserted points between two own points
// of a working polyline.
#include "KQglbEPrjGeo.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77794, "KQglbEPlyPrm"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbEPlyPrm(int32_t sptno, int32_t eptno, etmpPly* ply) {
    kq::Frame f(kDsc);
    kq::dbgLine("sptno=%d  eptno=%d", sptno, eptno);
    if (!ply || !ply->tpntSP || sptno < 1 || eptno > ply->pntnum || eptno - sptno < 2)
        return f.ret(EPLYPRM_OK);
    etmpPnt* a = ply->tpntSP;

    // Running chord length along the stretch.
    double total = 0.0;
    for (int32_t k = sptno + 1; k <= eptno; ++k) {
        total += kq::geo::dist3(a[k - 2].pntA, a[k - 1].pntA);
        if (k < eptno) a[k - 1].prm = total;
    }

    // Onto [sprm, eprm]. Points that all coincide have no length to map:
    // they are spread evenly by number, so the parameter still grows.
    double sprm = a[sptno - 1].prm, eprm = a[eptno - 1].prm;
    double plval = total > 0.0 ? (eprm - sprm) / total : 0.0;
    kq::dbgLine("sprm=%12.6f  eprm=%12.6f tleng=%12.6f plval=%12.6f", sprm, eprm, total, plval);
    int32_t span = eptno - sptno;
    for (int32_t k = sptno + 1; k < eptno; ++k) {
        etmpPnt& p = a[k - 1];
        p.prm = total > 0.0 ? plval * p.prm + sprm : sprm + (eprm - sprm) * (k - sptno) / span;
    }
    return f.ret(EPLYPRM_OK);
}
