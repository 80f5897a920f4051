// Growth of a working polyline's point array, shared by the functions
// that append to one.
#ifndef KQGLB_MODEL_WPLYGROW_H
#define KQGLB_MODEL_WPLYGROW_H

#include <climits>
#include <cstdint>

#include "KQglbMdl.h"
#include "rtsup.h"

namespace kq::wply {

// First block of a polyline: the boundary of a small face fits (a plane
// with a hole makes under 200 points), and 64 points (6.6 KB) stay inside
// one pool page instead of taking a block of their own.
constexpr int64_t kFirst = 64;

enum { ROOM_FAILED = -1, ROOM_HAD = 0, ROOM_MOVED = 1 };

// Room for slot n (0-based) of ply: a full array moves to one at least
// twice as large, so appending stays linear in the points and a build
// pays only for the points it makes. The new block is not cleared: every
// reader stops at pntnum and every slot is written whole before pntnum
// passes it. The n stored points are copied over; the capacity is raised
// only once the new block exists, so a failure leaves the polyline as it
// was.
inline int32_t room(RsPool* pool, etmpPly* ply, int32_t n) {
    if (ply->tpntSP && n < ply->pntmax) return ROOM_HAD;
    const int64_t have = ply->tpntSP ? ply->pntmax : 0;
    int64_t want = have > 0 ? 2 * have : kFirst;
    while (want <= n) want *= 2;
    if (want > INT32_MAX / int64_t(sizeof(etmpPnt))) return ROOM_FAILED;
    auto* blk = static_cast<etmpPnt*>(RsPoolAlloc(pool, sizeof(etmpPnt) * size_t(want)));
    if (!blk) return ROOM_FAILED;
    if (ply->tpntSP && n > 0) RsMemCopy(blk, ply->tpntSP, sizeof(etmpPnt) * size_t(n));
    RsPoolFree(ply->tpntSP);
    ply->tpntSP = blk;
    ply->pntmax = int32_t(want);
    return ROOM_MOVED;
}

}  // namespace kq::wply

#endif
