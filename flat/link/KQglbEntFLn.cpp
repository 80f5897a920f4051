// One finished outline into the outline table.
#include "KQglbLnkWrk.h"

namespace {
// Moves a finished outline, with its points and box, into the next entry of a growing table. On
// success the table owns the point array and the source is left empty, so the caller must not free
// it through an old copy of the pointer.
const RsTrcDsc kDsc = {FLT_TRC_ENTFLN, "KQglbEntFLn"};
}

extern "C" KQGLB_API int32_t KQglbEntFLn(lnInf* lnInfSP, int32_t* alcnumFLnP, int32_t* numFLnP,
                                         lnInf** fLnSP) {
    kq::Frame f(kDsc);
    if (!kq::flt::grow(fLnSP, alcnumFLnP, numFLnP, 20, 20, FLT_TRC_ENTFLN))
        return f.ret(kq::fail(FLTPUT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              FLTPUT_NOMEM));
    // The point array, cut to size, moves into the entry
    void* pts = RsMemRealloc(lnInfSP->pntSP, sizeof(double) * 3 * size_t(lnInfSP->numPnt));
    if (!pts)
        return f.ret(kq::fail(FLTPUT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              FLTPUT_NOMEM));
    lnInf& e = (*fLnSP)[*numFLnP];
    e.numPnt = lnInfSP->numPnt;
    e.pntSP = static_cast<double*>(pts);
    kq::vec::copy3(lnInfSP->minA, e.minA);
    kq::vec::copy3(lnInfSP->maxA, e.maxA);
    // Counted only once filled, so a failed reallocation leaves the table's count as it was.
    ++*numFLnP;
    lnInfSP->pntSP = nullptr;
    lnInfSP->numPnt = 0;
    return f.ret(FLTPUT_OK);
}
