// One point into a line being built.
#include "KQglbFltWrk.h"

namespace {
// Appends one point to a line under construction and widens the line's box to hold it. The array
// starts at 1000 points and grows by 1000.
const RsTrcDsc kDsc = {FLT_TRC_PUTFBLPT, "KQglbPutFBLPt"};
}

extern "C" KQGLB_API int32_t KQglbPutFBLPt(int32_t flag, double* pointA, int32_t* alcnumPtP,
                                           blnInf* line) {
    kq::Frame f(kDsc);
    // Must be taken before grow, which sets the pointer.
    const bool fresh = line->pntSP == nullptr;
    if (!kq::flt::grow(&line->pntSP, alcnumPtP, &line->numPnt, 1000, 1000, FLT_TRC_PUTFBLPT))
        return f.ret(kq::fail(FLTPUT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n",
                              kDsc.name, FLTPUT_NOMEM));
    // The box starts inside out, so the first point sets both its limits.
    if (fresh)
        for (int k = 0; k < 3; ++k) line->minA[k] = 1e10, line->maxA[k] = -1e10;
    fpt& p = line->pntSP[line->numPnt++];
    p.x = pointA[0];
    p.y = pointA[1];
    p.z = pointA[2];
    p.flag = flag;
    p.rsv = 0;
    // Two separate tests, since the first point has to pass both.
    for (int k = 0; k < 3; ++k) {
        if (pointA[k] < line->minA[k]) line->minA[k] = pointA[k];
        if (pointA[k] > line->maxA[k]) line->maxA[k] = pointA[k];
    }
    kq::dbgLine("         put point = %10.4f, %10.4f, %10.4f [%d]", p.x, p.y, p.z, flag);
    return f.ret(FLTPUT_OK);
}
