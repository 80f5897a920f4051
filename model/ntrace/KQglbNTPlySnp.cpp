// Trace dump of an older working polyline: the table of its points.
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbNTrTxt.h"
#include "KQglbTrc.h"

// Writes the title, the point count and one row per point to the debug trace; with tracing off it
// does nothing, and a null polyline leaves just the title.
extern "C" KQGLB_API void KQglbNTPlySnp(const char* title, ntmpPly* ply) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("%s", title ? title : "");
    if (!ply) return;
    kq::dbgLine(kq::txt::kTxtSnpCnt, ply->pntnum);
    kq::dbgLine("%s", kq::ntxt::kSnpHd);
    // A null point array ends the table after its heading.
    for (int32_t i = 0; ply->tpntSP && i < ply->pntnum; ++i) {
        const ntmpPnt& p = ply->tpntSP[i];
        kq::dbgLine("(%4d)  %4d   %10.4f %12.6f %12.6f    %8d    %8d", p.pntno, p.bndno, p.prm,
                    p.uvA[0], p.uvA[1], p.bndid, p.vtxid);
    }
}
