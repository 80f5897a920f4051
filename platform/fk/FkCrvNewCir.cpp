#include "fk_int.h"

using namespace fkint;

extern "C" ycrvSP* FkCrvNewCir(const double cen[3], const double xax[3], const double yax[3],
                               double rad, double t0, double t1) {
    int32_t sts = 0;
    if (PfFault("FkCrvNewCir", 0, &sts)) return nullptr;
    V3 x, y;
    if (!finite3(cen) || !orthoFrame(xax, yax, x, y) || !(rad > 0.0) || !std::isfinite(t0) ||
        !std::isfinite(t1) || t1 <= t0)
        return nullptr;
    // The frame is stored orthonormal so that the angle is the true angle.
    return newCir(v3(cen), x, y, rad, t0, t1);
}
