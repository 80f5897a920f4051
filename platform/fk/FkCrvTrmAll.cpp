#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg bad arguments, kErrKind a curve that does not
// evaluate over its range.
//
// Bounds the curve over its whole range: trim type 1 with the natural range
// in tsprm and teprm, and the box of the curve refreshed. The work and
// trim arguments are not read or written: the curve's own trim block is
// the one every reader takes.
extern "C" KQPLAT_API int32_t FkCrvTrmAll(ycrvSP* crv, void* work, void* trm) {
    (void)work;
    (void)trm;
    int32_t sts = 0;
    if (PfFault("FkCrvTrmAll", 0, &sts)) return sts;
    if (!crv || !crv->def || !crv->def->data) return kErrArg;
    FkTrim* t = crv->trm_p ? crv->trm_p : crv->def->trm;
    if (!t) return kErrArg;
    double ts, te;
    crvNatRange(crv->def, &ts, &te);
    const double span[2][2] = {{ts, te}, {0, 0}};
    double box[6];
    if (!crvBox(crv->def, 1, span, box)) return kErrKind;
    t->type = FK_TRM_WHOLE;
    t->tsprm = ts;
    t->teprm = te;
    for (int k = 0; k < 6; ++k) crv->boxA[k] = box[k];
    crv->boxflg = 1;
    return kOk;
}
