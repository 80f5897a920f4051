#include "fk_int.h"

using namespace fkint;

// Nearest point of the surface over its area: the global projection, which
// keeps non-periodic directions inside the area.
extern "C" KQPLAT_API int32_t FkPntNeaSrf(const void* srf, const double pnt[3],
                                          const double tol[2], double uv[2], double foot[3],
                                          double* dist) {
    (void)tol;
    int32_t sts = 0;
    if (PfFault("FkPntNeaSrf", 0, &sts)) return sts;
    if (!srf || !finite3(pnt) || !uv || !foot || !dist) return kErrArg;
    const SrfRef r = srfRef(srf);
    if (!r.def) return kErrKind;
    V3 f{};
    double res[2];
    const int32_t st = prjSrf(r, v3(pnt), nullptr, res, &f);
    if (st != kOk) return st;
    uv[0] = res[0];
    uv[1] = res[1];
    put(f, foot);
    *dist = norm(v3(pnt) - f);
    return kOk;
}
