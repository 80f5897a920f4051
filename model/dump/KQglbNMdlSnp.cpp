// Dump of a whole model to the trace: its header, then each section.
#include "KQglbMdl.h"
#include "KQglbSjis.h"
#include "KQglbTrc.h"

// Opens no frame: the caller's level decides, line by line.
extern "C" KQGLB_API int32_t KQglbNMdlSnp(const char* title, mdlSP* mdl) {
    kq::dbgLine("%s", title ? title : "");
    if (!mdl) return 0;

    // Header
    kq::dbgLine(kq::sjis::kMdlTyp, mdl->mdltyp, mdl->entid);
    kq::dbgLine(kq::sjis::kMdlMsh, mdl->unum, mdl->vnum);
    const double* b = mdl->mnmxA;
    kq::dbgLine("MIN_X : %8.4f  MIN_Y : %8.4f MIN_Z : %8.4f", b[0], b[2], b[4]);
    kq::dbgLine("MAX_X : %8.4f  MAX_Y : %8.4f MAX_Z : %8.4f", b[1], b[3], b[5]);
    kq::dbgLine(kq::sjis::kMdlIds, mdl->lsfid, mdl->rsfid, mdl->svtxid, mdl->evtxid);

    // Parameter rows, only in a model that kept them
    if (mdl->uprmSP && mdl->vprmSP)
        KQglbNUVpSnp(kq::sjis::kTtlUVp, mdl->unum + 1, mdl->uprmSP, mdl->vnum + 1, mdl->vprmSP);

    // Sections, always, so that an empty one still shows its heads
    KQglbNFacSnp(kq::sjis::kTtlFac, mdl->facnum, mdl->facSP);
    KQglbNVtxSnp(kq::sjis::kTtlVtx, mdl->vtxnum, mdl->vtxSP);
    KQglbNTrcSnp(kq::sjis::kTtlTrc, mdl->trcnum, mdl->trcSP);
    KQglbNBptSnp(kq::sjis::kTtlBpt, mdl->bptnum, mdl->bptSP);
    KQglbEBlnSnp(kq::sjis::kTtlBln, mdl->blnnum, mdl->blnSP);
    return 0;
}
