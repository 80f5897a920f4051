/*
 * Builds a plane from an origin and two directions that need be neither unit nor perpendicular.
 */
#include "fk_int.h"

using namespace fkint;

extern "C" ysrfSP* FkSrfNewPln(const double org[3], const double d1[3], const double d2[3],
                               const double area[4]) {
    int32_t sts = 0;
    if (PfFault("FkSrfNewPln", 0, &sts)) return nullptr;
    if (!finite3(org) || !finite3(d1) || !finite3(d2) || !area) return nullptr;
    // Parallel or zero directions span no plane: (1,0,0) with (2,0,0) has a zero cross product and
    // is refused.
    if (norm(cross(v3(d1), v3(d2))) == 0.0) return nullptr;
    // The plane data, then the record around it.
    auto* d = static_cast<FkPlnDat*>(alloc(sizeof(FkPlnDat)));
    if (!d) return nullptr;
    std::memcpy(d->org, org, sizeof d->org);
    std::memcpy(d->d1, d1, sizeof d->d1);
    std::memcpy(d->d2, d2, sizeof d->d2);
    return newSrf(FK_SRF_PLANE, d, area);
}
