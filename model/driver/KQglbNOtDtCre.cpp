// Assembly of a surface model: one malloc block holding the header and
// every section, each section pointer aimed into the block.
#include <cstdint>
#include <cstring>

#include "KQglbMdl.h"
#include "KQglbMdlBlk.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77734, "KQglbNOtDtCre"};

// A positive count needs an array to copy from.
bool glbSecOk(int32_t n, const void* p) { return n > 0 && p != nullptr; }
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
    const kq::MdlSecs sec = kq::mdlSecs(rows, unum, vnum, uprm, vprm, facnum, facA, vtxnum, vtxA,
                                        bptnum, bptA, trcnum, trcA, blnnum, blnA);
    const uint64_t total = sec.total();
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
    kq::mdlPack(m, sec);

    *out = m;
    return f.ret(NOTDTCRE_OK);
}
