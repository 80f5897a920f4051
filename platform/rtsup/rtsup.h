/* Runtime support: trace frames and debug output, owner-tagged memory
 * areas and page pools.
 *
 * Terms:
 *   trace number  every traced function owns a constant descriptor
 *                 {number, name}; the number selects its level in the
 *                 level table and tags its memory areas (the owner).
 *   frame         pushed on the calling thread's context on entry; its
 *                 level byte gates the debug output of the call.
 *   area          a block of memory tagged with an owner number; the
 *                 library counts what each owner still holds.
 *   pool          a page pool; blocks come from pages and go when the
 *                 pool is deleted.
 *
 * Everything here is C-callable: the host calls the release functions and
 * the trace switches directly. */
#ifndef KQ_PLATFORM_RTSUP_H
#define KQ_PLATFORM_RTSUP_H

#include <stddef.h>
#include <stdint.h>

#include "kqplat_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- trace ------------------------------------------------------------ */

typedef struct RsTrcDsc {
    uint32_t trcno;   /* trace number and owner number */
    const char* name; /* function name */
} RsTrcDsc;

typedef struct RsTrcFrm {
    struct RsTrcFrm* prev;
    const RsTrcDsc* dsc;
    int8_t level;
} RsTrcFrm;

typedef struct RsTrcCtx {
    RsTrcFrm* cur; /* current frame, null outside any traced call */
    int32_t depth;
} RsTrcCtx;

/* Highest trace number the level table covers. */
#define RS_TRC_MAXNO 600000

/* The calling thread's trace context. */
KQPLAT_API RsTrcCtx* RsTrcCtxGet(void);
/* Per-trace-number level: 0 silent, >0 entry and exit, <0 entry only. */
extern KQPLAT_API int8_t RsTrcLvlTbl[RS_TRC_MAXNO + 1];
/* Main debug switch: debug output only when it is 1. */
extern KQPLAT_API uint8_t RsDbgOnFlg;

KQPLAT_API void RsTrcEnter(const RsTrcDsc* dsc);
KQPLAT_API void RsTrcLeave(int32_t kind, const char* name, uint32_t trcno);
/* The current frame of the calling thread, null outside traced calls. */
KQPLAT_API RsTrcFrm* RsTrcCurFrm(void);
/* Labelled dump of count values, perline to a line. The element type
 * follows the conversion of fmt: d, i, x, u read i32; f, F, e, g read f64;
 * c reads bytes. */
KQPLAT_API void RsDbgDump(const char* label, const char* fmt, const void* data, int32_t count,
               int32_t perline);
/* One trace line; the bytes pass unchanged. */
KQPLAT_API void RsDbgLine(const char* text);
/* Walk-back record of an error status of the current frame. */
KQPLAT_API void RsTrcErrSts(int32_t sts);

/* Every trace line ends up in the sink; by default standard error. */
typedef void (*RsTrcSinkFn)(const char* line, void* ctx);
KQPLAT_API void RsTrcSinkSet(RsTrcSinkFn fn, void* ctx);

/* ---- memory areas ---------------------------------------------------- */

/* A block or null; not zeroed (filled with 0xA5 so that reliance on zero
 * shows up). Zero bytes give a valid, freeable block. */
KQPLAT_API void* RsMemAlloc(uint32_t owner, size_t bytes);
/* A zero-filled block or null. */
KQPLAT_API void* RsMemCAlloc(uint32_t owner, size_t bytes);
/* Resized block (it may move) or null; after null the old block stays
 * valid and owned. A null block behaves as RsMemAlloc with owner 0. */
KQPLAT_API void* RsMemRealloc(void* block, size_t bytes);
/* 0 freed (also for null); negative when the block is not an area or a
 * failure was injected. */
KQPLAT_API int32_t RsMemFree(void* block);
/* Byte copy, overlapping ranges allowed. */
KQPLAT_API void RsMemCopy(void* dst, const void* src, size_t bytes);

/* ---- pools ------------------------------------------------------------- */

typedef struct RsPool RsPool;

KQPLAT_API RsPool* RsPoolCreate(uint32_t owner, size_t pagesize);
KQPLAT_API void* RsPoolAlloc(RsPool* pool, size_t bytes);
KQPLAT_API void* RsPoolCAlloc(RsPool* pool, size_t bytes);
/* Returns the block to the pool it came from; null is accepted. */
KQPLAT_API void RsPoolFree(void* block);
/* Releases the pool and every block still in it. */
KQPLAT_API void RsPoolDelete(RsPool* pool);

/* ---- accounting and failure injection (tests, leak checks) ------------ */

/* Live areas of one owner, and of all owners. */
KQPLAT_API int64_t RsMemHeld(uint32_t owner);
KQPLAT_API int64_t RsMemHeldAll(void);
/* Peaks since RsMemPeakReset (which starts them at what is live now):
 * the most live areas of all owners and of one owner, and the most bytes
 * they held at once. */
KQPLAT_API int64_t RsMemPeakAll(void);
KQPLAT_API int64_t RsMemPeak(uint32_t owner);
KQPLAT_API int64_t RsMemPeakBytes(void);
KQPLAT_API void RsMemPeakReset(void);
/* What a pool holds: its pages, its big blocks (requests of more than a
 * quarter page, each a chunk of its own) and their bytes, now and at the
 * most. All zero for a null or deleted pool. */
typedef struct RsPoolUse {
    int64_t pages;
    int64_t bigs;
    int64_t bytes;
    int64_t peakBigs;
    int64_t peakBytes;
} RsPoolUse;
KQPLAT_API void RsPoolUsage(const RsPool* pool, RsPoolUse* use);
/* Live pools and the blocks still in one pool. */
KQPLAT_API int64_t RsPoolLive(void);
KQPLAT_API int64_t RsPoolBlocks(const RsPool* pool);

/* Make the n-th allocation from now fail (1 = the next one); 0 switches
 * it off. Counted allocations are areas, pool blocks, pools and every
 * library call of RsFailHit (the library's own malloc sites). */
KQPLAT_API void RsFailAllocAt(int64_t n);
/* Make the n-th area release from now fail with -1; 0 switches it off. */
KQPLAT_API void RsFailFreeAt(int64_t n);
/* Allocations counted since the last RsFailAllocAt or RsFailReset. */
KQPLAT_API int64_t RsAllocCount(void);
KQPLAT_API void RsFailReset(void);
/* One counted allocation attempt: 1 when it must fail. */
KQPLAT_API int32_t RsFailHit(void);

/* ---- refused allocations ------------------------------------------------ */

/* Allocation requests of the calling thread refused so far: every area,
 * pool block or pool that came back null for want of memory (an injected
 * failure included), and every refusal an allocator of the caller's own
 * reported with RsMemRefused. Work that fails compares two readings to
 * tell a want of memory from other causes. */
KQPLAT_API int64_t RsMemRefusals(void);
/* Counts one refused request of the caller's own allocator (a malloc that
 * returned null). */
KQPLAT_API void RsMemRefused(void);

#ifdef __cplusplus
}
#endif

#endif
