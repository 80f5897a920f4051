/*
 * Builds a B-spline surface from the caller's knots and control points, returning null when a
 * check or the data allocation fails.
 */
#include "fk_int.h"

using namespace fkint;

extern "C" ysrfSP* FkSrfNewBsp(int32_t degU, int32_t degV, int32_t ncpU, int32_t ncpV,
                               const double* cpA, int32_t wflg, const double* kntU,
                               const double* kntV, const double area[4]) {
    int32_t sts = 0;
    if (PfFault("FkSrfNewBsp", 0, &sts)) return nullptr;
    if (!cpA || !knotsValid(degU, ncpU, kntU) || !knotsValid(degV, ncpV, kntV)) return nullptr;
    // With wflg 1 a point takes four doubles, the last its weight, so point 5 starts at cpA[20]
    // instead of cpA[15].
    const int32_t stride = wflg == 1 ? 4 : 3;
    for (int32_t i = 0; i < ncpU * ncpV; ++i) {
        const double* cp = cpA + static_cast<size_t>(i) * stride;
        // The negated comparison also refuses a NaN weight.
        if (!finite3(cp) || (stride == 4 && !(cp[3] > 0.0))) return nullptr;
    }
    // The B-spline data with its breakpoints, then the record and its dgnInf.
    FkBspSrfDat* b = newBspSrfDat(degU, degV, ncpU, ncpV, cpA, wflg, kntU, kntV);
    if (!b) return nullptr;
    return newSrf(FK_SRF_BSPL, b, area);
}
