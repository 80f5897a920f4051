#include "fk_int.h"

// Whether two vectors point the same way within an angle: 0 when neither
// is zero and the angle between them is at most ang, else 1. The angle is
// measured as atan2(|a × b|, a · b), which stays accurate for the small
// angles of flatness tests where acos of the cosine loses half its digits.
// dim 2 reads x, y only. Statuses: 0 parallel, 1 not, kErrArg bad arguments.
extern "C" KQPLAT_API int32_t FkVecParChk(int32_t dim, const double* a, const double* b,
                                          double ang) {
    int32_t sts = 0;
    if (PfFault("FkVecParChk", 0, &sts)) return sts;
    if ((dim != 2 && dim != 3) || !a || !b || std::isnan(ang)) return fkint::kErrArg;
    fkint::V3 u{a[0], a[1], dim == 3 ? a[2] : 0.0}, w{b[0], b[1], dim == 3 ? b[2] : 0.0};
    if (!std::isfinite(u.x) || !std::isfinite(u.y) || !std::isfinite(u.z) || !std::isfinite(w.x) ||
        !std::isfinite(w.y) || !std::isfinite(w.z))
        return fkint::kErrArg;
    if (fkint::norm(u) == 0.0 || fkint::norm(w) == 0.0) return 1;
    const double an = std::atan2(fkint::norm(fkint::cross(u, w)), fkint::dot(u, w));
    return an <= ang ? fkint::kOk : 1;
}
