// One dumped polyline block drawn with segments, points and markers.
#include "KQglbAna.h"
#include "KQglbDspDrw.h"
#include "KQglbTrc.h"
#include "KQglbUtlSjis.h"

namespace {
// Traces both point lists, then draws the tool-centre points and the contact points as two chains
// of segments in their own colours, with point entities and markers.
const RsTrcDsc kDsc = {75661, "KQglbDspPlCre"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbDspPlCre(int32_t ntc, double* tcA, int32_t* ctflg, int32_t ncp,
                                           double* cpA) {
    kq::Frame f(kDsc);
    if (kq::dbgOn()) {
        kq::dbgLine(kq::utl::kTcCnt, ntc);
        for (int32_t i = 0; tcA && i < ntc; ++i)
            kq::dbgLine(kq::utl::kNth, i + 1, tcA[3 * i], tcA[3 * i + 1], tcA[3 * i + 2]);
        kq::dbgLine(kq::utl::kCtCnt, ncp);
        for (int32_t i = 0; cpA && i < ncp; ++i)
            kq::dbgLine(kq::utl::kNth, i + 1, cpA[3 * i], cpA[3 * i + 1], cpA[3 * i + 2]);
    }
    // Zeroed only after the trace, which shows the counts as passed; the drawing walks then skip a
    // null list.
    if (!tcA) ntc = 0;
    if (!cpA) ncp = 0;
    kq::drwChain(ntc, tcA, kq::kColTc);
    kq::drwTcMarks(ntc, tcA, ctflg, true);
    kq::drwCpList(ncp, cpA, true);
    return f.ret(0, "status = ");
}
