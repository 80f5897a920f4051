/* Figure-library stand-in: debug prints of database records. */
#ifndef KQ_PLATFORM_VIVOR_H
#define KQ_PLATFORM_VIVOR_H

#include <stdint.h>

#include "kqplat_api.h"

#include "vadir.h"

#ifdef __cplusplus
extern "C" {
#endif

/* While tracing (debug switch 1 and the current frame's level >= 1),
 * writes the title, the record's type and its data to the trace: the f64
 * slots of a geometry record, the words of a topology record. Null
 * records print as such. No result. */
KQPLAT_API void VIvorSnpOut(const char* title, const VAdirRec* rec);

#ifdef __cplusplus
}
#endif

#endif
