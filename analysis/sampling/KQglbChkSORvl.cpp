// Normal samples of a surface of revolution: the angle stepped, the
// profile sampled at each angle.
#include "KQglbAna.h"
#include "KQglbChkSOStp.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77703, "KQglbChkSORvl"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSORvl(ysrfSP* srf, double MaxNV[3], double MinNV[3],
                                           double* tolA, int32_t finflg) {
    kq::Frame f(kDsc);
    if (!srf || !srf->prmA || !srf->bsrf_p || !srf->bsrf_p->data)
        return f.ret(CHKSOCBL_ERR_FORM, "rtnv of KQglbChkSORvl");
    ycrvSP* prof = static_cast<FkRvlDat*>(srf->bsrf_p->data)->prof;
    const kq::AngSteps st = kq::angSteps(srf->prmA[0], srf->prmA[1]);
    kq::dumpD("prmdeg", (st.last - st.s1) / kq::kAngStep);
    for (int32_t i = 0; i <= st.n + 1; ++i) {
        double uv[2] = {i <= st.n ? st.s1 + i * kq::kAngStep : st.last, 0.0};
        const int32_t sts = KQglbChkSOCbl(srf, prof, uv, MaxNV, MinNV, 1, tolA, finflg);
        if (sts < 0) return f.ret(sts, "rtnv of KQglbChkSORvl");
    }
    return f.ret(0, "rtnv of KQglbChkSORvl");
}
