#include "fk_int.h"

using namespace fkint;

extern "C" ysrfSP* FkSrfNewRvl(ycrvSP* prof, const double org[3], const double zax[3],
                               int32_t sense, const double area[4]) {
    int32_t sts = 0;
    // The profile is the surface's from here on, also when no surface comes of it.
    if (PfFault("FkSrfNewRvl", 0, &sts)) {
        freeCrv(prof);
        return nullptr;
    }
    if (!prof || !crvDef(prof) || !finite3(org) || !finite3(zax) || norm(v3(zax)) == 0.0) {
        freeCrv(prof);
        return nullptr;
    }
    // The revolution data with a unit axis, then the record and its dgnInf.
    auto* d = static_cast<FkRvlDat*>(alloc(sizeof(FkRvlDat)));
    if (!d) {
        freeCrv(prof);
        return nullptr;
    }
    d->sense = sense;
    d->prof = prof;
    std::memcpy(d->org, org, sizeof d->org);
    put(unit(v3(zax)), d->zax);
    return newSrf(FK_SRF_REVOL, d, area);
}
