// Dump of the vertices of a model to the trace.
#include "KQglbMdl.h"
#include "KQglbSjis.h"
#include "KQglbTrc.h"

// Traces each vertex as one row, numbered from 1, with pntA and nrmA rounded to four decimals, so
// vertices that differ by less can look the same; a null array leaves just the heads.
extern "C" KQGLB_API int32_t KQglbNVtxSnp(const char* title, int32_t n, mdlVtx* vtxA) {
    kq::dbgLine("%s", title ? title : "");
    kq::dbgLine(kq::sjis::kVtxCnt, n);
    kq::dbgLine("%s", kq::sjis::kVtxHed);
    if (n < 1 || !vtxA) return 0;

    for (int32_t i = 0; i < n; ++i) {
        const double* p = vtxA[i].pntA;
        const double* v = vtxA[i].nrmA;
        kq::dbgLine("(%6d) [%8.4f %8.4f %8.4f] [%6.4f %6.4f %6.4f]", i + 1, p[0], p[1], p[2], v[0],
                    v[1], v[2]);
    }
    return 0;
}
