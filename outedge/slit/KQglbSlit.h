// Pieces of the slit removal shared by its two passes.
#ifndef KQGLB_OUTEDGE_SLIT_H
#define KQGLB_OUTEDGE_SLIT_H

#include "KQglbEdgInt.h"

namespace kq::oe {

// Length of the polyline of a boundary (sum of its 3-D segments).
inline double polyLen(const edgBndInf& b) {
    double s = 0.0;
    for (int32_t k = 0; k + 1 < b.numPnt; ++k) s += dist3(b.pntsSP[k].pnt, b.pntsSP[k + 1].pnt);
    return s;
}

// Releases the point arrays and the boundary array of a loop; the first
// failing release's label, or null. A failing release does not stop the
// rest: only the area that could not be released stays held.
inline const char* freeLoopArrays(edgLopInf* L, const char* pntLabel, const char* arrLabel) {
    const char* bad = nullptr;
    for (int32_t i = 0; L->bndSP && i < L->numBnd; ++i) {
        if (RsMemFree(L->bndSP[i].pntsSP) != 0 && !bad) bad = pntLabel;
        L->bndSP[i].pntsSP = nullptr;
    }
    if (RsMemFree(L->bndSP) != 0) {
        if (!bad) bad = arrLabel;
        return bad;  // the array stays with the loop
    }
    L->bndSP = nullptr;
    L->numBnd = 0;
    return bad;
}

}  // namespace kq::oe

#endif
