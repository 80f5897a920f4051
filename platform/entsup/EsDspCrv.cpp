#include "es_dsp.h"
#include "pffault.h"

// Draws nothing; the call is recorded for tests.
extern "C" int32_t EsDspCrv(uint32_t owner, const char* label, const ycrvSP* crv) {
    int32_t sts = 0;
    if (PfFault("EsDspCrv", 0, &sts)) return sts;
    esint::dspRecord(1, owner, label, crv == nullptr);
    return 0;
}
