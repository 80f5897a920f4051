// Append of one face passage of the older passage tree.
#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77749, "KQglbNTrcFcRg"};
// Elements added per growth: the first append allocates 1000, and the 1001st moves the array into
// a block of 2000.
constexpr int32_t kGrow = 1000;
}  // namespace

extern "C" KQGLB_API int32_t KQglbNTrcFcRg(RsPool* pool, int32_t fno, int32_t sno, int32_t eno,
                                           fcTrcLst* lst) {
    kq::Frame f(kDsc);
    kq::dumpI("fno", fno);
    kq::dumpI("sno", sno);
    kq::dumpI("eno", eno);
    if (!pool || !lst || lst->trcnum < 0) return f.ret(NTRCFCRG_NOMEM);
    const int32_t g = kq::ntr::growPool(pool, lst->ftrcSP, lst->trcmax, lst->trcnum, kGrow);
    if (g < 0) return f.ret(NTRCFCRG_NOMEM);
    // The count rises only once room is certain, so a failed append leaves the list as it was.
    mdlTrc& r = lst->ftrcSP[lst->trcnum++];
    r.fno = fno;
    r.rsv = 0;
    r.spno = sno;
    r.epno = eno;
    return f.ret(g > 0 ? NTRCFCRG_MOVED : NTRCFCRG_OK);
}
