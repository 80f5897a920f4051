// Helpers shared by the stages of the boundary model: small vector
// algebra on f64[3], walks over polylines and sections, and the error line.
#ifndef KQGLB_BD_INT_H
#define KQGLB_BD_INT_H

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "KQglbBd.h"
#include "KQglbTrc.h"
#include "KQglbVec.h"

namespace kq::bd {

using vec::copy3;
using vec::cross;
using vec::dist;
using vec::dist2;
using vec::dot;
using vec::len;
using vec::sub;

inline constexpr double kPi = 3.14159265358979323846;

// Owner and trace numbers of the functions that own memory.
inline constexpr uint32_t kOwnItpNum = 78400;
inline constexpr uint32_t kOwnSrcMdl = 78403;
inline constexpr uint32_t kOwnPlySmp = 78404;
inline constexpr uint32_t kOwnArena = 78406;
inline constexpr uint32_t kOwnPlyHri = 78411;
inline constexpr uint32_t kOwnPlyChg = 78415;
inline constexpr uint32_t kOwnSctMrg = 78420;

// a + s·b into r (r may be a).
inline void axpy(const double* a, double s, const double* b, double* r) {
    r[0] = a[0] + s * b[0];
    r[1] = a[1] + s * b[1];
    r[2] = a[2] + s * b[2];
}
inline void scale(double s, double* a) {
    a[0] *= s;
    a[1] *= s;
    a[2] *= s;
}
inline void neg(double* a) { scale(-1.0, a); }
inline void set3(double* r, double x, double y, double z) {
    r[0] = x;
    r[1] = y;
    r[2] = z;
}
// True when some component exceeds tol in magnitude.
inline bool anyAbove(const double* a, double tol) {
    return std::fabs(a[0]) > tol || std::fabs(a[1]) > tol || std::fabs(a[2]) > tol;
}
// a / |a| in place; false (a unchanged) when a has no length.
inline bool normalize(double* a) {
    const double l = len(a);
    if (!(l > 0.0)) return false;
    scale(1.0 / l, a);
    return true;
}
// r = unit(a × b); zero when parallel.
inline void ucross(const double* a, const double* b, double* r) {
    cross(a, b, r);
    if (!normalize(r)) set3(r, 0, 0, 0);
}
// Unit vector and length of a - b; zero vector and 0 when every
// component of the difference is below tol in magnitude.
inline double unitDiff(const double* a, const double* b, double tol, double* u) {
    sub(a, b, u);
    if (!anyAbove(u, tol)) {
        set3(u, 0, 0, 0);
        return 0.0;
    }
    const double l = len(u);
    scale(1.0 / l, u);
    return l;
}
// acos with its argument kept in [-1, 1]: rounding must not give NaN.
inline double acosc(double x) { return std::acos(x < -1.0 ? -1.0 : x > 1.0 ? 1.0 : x); }

// Points of an arc of angle ang on radius L at chord deviation tol:
// trunc(ang / (1.8 acos((L - tol) / L))) + 2, guarded against NaN and a
// zero step. A count beyond what one arena block holds (32,000 section
// points) comes back as kTooMany, which the arena then refuses, so a tiny
// tolerance ends in a failure status instead of a wrapped size.
inline constexpr int32_t kMaxSecPnt = int32_t(BD_BLKSIZ / sizeof(itpPnt));
inline constexpr int32_t kTooMany = kMaxSecPnt + 1;
inline int32_t arcCount(double ang, double L, double tol) {
    if (!(ang > 0.0) || !(L > 0.0) || !(tol > 0.0) || !std::isfinite(ang) || !std::isfinite(L))
        return 2;
    const double step = 1.8 * acosc((L - tol) / L);
    if (!(step > 0.0)) return kTooMany;
    const double m = ang / step;
    if (!(m < kMaxSecPnt)) return kTooMany;
    return int32_t(m) + 2;
}
// trunc(d / step) capped like arcCount; step not above 0 gives the cap.
inline int32_t runCount(double d, double step) {
    if (!(d > 0.0)) return 0;
    if (!(step > 0.0)) return kTooMany;
    const double m = d / step;
    return m < kMaxSecPnt ? int32_t(m) : kTooMany;
}

// The error line of the library's convention, the walk-back record, and
// the status handed back.
inline int32_t failAt(const char* fn, int32_t sts, const char* label) {
    return kq::fail(sts, "\n### %s ERROR(%d) %s\n", fn, sts, label);
}

// Section point k of a station (the points lie back to back after
// KQglbBdItpNum; the walk keeps working after relinking).
inline itpPnt* secAt(ItpLin* s, int32_t k) {
    itpPnt* p = s->spntSP;
    for (int32_t i = 0; i < k && p; ++i) p = p->next;
    return p;
}

}  // namespace kq::bd

#endif
