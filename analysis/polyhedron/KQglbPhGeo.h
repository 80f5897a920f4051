// Small geometry of plain-polyhedron patches shared by the box, group,
// line and dump functions.
#ifndef KQGLB_PH_GEO_H
#define KQGLB_PH_GEO_H

#include "KQglbAna.h"

namespace kq {

// Outline point (s, t) of a patch in space: A + s·(B − A) + t·(C − A).
inline void phPoint(const phPatch& p, double s, double t, double out[3]) {
    for (int a = 0; a < 3; ++a)
        out[a] = p.vtxA[0][a] + s * (p.vtxA[1][a] - p.vtxA[0][a]) + t * (p.vtxA[2][a] - p.vtxA[0][a]);
}

// Corner i of the patch's outline (the triangle's vertices when segnum is 0).
inline void phCorner(const phPatch& p, int32_t i, double out[3]) {
    if (p.segnum == 0) {
        for (int a = 0; a < 3; ++a) out[a] = p.vtxA[i][a];
        return;
    }
    phPoint(p, p.segprmA[i][0], p.segprmA[i][1], out);
}

inline int32_t phCorners(const phPatch& p) { return p.segnum == 0 ? 3 : p.segnum; }

}  // namespace kq

#endif
