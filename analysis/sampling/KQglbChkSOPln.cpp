// The normal of a plane: no sampling, both extremes the plane's normal.
#include "KQglbAna.h"
#include "KQglbTrc.h"
#include "KQglbVec.h"

namespace {
const RsTrcDsc kDsc = {77701, "KQglbChkSOPln"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSOPln(ysrfSP* srf, double MaxNV[3], double MinNV[3]) {
    kq::Frame f(kDsc);
    if (!srf || !srf->bsrf_p || !srf->bsrf_p->data || !MaxNV || !MinNV)
        return f.ret(-1, "rtnv of KQCAM_OUTER");
    const auto* d = static_cast<const FkPlnDat*>(srf->bsrf_p->data);
    double n[3];
    kq::vec::cross(d->d1, d->d2, n);
    const double l = kq::vec::len(n);
    if (l > 0.0)
        for (double& c : n) c /= l;
    for (int k = 0; k < 3; ++k) MaxNV[k] = MinNV[k] = n[k];
    f.ret(0, "rtnv of KQCAM_OUTER");
    kq::dumpD("nrmA", n, 3, 1);
    return 0;
}
