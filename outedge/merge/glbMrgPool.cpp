// The merge's record pool and surface lookup.
#include <algorithm>
#include <cstring>
#include <new>

#include "KQglbMrg.h"
#include "rtsup.h"

namespace kq::oe {

namespace {

// Enough for the records of a loop's turn among a few dozen partner
// loops, so that a whole merge call usually lives in one chunk.
constexpr size_t kChunkBytes = 16 * 1024;
constexpr size_t kAlign = alignof(std::max_align_t);

size_t glbRoundUp(size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

}  // namespace

struct MrgPool::Chunk {
    Chunk* next;
    size_t size;  // usable bytes after the header
    unsigned char* data() { return reinterpret_cast<unsigned char*>(this) + glbRoundUp(sizeof(Chunk)); }
};

void* MrgPool::take(size_t bytes) {
    const size_t n = glbRoundUp(bytes ? bytes : 1);
    // The current chunk, else the next kept one large enough, else a new
    // chunk linked in after the current one.
    while (cur_ && used_ + n > cur_->size && cur_->next && cur_->next->size >= n) cur_ = cur_->next, used_ = 0;
    if (!cur_ || used_ + n > cur_->size) {
        const size_t size = std::max(kChunkBytes, n);
        void* raw = RsMemAlloc(owner_, glbRoundUp(sizeof(Chunk)) + size);
        if (!raw) return nullptr;
        Chunk* c = new (raw) Chunk{nullptr, size};
        if (cur_) c->next = cur_->next, cur_->next = c;
        else c->next = first_, first_ = c;
        cur_ = c;
        used_ = 0;
    }
    unsigned char* p = cur_->data() + used_;
    used_ += n;
    std::memset(p, 0, n);
    return p;
}

void MrgPool::reset() {
    cur_ = first_;
    used_ = 0;
}

int32_t MrgPool::release() {
    int32_t sts = 0;
    for (Chunk* c = first_; c;) {
        Chunk* next = c->next;
        if (RsMemFree(c) != 0) sts = -2;
        c = next;
    }
    first_ = cur_ = nullptr;
    used_ = 0;
    return sts;
}

SrfIndex::~SrfIndex() { release(); }

bool SrfIndex::build(uint32_t owner, const grpSrfInf* list) {
    if (!list || list->numSrf <= 0 || !list->srfInfSPP) return true;
    slots_ = static_cast<Slot*>(RsMemAlloc(owner, sizeof(Slot) * static_cast<size_t>(list->numSrf)));
    if (!slots_) return false;
    num_ = 0;
    for (int32_t i = 0; i < list->numSrf; ++i)
        if (list->srfInfSPP[i]) slots_[num_++] = {list->srfInfSPP[i]->srfId, i, list->srfInfSPP[i]};
    // By id, then by place: of records sharing an id the earliest comes first.
    std::sort(slots_, slots_ + num_,
              [](const Slot& a, const Slot& b) { return a.id != b.id ? a.id < b.id : a.pos < b.pos; });
    return true;
}

srfInf* SrfIndex::find(int32_t id) const {
    const Slot* begin = slots_;
    const Slot* end = slots_ + num_;
    const Slot* s = std::lower_bound(begin, end, id, [](const Slot& a, int32_t v) { return a.id < v; });
    return s != end && s->id == id ? s->rec : nullptr;
}

int32_t SrfIndex::release() {
    int32_t sts = 0;
    if (slots_ && RsMemFree(slots_) != 0) sts = -2;
    slots_ = nullptr;
    num_ = 0;
    return sts;
}

}  // namespace kq::oe
