// Dump of the U and V parameter rows of a model to the trace.
#include <cstdio>

#include "KQglbMdl.h"
#include "KQglbSjis.h"
#include "KQglbTrc.h"

namespace {
// One row, five values to a line, each line led by the 1-based index of
// its first value; the shorter last line is printed too.
void glbRowSnp(const char* cntfmt, int32_t n, const double* prm) {
    kq::dbgLine(cntfmt, n);
    if (!prm) return;
    for (int32_t i = 0; i < n; i += 5) {
        if (!kq::dbgOn()) continue;
        char buf[160];
        int len = std::snprintf(buf, sizeof buf, "(%6d)", i + 1);
        for (int32_t k = i; k < n && k < i + 5; ++k)
            len += std::snprintf(buf + len, sizeof buf - len, " %12.6f", prm[k]);
        kq::dbgLine("%s", buf);
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbNUVpSnp(const char* title, int32_t nu, double* uprm, int32_t nv,
                                          double* vprm) {
    kq::dbgLine("%s", title ? title : "");
    glbRowSnp(kq::sjis::kUprCnt, nu, uprm);
    glbRowSnp(kq::sjis::kVprCnt, nv, vprm);
    return 0;
}
