// Edge information of every surface group from its target faces.
#include "KQglbBldLop.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

// Fills the edge information of each group from the loops KQglbGetTarEg returns, with every
// boundary an outer candidate. fillGroup builds the boundaries and calls back twice: perEdge
// supplies the surface id, and onKept adds a surface record for the loop. Several loops of one
// face share a single record within a call.
constexpr RsTrcDsc kDsc{74552, "KQglbSetEdgSf"};
constexpr BldCodes kCodes{SETEDG_FACES, SETEDG_ATTR, SETEDG_SLITSF, "KQglbChkDelBd"};
constexpr SrfLabels kSrfLabels{"RsMemAlloc grpSrfInf", "RsMemAlloc grpSrfInf",
                               "RsMemRealloc srfInf", "RsMemAlloc srfInf"};


// A surface record for srfId unless this call appended one already
// (searched from the newest).
int32_t glbEnsureSrf(grpSrfInf** sfInfP, int32_t first, int32_t srfId) {
    // Records below first were there before the call and are not searched, so their faces can get
    // a further record. With first = 4 and 6 records, only positions 5 and 4 are compared; a null
    // set goes straight to the append.
    for (int32_t i = *sfInfP ? (*sfInfP)->numSrf - 1 : -1; i >= first; --i)
        if ((*sfInfP)->srfInfSPP[i]->srfId == srfId) return 0;
    return srfAppend(kDsc, kSrfLabels, sfInfP, srfId);
}

}  // namespace

extern "C" int32_t KQglbSetEdgSf(int32_t numGrpSrf, const int32_t* grpIds, int32_t fd,
                                 int32_t maxelt, const uint8_t* attrP, const double* tolA,
                                 double tolLen, edgGSfInf** gsfP, grpSrfInf** sfInfP) {
    kq::Frame frm(kDsc);
    if (numGrpSrf < 0 || (numGrpSrf > 0 && (!grpIds || !gsfP || !*gsfP)) || !tolA || !sfInfP)
        return frm.ret(errIn(kDsc.name, SETEDG_OUTLOOP, "Arg ERR", -1));
    // Read before the first append, since it marks where the records of this call begin, for all
    // groups together.
    const int32_t first = *sfInfP ? (*sfInfP)->numSrf : 0;
    for (int32_t g = 0; g < numGrpSrf; ++g) {
        edgGSfInf& G = (*gsfP)[g];
        G = edgGSfInf{};
        GrpLoops gl;
        const int32_t tr = KQglbGetTarEg(grpIds[g], fd, maxelt, attrP, &gl.nlop, gl.nedg.iaddr(),
                                         gl.edg.iaddr(), gl.srf.iaddr());
        if (tr < 0) return frm.ret(errCallee(kDsc.name, SETEDG_OUTLOOP, "KQglbGetTarEg", tr));
        // A group without loops is no error; its entry stays blank.
        if (gl.nlop == 0) {
            if (int32_t fr = gl.free(); fr != 0) return frm.ret(errIn(kDsc.name, SETEDG_FREE, "RsMemFree outedgId", fr));
            continue;
        }
        kq::dbgLine("grpNo=%d , numLop=%d", grpIds[g], gl.nlop);
        for (int32_t l = 0; l < gl.nlop; ++l) kq::dbgLine("\tlopNo=%d,numedg=%d", l, gl.nedg.ids()[l]);
        // Every boundary a candidate of its loop's surface, which gets a
        // surface record once its loop is kept.
        auto perEdge = [&](int32_t l, int32_t, int32_t, int32_t* srfId, int32_t* flg) {
            *srfId = gl.srf.ids()[l];
            *flg = EDG_OUT_CAND;
            return 0;
        };
        auto onKept = [&](int32_t l) { return glbEnsureSrf(sfInfP, first, gl.srf.ids()[l]); };
        // Both callbacks read gl.srf, indexed by loop, so gl can be released only after fillGroup
        // has returned.
        if (int32_t rc = fillGroup(kDsc, kCodes, grpIds[g], gl.nlop, gl.nedg.ids(), gl.edg.ids(), tolA, tolLen,
                                   G, perEdge, onKept);
            rc != 0)
            return frm.ret(rc);
        // The group's three lists.
        if (int32_t fr = gl.free(); fr != 0) return frm.ret(errIn(kDsc.name, SETEDG_FREE, "RsMemFree outedgId", fr));
    }
    return frm.ret(SETEDG_OK);
}
