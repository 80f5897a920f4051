// The record of created entities, and the headers and point records the
// stand-in tracks until its reset.
#include <cstdlib>
#include <deque>
#include <mutex>
#include <vector>

#include "es_drw.h"
#include "rtsup.h"

namespace {

std::mutex drwMx;
// A deque, because push_back leaves the pointers handed out by EsDrwGet valid.
std::deque<EsDrwEnt> drwEnts;
std::vector<void*> drwLive;

}  // namespace

namespace esint {

void* drwTrack(size_t bytes) {
    // Asked before calloc, so a forced failure leaves nothing tracked.
    if (RsFailHit()) return nullptr;
    void* p = std::calloc(1, bytes);
    if (!p) return nullptr;
    std::lock_guard<std::mutex> lk(drwMx);
    drwLive.push_back(p);
    return p;
}

int32_t drwRecord(const EsDrwEnt& e) {
    std::lock_guard<std::mutex> lk(drwMx);
    drwEnts.push_back(e);
    // The size after the append is the number: the first entity gets 1 and is found at
    // EsDrwGet(0).
    drwEnts.back().id = static_cast<int32_t>(drwEnts.size());
    return drwEnts.back().id;
}

}  // namespace esint

extern "C" KQPLAT_API int32_t EsDrwCount(void) {
    std::lock_guard<std::mutex> lk(drwMx);
    return static_cast<int32_t>(drwEnts.size());
}

extern "C" KQPLAT_API const EsDrwEnt* EsDrwGet(int32_t i) {
    std::lock_guard<std::mutex> lk(drwMx);
    if (i < 0 || static_cast<size_t>(i) >= drwEnts.size()) return nullptr;
    return &drwEnts[static_cast<size_t>(i)];
}

// Pointers from EsDrwGet, EsCrvHdrNew and EsPntRecNew all end here, while the curves behind the
// headers are not freed. Entity numbers start again at 1.
extern "C" KQPLAT_API void EsDrwReset(void) {
    std::lock_guard<std::mutex> lk(drwMx);
    drwEnts.clear();
    for (void* p : drwLive) std::free(p);
    drwLive.clear();
}

extern "C" KQPLAT_API int32_t EsDrwLive(void) {
    std::lock_guard<std::mutex> lk(drwMx);
    return static_cast<int32_t>(drwLive.size());
}
