#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg bad arguments, 1 a normal without length.
extern "C" int32_t FkPntPrjPln(const double pnt[3], const double ppnt[3], const double pnrm[3],
                               double dtol, double foot[3], double* sdist) {
    (void)dtol;
    int32_t sts = 0;
    if (PfFault("FkPntPrjPln", 0, &sts)) return sts;
    if (sdist) *sdist = 0.0;
    if (!finite3(pnt) || !finite3(ppnt) || !finite3(pnrm) || !foot) return kErrArg;
    put(v3(pnt), foot);
    // The normal is made unit so that the distance is a length.
    const V3 n = unit(v3(pnrm));
    if (norm(n) == 0.0) return 1;
    const double sd = dot(v3(pnt) - v3(ppnt), n);
    put(v3(pnt) - sd * n, foot);
    if (sdist) *sdist = sd;
    return kOk;
}
