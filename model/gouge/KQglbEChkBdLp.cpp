// Validity of the loop left in the gouge chain: turning sense and length.
#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
// Walks the gouge chain once from its first record, mapping each point to grid parameters for the
// turning sense and summing 3D distances for the length. Both sums then decide the status, and a
// point that cannot be mapped ends the check early.
const RsTrcDsc kDsc = {77820, "KQglbEChkBdLp"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbEChkBdLp(mshRec* msh, etmpPly* ply2, egauHdr* inf, double* tolA) {
    using namespace kq::gau;
    kq::Frame f(kDsc);
    if (!msh || !ply2 || !inf || !tolA) return f.ret(ECHKBDLP_INVALID);

    // Signed area in grid parameters about the first point, and the
    // length in space.
    double p0[2] = {0, 0}, pk[2] = {0, 0}, total = 0.0, dist1 = 0.0;
    const double* prev = nullptr;
    int32_t k = 0;
    // The walk ends at link 0, or after infnum records should the links form a ring.
    for (int32_t r = inf->sinfno; r != 0 && k < inf->infnum; r = rec(inf, r).nxtno, ++k) {
        etmpPnt& p = pnt(ply2, rec(inf, r).pntno);
        double mp[2];
        if (KQglbEPtMhPrm(msh, &p, mp) != EPTMHPRM_OK) {
            RsTrcErrSts(ECHKBDLP_PRM);
            return ECHKBDLP_PRM;
        }
        if (k == 0) {
            p0[0] = mp[0];
            p0[1] = mp[1];
            kq::dbgLine("No(0) p0[%9.5f %9.5f] p[%9.5f %9.5f]", p0[0], p0[1], mp[0], mp[1]);
        } else {
            const double v1[2] = {pk[0] - p0[0], pk[1] - p0[1]};
            const double v2[2] = {mp[0] - p0[0], mp[1] - p0[1]};
            // Twice the signed area of the triangle p0, pk, mp: the unit square run
            // counter-clockwise gives 0 + 1 + 1 = 2. Only the sign is used, so it is not halved.
            const double sub2 = v1[0] * v2[1] - v1[1] * v2[0];
            total += sub2;
            const double d = dist(prev, p.pntA);
            dist1 += d;
            if (k == 1) kq::dbgLine("No(1) p1[%9.5f %9.5f] p[%9.5f %9.5f]", pk[0], pk[1], mp[0], mp[1]);
            kq::dbgLine("dist1(%d)=%9.5f", k, d);
            kq::dbgLine("dist2(%d) = %9.5f", k, dist1);
            kq::dbgLine("v1[%9.5f %9.5f] v2[%9.5f %9.5f] No(%d) p1[%9.5f %9.5f] p[%9.5f %9.5f]", v1[0],
                        v1[1], v2[0], v2[1], k, pk[0], pk[1], mp[0], mp[1]);
            kq::dbgLine("sub=%f  total=%f", sub2, total);
        }
        pk[0] = mp[0];
        pk[1] = mp[1];
        prev = p.pntA;
    }

    // An outer loop runs counter-clockwise, a hole clockwise.
    int32_t st = ECHKBDLP_VALID;
    // A total of exactly 0 passes either sense test, leaving the length to decide: with tolA[0] =
    // 0.01, anything under 0.04 is invalid.
    if ((ply2->lpno == 1 && total < 0.0) || (ply2->lpno != 1 && total > 0.0) || dist1 < 4.0 * tolA[0])
        st = ECHKBDLP_INVALID;
    kq::dbgLine("lopno=%d  stat=%d", ply2->lpno, st);
    return f.ret(st);
}
