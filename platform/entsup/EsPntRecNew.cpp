/*
 * Makes a tracked, zero-filled point record; a fault and a failed allocation both give null.
 */
#include "es_drw.h"
#include "pffault.h"

extern "C" KQPLAT_API EsPntRec* EsPntRecNew(void) {
    int32_t sts = 0;
    if (PfFault("EsPntRecNew", 0, &sts)) return nullptr;
    return static_cast<EsPntRec*>(esint::drwTrack(sizeof(EsPntRec)));
}
