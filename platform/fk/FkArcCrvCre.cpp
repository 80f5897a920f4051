#include "fk_int.h"

using namespace fkint;

// Statuses beside kOk: kErrArg bad arguments, kArcNotSquare an end off the
// plane through the centre square to the normal, kArcNoRadius the start on
// the centre, kErrMem no memory.
namespace {
constexpr int32_t kArcNoRadius = -4;
constexpr int32_t kArcNotSquare = -5;
}  // namespace

extern "C" int32_t FkArcCrvCre(int32_t dim, const double cen[3], const double nrm[3],
                               const double sp[3], const double ep[3], const double tol[2],
                               ycrvSP** out) {
    int32_t sts = 0;
    if (out) *out = nullptr;
    if (PfFault("FkArcCrvCre", 0, &sts)) return sts;
    if ((dim != 2 && dim != 3) || !out || !finite3(cen) || !finite3(nrm) || !finite3(sp) ||
        !finite3(ep))
        return kErrArg;
    // Plane of the arc: dim 2 works in z = 0 about +z or -z.
    V3 c = v3(cen), s = v3(sp), e = v3(ep), n = unit(v3(nrm));
    if (dim == 2) {
        c.z = s.z = e.z = 0.0;
        n = V3{0.0, 0.0, nrm[2] < 0.0 ? -1.0 : 1.0};
    }
    if (norm(n) == 0.0) return kErrArg;
    const double dtol = tol && tol[0] > 0.0 ? tol[0] : 1e-6;
    const V3 a = s - c, b = e - c;
    if (std::fabs(dot(a, n)) > dtol || std::fabs(dot(b, n)) > dtol) return kArcNotSquare;
    // Frame X towards the start, Y = n × X; the centre moved into the
    // start's plane so that the arc begins exactly at sp.
    const V3 cc = c + dot(a, n) * n;
    const V3 ap = s - cc, bp = (e - cc) - dot(e - cc, n) * n;
    const double rad = norm(ap);
    if (rad <= dtol * 1e-3 || rad == 0.0) return kArcNoRadius;
    const V3 x = (1.0 / rad) * ap, y = cross(n, x);
    // Swept angle counter-clockwise about n; coincident ends: the full circle.
    double ang = std::atan2(dot(bp, y), dot(bp, x));
    if (ang < 0.0) ang += kTwoPi;
    if (norm(bp - ap) <= dtol || ang <= 0.0) ang = kTwoPi;
    ycrvSP* crv = newCir(cc, x, y, rad, 0.0, ang);
    if (!crv) return kErrMem;
    *out = crv;
    return kOk;
}
