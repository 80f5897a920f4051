// Trace dump of a working polyline as a dumped polyline block, which the
// display functions read back.
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

extern "C" KQGLB_API int32_t KQglbEWPlySnp(const char* title, etmpPly* ply) {
    kq::dbgLine("%s", title ? title : "");
    if (!ply) return 0;
    kq::dbgLine(kq::txt::kTxtSnpCnt, ply->pntnum);
    kq::dbgLine("$$%%%% PLY START");
    for (int32_t i = 0; ply->tpntSP && i < ply->pntnum && kq::dbgOn(); ++i) {
        const etmpPnt& p = ply->tpntSP[i];
        kq::dbgLine("C %12.6f %12.6f %12.6f", p.pntA[0], p.pntA[1], p.pntA[2]);
    }
    kq::dbgLine("$$%%%% PLY END");
    return 0;
}
