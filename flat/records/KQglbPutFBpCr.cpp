// One crossing into the crossing table.
#include "KQglbFltWrk.h"

namespace {
// Appends a copy of one crossing, with both of its halves, to a table of 100 entries grown by 100.
// The trace prints the two halves under the crossing's 1-based number, which is the count after
// the put.
const RsTrcDsc kDsc = {FLT_TRC_PUTFBPCR, "KQglbPutFBpCr"};
}

extern "C" KQGLB_API int32_t KQglbPutFBpCr(crsInf* record, int32_t* alcnumCrsP, int32_t* numCrsP,
                                           crsInf** crsInfSP) {
    kq::Frame f(kDsc);
    // The copy is made after the table may have moved, so the record must not lie inside that
    // table.
    if (!kq::flt::grow(crsInfSP, alcnumCrsP, numCrsP, 100, 100, FLT_TRC_PUTFBPCR))
        return f.ret(kq::fail(FLTPUT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n",
                              kDsc.name, FLTPUT_NOMEM));
    (*crsInfSP)[(*numCrsP)++] = *record;
    if (kq::dbgOn())
        for (int h = 0; h < 2; ++h)
            kq::dbgLine("%4d:%d) sts=%d pos=%d SegPar=%3d/%10.8f P:%12.6f,%12.6f,%12.6f", *numCrsP,
                        h + 1, record->h[h].cpsts, record->h[h].crspos, record->h[h].seg,
                        record->h[h].par, record->h[h].pntA[0], record->h[h].pntA[1],
                        record->h[h].pntA[2]);
    return f.ret(FLTPUT_OK);
}
