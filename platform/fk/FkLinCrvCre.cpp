#include "fk_int.h"

using namespace fkint;

// Statuses beside kOk: kErrArg bad arguments, kLinShort a segment shorter
// than the distance tolerance, kErrMem no memory.
namespace {
constexpr int32_t kLinShort = -4;
}  // namespace

extern "C" KQPLAT_API int32_t FkLinCrvCre(int32_t dim, const double sp[3], const double ep[3],
                                          const double tol[2], ycrvSP** out) {
    int32_t sts = 0;
    if (out) *out = nullptr;
    if (PfFault("FkLinCrvCre", 0, &sts)) return sts;
    if ((dim != 2 && dim != 3) || !out || !finite3(sp) || !finite3(ep)) return kErrArg;
    V3 s = v3(sp), e = v3(ep);
    if (dim == 2) s.z = e.z = 0.0;
    const double dtol = tol && tol[0] > 0.0 ? tol[0] : 0.0;
    const double len = norm(e - s);
    if (len == 0.0 || len < dtol) return kLinShort;
    ycrvSP* crv = newLin(s, e);
    if (!crv) return kErrMem;
    *out = crv;
    return kOk;
}
