// Normal samples of a tabulated cylinder: the middle of the sweep, the
// directrix sampled.
#include "KQglbAna.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77702, "KQglbChkSOTbc"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSOTbc(ysrfSP* srf, double MaxNV[3], double MinNV[3],
                                           double* tolA, int32_t finflg) {
    kq::Frame f(kDsc);
    if (!srf || !srf->prmA || !srf->bsrf_p || !srf->bsrf_p->data)
        return f.ret(CHKSOCBL_ERR_FORM, "rtnv of KQglbChkSOTbc");
    ycrvSP* crv = static_cast<FkTbcDat*>(srf->bsrf_p->data)->crv;
    double uv[2] = {0.0, 0.5 * (srf->prmA[2] + srf->prmA[3])};
    const int32_t sts = KQglbChkSOCbl(srf, crv, uv, MaxNV, MinNV, 0, tolA, finflg);
    return f.ret(sts, "rtnv of KQglbChkSOTbc");
}
