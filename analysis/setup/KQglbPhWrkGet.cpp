#include "KQglbAna.h"
#include "KQglbAnaWrk.h"
#include "KQglbTrc.h"

namespace {

const RsTrcDsc kDsc = {75603, "KQglbPhWrkGet"};

// Create or reset: the first block stays (emptied); chained blocks go,
// including those of requests served before the first creation.
int32_t glbArenaReset() {
    kq::anaArenaFreeChain();
    if (kq::gArena.blkData) {
        kq::gArena.blkUsed = 0;
        return KQ_WRK_OK;
    }
    void* blk = RsMemAlloc(kq::kOwnArena, KQ_ARENA_BLOCK);
    if (!blk) {
        kq::gArena = wrkArena{0, 0, nullptr, nullptr};
        return KQ_WRK_ERR_MEM;
    }
    kq::gArena = wrkArena{KQ_ARENA_BLOCK, 0, blk, nullptr};
    return KQ_WRK_OK;
}

// A request of r rounded bytes: the first node with more than r bytes
// free, else a new node at the end of the chain.
int32_t glbArenaTake(int32_t r, void** out) {
    wrkArena* last = &kq::gArena;
    for (wrkArena* n = &kq::gArena; n; n = n->blkNext) {
        if (n->blkSize - n->blkUsed > r) {
            *out = static_cast<char*>(n->blkData) + n->blkUsed;
            n->blkUsed += r;
            return KQ_WRK_OK;
        }
        last = n;
    }
    const int32_t size = r <= KQ_ARENA_BLOCK ? KQ_ARENA_BLOCK : (r / KQ_ARENA_STEP + 1) * KQ_ARENA_STEP;
    auto* node = static_cast<wrkArena*>(RsMemAlloc(kq::kOwnArena, sizeof(wrkArena)));
    if (!node) return KQ_WRK_ERR_MEM;
    void* blk = RsMemAlloc(kq::kOwnArena, size_t(size));
    if (!blk) {
        RsMemFree(node);
        return KQ_WRK_ERR_MEM;
    }
    *node = wrkArena{size, r, blk, nullptr};
    last->blkNext = node;
    *out = blk;
    return KQ_WRK_OK;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbPhWrkGet(int32_t size, void** out) {
    kq::Frame f(kDsc);
    if (size < 0) {
        kq::anaArenaFreeAll();
        return KQ_WRK_OK;
    }
    if (size == 0) return glbArenaReset();
    if (!out) return KQ_WRK_ERR_MEM;
    // A failed request hands back null rather than leaving the caller's
    // pointer as it was.
    *out = nullptr;
    if (size > KQ_ARENA_MAXREQ) return KQ_WRK_ERR_MEM;
    const int32_t r = ((size - 1) & ~7) + 8;
    return glbArenaTake(r, out);
}
