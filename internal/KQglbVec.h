// Small vector helpers on plain f64 arrays, shared by the stages of the
// surface model: the 3-D ones on points and directions in space (…3), the
// 2-D ones on parameter pairs (…2); and π.
#ifndef KQGLB_INTERNAL_VEC_H
#define KQGLB_INTERNAL_VEC_H

#include <cmath>
#include <numbers>

namespace kq {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

namespace vec {

// ---- 3-D -------------------------------------------------------------------
inline double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline void sub3(const double* a, const double* b, double* r) {
    r[0] = a[0] - b[0];
    r[1] = a[1] - b[1];
    r[2] = a[2] - b[2];
}
// r may be a or b.
inline void cross3(const double* a, const double* b, double* r) {
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    r[0] = x;
    r[1] = y;
    r[2] = z;
}
inline double len3(const double* a) { return std::sqrt(dot3(a, a)); }
// Squared distance, for comparisons against squared tolerances.
inline double distSq3(const double* a, const double* b) {
    double d[3];
    sub3(a, b, d);
    return dot3(d, d);
}
inline double dist3(const double* a, const double* b) { return std::sqrt(distSq3(a, b)); }
// Unit vector of a (r may be a); a zero vector stays zero rather than
// becoming NaN. Returns the length.
inline double unit3(const double* a, double* r) {
    const double l = len3(a);
    for (int k = 0; k < 3; ++k) r[k] = l > 0.0 ? a[k] / l : 0.0;
    return l;
}
inline void copy3(const double* a, double* r) {
    r[0] = a[0];
    r[1] = a[1];
    r[2] = a[2];
}

// ---- 2-D -------------------------------------------------------------------
inline double len2(const double* a) { return std::sqrt(a[0] * a[0] + a[1] * a[1]); }
inline double dist2(const double* a, const double* b) {
    const double d[2] = {a[0] - b[0], a[1] - b[1]};
    return len2(d);
}
// Unit vector of a (r may be a); zero stays zero. Returns the length.
inline double unit2(const double* a, double* r) {
    const double l = len2(a);
    const double x = l > 0.0 ? a[0] / l : 0.0, y = l > 0.0 ? a[1] / l : 0.0;
    r[0] = x;
    r[1] = y;
    return l;
}
// Unit vector from a to b; returns the distance.
inline double dir2(const double* a, const double* b, double* r) {
    const double d[2] = {b[0] - a[0], b[1] - a[1]};
    return unit2(d, r);
}
inline double cross2(const double* a, const double* b) { return a[0] * b[1] - a[1] * b[0]; }

}  // namespace vec

}  // namespace kq

#endif
