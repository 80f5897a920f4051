#include "entsup.h"
#include "pffault.h"
#include "rtsup.h"

// 0 released (also for null), the release status otherwise. An injected
// fault still releases the array: the caller's failure path has no second
// chance to, and the test of that path must not see a leak.
extern "C" int32_t EsFreeWork(void* work) {
    int32_t sts = 0;
    if (PfFault("EsFreeWork", 0, &sts)) {
        RsMemFree(work);
        return sts;
    }
    return RsMemFree(work);
}
