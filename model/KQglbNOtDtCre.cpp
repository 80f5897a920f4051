// Assembly of a surface model: one malloc block holding the header and
// every section, each section pointer aimed into the block.
#include <cstdint>
#include <cstring>

#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77734, "KQglbNOtDtCre"};

struct glbSec {
    const void* src;
    uint64_t bytes;
};

// A positive count needs an array to copy from.
bool glbSecOk(int32_t n, const void* p) { return n > 0 && p != nullptr; }

// Copies one section to the next free place and hands back where it went,
// or null for an empty section.
void* glbSecPut(uint8_t*& cur, const glbSec& s) {
    if (s.bytes == 0) return nullptr;
    std::memcpy(cur, s.src, s.bytes);
    void* at = cur;
    cur += s.bytes;
    return at;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbNOtDtCre(int32_t UVflg, int32_t unum, int32_t vnum,
                                           int32_t facnum, int32_t vtxnum, int32_t bptnum,
                                           int32_t trcnum, int32_t blnnum, double* uprm,
                                           double* vprm, mdlFac* facA, mdlVtx* vtxA, mdlBpt* bptA,
                                           mdlTrc* trcA, mdlBln* blnA, mdlSP** out) {
    kq::Frame f(kDsc);
    if (!out) return f.ret(NOTDTCRE_REFUSED);
    *out = nullptr;
    if (facnum < 1 || !glbSecOk(facnum, facA) || !glbSecOk(vtxnum, vtxA) ||
        !glbSecOk(bptnum, bptA) || !glbSecOk(trcnum, trcA) || !glbSecOk(blnnum, blnA))
        return f.ret(NOTDTCRE_REFUSED);
    const bool rows = UVflg == 1;
    if (rows && (unum < 0 || vnum < 0 || !uprm || !vprm)) return f.ret(NOTDTCRE_REFUSED);

    // Section sizes, in layout order
    const glbSec sec[7] = {
        {uprm, rows ? 8ull * (uint64_t(unum) + 1) : 0},
        {vprm, rows ? 8ull * (uint64_t(vnum) + 1) : 0},
        {facA, uint64_t(sizeof(mdlFac)) * uint64_t(facnum)},
        {vtxA, uint64_t(sizeof(mdlVtx)) * uint64_t(vtxnum)},
        {bptA, uint64_t(sizeof(mdlBpt)) * uint64_t(bptnum)},
        {trcA, uint64_t(sizeof(mdlTrc)) * uint64_t(trcnum)},
        {blnA, uint64_t(sizeof(mdlBln)) * uint64_t(blnnum)},
    };
    uint64_t total = sizeof(mdlSP);
    for (const glbSec& s : sec) total += s.bytes;
    if (total > SIZE_MAX) return f.ret(NOTDTCRE_NOMEM);

    // The block
    auto* blk = static_cast<uint8_t*>(kq::xmalloc(size_t(total), "malloc KQglbNOtDtCre"));
    if (!blk) return f.ret(NOTDTCRE_NOMEM);
    auto* m = reinterpret_cast<mdlSP*>(blk);
    std::memset(m, 0, sizeof(mdlSP));

    // Header: kind, id and box are the caller's
    m->unum = unum;
    m->vnum = vnum;
    m->facnum = facnum;
    m->vtxnum = vtxnum;
    m->bptnum = bptnum;
    m->trcnum = trcnum;
    m->blnnum = blnnum;

    // Sections, back to back after the header
    uint8_t* cur = blk + sizeof(mdlSP);
    m->uprmSP = static_cast<double*>(glbSecPut(cur, sec[0]));
    m->vprmSP = static_cast<double*>(glbSecPut(cur, sec[1]));
    m->facSP = static_cast<mdlFac*>(glbSecPut(cur, sec[2]));
    m->vtxSP = static_cast<mdlVtx*>(glbSecPut(cur, sec[3]));
    m->bptSP = static_cast<mdlBpt*>(glbSecPut(cur, sec[4]));
    m->trcSP = static_cast<mdlTrc*>(glbSecPut(cur, sec[5]));
    m->blnSP = static_cast<mdlBln*>(glbSecPut(cur, sec[6]));

    *out = m;
    return f.ret(NOTDTCRE_OK);
}
