#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, 2 outside a free-form curve's knot range, kErrArg /
// kErrKind failures.
extern "C" int32_t FkCrvEval(const void* def, double t, int32_t dflg, double pnt[3], double der[3]) {
    int32_t sts = 0;
    if (PfFault("FkCrvEval", 0, &sts)) return sts;
    if (pnt) pnt[0] = pnt[1] = pnt[2] = 0.0;
    if (dflg && der) der[0] = der[1] = der[2] = 0.0;
    if (!def || !pnt || (dflg && !der)) return kErrArg;
    const FkCrvDef* d = crvDef(def);
    if (!d) return kErrKind;
    // Point and dC/dt at the curve's own parameter.
    V3 p, dp;
    int32_t st = crvEval(d, t, &p, dflg ? &dp : nullptr);
    if (st != kOk) return st;
    put(p, pnt);
    if (dflg) put(dp, der);
    return kOk;
}
