// The library's process-wide state of the analyses: the work-buffer block
// of the facet sets and the head of the work arena, with the releases that
// set-up, tear-down and the arena calls share.
#ifndef KQGLB_ANA_WRK_H
#define KQGLB_ANA_WRK_H

#include <cstddef>

#include "KQglbAna.h"

namespace kq {

// Owners (trace numbers) of the areas.
inline constexpr uint32_t kOwnBlock = 75601;
inline constexpr uint32_t kOwnArena = 75603;
inline constexpr uint32_t kOwnFacet = 75620;

// The block (null before KQglbInt and after KQglbTrm) and the arena head.
extern phnWrk* gPhnWrk;
extern wrkArena gArena;

// Releases the six triangulation buffers of the block and clears their
// words (the capacities included); the block stays.
void anaWrkBufFree(phnWrk* w);
// Releases the block with its buffers (nothing when there is none).
void anaBlockFree();
// Frees every chained node with its block; the head keeps its own block.
void anaArenaFreeChain();
// Frees the whole arena and clears the head.
void anaArenaFreeAll();
// Arena memory for n records of T (uninitialised), null when not served.
template <class T>
T* arenaGet(size_t n) {
    void* p = nullptr;
    const size_t bytes = sizeof(T) * (n ? n : 1);
    if (bytes > size_t(KQ_ARENA_MAXREQ)) return nullptr;
    if (KQglbPhWrkGet(int32_t(bytes), &p) != KQ_WRK_OK) return nullptr;
    return static_cast<T*>(p);
}

}  // namespace kq

#endif
