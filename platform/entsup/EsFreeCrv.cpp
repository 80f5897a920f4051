#include "entsup.h"
#include "fk_int.h"

// Always 0: callers do not test it, and a release must not be refused.
extern "C" int32_t EsFreeCrv(ycrvSP* crv) {
    fkint::freeCrv(crv);
    return 0;
}
