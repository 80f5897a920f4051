#include <cstdio>

#include "KQglbAna.h"
#include "KQglbAnaSjis.h"
#include "KQglbTrc.h"

// No frame of its own: it writes under its caller's trace level.
extern "C" KQGLB_API int32_t KQglbPhd2Snp(const char* title, const phPatchSet* set) {
    if (!kq::dbgOn() || !set) return 0;
    kq::dbgLine("%s", title ? title : "");
    kq::dbgLine(kq::anasjis::kPhNum, set->patnum);
    const double* b = set->mnmxA;
    kq::dbgLine("MIN_X : %8.4f  MIN_Y : %8.4f MIN_Z : %8.4f", b[0], b[2], b[4]);
    kq::dbgLine("MAX_X : %8.4f  MAX_Y : %8.4f MAX_Z : %8.4f", b[1], b[3], b[5]);
    for (int32_t k = 0; k < set->patnum && set->patA; ++k) {
        char ttl[128];
        std::snprintf(ttl, sizeof ttl, kq::anasjis::kPhPatTtl, k + 1);
        KQglbHdPh2Snp(ttl, &set->patA[k]);
    }
    return 0;
}
