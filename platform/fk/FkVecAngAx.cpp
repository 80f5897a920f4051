#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg a missing argument, kErrKind an axis without
// length or a vector without extent across the axis.
extern "C" int32_t FkVecAngAx(const double a[3], const double b[3], const double ax[3],
                              double* ang) {
    int32_t sts = 0;
    if (PfFault("FkVecAngAx", 0, &sts)) return sts;
    if (ang) *ang = 0.0;
    if (!finite3(a) || !finite3(b) || !finite3(ax) || !ang) return kErrArg;
    const V3 n = unit(v3(ax));
    if (!(norm(n) > 0.0)) return kErrKind;
    // Both vectors seen in the plane square to the axis.
    const V3 pa = v3(a) - dot(v3(a), n) * n, pb = v3(b) - dot(v3(b), n) * n;
    const double la = norm(pa), lb = norm(pb);
    if (!(la > 1e-300) || !(lb > 1e-300)) return kErrKind;
    // Right-hand rule about n, folded into [0, 2π).
    double t = std::atan2(dot(n, cross(pa, pb)), dot(pa, pb));
    if (t < 0.0) t += kTwoPi;
    if (t >= kTwoPi) t = 0.0;
    *ang = t;
    return kOk;
}
