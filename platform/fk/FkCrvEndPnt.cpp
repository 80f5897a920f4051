#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg / kErrKind failures.
extern "C" int32_t FkCrvEndPnt(const ycrvSP* crv, int32_t which, double pnt[3]) {
    int32_t sts = 0;
    if (PfFault("FkCrvEndPnt", 0, &sts)) return sts;
    if (pnt) pnt[0] = pnt[1] = pnt[2] = 0.0;
    if (!crv || !pnt || (which != 0 && which != 1)) return kErrArg;
    if (!crvDef(crv)) return kErrKind;
    // The end of the trimmed curve in curve order.
    double ts, te;
    crvTrimRange(crv, &ts, &te);
    V3 p;
    int32_t st = crvEval(crv->def, which == 0 ? ts : te, &p, nullptr);
    if (st != kOk) return st < 0 ? st : kErrKind;
    put(p, pnt);
    return kOk;
}
