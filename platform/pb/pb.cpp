// Path and element records; paths tracked until the reset.
#include <cstdlib>
#include <mutex>
#include <vector>

#include "pb.h"
#include "pffault.h"
#include "rtsup.h"

namespace {
// Guards both pbPaths and pbElmLive; the heap calls for new records run outside it.
std::mutex pbMx;
std::vector<PbPath*> pbPaths;
int32_t pbElmLive = 0;
}  // namespace

extern "C" KQPLAT_API PbPath* PbPathNew(int32_t a, int32_t kind) {
    (void)a;
    int32_t sts = 0;
    // A fault's status is dropped, as the caller sees only null. When the fault fires, RsFailHit
    // is skipped and that request is not counted as an allocation.
    if (PfFault("PbPathNew", 0, &sts) || RsFailHit()) return nullptr;
    auto* p = static_cast<PbPath*>(std::calloc(1, sizeof(PbPath)));
    if (!p) return nullptr;
    p->kind = kind;
    std::lock_guard<std::mutex> lk(pbMx);
    pbPaths.push_back(p);
    return p;
}

extern "C" KQPLAT_API PbElm* PbElmNew(int32_t a, int32_t kind, int32_t b, int32_t n) {
    (void)a, (void)b;
    int32_t sts = 0;
    // With n below 1 neither counter moves. One RsFailHit covers both allocations below.
    if (n < 1 || PfFault("PbElmNew", 0, &sts) || RsFailHit()) return nullptr;
    auto* e = static_cast<PbElm*>(std::calloc(1, sizeof(PbElm)));
    if (!e) return nullptr;
    e->pnt = static_cast<PbPnt*>(std::calloc(static_cast<size_t>(n), sizeof(PbPnt)));
    // pbElmLive is raised only once both blocks exist, so this exit leaves it alone.
    if (!e->pnt) {
        std::free(e);
        return nullptr;
    }
    e->kind = kind;
    e->cap = n;
    std::lock_guard<std::mutex> lk(pbMx);
    ++pbElmLive;
    return e;
}

extern "C" KQPLAT_API int32_t PbElmFree(PbElm* elm) {
    if (!elm) return 0;
    std::free(elm->pnt);
    std::free(elm);
    std::lock_guard<std::mutex> lk(pbMx);
    --pbElmLive;
    return 0;
}

extern "C" KQPLAT_API int32_t PbElmLive(void) {
    std::lock_guard<std::mutex> lk(pbMx);
    return pbElmLive;
}

extern "C" KQPLAT_API int32_t PbPathLive(void) {
    std::lock_guard<std::mutex> lk(pbMx);
    return static_cast<int32_t>(pbPaths.size());
}

extern "C" KQPLAT_API void PbReset(void) {
    std::lock_guard<std::mutex> lk(pbMx);
    // Pointers handed out by PbPathNew dangle from here on; elements and their count are
    // untouched.
    for (PbPath* p : pbPaths) std::free(p);
    pbPaths.clear();
}
