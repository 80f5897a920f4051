// Initial patch rows of a free-form surface: its knot breakpoints each
// way, which the mesh subdivides per patch.
#include "KQglbArcRow.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77727, "KQglbNInPcFsf"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbNInPcFsf(RsPool* pool, ysrfSP* srf, int32_t, double, double*,
                                           double*, double, pcRec* pc) {
    kq::Frame f(kDsc);
    if (!pool || !pc || !srf || !srf->bsrf_p || !srf->bsrf_p->bsp) return f.ret(NINPC_ARG);
    const FkBspSrfDat* b = srf->bsrf_p->bsp;
    if (b->sgmU < 1 || b->sgmV < 1 || !b->brkU || !b->brkV) return f.ret(NINPC_ARG);

    // Breakpoint rows
    pc->uprmSP = kq::poolRow(pool, b->brkU, b->sgmU + 1);
    if (!pc->uprmSP) return f.ret(NINPC_NOMEM);
    pc->unum = b->sgmU;
    pc->vprmSP = kq::poolRow(pool, b->brkV, b->sgmV + 1);
    if (!pc->vprmSP) return f.ret(NINPC_NOMEM);
    pc->vnum = b->sgmV;
    pc->udvtyp = pc->vdvtyp = 1;
    return f.ret(NINPC_OK);
}
