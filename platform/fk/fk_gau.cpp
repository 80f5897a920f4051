// Ray against segment: the pinch test of the gouge judgment.
#include <cmath>
#include <numbers>

#include "fk.h"
#include "pffault.h"

namespace {
double glbDot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
}  // namespace

extern "C" int32_t FkRaySegIsc(const double sp[3], const double ep[3], const double org[3],
                               const double dir[3], double dtol, double atol, double hit[3]) {
    int32_t sts = 0;
    if (PfFault("FkRaySegIsc", 0, &sts)) return sts;
    if (!sp || !ep || !org || !dir || !hit) return -1;

    double e[3] = {ep[0] - sp[0], ep[1] - sp[1], ep[2] - sp[2]};
    double elen = std::sqrt(glbDot(e, e));
    double dlen = std::sqrt(glbDot(dir, dir));
    if (elen < 1e-14 || dlen < 1e-14) return 1;
    double u[3] = {dir[0] / dlen, dir[1] / dlen, dir[2] / dlen};
    double s[3] = {e[0] / elen, e[1] / elen, e[2] / elen};

    // Nearly parallel: the ray slides along the segment and gives no
    // single point.
    double c = glbDot(u, s);
    double sn = std::sqrt(std::fmax(0.0, 1.0 - c * c));
    if (sn < std::sin(std::fmin(std::fabs(atol), std::numbers::pi / 2))) return 1;

    // Closest points of the ray's line (org + a·u) and the segment's line
    // (sp + b·s).
    double w[3] = {org[0] - sp[0], org[1] - sp[1], org[2] - sp[2]};
    double du = glbDot(u, w), ds = glbDot(s, w);
    double den = 1.0 - c * c;
    double a = (c * ds - du) / den;
    double b = (ds - c * du) / den;
    double tol = std::fabs(dtol);
    if (a < -tol || b < -tol || b > elen + tol) return 2;
    double pr[3], ps[3];
    for (int k = 0; k < 3; ++k) {
        pr[k] = org[k] + a * u[k];
        ps[k] = sp[k] + b * s[k];
    }
    double g[3] = {pr[0] - ps[0], pr[1] - ps[1], pr[2] - ps[2]};
    if (std::sqrt(glbDot(g, g)) > tol) return 2;
    for (int k = 0; k < 3; ++k) hit[k] = ps[k];
    return 0;
}
