// One point into an outline being built.
#include "KQglbLnkWrk.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_PUTFLNPT, "KQglbPutFLnPt"};
}

extern "C" KQGLB_API int32_t KQglbPutFLnPt(double* pointA, int32_t* alcnumPtP, lnInf* lnInfSP) {
    kq::Frame f(kDsc);
    lnInf& o = *lnInfSP;
    if (!o.pntSP) {
        auto* p = static_cast<double*>(RsMemAlloc(FLT_TRC_PUTFLNPT, sizeof(double) * 3 * 1000));
        if (!p)
            return f.ret(kq::fail(FLTPUT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n",
                                  kDsc.name, FLTPUT_NOMEM));
        o.pntSP = p;
        o.numPnt = 0;
        *alcnumPtP = 1000;
        for (int k = 0; k < 3; ++k) o.minA[k] = 1e10, o.maxA[k] = -1e10;
    } else if (*alcnumPtP <= o.numPnt) {
        const int64_t cap = int64_t(o.numPnt) + 1000;
        void* p = cap > INT32_MAX / 3 ? nullptr : RsMemRealloc(o.pntSP, sizeof(double) * 3 * size_t(cap));
        if (!p)
            return f.ret(kq::fail(FLTPUT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n",
                                  kDsc.name, FLTPUT_NOMEM));
        o.pntSP = static_cast<double*>(p);
        *alcnumPtP = int32_t(cap);
    }
    double* q = o.pntSP + 3 * size_t(o.numPnt);
    for (int k = 0; k < 3; ++k) {
        q[k] = pointA[k];
        if (pointA[k] < o.minA[k]) o.minA[k] = pointA[k];
        if (pointA[k] > o.maxA[k]) o.maxA[k] = pointA[k];
    }
    ++o.numPnt;
    return f.ret(FLTPUT_OK);
}
