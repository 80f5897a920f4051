// Split positions of a path: the points at which it bends by more than a
// tolerance.
#include <cmath>

#include "KQglbAna.h"
#include "KQglbTrc.h"
#include "KQglbUtlSjis.h"
#include "rtsup.h"

namespace {
// Takes the path three consecutive points at a time, measures the angle between the two legs in
// degrees and lists the middle points where it exceeds angtol. The list has room for npnt entries
// and comes from the caller's pool. It is handed over through divA when it holds something; an
// empty one is freed again and PTHDIV_NONE returned.
const RsTrcDsc kDsc = {77006, "KQglbPthPtDiv"};
// A next leg shorter than this gives no bend.
constexpr double kMinLeg = 1e-7;
constexpr double kPi = 3.141592653589793;
}  // namespace

extern "C" KQGLB_API int32_t KQglbPthPtDiv(RsPool* pool, int32_t npnt, pthPnt* pnts,
                                           double angtol, int32_t unused, int32_t* ndiv,
                                           int32_t** divA) {
    (void)unused;
    kq::Frame f(kDsc);
    auto ret = [&f](int32_t sts) { return f.ret(sts, "status = "); };
    if (divA) *divA = nullptr;
    kq::dbgLine(kq::utl::kOreTol, angtol);
    if (npnt < 3 || !pnts) return ret(PTHDIV_ERR_FEW);
    if (!ndiv || !divA) return ret(PTHDIV_ERR_MEM);

    auto* pos = static_cast<int32_t*>(pool ? RsPoolCAlloc(pool, sizeof(int32_t) * static_cast<size_t>(npnt)) : nullptr);
    if (!pos) return ret(PTHDIV_ERR_MEM);
    *divA = pos;

    int32_t n = 0;
    for (int32_t i = 0; i + 2 < npnt; ++i) {
        const double* p0 = pnts[i].pntA;
        const double* p1 = pnts[i + 1].pntA;
        const double* p2 = pnts[i + 2].pntA;
        double a[3], b[3];
        for (int k = 0; k < 3; ++k) {
            a[k] = p1[k] - p0[k];
            b[k] = p2[k] - p1[k];
        }
        const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
        if (lb < kMinLeg || la == 0.0) continue;
        double c = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (la * lb);
        // Rounding can carry the cosine just past 1 or -1, where acos yields NaN; the comparison
        // with angtol would then fail and a full reversal would be lost.
        c = c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c);
        const double bend = std::acos(c) * 180.0 / kPi;
        kq::dbgLine(kq::utl::kOreAng, bend);
        // Positions are 1-based numbers of the middle point: with i = 0 the bend lies at pnts[1]
        // and is stored as 2.
        if (bend > angtol) pos[n++] = i + 2;
    }
    *ndiv = n;
    if (n == 0) {
        RsPoolFree(pos);
        *divA = nullptr;
        return ret(PTHDIV_NONE);
    }
    f.ret(PTHDIV_OK, "status = ");
    kq::dbgLine(kq::utl::kDivCnt, n);
    kq::dumpI(kq::utl::kDivNo, pos, n, 4);
    return PTHDIV_OK;
}
