// Edge information of every surface group from its target faces.
#include "KQglbBldLop.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74552, "KQglbSetEdgSf"};
constexpr BldCodes kCodes{SETEDG_FACES, SETEDG_ATTR, SETEDG_SLITSF, "KQglbChkDelBd"};
constexpr SrfLabels kSrfLabels{"RsMemAlloc grpSrfInf", "RsMemAlloc grpSrfInf",
                               "RsMemRealloc srfInf", "RsMemAlloc srfInf"};

struct GrpLoops {
    int32_t nlop = 0;
    Area nedg, edg, srf;
};

// A surface record for srfId unless this call appended one already
// (searched from the newest).
int32_t glbEnsureSrf(grpSrfInf** sfInfP, int32_t first, int32_t srfId) {
    for (int32_t i = *sfInfP ? (*sfInfP)->numSrf - 1 : -1; i >= first; --i)
        if ((*sfInfP)->srfInfSPP[i]->srfId == srfId) return 0;
    return srfAppend(kDsc, kSrfLabels, sfInfP, srfId);
}

int32_t glbFillGroup(int32_t grpId, const GrpLoops& gl, const double* tolA, double tolLen,
                     edgGSfInf& G, grpSrfInf** sfInfP, int32_t first) {
    G.numLop = gl.nlop;
    G.lopSP = static_cast<edgLopInf*>(
        RsMemCAlloc(kDsc.trcno, sizeof(edgLopInf) * static_cast<size_t>(gl.nlop)));
    if (!G.lopSP) {
        G.numLop = 0;
        return errIn(kDsc.name, SETEDG_MEM, "RsMemAlloc Lop", 0);
    }
    double gbox[6];
    boxInit(gbox);
    bool anyKept = false;
    for (int32_t l = 0, e0 = 0; l < gl.nlop; ++l) {
        const int32_t nedg = gl.nedg.ids()[l];
        const int32_t firstEdg = e0;
        e0 += nedg;
        if (nedg <= 0) continue;
        edgLopInf& L = G.lopSP[l];
        L.bndSP = static_cast<edgBndInf*>(
            RsMemCAlloc(kDsc.trcno, sizeof(edgBndInf) * static_cast<size_t>(nedg)));
        if (!L.bndSP) return errIn(kDsc.name, SETEDG_MEM, "RsMemAlloc Bnd", 0);
        int32_t filled = 0;
        for (int32_t k = 0; k < nedg; ++k) {
            bool made = false;
            edgBndInf& B = L.bndSP[filled];
            if (int32_t rc = bndFromEdge(kDsc, kCodes, gl.edg.ids()[firstEdg + k], gl.srf.ids()[l],
                                         tolA, B, &made);
                rc != 0) {
                L.numBnd = filled;
                return rc;
            }
            if (!made) continue;
            B.outFlg = EDG_OUT_CAND;
            L.numBnd = ++filled;
        }
        bool kept = false;
        if (int32_t rc = closeLoop(kDsc, kCodes, grpId, l, &L, filled, nedg, tolA, tolLen, &kept); rc != 0)
            return rc;
        if (!kept) continue;
        boxAdd(gbox, L.box);
        anyKept = true;
        if (int32_t rc = glbEnsureSrf(sfInfP, first, gl.srf.ids()[l]); rc != 0) return rc;
    }
    for (int k = 0; k < 6; ++k) G.box[k] = anyKept ? gbox[k] : 0.0;
    return 0;
}

}  // namespace

extern "C" int32_t KQglbSetEdgSf(int32_t numGrpSrf, const int32_t* grpIds, int32_t fd,
                                 int32_t maxelt, const uint8_t* attrP, const double* tolA,
                                 double tolLen, edgGSfInf** gsfP, grpSrfInf** sfInfP) {
    kq::Frame frm(kDsc);
    if (numGrpSrf < 0 || (numGrpSrf > 0 && (!grpIds || !gsfP || !*gsfP)) || !tolA || !sfInfP)
        return frm.ret(errIn(kDsc.name, SETEDG_OUTLOOP, "Arg ERR", -1));
    const int32_t first = *sfInfP ? (*sfInfP)->numSrf : 0;
    for (int32_t g = 0; g < numGrpSrf; ++g) {
        edgGSfInf& G = (*gsfP)[g];
        G = edgGSfInf{};
        GrpLoops gl;
        const int32_t tr = KQglbGetTarEg(grpIds[g], fd, maxelt, attrP, &gl.nlop, gl.nedg.iaddr(),
                                         gl.edg.iaddr(), gl.srf.iaddr());
        if (tr < 0) return frm.ret(errCallee(kDsc.name, SETEDG_OUTLOOP, "KQglbGetTarEg", tr));
        if (gl.nlop == 0) continue;
        kq::dbgLine("grpNo=%d , numLop=%d", grpIds[g], gl.nlop);
        for (int32_t l = 0; l < gl.nlop; ++l) kq::dbgLine("\tlopNo=%d,numedg=%d", l, gl.nedg.ids()[l]);
        if (int32_t rc = glbFillGroup(grpIds[g], gl, tolA, tolLen, G, sfInfP, first); rc != 0)
            return frm.ret(rc);
    }
    return frm.ret(SETEDG_OK);
}
