// Free-form curve through a list of path points.
#include "KQglbAna.h"
#include "KQglbMem.h"
#include "KQglbPthDmp.h"
#include "KQglbTrc.h"
#include "KQglbUtlSjis.h"
#include "entsup.h"

namespace {
// Interpolates a curve through the path points: the arguments are checked, the coordinates are
// packed into one flat x, y, z array, and the kernel writes its result straight to *crv, which is
// null after a failure.
const RsTrcDsc kDsc = {77005, "KQglbPathCrv"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbPathCrv(int32_t npnt, pthPnt* pnts, double* tol, ycrvSP** crv) {
    kq::Frame f(kDsc);
    auto ret = [&f](int32_t sts) { return f.ret(sts, "status ="); };
    if (crv) *crv = nullptr;
    kq::pthDump(kq::utl::kPthCnt, kq::utl::kPthDat, npnt, pnts);
    if (npnt < 2 || !pnts) return ret(PATHCRV_ERR_FEW);
    if (!crv) return ret(PATHCRV_ERR_ITP);

    auto xyz = kq::rsAlloc<double>(kDsc.trcno, 3 * static_cast<size_t>(npnt), true);
    if (!xyz) return ret(PATHCRV_ERR_MEM);
    for (int32_t i = 0; i < npnt; ++i)
        for (int k = 0; k < 3; ++k) xyz.get()[3 * i + k] = pnts[i].pntA[k];
    const int32_t st = FkFcrvItp(3, npnt, xyz.get(), 5, 0, 5, 0, 0, 0, tol, crv);
    // The array goes before any answer, also when the interpolation fails.
    xyz.reset();
    // A curve left behind by a failed interpolation is freed here, so the caller does not get a
    // pointer together with an error status.
    if (st != 0) {
        if (*crv) EsFreeCrv(*crv);
        *crv = nullptr;
        return ret(PATHCRV_ERR_ITP);
    }
    if (kq::dbgOn()) EsDspCrv(kDsc.trcno, kq::utl::kJiyuKyokusen, *crv);
    return ret(PATHCRV_OK);
}
