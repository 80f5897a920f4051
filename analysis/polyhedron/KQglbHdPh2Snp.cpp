/*
 * Dumps one patch to the debug log in a fixed order: triangle corners, outline points in (s, t)
 * and in space, plane, then edge lines. It only reads the patch, so a part that is not there
 * shortens the dump.
 */
#include "KQglbAna.h"
#include "KQglbAnaSjis.h"
#include "KQglbPhGeo.h"
#include "KQglbTrc.h"

namespace {

void glbSnpPhPln(const phPatch& p) {
    kq::dbgLine("%s", kq::anasjis::kPhPlnTtl);
    kq::dbgLine(kq::anasjis::kPhPlnFlg, p.vldflg);
    // A degenerate triangle has no unit normal, so nrmA would hold the raw cross product here.
    if (p.vldflg == 0) return;
    kq::dbgLine(kq::anasjis::kPhPlnNrm, p.nrmA[0], p.nrmA[1], p.nrmA[2]);
    // Tilt of the unit normal from the z axis: (0.6, 0, 0.8) prints cos 0.8 and sin 0.6.
    kq::dbgLine("(cos, sin, d)     :  [%6.4f,%6.4f,%6.4f]", p.nrmz, p.nrmxy, p.plnd);
}

void glbSnpPhSeg(const phPatch& p) {
    kq::dbgLine("%s", kq::anasjis::kPhLinTtl);
    if (!p.linA) {
        kq::dbgLine(" NULL ");
        return;
    }
    // The bound must match the count KQglbChgPhLin allocates linA with.
    for (int32_t i = 0; i < kq::phCorners(p); ++i) {
        const phLine& l = p.linA[i];
        kq::dbgLine(kq::anasjis::kPhLinNo, i + 1, l.lflg);
        kq::dbgLine(kq::anasjis::kPhLinSp, l.spnt[0], l.spnt[1], l.spnt[2]);
        kq::dbgLine(kq::anasjis::kPhLinEp, l.epnt[0], l.epnt[1], l.epnt[2]);
        kq::dbgLine("(  v12) [%6.4f,%6.4f,%6.4f]  (  l12) [%6.4f]", l.v12[0], l.v12[1], l.v12[2], l.l12);
        kq::dbgLine("(v122d) [%6.4f,%6.4f,%6.4f] ,(l122d) [%6.4f]", l.v122d[0], l.v122d[1], l.v122d[2],
                    l.l122d);
        kq::dbgLine("(sin, cos) [%6.4f,%6.4f]", l.sin, l.cos);
    }
}

}  // namespace

// No frame of its own: it writes under its caller's trace level.
extern "C" KQGLB_API int32_t KQglbHdPh2Snp(const char* title, const phPatch* patch) {
    if (!kq::dbgOn() || !patch) return 0;
    kq::dbgLine("%s", title ? title : "");
    kq::dbgLine("%s", kq::anasjis::kPhVtxHdr);
    for (int i = 0; i < 3; ++i)
        kq::dbgLine("(     %d) [%8.4f,%8.4f,%8.4f]", i + 1, patch->vtxA[i][0], patch->vtxA[i][1],
                    patch->vtxA[i][2]);
    kq::dbgLine(kq::anasjis::kPhSegNum, patch->segnum);
    // A null segprmA ends the loop at once, whatever segnum says.
    for (int32_t i = 0; i < patch->segnum && patch->segprmA; ++i) {
        double q[3];
        kq::phPoint(*patch, patch->segprmA[i][0], patch->segprmA[i][1], q);
        kq::dbgLine(kq::anasjis::kPhSegTtl, i + 1);
        kq::dbgLine("%s", kq::anasjis::kPhSegPrm);
        kq::dbgLine("[%8.4f %8.4f] [%8.4f,%8.4f,%8.4f]", patch->segprmA[i][0], patch->segprmA[i][1],
                    q[0], q[1], q[2]);
        // pFlg runs parallel to segprmA and is null when pin flags are off.
        if (patch->pFlg) kq::dbgLine(" pFlg = %d", patch->pFlg[i]);
    }
    glbSnpPhPln(*patch);
    glbSnpPhSeg(*patch);
    return 0;
}
