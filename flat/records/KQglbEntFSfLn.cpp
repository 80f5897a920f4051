// One finished line into the host's line table.
#include "KQglbFltWrk.h"

namespace {
// Hands a finished line over to the host's table: the point array itself moves, while the box is
// copied. Room in the table is made before the line is touched, so a failure there leaves the line
// as it was.
const RsTrcDsc kDsc = {FLT_TRC_ENTFSFLN, "KQglbEntFSfLn"};
}

extern "C" KQGLB_API int32_t KQglbEntFSfLn(int32_t srfNo, int32_t status, blnInf* line,
                                           int32_t* alcnumSrfLnP, int32_t* numSrfLnP,
                                           srfLn** srfLnSP) {
    kq::Frame f(kDsc);
    kq::dumpI("srfNo", srfNo);
    kq::dumpI("status", status);
    kq::dumpI("numSrfLn", *numSrfLnP);
    // Room for the entry
    if (!kq::flt::grow(srfLnSP, alcnumSrfLnP, numSrfLnP, 20, 20, FLT_TRC_ENTFSFLN))
        return f.ret(kq::fail(FLTPUT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n",
                              kDsc.name, FLTPUT_NOMEM));
    // The point array, cut to size, moves into the entry
    void* pts = RsMemRealloc(line->pntSP, sizeof(fpt) * size_t(line->numPnt));
    if (!pts)
        return f.ret(kq::fail(FLTPUT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n",
                              kDsc.name, FLTPUT_NOMEM));
    srfLn& e = (*srfLnSP)[*numSrfLnP];
    e.srfNo = srfNo;
    e.status = status;
    e.numPnt = line->numPnt;
    e.pntSP = static_cast<fpt*>(pts);
    kq::vec::copy3(line->minA, e.minA);
    kq::vec::copy3(line->maxA, e.maxA);
    // Counted once the entry is complete, so a failure above leaves no half-filled entry within
    // the count.
    ++*numSrfLnP;
    // The entry now owns the points. With a null pointer the next KQglbPutFBLPt on this line
    // starts a new array and a new box.
    line->pntSP = nullptr;
    line->numPnt = 0;
    kq::dbgLine("### Entry Surface unit Area Line Data ###");
    kq::flt::snapLine(*numSrfLnP, e);
    return f.ret(FLTPUT_OK);
}
