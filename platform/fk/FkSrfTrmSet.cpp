#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg bad arguments.
extern "C" int32_t FkSrfTrmSet(ysrfSP* srf, int32_t nlop, FkTrmLop* lopA) {
    int32_t sts = 0;
    if (PfFault("FkSrfTrmSet", 0, &sts)) return sts;
    if (!srf || nlop < 0 || (nlop > 0 && !lopA)) return kErrArg;
    // The old loops go, and with them the inside-test cache built on them.
    freeLoops(srf->nlop, srf->lopA);
    if (srf->uvc && FkUvCacheFree) FkUvCacheFree(srf->uvc);
    srf->uvc = nullptr;
    srf->nlop = nlop;
    srf->lopA = nlop > 0 ? lopA : nullptr;
    if (nlop == 0) freeArea(lopA);
    return kOk;
}
