#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg bad arguments, kErrKind a segment without
// length asked for a point farther than tol from its start.
//
// The point lies on the carrying line of the segment at the signed length
// len from the start (it may lie beyond the end).
extern "C" KQPLAT_API int32_t FkSegPntLen(const double sp[3], const double ep[3], double len,
                                          double tol, double pnt[3]) {
    int32_t sts = 0;
    if (PfFault("FkSegPntLen", 0, &sts)) return sts;
    if (!sp || !ep || !pnt || !std::isfinite(len)) return kErrArg;
    const V3 a = v3(sp), d = v3(ep) - a;
    const double l = norm(d);
    if (!(l > 0.0)) {
        if (std::fabs(len) > tol) return kErrKind;
        put(a, pnt);
        return kOk;
    }
    put(a + (len / l) * d, pnt);
    return kOk;
}
