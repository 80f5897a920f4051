#include "fk_int.h"

// Whether a point lies on a segment: its distance to the closed segment is
// at most dtol. t is the parameter of its foot on the segment's line (0 at
// the start, 1 at the end, unclamped, so a caller can tell how far beyond
// an end a point within dtol lies); a zero-length segment is a point and
// gives t 0. The angle tolerance has nothing to bind for a point test and
// is accepted as passed.
// Statuses: 0 on the segment, 1 off it, kErrArg bad arguments.
extern "C" KQPLAT_API int32_t FkPntOnSeg(const double* pnt, int32_t dim, const double* sp,
                                         const double* ep, double dtol, double atol, double* t) {
    (void)atol;
    int32_t sts = 0;
    if (PfFault("FkPntOnSeg", 0, &sts)) return sts;
    if (t) *t = 0.0;
    if ((dim != 2 && dim != 3) || !pnt || !sp || !ep || !(dtol >= 0.0)) return fkint::kErrArg;
    double d[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    double dd = 0.0, qd = 0.0;
    for (int k = 0; k < dim; ++k) {
        if (!std::isfinite(pnt[k]) || !std::isfinite(sp[k]) || !std::isfinite(ep[k]))
            return fkint::kErrArg;
        d[k] = ep[k] - sp[k];
        q[k] = pnt[k] - sp[k];
        dd += d[k] * d[k];
        qd += q[k] * d[k];
    }
    const double s = dd > 0.0 ? qd / dd : 0.0;
    if (t) *t = s;
    // Distance to the nearest point of the closed segment.
    const double c = s < 0.0 ? 0.0 : (s > 1.0 ? 1.0 : s);
    double r2 = 0.0;
    for (int k = 0; k < dim; ++k) {
        const double e = q[k] - c * d[k];
        r2 += e * e;
    }
    return r2 <= dtol * dtol ? fkint::kOk : 1;
}
