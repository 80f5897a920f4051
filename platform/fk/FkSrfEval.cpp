#include "fk_int.h"

using namespace fkint;

// Statuses: 0 regular, 3 singular (point written, nrm the limit normal),
// 2 no point at uv, kErrArg / kErrKind failures.
extern "C" int32_t FkSrfEval(const void* def, const double uv[2], int32_t nflg, FkSrfEvl* res,
                             double nrm[3]) {
    int32_t sts = 0;
    if (PfFault("FkSrfEval", 0, &sts)) return sts;
    if (res) std::memset(res, 0, sizeof *res);
    if (nflg && nrm) nrm[0] = nrm[1] = nrm[2] = 0.0;
    if (!def || !uv || (nflg && !nrm)) return kErrArg;
    const SrfRef r = srfRef(def);
    if (!r.def) return kErrKind;
    // Point, partials and (on request) the normal; the record's area tells
    // which side a singular point's limit normal is taken from.
    return srfEval(r.def, uv[0], uv[1], res, nflg ? nrm : nullptr, r.srf ? r.srf->prmA : nullptr);
}
