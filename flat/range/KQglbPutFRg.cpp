// One range into a line's range array.
#include "KQglbLnkWrk.h"

namespace {
// Appends one range, marked free, to a table that is created at 20 entries and then grown by 20.
// The point numbers are not checked, which lets KQglbMakF2LRg put a start of 0 and fill it in
// later.
const RsTrcDsc kDsc = {FLT_TRC_PUTFRG, "KQglbPutFRg"};
}

extern "C" KQGLB_API int32_t KQglbPutFRg(int32_t sTpNo, int32_t eTpNo, int32_t* alcnumRngP,
                                         int32_t* numRngP, rng** rngSP) {
    kq::Frame f(kDsc);
    if (!kq::flt::grow(rngSP, alcnumRngP, numRngP, 20, 20, FLT_TRC_PUTFRG))
        return f.ret(kq::fail(FLTPUT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              FLTPUT_NOMEM));
    (*rngSP)[*numRngP] = rng{sTpNo, eTpNo, RNG_FREE};
    ++*numRngP;
    if (kq::dbgOn()) {
        kq::dbgLine("### Put Kukan  Jouhou ###");
        kq::dbgLine("sTpNo=%3d,eTpNo=%3d,flag=%d", sTpNo, eTpNo, RNG_FREE);
    }
    return f.ret(FLTPUT_OK);
}
