// Edge information of every surface group from the groups' outer loops.
#include "KQglbBldLop.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

// Fills one edgGSfInf per surface group from the group's outer loops and adds surface records to
// the shared set. For each group glbGrpLoops fetches the loops, and fillGroup turns them into
// boundaries, calling back for the surface id and outer flag of each edge. A group with more than
// one loop changes to face mode, in which KQglbGetTarSf rebuilds the loops and supplies a face per
// edge. The loop lists live for one group and are released before the next.
constexpr RsTrcDsc kDsc{74555, "KQglbSetEdgCa"};
constexpr BldCodes kCodes{SETEDG_TOP, SETEDG_GEO, SETEDG_SLIT, "RsMemAlloc KQglbChkDelBd"};
constexpr SrfLabels kSrfLabels{"RsMemCAlloc grpSrfInfSPP", "RsMemCAlloc srfInfSPP",
                               "RsMemRealloc srfInfSPP", "RsMemAlloc srfInf"};


// The outer flag of an edge from the attribute of the face beside it: the
// right face, or the left one when there is no right face.
int32_t glbOutFlag(int32_t edgId, int32_t fd, int32_t maxelt, const uint8_t* attrP, int32_t* flg) {
    *flg = EDG_OUT_CAND;
    // Without attributes every edge stays a candidate, and the database is not asked for its
    // faces.
    if (maxelt == 0) return 0;
    int32_t rf = 0, o2 = 0, lf = 0, o4 = 0;
    if (int32_t rc = VAdirInqEdgFc(edgId, &rf, &o2, &lf, &o4); rc != 0)
        return errIn(kDsc.name, SETEDG_FACES, "VAdirInqEdgFc", rc);
    kq::dumpI("entid:", edgId);
    kq::dbgLine("rsrfid: %d , lsrfid: %d", rf, lf);
    int32_t atr = 0;
    // Only one face decides: rf = 0 and lf = 7 test face 7, but with faces on both sides the left
    // one is never looked at.
    if (int32_t rc = KQglbInqAtrEt(rf != 0 ? rf : lf, fd, maxelt, attrP, &atr); rc != 0)
        return errIn(kDsc.name, SETEDG_ATTR, rf != 0 ? "KQglbInqAtrEt rsrf" : "KQglbInqAtrEt lsrf", rc);
    *flg = atr == ATR_OUTEDGE ? EDG_OUT_CAND : EDG_OUT_NOT;
    return 0;
}

// Steps 1 and 2: the group's outer loops, or its faces' loops when the
// database reports several.
int32_t glbGrpLoops(int32_t grpId, GrpLoops& gl, grpSrfInf** sfInfP, bool* none) {
    *none = false;
    const int32_t rc = VAdirInqEdgOt(grpId, &gl.nlop, gl.nedg.iaddr(), gl.edg.iaddr());
    if (rc < 0) return errIn(kDsc.name, SETEDG_OUTLOOP, "VAdirInqEdgOt", rc);
    if (rc == 1) {
        std::printf("### grpsrfId[%d]:OutEdg Nothing. ###\n", grpId);
        std::fflush(stdout);
        *none = true;
        return 0;
    }
    kq::dumpI("numLop:", gl.nlop);
    // The unsigned comparison sends a negative count here as well, since -1 becomes 4294967295.
    if (static_cast<uint32_t>(gl.nlop) > 1) {
        // The first lists have to go back now, because KQglbGetTarSf writes new pointers into the
        // same Areas.
        if (int32_t fr = gl.free(); fr != 0) return errIn(kDsc.name, SETEDG_FREE, "VAdirWkFree02", fr);
        gl.nlop = 0;
        // faceMode later tells the caller that gl.srf holds a face per edge and that the surface
        // records were already appended.
        gl.faceMode = true;
        const int32_t tr = KQglbGetTarSf(grpId, &gl.nlop, gl.nedg.iaddr(), gl.edg.iaddr(),
                                         gl.srf.iaddr(), sfInfP);
        if (tr != 0) return errIn(kDsc.name, SETEDG_FACELOOP, "KQglbGetTarSf", tr);
        if (gl.nlop == 0) {
            *none = true;
            return 0;
        }
        kq::dbgLine("tarflg:[%d]", 1);
    }
    kq::dbgLine("grpNo=%d , numLop=%d", grpId, gl.nlop);
    for (int32_t l = 0; l < gl.nlop; ++l) kq::dbgLine("  lopNo=%d,numedg=%d", l, gl.nedg.ids()[l]);
    return 0;
}

}  // namespace

// *gsfP must have room for numGrpSrf entries. A group without loops keeps its blank entry, and
// when a later group fails the earlier ones stay filled.
extern "C" int32_t KQglbSetEdgCa(int32_t numGrpSrf, const int32_t* grpIds, int32_t fd,
                                 int32_t maxelt, const uint8_t* attrP, const double* tolA,
                                 double tolLen, edgGSfInf** gsfP, grpSrfInf** sfInfP) {
    kq::Frame frm(kDsc);
    if (numGrpSrf < 0 || (numGrpSrf > 0 && (!grpIds || !gsfP || !*gsfP)) || !tolA || !sfInfP ||
        (maxelt != 0 && !attrP))
        return frm.ret(errIn(kDsc.name, SETEDG_OUTLOOP, "Arg ERR", -1));
    if (kq::dbgOn()) {
        kq::dbgLine("numGrpSrf = %d", numGrpSrf);
        for (int32_t i = 0; i < maxelt; ++i)
            kq::dbgLine("[%d] ID:%d flg:%d", i, static_cast<int32_t>((static_cast<uint32_t>(fd) << 24) | static_cast<uint32_t>(i + 1)),
                        attrP[i]);
    }
    for (int32_t g = 0; g < numGrpSrf; ++g) {
        edgGSfInf& G = (*gsfP)[g];
        // The entry is overwritten without releasing what it pointed to, so it must not own
        // anything on entry.
        G = edgGSfInf{};
        GrpLoops gl;
        bool none = false;
        if (int32_t rc = glbGrpLoops(grpIds[g], gl, sfInfP, &none); rc != 0) return frm.ret(rc);
        if (none) {
            // gl is released here too, as lists may exist even when no loop was found.
            if (int32_t fr = gl.free(); fr != 0) return frm.ret(errIn(kDsc.name, SETEDG_FREE, "VAdirWkFree02", fr));
            continue;
        }
        // Steps 3 to 6: the boundaries, their outer flags from the faces.
        const int32_t grp = grpIds[g];
        // k indexes the edges of the whole group, matching the one face per edge in gl.srf;
        // outside face mode that list is not filled and the group id is used.
        auto perEdge = [&](int32_t, int32_t k, int32_t edgId, int32_t* srfId, int32_t* flg) {
            *srfId = gl.faceMode ? gl.srf.ids()[k] : grp;
            return glbOutFlag(edgId, fd, maxelt, attrP, flg);
        };
        // The last callback does nothing because the surface record is appended once for the whole
        // group below, not for each loop.
        if (int32_t rc = fillGroup(kDsc, kCodes, grp, gl.nlop, gl.nedg.ids(), gl.edg.ids(), tolA, tolLen, G,
                                   perEdge, [](int32_t) { return 0; });
            rc != 0)
            return frm.ret(rc);
        // The group's own surface record; in face-loop mode its faces have
        // theirs already.
        if (!gl.faceMode)
            if (int32_t rc = srfAppend(kDsc, kSrfLabels, sfInfP, grpIds[g]); rc != 0) return frm.ret(rc);
        // The loop lists, the database's or the face-loop mode's.
        if (int32_t fr = gl.free(); fr != 0)
            return frm.ret(errIn(kDsc.name, SETEDG_FREE, gl.faceMode ? "RsMemFree outedgId" : "VAdirWkFree02", fr));
    }
    return frm.ret(SETEDG_OK);
}
