#include "fk_int.h"

using namespace fkint;

// Statuses: 0 foot found, kErrArg / kErrKind failures.
extern "C" int32_t FkPntPrjSrf(const void* def, const double pnt[3], const double tolA[2],
                               double uv[2]) {
    (void)tolA;
    int32_t sts = 0;
    if (PfFault("FkPntPrjSrf", 0, &sts)) return sts;
    if (uv) uv[0] = uv[1] = 0.0;
    if (!def || !finite3(pnt) || !uv) return kErrArg;
    const SrfRef r = srfRef(def);
    if (!r.def) return kErrKind;
    // Global search: the foot is converged to rounding, whatever tolA says.
    double res[2];
    int32_t st = prjSrf(r, v3(pnt), nullptr, res, nullptr);
    if (st != kOk) return st;
    uv[0] = res[0];
    uv[1] = res[1];
    return kOk;
}
