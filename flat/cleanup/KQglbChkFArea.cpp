// Whether a closed outline's area, projected along the flat direction, is
// above the smallest worth machining.
#include <cmath>

#include "KQglbLnkWrk.h"

namespace {
// The points are carried into a frame built on nvecA, and the shoelace sum over their first two
// coordinates gives the area to compare with chkarea.
const RsTrcDsc kDsc = {FLT_TRC_CHKFAREA, "KQglbChkFArea"};
}

extern "C" KQGLB_API int32_t KQglbChkFArea(double* nvecA, double chkarea, int32_t numPnt,
                                           double* pntSP) {
    kq::Frame f(kDsc);
    kq::dumpD("nvecA    =", nvecA, 3, 3);
    kq::dumpD("chkarea  =", chkarea);
    // The first point is repeated at the end, so a triangle has 4 entries and anything shorter
    // encloses nothing.
    if (numPnt < 4) return f.ret(CHKFAREA_DROP);
    const double org[3] = {0.0, 0.0, 0.0};
    double m[16], inv[16];
    if (FkMtxNrmFrm(org, nvecA, m, inv) != 0)
        return f.ret(kq::fail(CHKFAREA_KERNEL, "\n### %s ERROR(%d): TOUEI KEISAN Error \n", kDsc.name,
                              CHKFAREA_KERNEL));
    auto* q = static_cast<double*>(RsMemAlloc(FLT_TRC_CHKFAREA, sizeof(double) * 3 * size_t(numPnt)));
    if (!q)
        return f.ret(kq::fail(CHKFAREA_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              CHKFAREA_NOMEM));
    if (FkPntTrf(3, numPnt, 3, pntSP, m, q) != 0) {
        RsMemFree(q);
        return f.ret(kq::fail(CHKFAREA_KERNEL, "\n### %s ERROR(%d): TOUEI KEISAN Error \n", kDsc.name,
                              CHKFAREA_KERNEL));
    }
    double area = 0.0;
    // The closing point supplies the last edge, so no wrap-around term is needed. The square
    // (0,0), (1,0), (1,1), (0,1), (0,0) gives 0 + 0.5 + 0.5 + 0 = 1.
    for (int32_t i = 0; i + 1 < numPnt; ++i)
        area += (q[3 * i] * q[3 * i + 4] - q[3 * i + 1] * q[3 * i + 3]) / 2.0;
    RsMemFree(q);
    kq::dumpD("area     =", area);
    // The sign only tells which way round the outline runs. An area equal to chkarea is dropped.
    return f.ret(std::fabs(area) > chkarea ? CHKFAREA_KEEP : CHKFAREA_DROP);
}
