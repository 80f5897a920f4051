// Normal samples of a sphere: a grid of stepped angles, u outer.
#include "KQglbAna.h"
#include "KQglbChkSOStp.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77706, "KQglbChkSOSph"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSOSph(ysrfSP* srf, double MaxNV[3], double MinNV[3],
                                           double* tolA, int32_t finflg) {
    kq::Frame f(kDsc);
    if (!srf || !srf->prmA) return f.ret(-1, "rtnv of KQglbChkSOSph");
    kq::dumpI("ysrfSP->bsrf_p", srf->bsrf_p ? srf->bsrf_p->kind : 0);
    const double* a = srf->prmA;
    const kq::AngSteps su = kq::angSteps(a[0], a[1]), sv = kq::angSteps(a[2], a[3]);
    kq::dumpI("cnt_u", su.n + 2);
    kq::dumpI("cnt_v", sv.n + 2);
    // Position k of a stepping: the stepped ones, then the closing one.
    auto at = [](const kq::AngSteps& s, int32_t k) {
        return k <= s.n ? s.s1 + k * kq::kAngStep : s.last;
    };
    int32_t count = 0;
    for (int32_t i = 0; i <= su.n + 1; ++i) {
        for (int32_t j = 0; j <= sv.n + 1; ++j) {
            double uv[2] = {at(su, i), at(sv, j)};
            kq::dumpI("j", j);
            if (kq::sampleAt(srf, uv, MaxNV, MinNV, tolA, finflg) < 0)
                return f.ret(-1, "rtnv of KQglbChkSOSph");
            ++count;
        }
    }
    kq::dumpI("count", count);
    return f.ret(0, "rtnv of KQglbChkSOSph");
}
