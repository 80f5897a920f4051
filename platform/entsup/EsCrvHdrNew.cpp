/*
 * Makes a tracked header for a curve; a null curve is stored here and refused only by EsDrwCrvCre.
 */
#include "es_drw.h"
#include "pffault.h"

extern "C" KQPLAT_API EsCrvHdr* EsCrvHdrNew(ycrvSP* crv) {
    int32_t sts = 0;
    if (PfFault("EsCrvHdrNew", 0, &sts)) return nullptr;
    auto* h = static_cast<EsCrvHdr*>(esint::drwTrack(sizeof(EsCrvHdr)));
    if (h) h->crv = crv;
    return h;
}
