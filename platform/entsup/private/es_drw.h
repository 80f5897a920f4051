// The record of created entities and the tracked headers, shared by the
// drawing operations.
#ifndef KQ_PLATFORM_ES_DRW_H
#define KQ_PLATFORM_ES_DRW_H

#include "esdrw.h"

namespace esint {
// A tracked zero-filled block of T, or null when allocation must fail.
void* drwTrack(size_t bytes);
int32_t drwRecord(const EsDrwEnt& e);  // returns the entity number
}  // namespace esint

#endif
