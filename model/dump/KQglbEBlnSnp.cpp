// Dump of the boundary-line records of a model to the trace.
#include "KQglbMdl.h"
#include "KQglbSjis.h"
#include "KQglbTrc.h"

extern "C" KQGLB_API int32_t KQglbEBlnSnp(const char* title, int32_t n, mdlBln* blnA) {
    kq::dbgLine("%s", title ? title : "");
    kq::dbgLine(kq::sjis::kBlnCnt, n);
    kq::dbgLine("%s", kq::sjis::kBlnHed);
    if (n < 1 || !blnA) return 0;

    // The gouge flag of record 0 is the builder's note, not part of the line.
    for (int32_t i = 0; i < n; ++i)
        kq::dbgLine("(%6d) %8d %8d %8d", i + 1, blnA[i].bndid, blnA[i].spno, blnA[i].epno);
    return 0;
}
