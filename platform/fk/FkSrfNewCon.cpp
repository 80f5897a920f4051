/*
 * Builds a cone surface from a frame, a radius and an angle, or returns null.
 */
#include "fk_int.h"

using namespace fkint;

extern "C" ysrfSP* FkSrfNewCon(const double org[3], const double xax[3], const double yax[3],
                               const double zax[3], double rad, double ang, int32_t sense,
                               const double area[4]) {
    int32_t sts = 0;
    if (PfFault("FkSrfNewCon", 0, &sts)) return nullptr;
    // Radius zero passes only with a nonzero angle: the section then shrinks to a point at v = 0.
    if (!(rad >= 0.0) || !(std::fabs(ang) < 0.5 * kPi) || (rad == 0.0 && ang == 0.0))
        return nullptr;
    auto* d = newFrameDat<FkConDat>(org, xax, yax, zax, rad, sense);
    if (!d) return nullptr;
    d->ang = ang;
    return newSrf(FK_SRF_CONE, d, area);
}
