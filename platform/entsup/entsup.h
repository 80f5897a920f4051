/* Entity library stand-in: release of kernel objects and work arrays, and
 * the display calls, which draw nothing here but are recorded so that a
 * test can see what would have been shown. */
#ifndef KQ_PLATFORM_ENTSUP_H
#define KQ_PLATFORM_ENTSUP_H

#include <stdint.h>

#include "kqplat_api.h"

#include "fk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Each accepts null; the result of the first two is 0. */
KQPLAT_API int32_t EsFreeCrv(ycrvSP* crv);
KQPLAT_API int32_t EsFreeSrf(ysrfSP* srf);
/* Releases an output array of the approximations; non-zero on failure. */
KQPLAT_API int32_t EsFreeWork(void* work);
KQPLAT_API int32_t EsFreeNeaLst(void* lst);

/* Display under a label; the objects may be null. */
KQPLAT_API int32_t EsDspCrv(uint32_t owner, const char* label, const ycrvSP* crv);
KQPLAT_API int32_t EsDspSrf(uint32_t owner, const char* label, const ysrfSP* srf, uint32_t mask);

/* ---- the record of display calls (tests) ---- */
typedef struct EsDspRec {
    int32_t what;        /* 1 curve, 2 surface */
    uint32_t owner;
    char label[64];
    int32_t isnull;      /* the object was null */
} EsDspRec;

KQPLAT_API int32_t EsDspCount(void);
KQPLAT_API const EsDspRec* EsDspGet(int32_t i);
KQPLAT_API void EsDspClear(void);

#ifdef __cplusplus
}
#endif

#endif
