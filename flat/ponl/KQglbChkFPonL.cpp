// Whether a point lies on a segment, and where.
#include "KQglbLnkWrk.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_CHKFPONL, "KQglbChkFPonL"};
}

extern "C" KQGLB_API int32_t KQglbChkFPonL(double* pntA, double* spA, double* epA, double dtol,
                                           double atol, double* parP, double* footA) {
    kq::Frame f(kDsc);
    *parP = -1.0;
    footA[0] = footA[1] = footA[2] = 0.0;
    // Box filter
    for (int k = 0; k < 3; ++k) {
        const double lo = spA[k] < epA[k] ? spA[k] : epA[k];
        const double hi = spA[k] < epA[k] ? epA[k] : spA[k];
        if (pntA[k] < lo - dtol || pntA[k] > hi + dtol) return f.ret(FPONL_OFF);
    }
    double t = 0.0;
    // A kernel failure is no contact: the test has no failure of its own.
    if (FkPntOnSeg(pntA, 3, spA, epA, dtol, atol, &t) != 0) return f.ret(FPONL_OFF);
    int32_t res = FPONL_INSIDE;
    if (t < 1e-8) {
        t = 0.0;
        res = FPONL_START;
    } else if (t - 1.0 > -1e-8) {
        t = 1.0;
        res = FPONL_END;
    }
    for (int k = 0; k < 3; ++k) footA[k] = spA[k] + (epA[k] - spA[k]) * t;
    *parP = t;
    return f.ret(res);
}
