#include <algorithm>

#include "fk_int.h"

using namespace fkint;

namespace {

// True when S(uv) - p is square to both partials within tol: a foot and
// not merely the nearest point of the area's border.
bool glbIsFoot(const SrfRef& r, V3 p, const double uv[2], double tol) {
    FkSrfEvl e;
    double area[4];
    srfArea(r, area);
    const int32_t st = srfEval(r.def, uv[0], uv[1], &e, nullptr, area);
    if (st < 0 || st == 2) return false;
    const V3 w = v3(e.pnt) - p;
    for (const double* s : {e.su, e.sv}) {
        const double n = norm(v3(s));
        if (n <= 1e-12) continue;  // a collapsed direction: no condition
        if (std::fabs(dot(w, v3(s))) / n > tol) return false;
    }
    return true;
}

}  // namespace

// Nearest point of pnt on the surface, searched from stuv: 0 with the foot's
// uv, 1 when the search ends at no foot (no convergence, or only a point on
// the border of the area is nearest), negative failure.
extern "C" int32_t FkPntNeaSrfSt(const void* srf, const double pnt[3], const double stuv[2],
                                 const double tol[2], double uv[2]) {
    int32_t sts = 0;
    if (PfFault("FkPntNeaSrfSt", 0, &sts)) return sts;
    if (uv) uv[0] = uv[1] = 0.0;
    if (!srf || !finite3(pnt) || !uv || !stuv || !std::isfinite(stuv[0]) ||
        !std::isfinite(stuv[1]))
        return kErrArg;
    const SrfRef r = srfRef(srf);
    if (!r.def) return kErrKind;
    double res[2];
    V3 f;
    const int32_t st = prjSrf(r, v3(pnt), stuv, res, &f);
    if (st == kErrNoConv) return FK_NEA_NOFOOT;
    if (st != kOk) return st;
    uv[0] = res[0];
    uv[1] = res[1];
    const double dtol = tol && tol[0] > 0.0 ? tol[0] : 1e-6;
    return glbIsFoot(r, v3(pnt), res, dtol) ? FK_NEA_FOOT : FK_NEA_NOFOOT;
}
