#include "fk_int.h"

using namespace fkint;

// Statuses: 0 foot found, 1 no foot (the point lies beyond an end of the
// trimmed curve), kErrArg / kErrKind failures.
extern "C" int32_t FkPntPrjCrv(const double pnt[3], const void* crv, const double tol[2],
                               double* prm, double foot[3]) {
    int32_t sts = 0;
    if (PfFault("FkPntPrjCrv", 0, &sts)) return sts;
    return prjCrv(crv, pnt, nullptr, tol, prm, foot);
}
