// XY area of a chain of boundaries.
#include <cmath>

#include "KQglbEdgInt.h"
#include "KQglbMem.h"

using namespace kq::oe;

namespace {

// Joins the boundaries of a chain into one closed polygon and returns the absolute area KQglbSqr
// finds for it. Each boundary is cut to its valid interval, turned into its running direction and
// appended without repeating the joint.
constexpr RsTrcDsc kDsc{567470, "KQglbCalArea"};

int32_t glbErr(int32_t sts, const char* label) { return errIn(kDsc.name, sts, label, sts); }

}  // namespace

// *areaP is left as it was when there are fewer than two boundaries or no points, so the caller
// has to preset it.
extern "C" int32_t KQglbCalArea(int32_t numBnd, edgBndInf* bnds, double tol, double* areaP) {
    kq::Frame frm(kDsc);
    if (numBnd <= 1 || !bnds || !areaP) return frm.ret(CALAREA_OK);
    kq::RsPtr<double> poly;
    int32_t npnt = 0;
    for (int32_t b = 0; b < numBnd; ++b) {
        const edgBndInf& B = bnds[b];
        if (B.numPnt < 1 || !B.pntsSP) continue;
        // The valid interval's records, ends at spnt and epnt, in the
        // direction the chain runs.
        int32_t i0 = static_cast<int32_t>(std::floor(B.prm[0])), i1 = static_cast<int32_t>(std::ceil(B.prm[1]));
        // An interval of 1.3 to 4.6 takes records 1 to 5; the limits are then held inside the
        // point list, with at least one record left.
        if (i0 < 0) i0 = 0;
        if (i1 > B.numPnt - 1) i1 = B.numPnt - 1;
        if (i1 < i0) i1 = i0;
        const int32_t n = i1 - i0 + 1;
        kq::RsPtr<edgPnt> lst(static_cast<edgPnt*>(RsMemCAlloc(kDsc.trcno, sizeof(edgPnt) * static_cast<size_t>(n))));
        if (!lst) return frm.ret(glbErr(CALAREA_MEM, "RsMemAlloc pntsSP"));
        const bool rev = B.shoriFlg != 0;
        for (int32_t j = 0; j < n; ++j) lst.get()[j] = B.pntsSP[rev ? i1 - j : i0 + j];
        // The outermost records can lie outside the interval, so the exact end points replace
        // them, swapped when the boundary runs backwards.
        copy3(lst.get()[0].pnt, rev ? B.epnt : B.spnt);
        copy3(lst.get()[n - 1].pnt, rev ? B.spnt : B.epnt);
        // The first point normally repeats the end of the boundary before it and is left out.
        // Across a bridged gap the two differ, and both are kept.
        const int32_t skip = b > 0 && B.gapFlg != EDG_GAP_BRIDGED && npnt > 0 ? 1 : 0;
        const int32_t add = n - skip;
        if (add > 0) {
            // One point more than needed is reserved, for the closing point added after the loop.
            const size_t bytes = sizeof(double) * 3 * static_cast<size_t>(npnt + add + 1);
            double* p = poly ? static_cast<double*>(RsMemRealloc(poly.get(), bytes))
                             : static_cast<double*>(RsMemAlloc(kDsc.trcno, bytes));
            if (!p) return frm.ret(glbErr(CALAREA_MEM, poly ? "RsMemRealloc pntA" : "RsMemAlloc pntA"));
            // The old block is gone after a successful RsMemRealloc, so poly must let go of it
            // before taking the new one, or it would be freed twice.
            poly.release();
            poly.reset(p);
            for (int32_t j = skip; j < n; ++j) copy3(p + 3 * npnt++, lst.get()[j].pnt);
        }
        if (kq::dbgOn()) {
            kq::dbgLine("$$%% PLY START");
            for (int32_t j = 0; j < n; ++j)
                kq::dbgLine("C %10.5f %10.5f %10.5f", lst.get()[j].pnt[0], lst.get()[j].pnt[1], lst.get()[j].pnt[2]);
            kq::dbgLine("$$%% PLY END");
        }
        if (RsMemFree(lst.release()) != 0) return frm.ret(glbErr(CALAREA_FREE, "RsMemFree pntsSP"));
    }
    if (npnt == 0) return frm.ret(CALAREA_OK);
    double* p = poly.get();
    const int32_t before = npnt;
    const double* f = p;
    const double* l = p + 3 * (npnt - 1);
    const double d2 = (f[0] - l[0]) * (f[0] - l[0]) + (f[1] - l[1]) * (f[1] - l[1]) + (f[2] - l[2]) * (f[2] - l[2]);
    // A wider gap gets the first point added as the last; a smaller one has its last point
    // replaced by the first. Either way the polygon closes exactly.
    if (d2 > tol * tol) copy3(p + 3 * npnt++, p);  // room for it was kept
    else copy3(p + 3 * (npnt - 1), p);
    kq::dbgLine("npnt:%d -> %d", before, npnt);
    *areaP = std::fabs(KQglbSqr(npnt, p));
    kq::dbgLine("Area:%.16f", *areaP);
    if (RsMemFree(poly.release()) != 0) return frm.ret(glbErr(CALAREA_FREE, "RsMemFree pnt"));
    return frm.ret(CALAREA_OK);
}
