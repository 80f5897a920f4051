// One group's loops from the edges' stored polylines.
#include "KQglbPlyBld.h"
#include "rtsup.h"
#include "vadir.h"
#include "vadir_mdl.h"

namespace kq::oe {

namespace {

// Boundary B from edge id's stored polyline (left zero when none).
// Both stored areas are released even when the first release fails, so
// only a failing area stays held.
int32_t glbFromPly(const RsTrcDsc& dsc, int32_t plySts, int32_t id, int32_t flg, edgBndInf& B) {
    bndlinSP* ply = nullptr;
    // A negative code is an error, while VADIR_NOTHING just means no polyline: B stays as the
    // caller zeroed it, and its numPnt of 0 tells plyGroup to leave it out of the boxes.
    const int32_t rc = VAdirGetPly(id, &ply);
    if (rc < 0) return errIn(dsc.name, plySts, "VAdirGetPly", rc);
    if (rc == VADIR_NOTHING || !ply) return 0;
    int32_t sts = 0;
    if (ply->npnt > 0 && ply->pntSP) {
        // The count is above zero here, so p[0] and p[numPnt - 1] below exist; a single point
        // serves as both start and end.
        auto* p = static_cast<edgPnt*>(RsMemCAlloc(dsc.trcno, sizeof(edgPnt) * static_cast<size_t>(ply->npnt)));
        if (!p) {
            sts = errIn(dsc.name, SETPL_MEM, "RsMemAlloc Pnt", 0);
        } else {
            for (int32_t i = 0; i < ply->npnt; ++i) {
                copy3(p[i].pnt, ply->pntSP[i].pntA);
                p[i].tan[0] = ply->pntSP[i].tanA[0];
                p[i].tan[1] = ply->pntSP[i].tanA[1];
            }
            B.bndId = id;
            B.numPnt = ply->npnt;
            B.pntsSP = p;
            B.outFlg = flg;
            copy3(B.spnt, p[0].pnt);
            copy3(B.epnt, p[B.numPnt - 1].pnt);
            midPnt(B.numPnt, p, B.mpnt);
            B.prm[0] = 0.0;
            // The parameter runs by point index, so 5 points give the range 0 to 4.
            B.prm[1] = B.numPnt - 1;
            // The stored box is minimum corner then maximum corner.
            for (int k = 0; k < 3; ++k) B.box[2 * k] = ply->boxA[k], B.box[2 * k + 1] = ply->boxA[3 + k];
        }
    }
    // The point array hangs on ply, so its pointer is taken out and freed before ply itself.
    bndlinPnt* pts = ply->pntSP;
    // An earlier status wins over a failed release. B keeps its new points even when a release
    // fails, so they stay reachable through the group record.
    if (pts && RsMemFree(pts) != 0 && sts == 0) sts = errIn(dsc.name, SETPL_FREE, "RsMemFree LinData", -2);
    if (RsMemFree(ply) != 0 && sts == 0) sts = errIn(dsc.name, SETPL_FREE, "RsMemFree PlyLin", -2);
    return sts;
}

}  // namespace

int32_t plyGroup(const RsTrcDsc& dsc, int32_t plySts, const char* lopFmt, int32_t nlop,
                 const int32_t* nedg, const int32_t* edg, edgGSfInf& G, const PlyFlagRule& flag) {
    G = {};
    if (nlop <= 0) return 0;
    G.lopSP = static_cast<edgLopInf*>(RsMemCAlloc(dsc.trcno, sizeof(edgLopInf) * static_cast<size_t>(nlop)));
    if (!G.lopSP) return errIn(dsc.name, SETPL_MEM, "RsMemAlloc Lop", 0);
    // Set as soon as the array exists, so that after a later failure the record still describes
    // what it holds.
    G.numLop = nlop;
    double gbox[6];
    boxInit(gbox);
    // Start of the current loop's ids in edg: with nedg = {3, 2} the loops start at 0 and 3.
    int32_t at = 0;
    for (int32_t l = 0; l < nlop; ++l) {
        edgLopInf& L = G.lopSP[l];
        boxInit(L.box);
        dbgLine(lopFmt, l, nedg[l]);
        if (nedg[l] > 0) {
            L.bndSP = static_cast<edgBndInf*>(RsMemCAlloc(dsc.trcno, sizeof(edgBndInf) * static_cast<size_t>(nedg[l])));
            if (!L.bndSP) return errIn(dsc.name, SETPL_MEM, "RsMemAlloc Bnd", 0);
            L.numBnd = nedg[l];
        }
        for (int32_t k = 0; k < nedg[l]; ++k) {
            const int32_t id = edg[at + k];
            int32_t flg = 0;
            // Asked for every edge, even one that turns out to have no polyline, so a failing rule
            // ends the build either way.
            if (int32_t r = flag(id, &flg); r != 0) return r;
            if (int32_t r = glbFromPly(dsc, plySts, id, flg, L.bndSP[k]); r != 0) return r;
            // An edge without points has an all-zero box, which would wrongly stretch the loop's
            // box to the origin.
            if (L.bndSP[k].numPnt > 0) boxAdd(L.box, L.bndSP[k].box);
        }
        at += nedg[l];
        // A loop without stored points has no box.
        if (L.box[0] > L.box[1]) {
            for (double& v : L.box) v = 0.0;
        } else {
            boxAdd(gbox, L.box);
        }
    }
    // With no points in any loop gbox is still inverted, and G.box keeps its zeros.
    if (gbox[0] <= gbox[1])
        for (int k = 0; k < 6; ++k) G.box[k] = gbox[k];
    return 0;
}

int32_t plyBuild(const RsTrcDsc& dsc, const PlyCodes& c, int32_t numGrpSrf, const int32_t* grpIds, int32_t fd,
                 int32_t maxelt, const uint8_t* attrP, edgGSfInf* gsf, const PlyLoopsRule& loops,
                 const PlyFlagRule& flag) {
    dumpI("numGrpSrf =", numGrpSrf);
    // A null attrP is accepted only when maxelt is 0.
    if (numGrpSrf <= 0 || !grpIds || !gsf || (maxelt != 0 && !attrP))
        return errIn(dsc.name, c.arg, c.argLabel, VADIR_ERR_ARG);
    // The traced id carries fd above bit 24 and a 1-based index below: fd 1 and i 4 give 16777216
    // + 5 = 16777221.
    if (dbgOn())
        for (int32_t i = 0; i < maxelt; ++i)
            dbgLine("[%d] ID:%d flg:%d", i, static_cast<int32_t>((static_cast<uint32_t>(fd) << 24) | static_cast<uint32_t>(i + 1)),
                    attrP[i]);
    for (int32_t g = 0; g < numGrpSrf; ++g) {
        // Cleared before the rule runs, so a group without loops, or one whose rule fails, ends as
        // an empty record.
        gsf[g] = {};
        int32_t nlop = 0;
        Area nedg, edg;
        if (int32_t rc = loops(grpIds[g], &nlop, nedg, edg); rc != 0) return rc;
        if (nlop <= 0) continue;
        dbgLine("grpNo=%d , numLop=%d", g, nlop);
        if (int32_t rc = plyGroup(dsc, c.ply, c.lopFmt, nlop, nedg.ids(), edg.ids(), gsf[g], flag); rc != 0) return rc;
        // The loop lists, both tried.
        const int32_t a = nedg.free(), b = edg.free();
        if (a != 0) return errIn(dsc.name, c.free, "VAdirWkFree02 nedg", a);
        if (b != 0) return errIn(dsc.name, c.free, "VAdirWkFree02 edgId", b);
    }
    return 0;
}

}  // namespace kq::oe
