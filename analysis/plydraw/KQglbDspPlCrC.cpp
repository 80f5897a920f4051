// One dumped polyline block drawn with segments, arcs, points and markers.
#include "KQglbAna.h"
#include "KQglbDspDrw.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {75832, "KQglbDspPlCrC"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbDspPlCrC(int32_t ntc, double* tcA, int32_t* ctflg,
                                           int32_t* enttyp, int32_t* revodir, int32_t axis,
                                           int32_t ncp, double* cpA) {
    kq::Frame f(kDsc);
    const int32_t st = kq::dspPlArc(ntc, tcA, ctflg, enttyp, revodir, axis, ncp, cpA, false, true);
    return f.ret(st, "status = ");
}
