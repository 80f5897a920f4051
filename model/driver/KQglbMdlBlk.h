// The layout of a model block: the header, then the sections back to back
// in one order, each pointer aimed into the block. Assembly and the offset
// copy both lay blocks out through here, so a copy always matches a build.
#ifndef KQGLB_MODEL_MDLBLK_H
#define KQGLB_MODEL_MDLBLK_H

#include <cstdint>
#include <cstring>

#include "KQglbMdl.h"

namespace kq {

enum MdlSec { SEC_U, SEC_V, SEC_FAC, SEC_VTX, SEC_BPT, SEC_TRC, SEC_BLN, SEC_COUNT };

// The sections of a block in layout order: where each comes from and how
// many bytes it takes (0: absent). Negative counts count as 0.
struct MdlSecs {
    const void* src[SEC_COUNT];
    uint64_t bytes[SEC_COUNT];

    uint64_t total() const {
        uint64_t t = sizeof(mdlSP);
        for (uint64_t b : bytes) t += b;
        return t;
    }
};

inline uint64_t secBytes(int32_t n, uint64_t size) { return n > 0 ? uint64_t(n) * size : 0; }

// rows: whether the U and V rows are part of the block.
inline MdlSecs mdlSecs(bool rows, int32_t unum, int32_t vnum, const double* uprm,
                       const double* vprm, int32_t facnum, const mdlFac* facA, int32_t vtxnum,
                       const mdlVtx* vtxA, int32_t bptnum, const mdlBpt* bptA, int32_t trcnum,
                       const mdlTrc* trcA, int32_t blnnum, const mdlBln* blnA) {
    MdlSecs s;
    s.src[SEC_U] = uprm;
    s.src[SEC_V] = vprm;
    s.src[SEC_FAC] = facA;
    s.src[SEC_VTX] = vtxA;
    s.src[SEC_BPT] = bptA;
    s.src[SEC_TRC] = trcA;
    s.src[SEC_BLN] = blnA;
    s.bytes[SEC_U] = rows ? secBytes(unum + 1, sizeof(double)) : 0;
    s.bytes[SEC_V] = rows ? secBytes(vnum + 1, sizeof(double)) : 0;
    s.bytes[SEC_FAC] = secBytes(facnum, sizeof(mdlFac));
    s.bytes[SEC_VTX] = secBytes(vtxnum, sizeof(mdlVtx));
    s.bytes[SEC_BPT] = secBytes(bptnum, sizeof(mdlBpt));
    s.bytes[SEC_TRC] = secBytes(trcnum, sizeof(mdlTrc));
    s.bytes[SEC_BLN] = secBytes(blnnum, sizeof(mdlBln));
    return s;
}

// The sections of an existing block; its rows only when both are there.
inline MdlSecs mdlSecsOf(const mdlSP* m) {
    return mdlSecs(m->uprmSP && m->vprmSP, m->unum, m->vnum, m->uprmSP, m->vprmSP, m->facnum,
                   m->facSP, m->vtxnum, m->vtxSP, m->bptnum, m->bptSP, m->trcnum, m->trcSP,
                   m->blnnum, m->blnSP);
}

// Copies the sections into the block behind the header m and aims the
// seven section pointers at them (null for an absent section).
inline void mdlPack(mdlSP* m, const MdlSecs& s) {
    uint8_t* cur = reinterpret_cast<uint8_t*>(m) + sizeof(mdlSP);
    void* at[SEC_COUNT];
    for (int k = 0; k < SEC_COUNT; ++k) {
        at[k] = nullptr;
        if (s.bytes[k] == 0) continue;
        std::memcpy(cur, s.src[k], size_t(s.bytes[k]));
        at[k] = cur;
        cur += s.bytes[k];
    }
    m->uprmSP = static_cast<double*>(at[SEC_U]);
    m->vprmSP = static_cast<double*>(at[SEC_V]);
    m->facSP = static_cast<mdlFac*>(at[SEC_FAC]);
    m->vtxSP = static_cast<mdlVtx*>(at[SEC_VTX]);
    m->bptSP = static_cast<mdlBpt*>(at[SEC_BPT]);
    m->trcSP = static_cast<mdlTrc*>(at[SEC_TRC]);
    m->blnSP = static_cast<mdlBln*>(at[SEC_BLN]);
}

}  // namespace kq

#endif
