/*
 * Counts the display calls recorded since the last clear; calls stopped by a fault are not among
 * them.
 */
#include "es_dsp.h"

extern "C" int32_t EsDspCount(void) { return esint::dspCount(); }
