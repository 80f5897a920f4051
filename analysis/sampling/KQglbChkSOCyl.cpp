// Normal samples of a cylinder: the middle of the v range, the angle stepped.
#include "KQglbAna.h"
#include "KQglbChkSOStp.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77704, "KQglbChkSOCyl"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSOCyl(ysrfSP* srf, double MaxNV[3], double MinNV[3],
                                           double* tolA, int32_t finflg) {
    kq::Frame f(kDsc);
    const int32_t sts = kq::sampleAxial(srf, MaxNV, MinNV, tolA, finflg);
    kq::dumpD("MaxNV", MaxNV, 3, 3);
    kq::dumpD("MinNV", MinNV, 3, 3);
    return f.ret(sts, "rtnv of KQglbChkSOCyl");
}
