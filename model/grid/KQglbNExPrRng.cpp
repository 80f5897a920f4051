// Fitting of a parameter row to a range by a shift of its inner values.
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77721, "KQglbNExPrRng"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbNExPrRng(int32_t pnum, double* prmP, double start, double end) {
    kq::Frame f(kDsc);
    kq::dumpI("pnum(INPUT)", pnum);
    if (pnum < 1 || !prmP) return f.ret(0);
    kq::dumpD("*prmP(INPUT)", prmP, pnum, 4);

    // The ends are set exactly; the values between keep their steps from
    // the first, so a row made over a shifted range keeps its density.
    double d = start - prmP[0];
    prmP[0] = start;
    for (int32_t i = 1; i < pnum - 1; ++i) prmP[i] += d;
    if (pnum > 1) prmP[pnum - 1] = end;

    kq::dumpI("pnum(OUTPUT)", pnum);
    kq::dumpD("*prmP(OUTPUT)", prmP, pnum, 4);
    return f.ret(0);
}
