#include <algorithm>

#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg bad arguments or a parameter outside the
// curve's range, kErrKind a curve that does not evaluate over the range.
//
// Bounds the curve to [ts, te]: trim type 3 with the two parameters as
// given, and the box refreshed. te below ts means, on a closed curve, the
// range across the seam (ts to the end, then the start to te) and, on an
// open curve, the range [te, ts] run backwards. Angle curves take any
// angles. mode and the work and trim arguments are not read: the curve's
// own trim block is written.
extern "C" KQPLAT_API int32_t FkCrvTrmRng(ycrvSP* crv, int32_t mode, double ts, double te,
                                          void* work1, void* work2, void* trm) {
    (void)mode;
    (void)work1;
    (void)work2;
    (void)trm;
    int32_t sts = 0;
    if (PfFault("FkCrvTrmRng", 0, &sts)) return sts;
    if (!crv || !crv->def || !crv->def->data || !std::isfinite(ts) || !std::isfinite(te))
        return kErrArg;
    FkTrim* t = crv->trm_p ? crv->trm_p : crv->def->trm;
    if (!t) return kErrArg;
    if (!crvClosedAngle(crv->def)) {
        double a, b;
        crvNatRange(crv->def, &a, &b);
        const double eps = 1e-9 * std::max(1.0, std::fabs(b - a));
        if (std::min(ts, te) < a - eps || std::max(ts, te) > b + eps) return kErrArg;
        ts = std::clamp(ts, a, b);
        te = std::clamp(te, a, b);
    }
    const FkTrim old = *t;
    t->type = FK_TRM_RANGE;
    t->tsprm = ts;
    t->teprm = te;
    double span[2][2];
    const int32_t n = crvSpans(crv, span);
    double box[6];
    if (!crvBox(crv->def, n, span, box)) {
        *t = old;
        return kErrKind;
    }
    for (int k = 0; k < 6; ++k) crv->boxA[k] = box[k];
    crv->boxflg = 1;
    return kOk;
}
