#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, 1 a vector without length (length and unit 0),
// kErrArg bad arguments.
extern "C" KQPLAT_API int32_t FkVecUnit(int32_t dim, const double* vec, double* len,
                                        double* uvec) {
    int32_t sts = 0;
    if (PfFault("FkVecUnit", 0, &sts)) return sts;
    if (len) *len = 0.0;
    if ((dim != 2 && dim != 3) || !vec) return kErrArg;
    double l2 = 0.0;
    for (int k = 0; k < dim; ++k) l2 += vec[k] * vec[k];
    const double l = std::sqrt(l2);
    if (len) *len = l;
    if (uvec)
        for (int k = 0; k < dim; ++k) uvec[k] = l > 0.0 ? vec[k] / l : 0.0;
    return l > 0.0 ? kOk : 1;
}
