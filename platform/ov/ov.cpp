/*
 * Keeps one process-wide object id in an atomic; a fault's status replaces it on reads.
 */
#include <atomic>

#include "ov.h"
#include "pffault.h"

namespace {
std::atomic<int32_t> ovCur{0};
}  // namespace

extern "C" KQPLAT_API int32_t OvCurObjGet(void) {
    int32_t sts = 0;
    if (PfFault("OvCurObjGet", 0, &sts)) return sts;
    return ovCur.load();
}

extern "C" KQPLAT_API void OvCurObjSet(int32_t id) { ovCur.store(id); }
