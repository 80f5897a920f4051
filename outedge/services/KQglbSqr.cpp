// Signed XY area of a closed polyline.
#include "KQglbOutEdg.h"

// Relative to the first point, so that far-off coordinates keep their
// digits; the sign is that of the clockwise area.
extern "C" double KQglbSqr(int32_t npnt, const double* pnts) {
    if (npnt < 3 || !pnts) return 0.0;
    const double x0 = pnts[0], y0 = pnts[1];
    double s = 0.0, px = 0.0, py = 0.0;
    for (int32_t k = 1; k < npnt; ++k) {
        const double dx = pnts[3 * k] - x0, dy = pnts[3 * k + 1] - y0;
        s += (dy + py) * (dx - px);
        px = dx, py = dy;
    }
    return 0.5 * s;
}
