#include "entsup.h"
#include "fk_rel.h"

// Always 0: callers do not test it, and a release must not be refused.
extern "C" int32_t EsFreeCrv(ycrvSP* crv) {
    FkCrvRelease(crv);
    return 0;
}
