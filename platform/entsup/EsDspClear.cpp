/*
 * Drops the recorded display calls, so counting and indexing start again from 0.
 */
#include "es_dsp.h"

extern "C" void EsDspClear(void) { esint::dspClear(); }
