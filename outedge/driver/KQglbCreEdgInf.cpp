// The surface groups of a file and their edge information.
#include "KQglbBldLop.h"
#include "KQglbEdgInt.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74587, "KQglbCreEdgInf"};

// Target mode: a 2 among the attribute bytes, read in whole words of four
// as the host lays the array out (it must hold that many bytes).
int32_t glbTargetMode(int32_t maxelt, const uint8_t* attrP) {
    if (maxelt <= 0 || !attrP) return 0;
    const int32_t m = (maxelt + 3) / 4 * 4;
    for (int32_t i = 0; i < m; ++i)
        if (attrP[i] == ATR_TARGET) return 1;
    return 0;
}

}  // namespace

extern "C" int32_t KQglbCreEdgInf(int32_t* numP, edgGSfInf** gsfP, int32_t fd, int32_t maxelt,
                                  const uint8_t* attrP, const double* tolA, double tolLen,
                                  grpSrfInf** sfInfP) {
    kq::Frame frm(kDsc);
    if (numP) *numP = 0;
    if (gsfP) *gsfP = nullptr;
    if (sfInfP) *sfInfP = nullptr;
    if (!numP || !gsfP || !sfInfP || !tolA)
        return frm.ret(errIn(kDsc.name, CREEDGINF_LIST, "VAdirInqSeq01", VADIR_ERR_ARG));

    // The file's list of surface groups.
    int32_t lstId = 0;
    if (int32_t rc = VAdirInqSeq01(fd, VADIR_TYP_GRPLST, &lstId); rc != 0)
        return frm.ret(errIn(kDsc.name, CREEDGINF_LIST, "VAdirInqSeq01", rc));
    DbRec g;
    if (int32_t rc = VAdirGetGeo(lstId, 1, &g.rec); rc != 0 || !g.rec)
        return frm.ret(errIn(kDsc.name, CREEDGINF_GEO, "VAdirGetGeo", rc));
    // Only a group record holds a member list: an id of anything else is
    // refused rather than read as one.
    if (g.rec->type != VADIR_TYP_GRPLST || !g.rec->data)
        return frm.ret(errIn(kDsc.name, CREEDGINF_GEO, "VAdirGetGeo", VADIR_ERR_KIND));
    const auto* gd = static_cast<const VAdirGrpDat*>(g.rec->data);
    if (gd->count <= 0 || !gd->ids) return frm.ret(CREEDGINF_NOGROUP);
    const int32_t num = gd->count;
    kq::dbgLine("numGrpSrf:%d grpSrfIdP:%p", num, static_cast<const void*>(gd->ids));
    kq::dbgLine("fd:%d maxelt:%d srfP:%p", fd, maxelt, static_cast<const void*>(attrP));

    // The group records, filled by the builder the attribute bytes choose.
    auto* gsf = static_cast<edgGSfInf*>(RsMemCAlloc(kDsc.trcno, sizeof(edgGSfInf) * static_cast<size_t>(num)));
    if (!gsf) return frm.ret(errIn(kDsc.name, CREEDGINF_MEM, "RsMemCAlloc GSf", 0));
    const int32_t tar = glbTargetMode(maxelt, attrP);
    kq::dumpI("tarsrfFlg:", tar);
    grpSrfInf* sf = nullptr;
    const int32_t br = tar ? KQglbSetEdgSf(num, gd->ids, fd, maxelt, attrP, tolA, tolLen, &gsf, &sf)
                           : KQglbSetEdgCa(num, gd->ids, fd, maxelt, attrP, tolA, tolLen, &gsf, &sf);
    if (br < 0) {
        // What the builder made goes with the failure.
        KQglbFreEdgInf(num, gsf);
        KQglbFreSfInf(sf);
        return frm.ret(errCallee(kDsc.name, tar ? CREEDGINF_TARGET : CREEDGINF_CURVE,
                                 tar ? "KQglbSetEdgSf" : "KQglbSetEdgCa", br));
    }
    if (int32_t rc = VAdirWkFree01(1, reinterpret_cast<void**>(&g.rec)); rc != 0) {
        KQglbFreEdgInf(num, gsf);
        KQglbFreSfInf(sf);
        return frm.ret(errIn(kDsc.name, CREEDGINF_FREE, "VAdirWkFree01", rc));
    }

    // No group reached its loops: nothing to hand out.
    if (!sf) {
        if (int32_t rc = KQglbFreEdgInf(num, gsf); rc != 0)
            return frm.ret(errIn(kDsc.name, CREEDGINF_FREE, "RsMemFree edgGSfInf", rc));
        return frm.ret(CREEDGINF_NOLOOP);
    }
    kq::dumpI("numSrf:", sf->numSrf);
    for (int32_t i = 0; i < sf->numSrf; ++i) kq::dumpI("srfId:", sf->srfInfSPP[i]->srfId);
    *numP = num;
    *gsfP = gsf;
    *sfInfP = sf;
    return frm.ret(CREEDGINF_OK);
}
