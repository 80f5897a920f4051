// The drawing's copies of paths and elements, and the recorded markers.
#include <deque>
#include <mutex>
#include <vector>

#include "pffault.h"
#include "vk.h"

namespace {

// The element record with its own points: elm.pnt is set to the pnt vector beside it, not to the
// caller's array.
struct ElmCopy {
    PbElm elm{};
    std::vector<PbPnt> pnt;
};
struct PathCopy {
    PbPath path{};
    std::deque<ElmCopy> elms;
};

std::mutex vkMx;
// Deques, because adding at the end leaves the addresses of existing entries valid. Pointers
// handed out by the Get calls therefore survive later additions, up to VkReset.
std::deque<PathCopy> vkPaths;
std::deque<VkMark> vkMarks;

// Ids count from 1, so id 1 is entry 0; a null, zero or too large id gives null. The caller holds
// vkMx, since the deque may grow in another thread.
PathCopy* pathOf(const int32_t* id) {
    if (!id || *id < 1 || static_cast<size_t>(*id) > vkPaths.size()) return nullptr;
    return &vkPaths[static_cast<size_t>(*id - 1)];
}

}  // namespace

extern "C" KQPLAT_API int32_t VkPathCre(int32_t a, int32_t b, int32_t c, const PbPath* path,
                                        int32_t d, int32_t* pathId) {
    (void)a, (void)b, (void)c, (void)d;
    int32_t sts = 0;
    // A fault reported here returns its status before any argument is checked or anything is
    // stored.
    if (PfFault("VkPathCre", 0, &sts)) return sts;
    if (!path || !pathId) return VK_ERR_ARG;
    std::lock_guard<std::mutex> lk(vkMx);
    vkPaths.emplace_back();
    vkPaths.back().path = *path;
    *pathId = static_cast<int32_t>(vkPaths.size());
    return 0;
}

extern "C" KQPLAT_API int32_t VkElmAdd(const int32_t* pathId, const PbElm* elm, int32_t a,
                                       int32_t* elmId) {
    (void)a;
    int32_t sts = 0;
    if (PfFault("VkElmAdd", 0, &sts)) return sts;
    // A count above the element's capacity is refused, so the copy below reads no further than cap
    // points. Zero points are accepted.
    if (!elm || !elmId || elm->hdr.npnt < 0 || elm->hdr.npnt > elm->cap) return VK_ERR_ARG;
    std::lock_guard<std::mutex> lk(vkMx);
    PathCopy* p = pathOf(pathId);
    if (!p) return VK_ERR_PATH;
    p->elms.emplace_back();
    ElmCopy& e = p->elms.back();
    e.elm = *elm;
    e.pnt.assign(elm->pnt, elm->pnt + elm->hdr.npnt);
    // Without this the copy would still point into the caller's array. It is done on the entry
    // already in the deque, whose vector no longer moves.
    e.elm.pnt = e.pnt.data();
    *elmId = static_cast<int32_t>(p->elms.size());
    return 0;
}

extern "C" KQPLAT_API int32_t VkPathUpd(int32_t a, int32_t b, int32_t c, const int32_t* pathId,
                                        const PbPath* path, int32_t d) {
    (void)a, (void)b, (void)c, (void)d;
    int32_t sts = 0;
    if (PfFault("VkPathUpd", 0, &sts)) return sts;
    if (!path) return VK_ERR_ARG;
    std::lock_guard<std::mutex> lk(vkMx);
    PathCopy* p = pathOf(pathId);
    if (!p) return VK_ERR_PATH;
    // The record alone is replaced; elements added earlier stay with the path.
    p->path = *path;
    return 0;
}

extern "C" KQPLAT_API int32_t VkMarkShow(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                                         int32_t kind, int32_t size, int32_t f,
                                         const double pnt[3]) {
    (void)a, (void)b, (void)c, (void)d, (void)e, (void)f;
    int32_t sts = 0;
    if (PfFault("VkMarkShow", 0, &sts)) return sts;
    if (!pnt) return VK_ERR_ARG;
    std::lock_guard<std::mutex> lk(vkMx);
    vkMarks.push_back(VkMark{kind, size, {pnt[0], pnt[1], pnt[2]}});
    return 0;
}

extern "C" KQPLAT_API int32_t VkMarkCount(void) {
    std::lock_guard<std::mutex> lk(vkMx);
    return static_cast<int32_t>(vkMarks.size());
}

extern "C" KQPLAT_API const VkMark* VkMarkGet(int32_t i) {
    // The lock covers the lookup, not the use of the returned pointer, which ends with VkReset.
    std::lock_guard<std::mutex> lk(vkMx);
    if (i < 0 || static_cast<size_t>(i) >= vkMarks.size()) return nullptr;
    return &vkMarks[static_cast<size_t>(i)];
}

extern "C" KQPLAT_API int32_t VkPathCount(void) {
    std::lock_guard<std::mutex> lk(vkMx);
    return static_cast<int32_t>(vkPaths.size());
}

extern "C" KQPLAT_API const PbPath* VkPathGet(int32_t i) {
    std::lock_guard<std::mutex> lk(vkMx);
    if (i < 0 || static_cast<size_t>(i) >= vkPaths.size()) return nullptr;
    return &vkPaths[static_cast<size_t>(i)].path;
}

// i counts from 0, unlike the ids: the path created with id 3 is i = 2. An index out of range
// answers 0, the same as a path without elements.
extern "C" KQPLAT_API int32_t VkElmCount(int32_t i) {
    std::lock_guard<std::mutex> lk(vkMx);
    if (i < 0 || static_cast<size_t>(i) >= vkPaths.size()) return 0;
    return static_cast<int32_t>(vkPaths[static_cast<size_t>(i)].elms.size());
}

extern "C" KQPLAT_API const PbElm* VkElmGet(int32_t i, int32_t j) {
    std::lock_guard<std::mutex> lk(vkMx);
    if (i < 0 || static_cast<size_t>(i) >= vkPaths.size()) return nullptr;
    auto& el = vkPaths[static_cast<size_t>(i)].elms;
    if (j < 0 || static_cast<size_t>(j) >= el.size()) return nullptr;
    return &el[static_cast<size_t>(j)].elm;
}

// Frees the copied points with their paths; the next path created gets id 1 again.
extern "C" KQPLAT_API void VkReset(void) {
    std::lock_guard<std::mutex> lk(vkMx);
    vkPaths.clear();
    vkMarks.clear();
}
