// Small vector helpers on plain f64[3] arrays, shared by the stages of the
// surface model.
#ifndef KQGLB_INTERNAL_VEC_H
#define KQGLB_INTERNAL_VEC_H

#include <cmath>

namespace kq::vec {

inline double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline void sub(const double* a, const double* b, double* r) {
    r[0] = a[0] - b[0];
    r[1] = a[1] - b[1];
    r[2] = a[2] - b[2];
}
// r may be a or b.
inline void cross(const double* a, const double* b, double* r) {
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    r[0] = x;
    r[1] = y;
    r[2] = z;
}
inline double len(const double* a) { return std::sqrt(dot(a, a)); }
inline double dist2(const double* a, const double* b) {
    double d[3];
    sub(a, b, d);
    return dot(d, d);
}
inline double dist(const double* a, const double* b) { return std::sqrt(dist2(a, b)); }
inline void copy3(const double* a, double* r) {
    r[0] = a[0];
    r[1] = a[1];
    r[2] = a[2];
}

}  // namespace kq::vec

#endif
