#include "fk_int.h"

using namespace fkint;

// Statuses: 0 foot found, kErrArg / kErrKind failures; never positive.
extern "C" int32_t FkPntPrjSrfSt(const void* def, const double pnt[3], const double stuv[2],
                                 const double tol[2], double uv[2], double foot[3]) {
    (void)tol;
    int32_t sts = 0;
    if (PfFault("FkPntPrjSrfSt", 0, &sts)) return sts;
    if (uv) uv[0] = uv[1] = 0.0;
    if (foot) foot[0] = foot[1] = foot[2] = 0.0;
    if (!def || !finite3(pnt) || !uv) return kErrArg;
    const SrfRef r = srfRef(def);
    if (!r.def) return kErrKind;
    // From the start; a start that leads to no foot gives way to the
    // global search rather than a positive status.
    const bool useStart = stuv && std::isfinite(stuv[0]) && std::isfinite(stuv[1]);
    double res[2];
    V3 f;
    int32_t st = useStart ? prjSrf(r, v3(pnt), stuv, res, &f) : kErrNoConv;
    if (st != kOk) st = prjSrf(r, v3(pnt), nullptr, res, &f);
    if (st != kOk) return st;
    uv[0] = res[0];
    uv[1] = res[1];
    if (foot) put(f, foot);
    return kOk;
}
