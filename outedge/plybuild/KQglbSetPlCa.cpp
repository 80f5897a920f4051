// Edge information of the groups' outer loops from the edges' stored
// polylines.
#include "KQglbEdgInt.h"
#include "vadir.h"
#include "vadir_mdl.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74575, "KQglbSetPlCa"};

// Outer flag of an edge from the face beside it (right, else left).
int32_t glbFlag(int32_t edgId, int32_t fd, int32_t maxelt, const uint8_t* attrP, int32_t* flg) {
    *flg = EDG_OUT_CAND;
    if (maxelt == 0) return 0;
    int32_t rf = 0, o2 = 0, lf = 0, o4 = 0;
    if (int32_t rc = VAdirInqEdgFc(edgId, &rf, &o2, &lf, &o4); rc != 0)
        return errIn(kDsc.name, SETPL_FACES, "VAdirInqEdgFc", rc);
    kq::dbgLine("rsrfid: %d , lsrfid: %d", rf, lf);
    int32_t atr = 0;
    if (int32_t rc = KQglbInqAtrEt(rf != 0 ? rf : lf, fd, maxelt, attrP, &atr); rc != 0)
        return errIn(kDsc.name, SETPL_ATTR, rf != 0 ? "KQglbInqAtrEt rsrf" : "KQglbInqAtrEt lsrf", rc);
    *flg = atr == ATR_OUTEDGE ? EDG_OUT_CAND : EDG_OUT_NOT;
    kq::dumpI("flg:", *flg);
    return 0;
}

// Boundary B from edge id's stored polyline (left zero when none).
int32_t glbFromPly(int32_t id, int32_t flg, edgBndInf& B) {
    bndlinSP* ply = nullptr;
    const int32_t rc = VAdirGetPly(id, &ply);
    if (rc < 0) return errIn(kDsc.name, SETPL_PLY, "VAdirGetPly", rc);
    if (rc == VADIR_NOTHING || !ply) return 0;
    int32_t sts = 0;
    if (ply->npnt > 0 && ply->pntSP) {
        auto* p = static_cast<edgPnt*>(RsMemCAlloc(kDsc.trcno, sizeof(edgPnt) * static_cast<size_t>(ply->npnt)));
        if (!p) {
            sts = errIn(kDsc.name, SETPL_MEM, "RsMemAlloc Pnt", 0);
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
            B.prm[1] = B.numPnt - 1;
            for (int k = 0; k < 3; ++k) B.box[2 * k] = ply->boxA[k], B.box[2 * k + 1] = ply->boxA[3 + k];
        }
    }
    bndlinPnt* pts = ply->pntSP;
    if (pts && RsMemFree(pts) != 0) return sts ? sts : errIn(kDsc.name, SETPL_FREE, "RsMemFree LinData", -2);
    if (RsMemFree(ply) != 0) return sts ? sts : errIn(kDsc.name, SETPL_FREE, "RsMemFree PlyLin", -2);
    return sts;
}

}  // namespace

extern "C" int32_t KQglbSetPlCa(int32_t numGrpSrf, const int32_t* grpIds, int32_t fd, int32_t maxelt,
                                const uint8_t* attrP, const void* unused, edgGSfInf* gsf) {
    kq::Frame frm(kDsc);
    (void)unused;
    kq::dumpI("numGrpSrf =", numGrpSrf);
    if (numGrpSrf <= 0 || !grpIds || !gsf || (maxelt != 0 && !attrP))
        return frm.ret(errIn(kDsc.name, SETPL_OUTLOOP, "VAdirInqEdgOt", VADIR_ERR_ARG));
    for (int32_t g = 0; g < numGrpSrf; ++g) {
        edgGSfInf& G = gsf[g];
        G = {};
        boxInit(G.box);
        int32_t nlop = 0;
        int32_t* nedg = nullptr;
        int32_t* edg = nullptr;
        const int32_t rc = VAdirInqEdgOt(grpIds[g], &nlop, &nedg, &edg);
        if (rc < 0) return frm.ret(errIn(kDsc.name, SETPL_OUTLOOP, "VAdirInqEdgOt", rc));
        if (rc == VADIR_NOTHING) continue;
        struct Lists {
            int32_t* a;
            int32_t* b;
            ~Lists() {
                if (a) VAdirWkFree02(a);
                if (b) VAdirWkFree02(b);
            }
        } lists{nedg, edg};
        kq::dbgLine("grpNo=%d , numLop=%d", g, nlop);
        if (nlop <= 0) continue;
        G.lopSP = static_cast<edgLopInf*>(RsMemCAlloc(kDsc.trcno, sizeof(edgLopInf) * static_cast<size_t>(nlop)));
        if (!G.lopSP) return frm.ret(errIn(kDsc.name, SETPL_MEM, "RsMemAlloc Lop", 0));
        G.numLop = nlop;
        int32_t at = 0;
        for (int32_t l = 0; l < nlop; ++l) {
            edgLopInf& L = G.lopSP[l];
            boxInit(L.box);
            kq::dbgLine("  lopNo=%d,numedg=%d", l, nedg[l]);
            if (nedg[l] > 0) {
                L.bndSP = static_cast<edgBndInf*>(RsMemCAlloc(kDsc.trcno, sizeof(edgBndInf) * static_cast<size_t>(nedg[l])));
                if (!L.bndSP) return frm.ret(errIn(kDsc.name, SETPL_MEM, "RsMemAlloc Bnd", 0));
                L.numBnd = nedg[l];
            }
            for (int32_t k = 0; k < nedg[l]; ++k) {
                const int32_t id = edg[at + k];
                int32_t flg = 0;
                if (int32_t r = glbFlag(id, fd, maxelt, attrP, &flg); r != 0) return frm.ret(r);
                if (int32_t r = glbFromPly(id, flg, L.bndSP[k]); r != 0) return frm.ret(r);
                if (L.bndSP[k].numPnt > 0) boxAdd(L.box, L.bndSP[k].box);
            }
            at += nedg[l];
            boxAdd(G.box, L.box);
        }
    }
    return frm.ret(SETPL_OK);
}
