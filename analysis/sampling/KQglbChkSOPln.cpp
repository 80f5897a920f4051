// The normal of a plane: no sampling, both extremes the plane's normal.
#include <cmath>

#include "KQglbAna.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77701, "KQglbChkSOPln"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSOPln(ysrfSP* srf, double MaxNV[3], double MinNV[3]) {
    kq::Frame f(kDsc);
    if (!srf || !srf->bsrf_p || !srf->bsrf_p->data || !MaxNV || !MinNV)
        return f.ret(-1, "rtnv of KQCAM_OUTER");
    const auto* d = static_cast<const FkPlnDat*>(srf->bsrf_p->data);
    double n[3] = {d->d1[1] * d->d2[2] - d->d1[2] * d->d2[1], d->d1[2] * d->d2[0] - d->d1[0] * d->d2[2],
                   d->d1[0] * d->d2[1] - d->d1[1] * d->d2[0]};
    const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (l > 0.0)
        for (double& c : n) c /= l;
    for (int k = 0; k < 3; ++k) MaxNV[k] = MinNV[k] = n[k];
    f.ret(0, "rtnv of KQCAM_OUTER");
    kq::dumpD("nrmA", n, 3, 1);
    return 0;
}
