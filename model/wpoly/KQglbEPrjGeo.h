// Small vector helpers and grid look-ups shared by the working-polyline
// and mesh-projection functions.
#ifndef KQGLB_MODEL_EPRJGEO_H
#define KQGLB_MODEL_EPRJGEO_H

#include <cmath>
#include <cstdint>

#include "KQglbMdl.h"
#include "KQglbVec.h"

namespace kq::geo {

inline constexpr auto& sub3 = vec::sub;
inline constexpr auto& dot3 = vec::dot;
inline constexpr auto& cross3 = vec::cross;
inline constexpr auto& len3 = vec::len;
inline constexpr auto& dist3 = vec::dist;
// Unit vector of a; a zero vector stays zero. Returns the length.
inline double unit3(const double* a, double* r) {
    double l = len3(a);
    for (int k = 0; k < 3; ++k) r[k] = l > 0.0 ? a[k] / l : 0.0;
    return l;
}
using vec::copy3;

inline double len2(const double* a) { return std::sqrt(a[0] * a[0] + a[1] * a[1]); }
inline double dist2(const double* a, const double* b) {
    double d[2] = {a[0] - b[0], a[1] - b[1]};
    return len2(d);
}
inline double unit2(const double* a, double* r) {
    double l = len2(a);
    r[0] = l > 0.0 ? a[0] / l : 0.0;
    r[1] = l > 0.0 ? a[1] / l : 0.0;
    return l;
}
// Unit vector from a to b in the plane; returns the length.
inline double dir2(const double* a, const double* b, double* r) {
    double d[2] = {b[0] - a[0], b[1] - a[1]};
    return unit2(d, r);
}
inline double cross2(const double* a, const double* b) { return a[0] * b[1] - a[1] * b[0]; }

// Point and parameters of grid vertex n (1-based).
inline const double* vtxPnt(const mshRec* m, int32_t n) { return m->vtxSP[n - 1].pntA; }
inline void vtxPrm(const mshRec* m, int32_t n, double* uv) {
    uv[0] = m->uprmSP[(n - 1) % (m->unum + 1)];
    uv[1] = m->vprmSP[(n - 1) / (m->unum + 1)];
}
// A vertex number of this grid, whose point and parameters exist.
inline bool vtxOk(const mshRec* m, int32_t n) {
    return m->vtxSP && m->uprmSP && m->vprmSP && m->unum >= 1 && m->vnum >= 1 && n >= 1 &&
           n <= (m->unum + 1) * (m->vnum + 1);
}

}  // namespace kq::geo

// Intersection of the plane lines p1 + s·d1 and p2 + t·d2 (unit d1, d2):
// iscA[0..1] and [4..5] the point, [3] and [7] the signed distances along
// line 1 and line 2; 1 when the lines are parallel.
// (u, v) of a boundary-line point on the surface srf, moved into the mesh
// range [umin, umax] × [vmin, vmax]; 0 or a kernel failure status.
int32_t glbETmpPyUV(struct ysrfSP* srf, const double* uvin, const double* point,
                    const double* prjtolA, double* uvout, double umin, double umax,
                    double vmin, double vmax);

int32_t glbXLin2(const double* p1, const double* d1, const double* p2, const double* d2,
                 double* iscA);

#endif
