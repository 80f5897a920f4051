// Trace dump of an older working polyline as a dumped polyline block, its
// points (u, v, 0), which the display functions read back.
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

extern "C" KQGLB_API void KQglbNWPlySnp(const char* title, ntmpPly* ply) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("%s", title ? title : "");
    if (!ply) return;
    kq::dbgLine(kq::txt::kTxtSnpCnt, ply->pntnum);
    kq::dbgLine("$$%%%% PLY START");
    for (int32_t i = 0; ply->tpntSP && i < ply->pntnum; ++i) {
        const ntmpPnt& p = ply->tpntSP[i];
        kq::dbgLine("C %12.6f %12.6f 0.0", p.uvA[0], p.uvA[1]);
    }
    kq::dbgLine("$$%%%% PLY END");
}
