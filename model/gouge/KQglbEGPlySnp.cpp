// Trace dump of a gouge-information chain.
#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

// Prints the chain's header numbers, then its records in array order rather than link order, and
// returns 0 even when tracing is off or inf is null.
extern "C" KQGLB_API int32_t KQglbEGPlySnp(const char* title, egauHdr* inf) {
    using namespace kq::gau::sjis;
    if (!kq::dbgOn()) return 0;
    kq::dbgLine("%s", title ? title : "");
    if (!inf) return 0;
    kq::dbgLine(kGauNum, inf->infnum);
    kq::dbgLine(kGauSE, inf->sinfno, inf->einfno);
    kq::dbgLine("%s", kGauHed);
    for (int32_t i = 0; i < inf->infnum && inf->infSP; ++i) {
        const egauInf& r = inf->infSP[i];
        // Links count records from 1, so infSP[0] prints as 1; a 0 under prvno, nxtno or ovlno
        // means no such record.
        kq::dbgLine("(%4d)      %4d    %4d    %4d    %4d    %4d", i + 1, r.prvno, r.nxtno, r.samnum,
                    r.pntno, r.ovlno);
    }
    return 0;
}
