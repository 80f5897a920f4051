#include <algorithm>
#include <cfloat>
#include <cmath>

#include "KQglbAna.h"
#include "KQglbPhGeo.h"
#include "KQglbTrc.h"

namespace {

const RsTrcDsc kDsc = {75607, "KQglbPhGrpFac"};

// Unit of s; (0, 0, 1) when the sum vanishes (no usable patch), so that no
// NaN spreads into the planes.
void glbUnit(const double s[3], double n[3]) {
    const double l = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    if (!(l > 0.0)) {
        n[0] = 0.0, n[1] = 0.0, n[2] = 1.0;
        return;
    }
    for (int a = 0; a < 3; ++a) n[a] = s[a] / l;
}

// Smallest -(n · v) over the vertices of patches [b, e).
double glbMinD(const phPatchSet* set, int32_t b, int32_t e, const double n[3]) {
    double d = DBL_MAX;
    for (int32_t k = b; k < e; ++k)
        for (const auto& v : set->patA[k].vtxA) d = std::min(d, -(n[0] * v[0] + n[1] * v[1] + n[2] * v[2]));
    return d;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbPhGrpFac(const phPatchSet* set, int64_t rsv, int32_t* numgrp,
                                           int32_t counts[], double boxes[][6],
                                           double planes[][4], double plane[4]) {
    (void)rsv;
    kq::Frame f(kDsc);
    if (!numgrp) return 0;
    if (!set) {
        *numgrp = 0;
        return 0;
    }
    kq::dbgLine(" numpatch = <%d>", set->patnum);
    if (set->patnum < 1 || !set->patA || !counts || !boxes || !planes || !plane) {
        *numgrp = 0;
        return 0;
    }
    const int32_t ng = (set->patnum - 1) / KQ_PH_BLOCK + 1;
    *numgrp = ng;
    double all[3] = {0.0, 0.0, 0.0};
    for (int32_t g = 0; g < ng; ++g) {
        const int32_t b = g * KQ_PH_BLOCK, e = std::min(set->patnum, b + KQ_PH_BLOCK);
        counts[g] = e - b;
        double s[3] = {0.0, 0.0, 0.0};
        for (int a = 0; a < 3; ++a) boxes[g][2 * a] = DBL_MAX, boxes[g][2 * a + 1] = -DBL_MAX;
        for (int32_t k = b; k < e; ++k) {
            const phPatch& p = set->patA[k];
            if (p.vldflg == 0) continue;
            for (int a = 0; a < 3; ++a) s[a] += p.nrmA[a];
            if (!p.mnmxP) continue;
            for (int a = 0; a < 3; ++a) {
                boxes[g][2 * a] = std::min(boxes[g][2 * a], p.mnmxP[2 * a]);
                boxes[g][2 * a + 1] = std::max(boxes[g][2 * a + 1], p.mnmxP[2 * a + 1]);
            }
        }
        glbUnit(s, planes[g]);
        planes[g][3] = glbMinD(set, b, e, planes[g]);
        for (int a = 0; a < 3; ++a) all[a] += planes[g][a];
    }
    if (ng == 1) {
        for (int a = 0; a < 4; ++a) plane[a] = planes[0][a];
    } else {
        glbUnit(all, plane);
        plane[3] = glbMinD(set, 0, set->patnum, plane);
    }
    kq::dbgLine(" numgrp = <%d>", ng);
    if (kq::dbgOn())
        for (int32_t g = 0; g < ng; ++g) kq::dbgLine(" <%5d>", counts[g]);
    return 0;
}
