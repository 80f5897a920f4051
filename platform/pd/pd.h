/* Print library stand-in for tool-path records: writes a path or an
 * element record to the trace while tracing (the debug switch is 1 and
 * the current frame's level is at least 1). */
#ifndef KQ_PLATFORM_PD_H
#define KQ_PLATFORM_PD_H

#include <stdint.h>

#include "kqplat_api.h"
#include "pb.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The path's name, box, counters and settings under label; owner and a
 * are not read. 0, or a fault's status. */
KQPLAT_API int32_t PdPathDump(uint32_t owner, const char* label, const PbPath* path, int32_t a);
/* The element's header, box and points under label. */
KQPLAT_API int32_t PdElmDump(uint32_t owner, const char* label, const PbElm* elm);

#ifdef __cplusplus
}
#endif

#endif
