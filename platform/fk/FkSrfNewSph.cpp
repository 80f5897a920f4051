/*
 * Builds a sphere surface from a frame and a radius, or returns null.
 */
#include "fk_int.h"

using namespace fkint;

extern "C" ysrfSP* FkSrfNewSph(const double org[3], const double xax[3], const double yax[3],
                               const double zax[3], double rad, int32_t sense,
                               const double area[4]) {
    int32_t sts = 0;
    if (PfFault("FkSrfNewSph", 0, &sts)) return nullptr;
    // With radius zero the whole surface would collapse onto org; NaN fails here too.
    if (!(rad > 0.0)) return nullptr;
    auto* d = newFrameDat<FkSphDat>(org, xax, yax, zax, rad, sense);
    if (!d) return nullptr;
    return newSrf(FK_SRF_SPHERE, d, area);
}
