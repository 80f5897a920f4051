/*
 * Reports a curve's trimmed range in curve order, so ts can exceed te.
 */
#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg / kErrKind failures.
extern "C" int32_t FkCrvPrmRng(const ycrvSP* crv, double* ts, double* te) {
    int32_t sts = 0;
    if (PfFault("FkCrvPrmRng", 0, &sts)) return sts;
    // Cleared after the fault check, so a fault return leaves both outputs untouched.
    if (ts) *ts = 0.0;
    if (te) *te = 0.0;
    if (!crv || !ts || !te) return kErrArg;
    if (!crvDef(crv)) return kErrKind;
    crvTrimRange(crv, ts, te);
    return kOk;
}
