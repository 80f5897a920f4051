// Dump of the boundary points of a model to the trace.
#include "KQglbMdl.h"
#include "KQglbSjis.h"
#include "KQglbTrc.h"

extern "C" KQGLB_API int32_t KQglbNBptSnp(const char* title, int32_t n, mdlBpt* bptA) {
    kq::dbgLine("%s", title ? title : "");
    kq::dbgLine(kq::sjis::kBptCnt, n);
    kq::dbgLine("%s", kq::sjis::kBptHed1);
    kq::dbgLine("%s", kq::sjis::kBptHed2);
    if (n < 1 || !bptA) return 0;

    // Two lines a point: the flags and numbers, then position and offset
    // direction.
    for (int32_t i = 0; i < n; ++i) {
        const mdlBpt& b = bptA[i];
        kq::dbgLine("(%4d)  %4d    %4d     [%8d] [%8d] %10.6f %d %d %10d", i + 1, b.seflg, b.seno,
                    b.bndid, b.vtxid, b.prm, b.orgflg, b.bptno, b.outflg);
        kq::dbgLine(" [%10.6f %10.6f %10.6f] [%8.6f %8.6f %8.6f]", b.pntA[0], b.pntA[1], b.pntA[2],
                    b.nrmA[0], b.nrmA[1], b.nrmA[2]);
    }
    return 0;
}
