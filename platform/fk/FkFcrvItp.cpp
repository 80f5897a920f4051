#include <vector>

#include "fk_int.h"

using namespace fkint;

// Free-form curve through points: a cubic B-spline of Bezier pieces, one per
// chord, on the cumulative chord length. Interior tangents are Bessel's
// (the parabola through three neighbours), end tangents those of the end
// parabola, so the curve is tangent-continuous and passes every point
// exactly (to the rounding of the control points). Points repeating their
// predecessor are passed over. Statuses beside kOk: kErrArg bad arguments
// or fewer than two distinct points, kErrMem no memory.
extern "C" KQPLAT_API int32_t FkFcrvItp(int32_t dim, int32_t n, const double* xyz, int32_t a,
                                        int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
                                        const double* tol, ycrvSP** out) {
    (void)a, (void)b, (void)c, (void)d, (void)e, (void)f, (void)tol;
    int32_t sts = 0;
    if (out) *out = nullptr;
    if (PfFault("FkFcrvItp", 0, &sts)) return sts;
    if ((dim != 2 && dim != 3) || n < 2 || !xyz || !out) return kErrArg;

    std::vector<V3> p;
    p.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        if (!finite3(xyz + 3 * i)) return kErrArg;
        V3 q = v3(xyz + 3 * i);
        if (dim == 2) q.z = 0.0;
        if (!p.empty() && norm(q - p.back()) == 0.0) continue;
        p.push_back(q);
    }
    const size_t m = p.size() - 1;  // pieces
    if (p.size() < 2) return kErrArg;

    std::vector<double> h(m), t(m + 1, 0.0);
    for (size_t i = 0; i < m; ++i) {
        h[i] = norm(p[i + 1] - p[i]);
        t[i + 1] = t[i] + h[i];
    }
    // Tangents dP/dt.
    std::vector<V3> tg(m + 1);
    if (m == 1) {
        tg[0] = tg[1] = (1.0 / h[0]) * (p[1] - p[0]);
    } else {
        for (size_t i = 1; i < m; ++i) {
            const V3 d0 = (1.0 / h[i - 1]) * (p[i] - p[i - 1]);
            const V3 d1 = (1.0 / h[i]) * (p[i + 1] - p[i]);
            tg[i] = (1.0 / (h[i - 1] + h[i])) * (h[i] * d0 + h[i - 1] * d1);
        }
        tg[0] = 2.0 * ((1.0 / h[0]) * (p[1] - p[0])) - tg[1];
        tg[m] = 2.0 * ((1.0 / h[m - 1]) * (p[m] - p[m - 1])) - tg[m - 1];
    }
    const size_t ncp = 3 * m + 1;
    std::vector<double> cp(3 * ncp), knt(ncp + 4);
    for (size_t i = 0; i < m; ++i) {
        const V3 q1 = p[i] + (h[i] / 3.0) * tg[i];
        const V3 q2 = p[i + 1] - (h[i] / 3.0) * tg[i + 1];
        put(p[i], &cp[3 * (3 * i)]);
        put(q1, &cp[3 * (3 * i + 1)]);
        put(q2, &cp[3 * (3 * i + 2)]);
    }
    put(p[m], &cp[3 * (3 * m)]);
    size_t k = 0;
    for (int r = 0; r < 4; ++r) knt[k++] = t[0];
    for (size_t i = 1; i < m; ++i)
        for (int r = 0; r < 3; ++r) knt[k++] = t[i];
    for (int r = 0; r < 4; ++r) knt[k++] = t[m];

    ycrvSP* crv = newBspCrv(3, static_cast<int32_t>(ncp), cp.data(), 0, knt.data());
    if (!crv) return kErrMem;
    *out = crv;
    return kOk;
}
