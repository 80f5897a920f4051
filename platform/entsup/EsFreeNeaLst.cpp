#include "entsup.h"
#include "rtsup.h"

// Nearest-point lists are single runtime-support areas.
extern "C" int32_t EsFreeNeaLst(void* lst) { return RsMemFree(lst); }
