// Append of one raw passage record.
#include <cstring>

#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
// Appends one record to a growing list, first moving the list to a larger pool block when it is
// full. Growth has its own status, which also means that the record was stored.
const RsTrcDsc kDsc = {77800, "KQglbETrcFcRg"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbETrcFcRg(RsPool* pool, int32_t fno, int32_t sno, int32_t eno,
                                           fcTrcLst* lst) {
    kq::Frame f(kDsc);
    kq::dumpI("fno", fno);
    kq::dumpI("sno", sno);
    kq::dumpI("eno", eno);
    if (!pool || !lst) return f.ret(ETRCFCRG_NOMEM);

    // Room: 1000 records more whenever the array is full.
    int32_t sts = ETRCFCRG_OK;
    if (lst->trcnum >= lst->trcmax) {
        const int32_t cap = lst->trcmax + 1000;
        auto* blk = static_cast<mdlTrc*>(RsPoolCAlloc(pool, sizeof(mdlTrc) * static_cast<size_t>(cap)));
        // The list is still untouched here, so a failed allocation loses no records. Otherwise a
        // full list of 1000 moves to room for 2000.
        if (!blk) return f.ret(ETRCFCRG_NOMEM);
        if (lst->ftrcSP && lst->trcnum > 0)
            std::memcpy(blk, lst->ftrcSP, sizeof(mdlTrc) * static_cast<size_t>(lst->trcnum));
        RsPoolFree(lst->ftrcSP);
        lst->ftrcSP = blk;
        lst->trcmax = cap;
        sts = ETRCFCRG_GREW;
    }

    // The record.
    mdlTrc& r = lst->ftrcSP[lst->trcnum];
    r.fno = fno;
    r.rsv = 0;
    r.spno = sno;
    r.epno = eno;
    lst->trcnum++;
    return f.ret(sts);
}
