#include <algorithm>

#include "fk_int.h"

using namespace fkint;

namespace {

// The dim-value point p as a space point (z 0 in the plane).
V3 glbPnt(int32_t dim, const double* p) { return {p[0], p[1], dim == 3 ? p[2] : 0.0}; }

bool glbFinite(int32_t dim, const double* p) {
    for (int k = 0; k < dim; ++k)
        if (!std::isfinite(p[k])) return false;
    return true;
}

void glbPut(const V3& a, double* p) {
    p[0] = a.x;
    p[1] = a.y;
    p[2] = a.z;
}

}  // namespace

// Crossing of the segments a0→a1 and b0→b1 in the plane (dim 2, points of
// two values) or in space (dim 3). Parallel directions are those within the
// angle atol; points within dtol count as meeting, and a crossing within
// dtol of a segment's end still lies on that segment.
extern "C" int32_t FkLinLinIsc(int32_t dim, const double* a0, const double* a1, const double* b0,
                               const double* b1, double dtol, double atol, double prm[2],
                               double pnt[2][3]) {
    int32_t sts = 0;
    if (PfFault("FkLinLinIsc", 0, &sts)) return sts;
    if (prm) prm[0] = prm[1] = 0.0;
    if (pnt)
        for (int i = 0; i < 2; ++i) pnt[i][0] = pnt[i][1] = pnt[i][2] = 0.0;
    if ((dim != 2 && dim != 3) || !a0 || !a1 || !b0 || !b1) return kErrArg;
    if (!glbFinite(dim, a0) || !glbFinite(dim, a1) || !glbFinite(dim, b0) || !glbFinite(dim, b1) ||
        !std::isfinite(dtol) || !std::isfinite(atol))
        return kErrArg;
    const V3 p = glbPnt(dim, a0), q = glbPnt(dim, b0);
    const V3 da = glbPnt(dim, a1) - p, db = glbPnt(dim, b1) - q;
    const double la = norm(da), lb = norm(db);
    if (!(la > 0.0) || !(lb > 0.0)) return kErrKind;
    const V3 ua = (1.0 / la) * da, ub = (1.0 / lb) * db;
    const double tol = std::max(dtol, 0.0);

    // Parallel within the angle: collinear when b0 lies on line a.
    const double sn = norm(cross(ua, ub));
    const double sa = std::sin(std::min(std::max(atol, 0.0), 0.5 * kPi));
    if (sn <= std::max(sa, 1e-15)) {
        const V3 w = q - p;
        const double off = norm(w - dot(w, ua) * ua);
        return off <= tol ? FK_ISC_COLLINEAR : FK_ISC_PARALLEL;
    }

    // Closest points of the two lines (they coincide when the lines meet).
    const V3 w = p - q;
    const double c = dot(ua, ub), d1 = dot(ua, w), d2 = dot(ub, w);
    const double den = 1.0 - c * c;
    const double s = (c * d2 - d1) / den, t = (d2 - c * d1) / den;
    const V3 xa = p + s * ua, xb = q + t * ub;
    if (prm) {
        prm[0] = s / la;
        prm[1] = t / lb;
    }
    if (pnt) {
        glbPut(xa, pnt[0]);
        glbPut(xb, pnt[1]);
    }
    if (norm(xa - xb) > tol) return FK_ISC_SKEW;
    const bool onA = s >= -tol && s <= la + tol, onB = t >= -tol && t <= lb + tol;
    return onA && onB ? FK_ISC_CROSS : FK_ISC_OUTSIDE;
}
