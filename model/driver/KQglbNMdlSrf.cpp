// The surface-model builder: attempts with a coarser chord tolerance while
// the output cannot be made.
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77732, "KQglbNMdlSrf"};
constexpr int kAttempts = 10;
}  // namespace

extern "C" KQGLB_API int32_t KQglbNMdlSrf(RsPool* pool, int32_t SrfID, tolIn* tol, int32_t OfsDir,
                                          int32_t UVflg, mdlSP** out, int32_t* spare,
                                          int32_t* cadIdP, VAdirRec** geoRecP) {
    kq::Frame f(kDsc);
    if (!tol) return f.ret(KQglbNMdlSrf1(pool, SrfID, tol, OfsDir, UVflg, out, spare, cadIdP, geoRecP),
                           "status =");

    // The caller's chord tolerance goes back into the block at the end.
    double chktol = tol->chktol;
    int32_t st = 0;
    for (int n = 1; n <= kAttempts; ++n) {
        st = KQglbNMdlSrf1(pool, SrfID, tol, OfsDir, UVflg, out, spare, cadIdP, geoRecP);
        if (st != NMDLSRF_NOMEM && st != NMDLSRF_VTXFAIL) break;
        if (n == kAttempts) break;
        KQglbMdlErMsg(NMDLSRF_RETRY, SrfID, cadIdP ? *cadIdP : 0);
        tol->chktol *= 2.0;
        if (n == kAttempts - 1 && tol->chktol < 0.01) tol->chktol = 0.01;
    }
    tol->chktol = chktol;
    return f.ret(st, "status =");
}
