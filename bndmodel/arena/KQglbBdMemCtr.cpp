// The request's bump arena: 1,024,000-byte blocks served back to back,
// reused after a reset, released as a whole.
//
// Every byte handed out reads zero, as from a zero-filled block. The
// bytes are cleared as they are served rather than the whole block when
// it is made and at each reset: a request uses a few kilobytes of its
// first block, and clearing the megabyte dominated small requests.
#include <cstring>

#include "KQglbBdInt.h"

namespace {
const RsTrcDsc kDsc = {kq::bd::kOwnArena, "KQglbBdMemCtr"};

// A block record with its data area; false when either allocation failed
// (a record without its area stays chained and is released with the rest).
bool glbBlkData(memblk* b) {
    b->dataP = static_cast<uint8_t*>(RsMemAlloc(kq::bd::kOwnArena, BD_BLKSIZ));
    if (!b->dataP) return false;
    b->blksiz = BD_BLKSIZ;
    b->remsiz = BD_BLKSIZ;
    b->curP = b->dataP;
    return true;
}

memblk* glbBlkNew(memctr* ctr, memblk* after) {
    auto* b = static_cast<memblk*>(RsMemCAlloc(kq::bd::kOwnArena, sizeof(memblk)));
    if (!b) return nullptr;
    b->prvblk = after;
    if (after)
        after->nxtblk = b;
    else
        ctr->fstblk = b;
    ctr->nblk++;
    ctr->curblk = b;
    return b;
}

int32_t glbFreeAll(memctr* ctr) {
    memblk* b = ctr->fstblk;
    for (int32_t i = 0; i < ctr->nblk && b; ++i) {
        memblk* nx = b->nxtblk;
        if (b->dataP) {
            if (RsMemFree(b->dataP) != 0) return BDMEMCTR_FREE;
            b->dataP = nullptr;
        }
        // The chain must stay walkable from fstblk if a later release fails.
        ctr->fstblk = nx;
        if (RsMemFree(b) != 0) {
            ctr->fstblk = b;
            return BDMEMCTR_FREE;
        }
        b = nx;
    }
    ctr->nblk = 0;
    ctr->fstblk = ctr->curblk = nullptr;
    return BDMEMCTR_OK;
}

}  // namespace

extern "C" int32_t KQglbBdMemCtr(memctr* ctr, int32_t opt, uint32_t size, void** out) {
    kq::Frame frm(kDsc);
    kq::dumpI("opt", opt);
    kq::dumpI("size", int32_t(size));
    if (out) *out = nullptr;
    if (!ctr) return frm.ret(BDMEMCTR_SIZE);
    if (opt == BD_MEM_RESET) {
        for (memblk* b = ctr->fstblk; b; b = b->nxtblk) {
            b->remsiz = b->blksiz;
            b->curP = b->dataP;
        }
        ctr->curblk = ctr->fstblk;
        return frm.ret(BDMEMCTR_OK);
    }
    if (opt == BD_MEM_FREE) return frm.ret(glbFreeAll(ctr));
    // Unsigned compare: a wrapped size must not pass as small.
    if (size > BD_BLKSIZ || !out) return frm.ret(BDMEMCTR_SIZE);
    memblk* b = ctr->curblk;
    if (!b && !(b = glbBlkNew(ctr, nullptr))) return frm.ret(BDMEMCTR_NOMEM);
    if (b->blksiz == 0) {
        if (!glbBlkData(b)) return frm.ret(BDMEMCTR_NOMEM);
    } else if (b->remsiz < size) {
        if (b->nxtblk) {
            b = ctr->curblk = b->nxtblk;
            if (b->blksiz == 0 && !glbBlkData(b)) return frm.ret(BDMEMCTR_NOMEM);
        } else {
            if (!(b = glbBlkNew(ctr, b)) || !glbBlkData(b)) return frm.ret(BDMEMCTR_NOMEM);
        }
    }
    std::memset(b->curP, 0, size);
    *out = b->curP;
    b->curP += size;
    b->remsiz -= size;
    return frm.ret(BDMEMCTR_OK);
}
