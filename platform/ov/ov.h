/* Object library stand-in: the current geometry object of the model
 * database. */
#ifndef KQ_PLATFORM_OV_H
#define KQ_PLATFORM_OV_H

#include <stdint.h>

#include "kqplat_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The current object's id (0 when none was set), or a fault's status. */
KQPLAT_API int32_t OvCurObjGet(void);
/* Tests: sets the current object. */
KQPLAT_API void OvCurObjSet(int32_t id);

#ifdef __cplusplus
}
#endif

#endif
