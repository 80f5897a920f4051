// The record of display calls, shared by the display operations and the
// functions that read it back.
#ifndef KQ_PLATFORM_ES_DSP_H
#define KQ_PLATFORM_ES_DSP_H

#include "entsup.h"

namespace esint {
void dspRecord(int32_t what, uint32_t owner, const char* label, bool isnull);
int32_t dspCount();
const EsDspRec* dspGet(int32_t i);
void dspClear();
}  // namespace esint

#endif
