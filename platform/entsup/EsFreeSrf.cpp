#include "entsup.h"
#include "fk_rel.h"

// Always 0: loops, their curves, kind data, dgnInf and the inside-test
// cache go with the record.
extern "C" int32_t EsFreeSrf(ysrfSP* srf) {
    FkSrfRelease(srf);
    return 0;
}
