// Thinned copy of a path: consecutive kept points farther apart than a
// minimum distance.
#include <cmath>

#include "KQglbAna.h"
#include "KQglbPthDmp.h"
#include "KQglbTrc.h"
#include "KQglbUtlSjis.h"
#include "rtsup.h"

namespace {
// Copies the first point, then each later point farther than mindist from the last kept one, into
// a pool array sized for the whole path. When no point is dropped the copy is freed and the caller
// gets a zero count, a null array and PTHFAR_NONE.
const RsTrcDsc kDsc = {77007, "KQglbPthPtFar"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbPthPtFar(RsPool* pool, int32_t npnt, pthPnt* pnts,
                                           double mindist, int32_t* nkeep, pthPnt** keepA) {
    kq::Frame f(kDsc);
    auto ret = [&f](int32_t sts) { return f.ret(sts, "status ="); };
    if (keepA) *keepA = nullptr;
    kq::pthDump(kq::utl::kPthCnt, kq::utl::kPthDat, npnt, pnts);
    // With no point there is no first point to keep.
    if (npnt < 1 || !pnts || !nkeep || !keepA) {
        if (nkeep) *nkeep = 0;
        return ret(PTHFAR_ERR_ARG);
    }
    auto* kp = static_cast<pthPnt*>(pool ? RsPoolCAlloc(pool, sizeof(pthPnt) * static_cast<size_t>(npnt)) : nullptr);
    if (!kp) return ret(PTHFAR_ERR_MEM);
    *keepA = kp;

    int32_t n = 0;
    for (int k = 0; k < 3; ++k) kp[0].pntA[k] = pnts[0].pntA[k];
    n = 1;
    for (int32_t i = 1; i < npnt; ++i) {
        // The reference is the last kept point, not the previous input point, so short steps add
        // up: for x = 0, 0.6, 1.2 and mindist 1 the second is dropped and the third kept.
        const double* r = kp[n - 1].pntA;
        const double* p = pnts[i].pntA;
        const double d = std::sqrt((p[0] - r[0]) * (p[0] - r[0]) + (p[1] - r[1]) * (p[1] - r[1]) +
                                   (p[2] - r[2]) * (p[2] - r[2]));
        kq::dumpD(kq::utl::kKyori, d);
        if (d > mindist) {
            for (int k = 0; k < 3; ++k) kp[n].pntA[k] = p[k];
            ++n;
        }
    }
    if (n == npnt) {
        *nkeep = 0;
        RsPoolFree(kp);
        *keepA = nullptr;
        return ret(PTHFAR_NONE);
    }
    *nkeep = n;
    kq::pthDump(kq::utl::kFarCnt, kq::utl::kFarDat, n, kp);
    return ret(PTHFAR_OK);
}
