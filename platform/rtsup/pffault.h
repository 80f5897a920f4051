/* Fault injection shared by the platform stand-ins: a test names an
 * operation (and optionally an entity id) and which call of it must fail
 * with which status. Every stand-in operation asks PfFault before it does
 * its work. */
#ifndef KQ_PLATFORM_PFFAULT_H
#define KQ_PLATFORM_PFFAULT_H

#include <stdint.h>

#include "kqplat_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The nth call (1 = the next) of op from now returns sts; with id not 0
 * only calls for that id are counted. nth 0 makes every such call fail. */
KQPLAT_API void PfFaultSet(const char* op, int32_t id, int64_t nth, int32_t sts);
/* Forget every fault that was set. */
KQPLAT_API void PfFaultClear(void);
/* 1 and *sts set when this call of op (for id) must fail, else 0. */
KQPLAT_API int32_t PfFault(const char* op, int32_t id, int32_t* sts);
/* Calls of op made by the calling thread since the last PfFaultClear. */
KQPLAT_API int64_t PfCalls(const char* op);

#ifdef __cplusplus
}
#endif

#endif
