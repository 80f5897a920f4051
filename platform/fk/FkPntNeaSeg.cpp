#include <algorithm>

#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg bad arguments.
//
// dim 2 works in the XY plane on xyz triples (the z of the foot is taken
// along the segment at the same parameter); dim 3 in space. A segment
// without length has its start as foot and parameter 0. The end flag is 1
// when the point lies beyond an end by more than dtol along the segment,
// so that the foot was clamped there; for a segment without length when
// the point lies farther than dtol from it.
extern "C" KQPLAT_API int32_t FkPntNeaSeg(int32_t dim, const double* pnt, int32_t dim2,
                                          const double* sp, const double* ep, double dtol,
                                          double atol, double* foot, double* t,
                                          int32_t* endflg, double* dist) {
    (void)atol;
    int32_t sts = 0;
    if (PfFault("FkPntNeaSeg", 0, &sts)) return sts;
    if (t) *t = 0.0;
    if (endflg) *endflg = 0;
    if (dist) *dist = 0.0;
    if ((dim != 2 && dim != 3) || dim2 != dim || !pnt || !sp || !ep) return kErrArg;

    const int n = dim;
    double d[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    double l2 = 0.0, s = 0.0;
    for (int k = 0; k < n; ++k) {
        d[k] = ep[k] - sp[k];
        q[k] = pnt[k] - sp[k];
        l2 += d[k] * d[k];
        s += q[k] * d[k];
    }
    // Parameter of the foot on the carrying line, clamped to the segment.
    double u = 0.0;
    int32_t beyond = 0;
    if (l2 > 0.0) {
        u = s / l2;
        const double len = std::sqrt(l2);
        if (u * len < -dtol || (u - 1.0) * len > dtol) beyond = 1;
        u = std::min(1.0, std::max(0.0, u));
    }
    double dd = 0.0;
    double f[3];
    for (int k = 0; k < 3; ++k) f[k] = sp[k] + u * (ep[k] - sp[k]);
    for (int k = 0; k < n; ++k) dd += (pnt[k] - f[k]) * (pnt[k] - f[k]);
    if (l2 == 0.0 && std::sqrt(dd) > dtol) beyond = 1;
    if (foot)
        for (int k = 0; k < 3; ++k) foot[k] = f[k];
    if (t) *t = u;
    if (endflg) *endflg = beyond;
    if (dist) *dist = std::sqrt(dd);
    return kOk;
}
