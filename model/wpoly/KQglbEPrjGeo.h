// Grid look-ups shared by the working-polyline and mesh-projection
// functions, with the vector helpers they use.
#ifndef KQGLB_MODEL_EPRJGEO_H
#define KQGLB_MODEL_EPRJGEO_H

#include <cmath>
#include <cstdint>

#include "KQglbMdl.h"
#include "KQglbVec.h"

namespace kq::geo {

using vec::copy3;
using vec::cross2;
using vec::cross3;
using vec::dir2;
using vec::dist2;
using vec::dist3;
using vec::dot3;
using vec::len2;
using vec::len3;
using vec::sub3;
using vec::unit2;
using vec::unit3;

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
