// The arc point of a pin record, shared by the pin builder and the pin
// point writer.
#ifndef KQGLB_BD_PIN_H
#define KQGLB_BD_PIN_H

#include <cmath>

#include "KQglbBdInt.h"

namespace kq::bd {

// C + ((1 - f)·Rs + f·Re)·(cos(fφ)·u + sin(fφ)·q), q = unit(a × u) with a =
// unit(u × v) turned to the side of n (n itself when u and v are parallel).
inline void arcPoint(const double* C, const double* u, const double* v, double Rs, double Re,
                     double phi, const double* n, double f, double* r) {
    double a[3], q[3];
    cross(u, v, a);
    if (!normalize(a)) copy3(n, a);
    if (dot(a, n) < 0.0) neg(a);
    ucross(a, u, q);
    const double rad = (1.0 - f) * Rs + f * Re, c = std::cos(f * phi), s = std::sin(f * phi);
    for (int k = 0; k < 3; ++k) r[k] = C[k] + rad * (c * u[k] + s * q[k]);
}

}  // namespace kq::bd

#endif
