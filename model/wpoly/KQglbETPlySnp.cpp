// Trace dump of a working polyline: one table row pair per point.
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

extern "C" KQGLB_API int32_t KQglbETPlySnp(const char* title, etmpPly* ply) {
    namespace txt = kq::txt;
    kq::dbgLine("%s", title ? title : "");
    if (!ply) return 0;
    kq::dbgLine(txt::kTxtSnpCnt, ply->pntnum);
    kq::dbgLine("%s", txt::kTxtSnpHd1);
    kq::dbgLine("%s", txt::kTxtSnpHd2);
    if (!ply->tpntSP) return 0;
    for (int32_t i = 0; i < ply->pntnum && kq::dbgOn(); ++i) {
        const etmpPnt& p = ply->tpntSP[i];
        kq::dbgLine("(%4d)  %4d  %10.4f %12.6f %12.6f  %8d  %8d  %1d    %1d %1d", p.pntno, p.bndno,
                    p.prm, p.uvA[0], p.uvA[1], p.bndid, p.vtxid, p.orgflg, p.dgnflg, p.outflg);
        kq::dbgLine(" [%10.6f %10.6f %10.6f] [%8.6f %8.6f %8.6f] %d %d %d", p.pntA[0], p.pntA[1],
                    p.pntA[2], p.nrmA[0], p.nrmA[1], p.nrmA[2], p.toptyp, p.topid, p.bptno);
    }
    return 0;
}
