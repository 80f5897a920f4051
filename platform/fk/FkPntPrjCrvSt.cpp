#include "fk_int.h"

using namespace fkint;

// Statuses as FkPntPrjCrv; the search begins at start (a previous foot)
// and goes downhill from there, so a neighbouring foot is kept.
extern "C" int32_t FkPntPrjCrvSt(const double pnt[3], const void* crv, double start,
                                 const double tol[2], double* prm, double foot[3]) {
    int32_t sts = 0;
    if (PfFault("FkPntPrjCrvSt", 0, &sts)) return sts;
    return prjCrv(crv, pnt, &start, tol, prm, foot);
}
