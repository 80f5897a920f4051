// One boundary segment into the segment table.
#include "KQglbFltWrk.h"

namespace {
// Appends one boundary segment to a table of 100 entries grown by 100. Chain data (seflg, seno) is
// stored just as given; KQglbMakFFcSg passes FSE_OTHER and 0, so its segments go in unlinked.
const RsTrcDsc kDsc = {FLT_TRC_PUTFFCSG, "KQglbPutFFcSg"};
}

extern "C" KQGLB_API int32_t KQglbPutFFcSg(int32_t fno, int32_t seflg, int32_t seno,
                                           int32_t* segA, int32_t* alcnumSgP, int32_t* numSgP,
                                           bdSgDt** bdSgDtSP) {
    kq::Frame f(kDsc);
    kq::dumpI("seflg", seflg);
    kq::dumpI("seno", seno);
    if (!kq::flt::grow(bdSgDtSP, alcnumSgP, numSgP, 100, 100, FLT_TRC_PUTFFCSG))
        return f.ret(kq::fail(FLTPUT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n",
                              kDsc.name, FLTPUT_NOMEM));
    bdSgDt& s = (*bdSgDtSP)[(*numSgP)++];
    // segA holds point number, position and origin flag of the start, then the same three for the
    // end.
    s = {fno, seflg, seno, segA[0], segA[1], segA[2], segA[3], segA[4], segA[5]};
    if (kq::dbgOn()) {
        kq::dbgLine("### Put Kyoukai Senbun Jouhou ###");
        kq::dbgLine("%6d:fno=%6d S:pno=%6d pos=%2d fg=%d E:pno=%6d pos=%2d fg=%d", *numSgP, fno,
                    s.spno, s.spos, s.sorgfg, s.epno, s.epos, s.eorgfg);
    }
    return f.ret(FLTPUT_OK);
}
