// One contact point into the contact-point table.
#include "KQglbLnkWrk.h"

namespace {
// Appends a copy of one contact point to a table of 50 entries, grown by 50. The new point's
// 1-based number is the count after the call, and flags set on the source afterwards do not reach
// the copy.
const RsTrcDsc kDsc = {FLT_TRC_PUTFTP, "KQglbPutFTp"};
}

extern "C" KQGLB_API int32_t KQglbPutFTp(tPt* tPtP, int32_t* alcnumTPtP, int32_t* numTPtP,
                                         tPt** tPtSP) {
    kq::Frame f(kDsc);
    if (!kq::flt::grow(tPtSP, alcnumTPtP, numTPtP, 50, 50, FLT_TRC_PUTFTP))
        return f.ret(kq::fail(FLTPUT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              FLTPUT_NOMEM));
    (*tPtSP)[*numTPtP] = *tPtP;
    ++*numTPtP;
    if (kq::dbgOn()) {
        kq::dbgLine("### Put Tanten Jouhou ###");
        kq::flt::snapTPts(*tPtSP, *numTPtP - 1, *numTPtP);
    }
    return f.ret(FLTPUT_OK);
}
