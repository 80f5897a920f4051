/*
 * Builds an elliptical arc from a centre, frame, radii and parameter range, or returns null.
 */
#include "fk_int.h"

using namespace fkint;

extern "C" ycrvSP* FkCrvNewElp(const double cen[3], const double xax[3], const double yax[3],
                               double rad1, double rad2, double t0, double t1) {
    int32_t sts = 0;
    if (PfFault("FkCrvNewElp", 0, &sts)) return nullptr;
    V3 x, y;
    // Negated comparisons also refuse NaN radii; equal t0 and t1 are refused, not taken as a full
    // turn.
    if (!finite3(cen) || !orthoFrame(xax, yax, x, y) || !(rad1 > 0.0) || !(rad2 > 0.0) ||
        !std::isfinite(t0) || !std::isfinite(t1) || t1 <= t0)
        return nullptr;
    return newElp(v3(cen), x, y, rad1, rad2, t0, t1);
}
