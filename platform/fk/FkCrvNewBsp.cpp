/*
 * Builds a B-spline curve from the caller's arrays once glbBspValid accepts them; refused input
 * yields null without a status.
 */
#include "fk_int.h"

using namespace fkint;

namespace {

// Knots non-decreasing with a non-empty range, weights positive.
bool glbBspValid(int32_t deg, int32_t ncp, const double* cpA, int32_t wflg, const double* kntA) {
    if (!cpA || !knotsValid(deg, ncp, kntA)) return false;
    // Only wflg 1 means four values per point, the fourth its weight: ncp 5 reads 20 doubles,
    // otherwise 15.
    const int32_t stride = wflg == 1 ? 4 : 3;
    for (int32_t i = 0; i < ncp; ++i) {
        const double* cp = cpA + static_cast<size_t>(i) * stride;
        // The negated comparison refuses a NaN weight too.
        if (!finite3(cp) || (stride == 4 && !(cp[3] > 0.0))) return false;
    }
    return true;
}

}  // namespace

extern "C" ycrvSP* FkCrvNewBsp(int32_t deg, int32_t ncp, const double* cpA, int32_t wflg,
                               const double* kntA) {
    int32_t sts = 0;
    if (PfFault("FkCrvNewBsp", 0, &sts)) return nullptr;
    if (!glbBspValid(deg, ncp, cpA, wflg, kntA)) return nullptr;
    return newBspCrv(deg, ncp, cpA, wflg, kntA);
}
