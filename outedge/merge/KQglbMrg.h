// Working memory of the coincident-boundary merge: the per-call pool the
// merge records of every loop's turn come from, and the surface lookup
// the adjacency links use.
#ifndef KQGLB_OUTEDGE_MRG_H
#define KQGLB_OUTEDGE_MRG_H

#include <cstddef>
#include <cstdint>

#include "KQglbOutEdg.h"

namespace kq::oe {

// Zeroed blocks handed out in order from runtime-support chunks of one
// owner. A merge call makes thousands of small records that all die at
// the end of a loop's turn; taking them from the pool and dropping them
// with reset() keeps them off the allocator. Chunks are kept across
// resets and returned by release() (or the destructor).
class MrgPool {
public:
    explicit MrgPool(uint32_t owner) : owner_(owner) {}
    ~MrgPool() { release(); }
    MrgPool(const MrgPool&) = delete;
    MrgPool& operator=(const MrgPool&) = delete;

    // bytes zeroed, aligned for any record; null when no chunk can be had.
    void* take(size_t bytes);
    // Every block handed out is dropped; the chunks stay for reuse.
    void reset();
    // 0, or -2 when a chunk's release failed (the others are released).
    int32_t release();

private:
    struct Chunk;
    uint32_t owner_;
    Chunk* first_ = nullptr;
    Chunk* cur_ = nullptr;
    size_t used_ = 0;
};

// Records of the adjacency list by surface id: the first record of each
// id, as a scan of the list in creation order would find it.
class SrfIndex {
public:
    SrfIndex() = default;
    ~SrfIndex();
    SrfIndex(const SrfIndex&) = delete;
    SrfIndex& operator=(const SrfIndex&) = delete;

    // Indexes list (null or empty: nothing to find); false when its
    // runtime-support area cannot be had.
    bool build(uint32_t owner, const grpSrfInf* list);
    srfInf* find(int32_t id) const;
    // 0, or -2 when its area could not be released.
    int32_t release();

private:
    struct Slot {
        int32_t id;
        int32_t pos;
        srfInf* rec;
    };
    Slot* slots_ = nullptr;
    int32_t num_ = 0;
};

// KQglbChk2Edg with the entries' arrays taken from pool (null: separate
// runtime-support areas, released by KQglbFreMrgInf).
int32_t chk2Edg(edgBndInf* A, edgBndInf* B, double* tolA, bndMrgInf** mrgA, bndMrgInf** mrgB, MrgPool* pool);

// KQglbAddSfRlt with the surfaces looked up in idx (null: a scan of the
// list).
int32_t addSfRlt(edgLopInf* lop, LopDiv* lopDiv, grpSrfInf** sfInfSPP, const SrfIndex* idx);

}  // namespace kq::oe

#endif
