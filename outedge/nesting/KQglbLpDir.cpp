// Orientation of a closed polygon in XY.
#include "KQglbEdgInt.h"

namespace {
constexpr RsTrcDsc kDsc{74596, "KQglbLpDir"};
}

extern "C" int32_t KQglbLpDir(double tol, int32_t npnt, const double* pnts) {
    kq::Frame frm(kDsc);
    kq::dbgLine("npnt:%d", npnt);
    if (npnt < 3 || !pnts)
        return frm.ret(kq::fail(LPDIR_FEW, "\n### %s ERROR(%d): %s##\n", kDsc.name, LPDIR_FEW, "Few Points!"));
    for (int32_t i = 0; i < npnt; ++i)
        kq::dbgLine("C %10.5f %10.5f %10.5f", pnts[3 * i], pnts[3 * i + 1], pnts[3 * i + 2]);
    // Twice the signed area; the polygon is closed, so no wrap term.
    double s = 0.0;
    for (int32_t i = 0; i + 1 < npnt; ++i) {
        const double* p = pnts + 3 * i;
        const double t = p[0] * p[4] - p[1] * p[3];
        s += t;
        kq::dbgLine("%d: %f (%f)", i, t, s);
    }
    if (s > tol) return frm.ret(LPDIR_CCW);
    if (s < -tol) return frm.ret(LPDIR_CW);
    return frm.ret(LPDIR_DEGENERATE);
}
