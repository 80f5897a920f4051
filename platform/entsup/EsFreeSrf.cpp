#include "entsup.h"
#include "fk_int.h"

// Always 0: loops, their curves, kind data, dgnInf and the inside-test
// cache go with the record.
extern "C" int32_t EsFreeSrf(ysrfSP* srf) {
    fkint::freeSrf(srf);
    return 0;
}
