#include "fk_int.h"

using namespace fkint;

// Statuses beside kOk: kErrArg bad arguments, kElpNotSquare an end off the
// ellipse's plane, kElpFrame an X axis along the normal, kErrMem no memory.
namespace {
constexpr int32_t kElpFrame = -4;
constexpr int32_t kElpNotSquare = -5;
}  // namespace

extern "C" int32_t FkElpCrvCre(int32_t dim, const double cen[3], const double xax[3], double rad1,
                               double rad2, const double nrm[3], const double sp[3],
                               const double ep[3], const double tol[2], ycrvSP** out) {
    int32_t sts = 0;
    if (out) *out = nullptr;
    if (PfFault("FkElpCrvCre", 0, &sts)) return sts;
    if ((dim != 2 && dim != 3) || !out || !finite3(cen) || !finite3(xax) || !finite3(nrm) ||
        !finite3(sp) || !finite3(ep) || !(rad1 > 0.0) || !(rad2 > 0.0))
        return kErrArg;
    V3 c = v3(cen), s = v3(sp), e = v3(ep), n = unit(v3(nrm)), xa = v3(xax);
    if (dim == 2) {
        c.z = s.z = e.z = xa.z = 0.0;
        n = V3{0.0, 0.0, nrm[2] < 0.0 ? -1.0 : 1.0};
    }
    if (norm(n) == 0.0) return kErrArg;
    const double dtol = tol && tol[0] > 0.0 ? tol[0] : 1e-6;
    if (std::fabs(dot(s - c, n)) > dtol || std::fabs(dot(e - c, n)) > dtol) return kElpNotSquare;
    // Frame X along xax in the plane, Y = n × X.
    const V3 x = unit(xa - dot(xa, n) * n);
    if (norm(x) == 0.0) return kElpFrame;
    const V3 y = cross(n, x);
    // Parameters of the ends (the angle of the ellipse's parameterisation),
    // counter-clockwise about n; coincident ends: the whole ellipse.
    const V3 a = s - c, b = e - c;
    const double ts = std::atan2(dot(a, y) / rad2, dot(a, x) / rad1);
    double te = std::atan2(dot(b, y) / rad2, dot(b, x) / rad1);
    while (te <= ts) te += kTwoPi;
    const V3 ap = a - dot(a, n) * n, bp = b - dot(b, n) * n;
    if (norm(bp - ap) <= dtol) te = ts + kTwoPi;
    ycrvSP* crv = newElp(c, x, y, rad1, rad2, ts, te);
    if (!crv) return kErrMem;
    *out = crv;
    return kOk;
}
