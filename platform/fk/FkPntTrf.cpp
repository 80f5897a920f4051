#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg bad dimensions, count or argument, kErrKind a
// matrix whose last row is not (0, 0, 0, w) with w not 0.
//
// Maps n points of dimension 3 through the row-major 4×4 matrix acting on
// column vectors (the layout FkMtxRotAx makes). out may be pnts.
extern "C" int32_t FkPntTrf(int32_t dim, int32_t n, int32_t dim2, const double* pnts,
                            const double m[16], double* out) {
    int32_t sts = 0;
    if (PfFault("FkPntTrf", 0, &sts)) return sts;
    if (dim != 3 || dim2 != 3 || n < 0 || (n > 0 && (!pnts || !out)) || !m) return kErrArg;
    for (int k = 0; k < 16; ++k)
        if (!std::isfinite(m[k])) return kErrArg;
    const double w = m[15];
    if (m[12] != 0.0 || m[13] != 0.0 || m[14] != 0.0 || w == 0.0) return kErrKind;
    for (int32_t i = 0; i < n; ++i) {
        const double p[3] = {pnts[3 * i], pnts[3 * i + 1], pnts[3 * i + 2]};
        for (int r = 0; r < 3; ++r)
            out[3 * i + r] = (m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3]) / w;
    }
    return kOk;
}
