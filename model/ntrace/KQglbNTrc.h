// Shared helpers of the older passage tree: the direction of a segment,
// cells from the grid rows, pool arrays that grow, and offset points.
#ifndef KQGLB_MODEL_NTRC_H
#define KQGLB_MODEL_NTRC_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "KQglbMdl.h"
#include "rtsup.h"

namespace kq::ntr {

// The mesh trace and the face trace work with this (u, v) pair, whatever
// the caller's parameter tolerance: the cell rules compare against it.
inline constexpr double kTolPair[2] = {1e-6, 1e-6};

// Coordinates closer than this do not move a segment in that axis.
inline constexpr double kDirEps = 1e-8;

// Direction code of the segment from a to b (NDIR_...).
inline int32_t linDir(const double* a, const double* b) {
    const double du = b[0] - a[0], dv = b[1] - a[1];
    const int su = std::fabs(du) < kDirEps ? 0 : (du > 0 ? 1 : -1);
    const int sv = std::fabs(dv) < kDirEps ? 0 : (dv > 0 ? 1 : -1);
    static constexpr int32_t kTbl[3][3] = {
        // sv = -1, 0, +1
        {NDIR_DOWNLEFT, NDIR_LEFT, NDIR_UPLEFT},    // su = -1
        {NDIR_DOWN, NDIR_NONE, NDIR_UP},            // su = 0
        {NDIR_DOWNRIGHT, NDIR_RIGHT, NDIR_UPRIGHT}  // su = +1
    };
    return kTbl[su + 1][sv + 1];
}

// True when (uno, vno) names a cell of the grid.
inline bool inGrid(const mshRec* m, int32_t uno, int32_t vno) {
    return uno >= 1 && uno <= m->unum && vno >= 1 && vno <= m->vnum;
}

// The cell record of (uno, vno), which must lie in the grid.
inline nmshCel cellOf(const mshRec* m, int32_t uno, int32_t vno) {
    nmshCel c{};
    c.uno = uno;
    c.vno = vno;
    c.umin = m->uprmSP[uno - 1];
    c.umax = m->uprmSP[uno];
    c.vmin = m->vprmSP[vno - 1];
    c.vmax = m->vprmSP[vno];
    return c;
}

// Continuation rules from a border position: for position pos (1..8) and
// the direction group of the next segment, the cell index change and the
// position in the cell reached. Groups: 0 {1, 7}, 1 {2, 6}, 2 {3, 5},
// 3 {4, 8}. False when pos or lindir match no rule.
struct Step {
    int32_t du, dv, pos;
};
inline bool contRule(int32_t pos, int32_t lindir, Step* st) {
    static constexpr int32_t kGroup[9] = {-1, 0, 1, 2, 3, 2, 1, 0, 3};
    static constexpr Step kRule[8][4] = {
        {{-1, 0, 2}, {0, 0, 1}, {0, 0, 1}, {-1, 0, 2}},      // 1 left side
        {{0, 0, 2}, {1, 0, 1}, {1, 0, 1}, {0, 0, 2}},        // 2 right side
        {{0, 0, 3}, {0, -1, 4}, {0, 0, 3}, {0, -1, 4}},      // 3 bottom side
        {{0, 1, 3}, {0, 0, 4}, {0, 1, 3}, {0, 0, 4}},        // 4 top side
        {{-1, 0, 6}, {0, -1, 7}, {0, 0, 5}, {-1, -1, 8}},    // 5 lower-left
        {{0, 0, 6}, {1, -1, 7}, {1, 0, 5}, {0, -1, 8}},      // 6 lower-right
        {{-1, 1, 6}, {0, 0, 7}, {0, 1, 5}, {-1, 0, 8}},      // 7 upper-left
        {{0, 1, 6}, {1, 0, 7}, {1, 1, 5}, {0, 0, 8}}         // 8 upper-right
    };
    if (pos < 1 || pos > 8 || lindir < 1 || lindir > 8) return false;
    *st = kRule[pos - 1][kGroup[lindir]];
    return true;
}

// Room for one more element in a pool array of *max elements holding num:
// a full (or absent) array moves into a zeroed block grown by grow
// elements, the old block going back to the pool. 0 nothing moved, 1
// moved, -1 no memory (the array unchanged).
template <class T>
int32_t growPool(RsPool* pool, T*& arr, int32_t& max, int32_t num, int32_t grow) {
    if (arr && num < max) return 0;
    const int32_t cap = (arr ? max : 0) + grow;
    auto* blk = static_cast<T*>(RsPoolCAlloc(pool, sizeof(T) * static_cast<size_t>(cap)));
    if (!blk) return -1;
    if (arr && num > 0) RsMemCopy(blk, arr, sizeof(T) * static_cast<size_t>(num));
    RsPoolFree(arr);
    arr = blk;
    max = cap;
    return 1;
}

// The point moved by the offset: OfsDir 1 or 3 along the normal, 2
// against it, any other value not at all.
inline void offset(int32_t OfsDir, double ofsval, const double* nrm, double* pnt) {
    const double s = (OfsDir == 1 || OfsDir == 3) ? ofsval : OfsDir == 2 ? -ofsval : 0.0;
    for (int k = 0; k < 3; ++k) pnt[k] += s * nrm[k];
}

// Squared (u, v) distance.
inline double dist2(const double* a, const double* b) {
    const double du = a[0] - b[0], dv = a[1] - b[1];
    return du * du + dv * dv;
}

}  // namespace kq::ntr

#endif
