// Dump of the faces of a model to the trace.
#include "KQglbMdl.h"
#include "KQglbSjis.h"
#include "KQglbTrc.h"

// Writes title, count and heading before the test for an empty or null array, so they appear even
// without faces; rows are numbered from 1, not by array index.
extern "C" KQGLB_API int32_t KQglbNFacSnp(const char* title, int32_t n, mdlFac* facA) {
    kq::dbgLine("%s", title ? title : "");
    kq::dbgLine(kq::sjis::kFacCnt, n);
    kq::dbgLine("%s", kq::sjis::kFacHed);
    if (n < 1 || !facA) return 0;

    for (int32_t i = 0; i < n; ++i) {
        const mdlFac& f = facA[i];
        kq::dbgLine("(%6d) %8d %8d %8d %8d %8d", i + 1, f.vldflg, f.smlflg, f.vtxno[0], f.vtxno[1],
                    f.vtxno[2]);
    }
    return 0;
}
