// Working memory helpers: owners of runtime-support areas and the
// library's malloc sites, which honour the test failure switch.
#ifndef KQGLB_INTERNAL_MEM_H
#define KQGLB_INTERNAL_MEM_H

#include <cstdlib>
#include <memory>

#include "pffault.h"
#include "rtsup.h"

namespace kq {

// The standard library's malloc for blocks handed to the host (which frees
// them with free); counted by the failure switch like every allocation. A
// named site (a string literal such as "malloc KQglbNOtDtCre") can also be
// failed on its own, so that a test can make one stage run out of memory
// on every attempt.
inline bool siteFails(const char* site) {
    int32_t sts = 0;
    return site && PfFault(site, 0, &sts) != 0;
}

// A refusal is reported to the runtime, so that the builder can tell a
// stage that ran out of memory from one that failed otherwise.
inline void* xmalloc(size_t bytes, const char* site = nullptr) {
    void* p = RsFailHit() || siteFails(site) ? nullptr : std::malloc(bytes ? bytes : 1);
    if (!p) RsMemRefused();
    return p;
}

inline void* xcalloc(size_t n, size_t size, const char* site = nullptr) {
    void* p = RsFailHit() || siteFails(site) ? nullptr : std::calloc(n ? n : 1, size ? size : 1);
    if (!p) RsMemRefused();
    return p;
}

struct RsDeleter {
    void operator()(void* p) const { RsMemFree(p); }
};

// One runtime-support area, released when the owner goes out of scope.
template <class T>
using RsPtr = std::unique_ptr<T, RsDeleter>;

template <class T>
RsPtr<T> rsAlloc(uint32_t owner, size_t count, bool zero = false) {
    void* p = zero ? RsMemCAlloc(owner, sizeof(T) * count) : RsMemAlloc(owner, sizeof(T) * count);
    return RsPtr<T>(static_cast<T*>(p));
}

}  // namespace kq

#endif
