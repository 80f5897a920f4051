#include "es_dsp.h"
#include "pffault.h"

// Draws nothing; the call is recorded for tests. The mask is not kept.
extern "C" int32_t EsDspSrf(uint32_t owner, const char* label, const ysrfSP* srf, uint32_t mask) {
    (void)mask;
    int32_t sts = 0;
    if (PfFault("EsDspSrf", 0, &sts)) return sts;
    esint::dspRecord(2, owner, label, srf == nullptr);
    return 0;
}
