// One side point into the side-point table.
#include "KQglbFltWrk.h"

namespace {
// Appends one side point with its normal to a table of 50 entries grown by 50. A segment end whose
// origin flag is not 1 refers to this table by 1-based number, which is the count after the put.
const RsTrcDsc kDsc = {FLT_TRC_PUTFSDBP, "KQglbPutFSdBp"};
}

extern "C" KQGLB_API int32_t KQglbPutFSdBp(double* bpntA, double* bnrmA, int32_t* alcnumBpP,
                                           int32_t* numBpP, fSdBp** fSdBpSP) {
    kq::Frame f(kDsc);
    if (!kq::flt::grow(fSdBpSP, alcnumBpP, numBpP, 50, 50, FLT_TRC_PUTFSDBP))
        return f.ret(kq::fail(FLTPUT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n",
                              kDsc.name, FLTPUT_NOMEM));
    fSdBp& b = (*fSdBpSP)[(*numBpP)++];
    kq::vec::copy3(bpntA, b.pntA);
    kq::vec::copy3(bnrmA, b.nrmA);
    if (kq::dbgOn()) {
        kq::dbgLine("### Put KYOUKAITEN Jouhou ###");
        kq::dbgLine("(%6d) pntA : %12.6f,%12.6f,%12.6f", *numBpP, b.pntA[0], b.pntA[1], b.pntA[2]);
        kq::dbgLine("         nrmA : %12.8f,%12.8f,%12.8f", b.nrmA[0], b.nrmA[1], b.nrmA[2]);
    }
    return f.ret(FLTPUT_OK);
}
