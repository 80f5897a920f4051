#include "fk_int.h"

using namespace fkint;

extern "C" ysrfSP* FkSrfNewTbc(ycrvSP* crv, const double dir[3], const double area[4]) {
    int32_t sts = 0;
    // The directrix is the surface's from here on, also when no surface comes of it.
    if (PfFault("FkSrfNewTbc", 0, &sts)) {
        freeCrv(crv);
        return nullptr;
    }
    if (!crv || !crvDef(crv) || !finite3(dir) || norm(v3(dir)) == 0.0) {
        freeCrv(crv);
        return nullptr;
    }
    // The sweep data, then the record around it.
    auto* d = static_cast<FkTbcDat*>(alloc(sizeof(FkTbcDat)));
    if (!d) {
        freeCrv(crv);
        return nullptr;
    }
    d->crv = crv;
    std::memcpy(d->dir, dir, sizeof d->dir);
    return newSrf(FK_SRF_TABCYL, d, area);
}
