#include <algorithm>

#include "fk_int.h"

using namespace fkint;

// Statuses beside kOk: kCirNone (positive) when the three points fix no
// circle, kCirFail for bad arguments or no memory.
namespace {
constexpr int32_t kCirNone = 1;
constexpr int32_t kCirFail = -3;
}  // namespace

extern "C" int32_t FkCirThruPnt(int32_t dim, const double p1[3], const double p2[3],
                                const double p3[3], const double tolA[2], ycrvSP** out) {
    int32_t sts = 0;
    if (out) *out = nullptr;
    if (PfFault("FkCirThruPnt", 0, &sts)) return sts;
    if ((dim != 2 && dim != 3) || !out || !tolA || !finite3(p1) || !finite3(p2) || !finite3(p3) ||
        !std::isfinite(tolA[1]))
        return kCirFail;
    V3 a = v3(p1), b = v3(p2), c = v3(p3);
    if (dim == 2) a.z = b.z = c.z = 0.0;

    // Coincidence is judged against the rounding of the coordinates only:
    // a distance tolerance would swallow every circle smaller than it.
    const double ext = std::max({1.0, norm(a), norm(b), norm(c)});
    const double eps = 1e-12 * ext;
    const V3 ab = b - a, bc = c - b, ca = a - c;
    const double lab = norm(ab), lbc = norm(bc), lca = norm(ca);
    if (lab <= eps || lbc <= eps || lca <= eps) return kCirNone;

    // Collinear within the angle: the largest angle of the triangle (at the
    // vertex between its two longest sides) lies within the angle of a
    // straight one, so its sine is below sin(angle tolerance).
    const V3 n2 = cross(ab, bc);  // twice the area along the plane normal
    const double area2 = norm(n2);
    double l1 = lab, l2 = lbc, l3 = lca;
    if (l1 < l2) std::swap(l1, l2);
    if (l2 < l3) std::swap(l2, l3);
    if (l1 < l2) std::swap(l1, l2);
    const double sinMax = area2 / (l1 * l2);
    if (!(sinMax > std::sin(std::fabs(tolA[1]))) || area2 == 0.0) return kCirNone;

    // Circumcentre a + (|u|² v × w + |v|² w × u) / (2|w|²), with u = b - a,
    // v = c - a and w = u × v the plane normal.
    const V3 u = b - a, v = c - a, w = cross(u, v);
    const double w2 = dot(w, w);
    const V3 off = (1.0 / (2.0 * w2)) * (dot(u, u) * cross(v, w) + dot(v, v) * cross(w, u));
    const V3 cen = a + off;
    const double rad = norm(off);

    // Frame X towards p1 and Y square to it about the normal w, so that the
    // parameter runs from 0 at p1 through p2 to p3 counter-clockwise.
    const V3 nrm = unit(w);
    const V3 x = (1.0 / rad) * (a - cen), y = cross(nrm, x);
    const V3 pc = c - cen;
    double ang = std::atan2(dot(pc, y), dot(pc, x));
    if (ang <= 0.0) ang += kTwoPi;
    ycrvSP* crv = newCir(cen, x, y, rad, 0.0, ang);
    if (!crv) return kCirFail;
    *out = crv;
    return kOk;
}
