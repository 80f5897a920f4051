#include "fk_int.h"

using namespace fkint;

// Foot of pnt on the line through sp and ep (dim 2 or 3 values each); the
// answer tells whether the foot lies on the segment, within tol[0] of its
// ends along the line.
extern "C" int32_t FkPntPrjLinRng(int32_t dim, const double* pnt, int32_t dim2, const double* sp,
                                  const double* ep, const double tol[2], double* foot, double* t,
                                  double* dist) {
    int32_t sts = 0;
    if (PfFault("FkPntPrjLinRng", 0, &sts)) return sts;
    if (t) *t = 0.0;
    if (dist) *dist = 0.0;
    if ((dim != 2 && dim != 3) || dim2 != dim || !pnt || !sp || !ep) return kErrArg;
    if (foot)
        for (int k = 0; k < dim; ++k) foot[k] = 0.0;
    double d[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    double len2 = 0.0;
    for (int k = 0; k < dim; ++k) {
        if (!std::isfinite(pnt[k]) || !std::isfinite(sp[k]) || !std::isfinite(ep[k])) return kErrArg;
        d[k] = ep[k] - sp[k];
        q[k] = pnt[k] - sp[k];
        len2 += d[k] * d[k];
    }
    const double dtol = tol && tol[0] > 0.0 ? tol[0] : 0.0;
    // A segment without length has its start as the only foot.
    const double len = std::sqrt(len2);
    const double f = len > 0.0 ? (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / len2 : 0.0;
    double dd = 0.0;
    for (int k = 0; k < dim; ++k) {
        const double fk = sp[k] + f * d[k];
        if (foot) foot[k] = fk;
        dd += (pnt[k] - fk) * (pnt[k] - fk);
    }
    if (t) *t = f;
    if (dist) *dist = std::sqrt(dd);
    const double along = f * len;
    return along >= -dtol && along <= len + dtol ? FK_PRJ_WITHIN : FK_PRJ_OUTSIDE;
}
