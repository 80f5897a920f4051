#include "fk_int.h"

using namespace fkint;

// Statuses beside kOk: kErrArg bad arguments, kVecPar vectors without
// length or parallel (no plane).
namespace {
constexpr int32_t kVecPar = 1;
// Below this sine of the angle between the two the plane is not defined.
constexpr double kMinSin = 1e-12;
}  // namespace

extern "C" KQPLAT_API int32_t FkVecPlnNrm(int32_t dim, const double a[3], const double b[3],
                                          double nrm[3]) {
    int32_t sts = 0;
    if (PfFault("FkVecPlnNrm", 0, &sts)) return sts;
    if ((dim != 2 && dim != 3) || !finite3(a) || !finite3(b) || !nrm) return kErrArg;
    V3 va = v3(a), vb = v3(b);
    if (dim == 2) va.z = vb.z = 0.0;
    const double la = norm(va), lb = norm(vb);
    if (la == 0.0 || lb == 0.0) return kVecPar;
    const V3 n = cross(va, vb);
    const double ln = norm(n);
    if (ln <= kMinSin * la * lb) return kVecPar;
    put((1.0 / ln) * n, nrm);
    return kOk;
}
