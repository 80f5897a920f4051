#include "fk_int.h"

using namespace fkint;

extern "C" ycrvSP* FkCrvNewLin(const double p0[3], const double p1[3]) {
    int32_t sts = 0;
    if (PfFault("FkCrvNewLin", 0, &sts)) return nullptr;
    if (!finite3(p0) || !finite3(p1)) return nullptr;
    // A zero-length line is kept: the approximations report it as such.
    return newLin(v3(p0), v3(p1));
}
