// Runtime support stand-in: trace context, debug output to a capturable
// sink, owner-tagged areas with accounting and failure injection, and page
// pools that hand out bump-allocated blocks.
#include "rtsup.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

extern "C" {
int8_t RsTrcLvlTbl[RS_TRC_MAXNO + 1];
uint8_t RsDbgOnFlg;
}

namespace {

// ---- trace -------------------------------------------------------------

// The library is linked at load time, never opened later, so its
// thread-local data can sit in the static block: every trace frame then
// reaches it without a call into the dynamic loader.
#define KQ_TLS [[gnu::tls_model("initial-exec")]] thread_local

KQ_TLS RsTrcCtx tlsCtx = {nullptr, 0};

void stderrSink(const char* line, void*) { std::fprintf(stderr, "%s\n", line); }

RsTrcSinkFn sinkFn = stderrSink;
void* sinkCtx = nullptr;

void emit(const std::string& s) { sinkFn(s.c_str(), sinkCtx); }

std::string indent() { return std::string(static_cast<size_t>(tlsCtx.depth > 0 ? tlsCtx.depth : 0), ' '); }

// ---- failure injection ---------------------------------------------------

std::atomic<int64_t> allocCount{0};
std::atomic<int64_t> allocFailAt{0};
std::atomic<int64_t> freeCount{0};
std::atomic<int64_t> freeFailAt{0};

// ---- areas ---------------------------------------------------------------

// Every area is preceded by this header; the magic tells areas from other
// pointers so that a foreign pointer is refused instead of freed.
constexpr uint64_t kAreaMagic = 0x4b51415245413031ull;  // "KQAREA01"
constexpr uint64_t kDeadMagic = 0x4b51444541443031ull;

struct alignas(16) AreaHdr {
    uint64_t magic;
    uint32_t owner;
    uint32_t pad;
    size_t bytes;
    size_t pad2;
};
static_assert(sizeof(AreaHdr) % 16 == 0);

// The counts are taken and given back on every area, from any thread:
// they are atomics, and the mutex guards only the owners' map, whose
// entry is made the first time an owner is seen. Entries are never
// erased (a peak reset clears their peaks in place), so a thread keeps
// the addresses of the owners it saw last in slots of its own.
struct OwnerCnt {
    std::atomic<int64_t> held{0};
    std::atomic<int64_t> peak{0};
};
std::mutex memMx;
// Never destroyed: an area released by another object's destructor at
// exit still finds its owner's counts.
std::unordered_map<uint32_t, OwnerCnt>& owners = *new std::unordered_map<uint32_t, OwnerCnt>;
std::atomic<int64_t> heldAll{0};
// Peaks since RsMemPeakReset: live areas of all owners and of each owner,
// and their bytes.
std::atomic<int64_t> peakAll{0};
std::atomic<int64_t> bytesAll{0};
std::atomic<int64_t> peakBytes{0};

struct OwnerSlot {
    uint32_t owner;
    OwnerCnt* cnt;
};
constexpr size_t kOwnerSlots = 64;
KQ_TLS OwnerSlot ownerSlots[kOwnerSlots];

OwnerCnt& glbOwner(uint32_t owner) {
    OwnerSlot& s = ownerSlots[owner % kOwnerSlots];
    if (!s.cnt || s.owner != owner) {
        std::lock_guard<std::mutex> lk(memMx);
        s = {owner, &owners[owner]};
    }
    return *s.cnt;
}

void glbRaise(std::atomic<int64_t>& peak, int64_t n) {
    int64_t p = peak.load(std::memory_order_relaxed);
    while (n > p && !peak.compare_exchange_weak(p, n, std::memory_order_relaxed)) {
    }
}

void account(uint32_t owner, int delta, size_t bytes) {
    OwnerCnt& c = glbOwner(owner);
    const int64_t n = c.held.fetch_add(delta, std::memory_order_relaxed) + delta;
    const int64_t all = heldAll.fetch_add(delta, std::memory_order_relaxed) + delta;
    const int64_t b = delta * static_cast<int64_t>(bytes);
    const int64_t allBytes = bytesAll.fetch_add(b, std::memory_order_relaxed) + b;
    if (delta > 0) {
        glbRaise(c.peak, n);
        glbRaise(peakAll, all);
        glbRaise(peakBytes, allBytes);
    }
}

// An area that changes size keeps its count and moves the bytes.
void glbResize(int64_t delta) {
    glbRaise(peakBytes, bytesAll.fetch_add(delta, std::memory_order_relaxed) + delta);
}

AreaHdr* hdrOf(void* block) { return reinterpret_cast<AreaHdr*>(block) - 1; }

// Sizes computed from a negative count arrive as huge values; they are
// refused before the header arithmetic can wrap round.
constexpr size_t kMaxBytes = SIZE_MAX / 2;

// Blocks that are not zeroed are filled with a pattern in debug builds,
// so that a caller relying on cleared memory gives itself away there. An
// optimised build leaves them as the heap gives them: the fill touched
// every page of a block before the caller wrote any, and a build's
// polylines and grids paid for pages they never used.
#ifdef NDEBUG
constexpr bool kPoison = false;
#else
constexpr bool kPoison = true;
#endif
void glbPoison(void* p, size_t bytes) {
    if (kPoison) std::memset(p, 0xA5, bytes);
}

// Refused requests of this thread (RsMemRefusals).
KQ_TLS int64_t refusals = 0;
void* refuse() {
    ++refusals;
    return nullptr;
}

// Released small areas are kept by the releasing thread, a list per size
// step, and handed out again: a build takes and gives back thousands of
// small areas of a few sizes, more than the heap's own per-thread lists
// hold. A kept area counts as released. Under the address sanitizer every
// area goes back to the heap, so that a use after release is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeep = false;
#else
constexpr bool kKeep = true;
#endif
constexpr size_t kKeepStep = 16;
constexpr size_t kKeepMaxBytes = 1024;
constexpr size_t kKeepSizes = kKeepMaxBytes / kKeepStep;
// Each list holds at most this many areas, and at most this many bytes
// of them, so that a thread keeps no more than about two megabytes.
constexpr int32_t kKeepDepth = 256;
constexpr size_t kKeepListBytes = 32768;

// The size step of an area of this many bytes, and the bytes the heap
// gives it: every area of a kept size is taken at its step's full size,
// so that any area of the step can serve a later request of it.
size_t glbStep(size_t bytes) { return (bytes ? bytes - 1 : 0) / kKeepStep; }
size_t glbHeapBytes(size_t bytes) {
    if (!kKeep || bytes > kKeepMaxBytes) return sizeof(AreaHdr) + (bytes ? bytes : 1);
    return sizeof(AreaHdr) + (glbStep(bytes) + 1) * kKeepStep;
}

// The lists sit in the static thread-local block, cleared at the start;
// the first area a thread keeps registers the object that empties them
// when the thread ends. After that an area goes to the heap.
enum KeptState : int8_t { kKeptUnused = 0, kKeptOpen = 1, kKeptClosed = 2 };
struct KeptAreas {
    AreaHdr* head[kKeepSizes];
    int32_t count[kKeepSizes];
    int8_t state;
};
KQ_TLS KeptAreas kept;

struct KeptCloser {
    ~KeptCloser() {
        kept.state = kKeptClosed;
        for (AreaHdr*& h : kept.head)
            while (h) {
                AreaHdr* n = *reinterpret_cast<AreaHdr**>(h + 1);
                std::free(h);
                h = n;
            }
    }
};

[[gnu::noinline]] void glbOpenKept() {
    static thread_local KeptCloser closer;
    (void)closer;
    kept.state = kKeptOpen;
}

AreaHdr* glbTakeKept(size_t bytes) {
    if (!kKeep || bytes > kKeepMaxBytes || kept.state != kKeptOpen) return nullptr;
    const size_t st = glbStep(bytes);
    AreaHdr* h = kept.head[st];
    if (!h) return nullptr;
    kept.head[st] = *reinterpret_cast<AreaHdr**>(h + 1);
    kept.count[st]--;
    return h;
}

// Frees the area, or keeps it: the header is marked released either way.
void glbGiveBack(AreaHdr* h) {
    const size_t bytes = h->bytes;
    if (kKeep && bytes <= kKeepMaxBytes && kept.state == kKeptUnused) glbOpenKept();
    if (kKeep && bytes <= kKeepMaxBytes && kept.state == kKeptOpen) {
        const size_t st = glbStep(bytes);
        const auto depth = static_cast<int32_t>(kKeepListBytes / ((st + 1) * kKeepStep));
        if (kept.count[st] < kKeepDepth && kept.count[st] < depth) {
            *reinterpret_cast<AreaHdr**>(h + 1) = kept.head[st];
            kept.head[st] = h;
            kept.count[st]++;
            return;
        }
    }
    std::free(h);
}

void* areaNew(uint32_t owner, size_t bytes, bool zero) {
    if (RsFailHit() || bytes > kMaxBytes) return refuse();
    AreaHdr* h = glbTakeKept(bytes);
    if (!h) h = static_cast<AreaHdr*>(std::malloc(glbHeapBytes(bytes)));
    if (!h) return refuse();
    h->magic = kAreaMagic;
    h->owner = owner;
    h->bytes = bytes;
    void* p = h + 1;
    if (zero)
        std::memset(p, 0, bytes);
    else
        glbPoison(p, bytes);
    account(owner, +1, bytes);
    return p;
}

// ---- pools ---------------------------------------------------------------

constexpr uint64_t kPoolMagic = 0x4b51504f4f4c3031ull;

struct alignas(16) PoolBlk {
    RsPool* pool;
    size_t bytes;
    uint32_t big;  // 1: a chunk of its own, 0: carved from a page
    uint32_t live;
    size_t pad;
};
static_assert(sizeof(PoolBlk) % 16 == 0);

struct Chunk {
    Chunk* next;
    Chunk* prev;
    size_t size;
    size_t used;
    // data follows, 16-aligned
};
constexpr size_t kChunkHdr = (sizeof(Chunk) + 15) & ~size_t(15);

std::atomic<int64_t> poolsLive{0};

}  // namespace

struct RsPool {
    uint64_t magic;
    uint32_t owner;
    size_t pagesize;
    Chunk* pages;  // bump pages, newest first
    Chunk* bigs;   // big blocks, doubly linked
    int64_t blocks;
    RsPoolUse use;  // pages, big blocks and bytes held, with their peaks
};

namespace {

// A chunk wanted zeroed comes from calloc: a fresh mapping is zero
// already, and the heap clears only what it must.
Chunk* chunkNew(size_t data, bool zero = false) {
    auto* c = static_cast<Chunk*>(zero ? std::calloc(1, kChunkHdr + data) : std::malloc(kChunkHdr + data));
    if (!c) return nullptr;
    c->next = c->prev = nullptr;
    c->size = data;
    c->used = 0;
    return c;
}

char* chunkData(Chunk* c) { return reinterpret_cast<char*>(c) + kChunkHdr; }

void glbUse(RsPool* pool, int64_t pages, int64_t bigs, int64_t bytes) {
    RsPoolUse& u = pool->use;
    u.pages += pages;
    u.bigs += bigs;
    u.bytes += bytes;
    if (u.bytes > u.peakBytes) u.peakBytes = u.bytes;
    if (u.bigs > u.peakBigs) u.peakBigs = u.bigs;
}

void* poolNew(RsPool* pool, size_t bytes, bool zero) {
    if (!pool || pool->magic != kPoolMagic) return nullptr;
    if (RsFailHit() || bytes > kMaxBytes) return refuse();
    size_t need = sizeof(PoolBlk) + ((bytes + 15) & ~size_t(15));
    PoolBlk* b = nullptr;
    if (need > pool->pagesize / 4) {
        // Large requests get a chunk of their own, so freeing them gives
        // the memory back at once.
        Chunk* c = chunkNew(need, zero);
        if (!c) return refuse();
        glbUse(pool, 0, 1, static_cast<int64_t>(need));
        c->next = pool->bigs;
        if (pool->bigs) pool->bigs->prev = c;
        pool->bigs = c;
        b = reinterpret_cast<PoolBlk*>(chunkData(c));
        b->big = 1;
    } else {
        Chunk* pg = pool->pages;
        if (!pg || pg->size - pg->used < need) {
            pg = chunkNew(pool->pagesize);
            if (!pg) return refuse();
            glbUse(pool, 1, 0, static_cast<int64_t>(pool->pagesize));
            pg->next = pool->pages;
            pool->pages = pg;
        }
        b = reinterpret_cast<PoolBlk*>(chunkData(pg) + pg->used);
        pg->used += need;
        b->big = 0;
    }
    b->pool = pool;
    b->bytes = bytes;
    b->live = 1;
    pool->blocks++;
    void* p = b + 1;
    if (!zero)
        glbPoison(p, bytes);
    else if (!b->big)
        std::memset(p, 0, bytes);
    return p;
}

}  // namespace

extern "C" {

// ---- trace -------------------------------------------------------------

RsTrcCtx* RsTrcCtxGet(void) { return &tlsCtx; }

RsTrcFrm* RsTrcCurFrm(void) { return tlsCtx.cur; }

void RsTrcSinkSet(RsTrcSinkFn fn, void* ctx) {
    sinkFn = fn ? fn : stderrSink;
    sinkCtx = fn ? ctx : nullptr;
}

void RsTrcEnter(const RsTrcDsc* dsc) {
    if (!dsc) return;
    char buf[256];
    std::snprintf(buf, sizeof buf, ">> %s (%u)", dsc->name ? dsc->name : "?", dsc->trcno);
    emit(indent() + buf);
}

void RsTrcLeave(int32_t kind, const char* name, uint32_t trcno) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "<< %s (%u) %d", name ? name : "?", trcno, kind);
    emit(indent() + buf);
}

void RsDbgLine(const char* text) { emit(text ? text : ""); }

void RsTrcErrSts(int32_t sts) {
    char buf[256];
    const RsTrcFrm* f = tlsCtx.cur;
    std::snprintf(buf, sizeof buf, "!! status %d in %s", sts,
                  f && f->dsc && f->dsc->name ? f->dsc->name : "?");
    emit(indent() + buf);
}

void RsDbgDump(const char* label, const char* fmt, const void* data, int32_t count,
               int32_t perline) {
    emit(label ? label : "");
    if (!data || count <= 0 || !fmt) return;
    if (perline <= 0) perline = 1;
    // The letter of the first conversion decides how the elements are read:
    // after '%', skip flags, width, precision and length.
    char conv = 0;
    for (const char* p = fmt; *p; ++p) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        const char* q = p + 1;
        while (*q && std::strchr("-+ #0123456789.hlLqjzt*", *q)) ++q;
        if (*q && std::strchr("diuxXfFeEgGc", *q)) conv = *q;
        break;
    }
    std::string line;
    char buf[128];
    for (int32_t i = 0; i < count; ++i) {
        switch (conv) {
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
            std::snprintf(buf, sizeof buf, fmt, static_cast<const double*>(data)[i]);
            break;
        case 'c':
            std::snprintf(buf, sizeof buf, fmt, static_cast<const unsigned char*>(data)[i]);
            break;
        default:
            std::snprintf(buf, sizeof buf, fmt, static_cast<const int32_t*>(data)[i]);
            break;
        }
        line += ' ';
        line += buf;
        if ((i + 1) % perline == 0 || i + 1 == count) {
            emit(line);
            line.clear();
        }
    }
}

// ---- areas ---------------------------------------------------------------

void* RsMemAlloc(uint32_t owner, size_t bytes) { return areaNew(owner, bytes, false); }

void* RsMemCAlloc(uint32_t owner, size_t bytes) { return areaNew(owner, bytes, true); }

void* RsMemRealloc(void* block, size_t bytes) {
    if (!block) return RsMemAlloc(0, bytes);
    AreaHdr* h = hdrOf(block);
    if (h->magic != kAreaMagic) return nullptr;
    if (RsFailHit() || bytes > kMaxBytes) return refuse();
    size_t old = h->bytes;
    auto* n = static_cast<AreaHdr*>(std::realloc(h, glbHeapBytes(bytes)));
    if (!n) return refuse();
    n->bytes = bytes;
    glbResize(static_cast<int64_t>(bytes) - static_cast<int64_t>(old));
    if (bytes > old) glbPoison(reinterpret_cast<char*>(n + 1) + old, bytes - old);
    return n + 1;
}

int32_t RsMemFree(void* block) {
    if (!block) return 0;
    AreaHdr* h = hdrOf(block);
    if (h->magic != kAreaMagic) return -2;
    int64_t at = freeFailAt.load();
    if (at > 0 && ++freeCount == at) return -1;
    h->magic = kDeadMagic;
    account(h->owner, -1, h->bytes);
    glbGiveBack(h);
    return 0;
}

void RsMemCopy(void* dst, const void* src, size_t bytes) {
    if (bytes) std::memmove(dst, src, bytes);
}

// ---- pools ---------------------------------------------------------------

RsPool* RsPoolCreate(uint32_t owner, size_t pagesize) {
    if (RsFailHit()) return static_cast<RsPool*>(refuse());
    auto* p = static_cast<RsPool*>(std::malloc(sizeof(RsPool)));
    if (!p) return static_cast<RsPool*>(refuse());
    p->magic = kPoolMagic;
    p->owner = owner;
    p->pagesize = pagesize < 1024 ? 1024 : pagesize;
    p->pages = nullptr;
    p->bigs = nullptr;
    p->blocks = 0;
    p->use = RsPoolUse{};
    poolsLive++;
    return p;
}

void* RsPoolAlloc(RsPool* pool, size_t bytes) { return poolNew(pool, bytes, false); }

void* RsPoolCAlloc(RsPool* pool, size_t bytes) { return poolNew(pool, bytes, true); }

void RsPoolFree(void* block) {
    if (!block) return;
    auto* b = reinterpret_cast<PoolBlk*>(block) - 1;
    RsPool* pool = b->pool;
    if (!pool || pool->magic != kPoolMagic || !b->live) return;
    b->live = 0;
    pool->blocks--;
    if (b->big) {
        Chunk* c = reinterpret_cast<Chunk*>(reinterpret_cast<char*>(b) - kChunkHdr);
        if (c->prev) c->prev->next = c->next; else pool->bigs = c->next;
        if (c->next) c->next->prev = c->prev;
        glbUse(pool, 0, -1, -static_cast<int64_t>(c->size));
        std::free(c);
    }
    // Page blocks stay in their page until the pool goes.
}

void RsPoolDelete(RsPool* pool) {
    if (!pool || pool->magic != kPoolMagic) return;
    for (Chunk* c = pool->pages; c;) { Chunk* n = c->next; std::free(c); c = n; }
    for (Chunk* c = pool->bigs; c;) { Chunk* n = c->next; std::free(c); c = n; }
    pool->magic = 0;
    std::free(pool);
    poolsLive--;
}

// ---- accounting ----------------------------------------------------------

int64_t RsMemHeld(uint32_t owner) {
    std::lock_guard<std::mutex> lk(memMx);
    auto it = owners.find(owner);
    return it == owners.end() ? 0 : it->second.held.load(std::memory_order_relaxed);
}

int64_t RsMemPeakAll(void) { return peakAll.load(std::memory_order_relaxed); }

int64_t RsMemPeak(uint32_t owner) {
    std::lock_guard<std::mutex> lk(memMx);
    auto it = owners.find(owner);
    return it == owners.end() ? 0 : it->second.peak.load(std::memory_order_relaxed);
}

int64_t RsMemPeakBytes(void) { return peakBytes.load(std::memory_order_relaxed); }

void RsMemPeakReset(void) {
    std::lock_guard<std::mutex> lk(memMx);
    for (auto& kv : owners) {
        const int64_t h = kv.second.held.load(std::memory_order_relaxed);
        kv.second.peak.store(h > 0 ? h : 0, std::memory_order_relaxed);
    }
    peakAll.store(heldAll.load(std::memory_order_relaxed), std::memory_order_relaxed);
    peakBytes.store(bytesAll.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

void RsPoolUsage(const RsPool* pool, RsPoolUse* use) {
    if (!use) return;
    *use = pool && pool->magic == kPoolMagic ? pool->use : RsPoolUse{};
}

int64_t RsMemHeldAll(void) { return heldAll.load(std::memory_order_relaxed); }

int64_t RsPoolLive(void) { return poolsLive.load(); }

int64_t RsPoolBlocks(const RsPool* pool) { return pool ? pool->blocks : 0; }

void RsFailAllocAt(int64_t n) {
    allocCount = 0;
    allocFailAt = n;
}

void RsFailFreeAt(int64_t n) {
    freeCount = 0;
    freeFailAt = n;
}

int64_t RsAllocCount(void) { return allocCount.load(); }

void RsFailReset(void) {
    allocCount = 0;
    allocFailAt = 0;
    freeCount = 0;
    freeFailAt = 0;
}

int32_t RsFailHit(void) {
    int64_t n = ++allocCount;
    int64_t at = allocFailAt.load();
    return at > 0 && n == at ? 1 : 0;
}

int64_t RsMemRefusals(void) { return refusals; }

void RsMemRefused(void) { ++refusals; }

}  // extern "C"
