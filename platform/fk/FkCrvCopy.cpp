/*
 * Duplicates a curve through copyCrv, or returns null when PfFault reports a fault.
 */
#include "fk_int.h"

using namespace fkint;

extern "C" ycrvSP* FkCrvCopy(const ycrvSP* crv) {
    int32_t sts = 0;
    if (PfFault("FkCrvCopy", 0, &sts)) return nullptr;
    return copyCrv(crv);
}
