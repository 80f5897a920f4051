#include "es_dsp.h"

// Null past the end; valid until the next EsDspClear.
extern "C" const EsDspRec* EsDspGet(int32_t i) { return esint::dspGet(i); }
