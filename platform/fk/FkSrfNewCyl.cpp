/*
 * Puts a frame and a radius into cylinder data and wraps that in a surface record.
 */
#include "fk_int.h"

using namespace fkint;

extern "C" ysrfSP* FkSrfNewCyl(const double org[3], const double xax[3], const double yax[3],
                               const double zax[3], double rad, int32_t sense,
                               const double area[4]) {
    int32_t sts = 0;
    if (PfFault("FkSrfNewCyl", 0, &sts)) return nullptr;
    // Negating the comparison refuses a NaN radius along with zero and negatives.
    if (!(rad > 0.0) || !area) return nullptr;
    auto* d = newFrameDat<FkCylDat>(org, xax, yax, zax, rad, sense);
    if (!d) return nullptr;
    return newSrf(FK_SRF_CYL, d, area);
}
