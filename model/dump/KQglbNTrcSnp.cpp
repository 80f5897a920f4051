// Dump of the passage records of a model to the trace.
#include "KQglbMdl.h"
#include "KQglbSjis.h"
#include "KQglbTrc.h"

extern "C" KQGLB_API int32_t KQglbNTrcSnp(const char* title, int32_t n, mdlTrc* trcA) {
    kq::dbgLine("%s", title ? title : "");
    kq::dbgLine(kq::sjis::kTrcCnt, n);
    kq::dbgLine("%s", kq::sjis::kTrcHed);
    if (n < 1 || !trcA) return 0;

    for (int32_t i = 0; i < n; ++i)
        kq::dbgLine("(%6d) %8d %8d %8d", i + 1, trcA[i].fno, trcA[i].spno, trcA[i].epno);
    return 0;
}
