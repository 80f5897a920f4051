/* Common-data library stand-in: the common data block of the current CAM
 * job. The host (and tests) fill the records it points at. */
#ifndef KQ_PLATFORM_DODAD_H
#define KQ_PLATFORM_DODAD_H

#include "KQglbJobd.h"

#ifdef __cplusplus
extern "C" {
#endif

extern KQjobdCommonBlk KQjobdCommon;

#ifdef __cplusplus
}
#endif

#endif
