#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg bad arguments, kErrKind a direction without length.
extern "C" int32_t FkPntPrjLin(int32_t dim, const double* pnt, int32_t dim2, const double* lpnt,
                               const double* ldir, const double tol[2], double* foot, double* prm,
                               double* dist) {
    (void)tol;
    int32_t sts = 0;
    if (PfFault("FkPntPrjLin", 0, &sts)) return sts;
    if (prm) *prm = 0.0;
    if (dist) *dist = 0.0;
    if ((dim != 2 && dim != 3) || dim2 != dim || !pnt || !lpnt || !ldir) return kErrArg;
    if (foot)
        for (int k = 0; k < dim; ++k) foot[k] = 0.0;
    // Unit direction in the working dimension.
    double d[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    double n = 0.0;
    for (int k = 0; k < dim; ++k) n += ldir[k] * ldir[k];
    n = std::sqrt(n);
    if (!(n > 0.0) || !std::isfinite(n)) return kErrKind;
    for (int k = 0; k < dim; ++k) d[k] = ldir[k] / n, q[k] = pnt[k] - lpnt[k];
    // Signed length along it, the foot and the distance to the infinite line.
    const double t = d[0] * q[0] + d[1] * q[1] + d[2] * q[2];
    double dd = 0.0;
    for (int k = 0; k < dim; ++k) {
        const double fk = lpnt[k] + t * d[k];
        if (foot) foot[k] = fk;
        dd += (pnt[k] - fk) * (pnt[k] - fk);
    }
    if (prm) *prm = t;
    if (dist) *dist = std::sqrt(dd);
    return kOk;
}
