#include "fk_int.h"

using namespace fkint;

// Statuses beside kOk: kErrArg bad arguments, kLinShort a segment without
// length, kErrMem no memory. Short segments are made: a display must show
// them.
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
    (void)tol;
    if (norm(e - s) == 0.0) return kLinShort;
    ycrvSP* crv = newLin(s, e);
    if (!crv) return kErrMem;
    *out = crv;
    return kOk;
}
