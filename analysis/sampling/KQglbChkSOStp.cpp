#include "KQglbChkSOStp.h"

#include <algorithm>
#include <cmath>

#include "KQglbAna.h"
#include "KQglbTrc.h"

namespace kq {

AngSteps angSteps(double s, double e) {
    if (e < s) std::swap(s, e);
    AngSteps a;
    if (e - s < 2.0 * kAngInset) {
        a.last = 0.5 * (s + e);
        return a;
    }
    a.s1 = s + kAngInset;
    a.last = e - kAngInset;
    a.n = static_cast<int32_t>(std::trunc((a.last - a.s1) / kAngStep));
    return a;
}

int32_t sampleAt(ysrfSP* srf, double uvA[2], double MaxNV[3], double MinNV[3], double* tolA,
                 int32_t inchkflg) {
    if (dbgOn()) RsDbgDump("uvA", "%.17g", uvA, 2, 2);
    return KQglbChkSOPre(srf, uvA, MaxNV, MinNV, tolA, inchkflg);
}

int32_t sampleAxial(ysrfSP* srf, double MaxNV[3], double MinNV[3], double* tolA, int32_t finflg) {
    if (!srf || !srf->prmA) return -1;
    const double* a = srf->prmA;
    double uv[2] = {0.0, 0.5 * (a[2] + a[3])};
    const AngSteps st = angSteps(a[0], a[1]);
    for (int32_t i = 0; i <= st.n; ++i) {
        uv[0] = st.s1 + i * kAngStep;
        if (sampleAt(srf, uv, MaxNV, MinNV, tolA, finflg) < 0) return -1;
    }
    uv[0] = st.last;
    if (sampleAt(srf, uv, MaxNV, MinNV, tolA, finflg) < 0) return -2;
    return 0;
}

}  // namespace kq
