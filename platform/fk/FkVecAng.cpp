#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, 1 a vector whose XY projection has no length (angle 0),
// kErrArg bad arguments.
//
// The angle from a to b counter-clockwise seen from +Z, in [0, 2π), taken
// between the XY projections: callers pass space vectors and add the
// angles up to a winding number.
extern "C" KQPLAT_API int32_t FkVecAng(const double a[3], const double b[3], double* ang) {
    int32_t sts = 0;
    if (PfFault("FkVecAng", 0, &sts)) return sts;
    if (ang) *ang = 0.0;
    if (!a || !b || !ang) return kErrArg;
    const double la = std::hypot(a[0], a[1]), lb = std::hypot(b[0], b[1]);
    if (!(la > 1e-300) || !(lb > 1e-300)) return 1;
    const double c = a[0] * b[0] + a[1] * b[1];
    const double s = a[0] * b[1] - a[1] * b[0];
    double t = std::atan2(s, c);
    if (t < 0.0) t += kTwoPi;
    if (t >= kTwoPi) t = 0.0;
    *ang = t;
    return kOk;
}
