#include "fk_int.h"

using namespace fkint;

extern "C" ysrfSP* FkSrfNewCon(const double org[3], const double xax[3], const double yax[3],
                               const double zax[3], double rad, double ang, int32_t sense,
                               const double area[4]) {
    int32_t sts = 0;
    if (PfFault("FkSrfNewCon", 0, &sts)) return nullptr;
    V3 x, y;
    if (!finite3(org) || !orthoFrame(xax, yax, x, y) || !finite3(zax) || norm(v3(zax)) == 0.0 ||
        !(rad >= 0.0) || !(std::fabs(ang) < 0.5 * kPi) || (rad == 0.0 && ang == 0.0))
        return nullptr;
    // The frame stored orthonormal, then the record and its dgnInf.
    auto* d = static_cast<FkConDat*>(alloc(sizeof(FkConDat)));
    if (!d) return nullptr;
    d->sense = sense;
    std::memcpy(d->org, org, sizeof d->org);
    put(x, d->xax);
    put(y, d->yax);
    put(unit(v3(zax)), d->zax);
    d->rad = rad;
    d->ang = ang;
    return newSrf(FK_SRF_CONE, d, area);
}
