#include "pffault.h"
#include "rtsup.h"
#include "vadir.h"

extern "C" KQPLAT_API int32_t VAdirWkFree01(int32_t n, void** recs) {
    int32_t sts = 0;
    if (PfFault("VAdirWkFree01", 0, &sts)) return sts;
    if (n < 0 || (n > 0 && !recs)) return VADIR_ERR_ARG;

    // Every record is one area with its data inside; the array is the
    // caller's. The first release failure is reported, the rest still go.
    int32_t rc = VADIR_OK;
    for (int32_t i = 0; i < n; ++i) {
        if (!recs[i]) continue;
        int32_t r = RsMemFree(recs[i]);
        if (r != 0) {
            // The record stays in the array, still owned, so the caller
            // can release it later.
            if (rc == VADIR_OK) rc = r;
            continue;
        }
        recs[i] = nullptr;
    }
    return rc;
}
