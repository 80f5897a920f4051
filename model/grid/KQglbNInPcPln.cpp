// Initial patch rows of a plane: its two end parameters each way.
#include "KQglbArcRow.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77728, "KQglbNInPcPln"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbNInPcPln(RsPool* pool, ysrfSP* srf, int32_t, double, double*,
                                           double*, double, pcRec* pc) {
    kq::Frame f(kDsc);
    if (!pool || !pc || !srf || !srf->prmA) return f.ret(NINPC_ARG);
    const double* a = srf->prmA;

    // Final rows {us, ue} and {vs, ve}
    pc->uprmSP = kq::poolRow(pool, a, 2);
    if (!pc->uprmSP) return f.ret(NINPC_NOMEM);
    pc->unum = 1;
    pc->vprmSP = kq::poolRow(pool, a + 2, 2);
    if (!pc->vprmSP) return f.ret(NINPC_NOMEM);
    pc->vnum = 1;
    pc->udvtyp = pc->vdvtyp = 2;
    return f.ret(NINPC_OK);
}
