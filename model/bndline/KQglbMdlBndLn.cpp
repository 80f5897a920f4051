// The boundary line of one model edge: its curve approximated and
// evaluated on both faces, refined, checked, thinned and cleared of its
// own gouges, with its section states.
#include <cstring>

#include "KQglbBnd.h"
#include "KQglbBndSjis.h"
#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"
#include "dozur.h"
#include "entsup.h"
#include "fk.h"
#include "vadir.h"
#include "vivor.h"

namespace {
const RsTrcDsc kDsc = {75642, "KQglbMdlBndLn"};

// Everything obtained for the edge, released on every return.
struct EdgeObjs {
    VAdirRec* top = nullptr;
    VAdirRec* geo = nullptr;
    ycrvSP* crv = nullptr;
    ysrfSP* lsrf = nullptr;  // the holder's
    ysrfSP* rsrf = nullptr;
    bndlinPnt* pnts = nullptr;  // the line's points until handed over
    EdgeObjs() = default;
    EdgeObjs(const EdgeObjs&) = delete;
    EdgeObjs& operator=(const EdgeObjs&) = delete;
    ~EdgeObjs() {
        void* r[1];
        for (VAdirRec* rec : {top, geo}) {
            r[0] = rec;
            if (rec) VAdirWkFree01(1, r);
        }
        EsFreeCrv(crv);
        RsMemFree(pnts);
    }
};

// The edge's curve in each face's parameters, shown while tracing only.
void glbShowUv(ycrvSP* crv, ysrfSP* srf, const char* label, double chktol, double* tolA) {
    if (!kq::dbgOn() || !srf) return;
    ycrvSP* uvc = nullptr;
    if (FkCrvSrfUv(crv, srf, 0, 0.0, 0.0, 2, chktol, tolA, &uvc) == 0) EsDspCrv(kDsc.trcno, label, uvc);
    EsFreeCrv(uvc);
}

void glbTraceLine(const bndlinSP& b) {
    if (!kq::dbgOn()) return;
    for (int32_t i = 0; i < b.npnt; ++i) {
        const bndlinPnt& p = b.pntSP[i];
        kq::dbgLine(kq::bndsjis::kPntSec, p.pntA[0], p.pntA[1], p.pntA[2], p.outflg);
        kq::dbgLine(kq::bndsjis::kLUV, p.lsprm[0], p.lsprm[1]);
        kq::dbgLine(kq::bndsjis::kRUV, p.rsprm[0], p.rsprm[1]);
    }
}
// A face's surface from the holder, its failures by the line's status.
int32_t glbFace(kq::bnd::SrfShare& share, int32_t faceId, double* tolA, ysrfSP** srf) {
    switch (share.get(faceId, tolA, srf)) {
    case kq::bnd::SrfShare::OK: return MDLBNDLN_OK;
    case kq::bnd::SrfShare::RECORD: return MDLBNDLN_FACE;
    default: return MDLBNDLN_SURF;
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMdlBndLn(int32_t bndid, int32_t ofsdir, double ofsval,
                                           double chktol, double dsttol, double* tolA,
                                           bndlinSP* bndP) {
    kq::bnd::SrfShare share(kDsc.trcno);
    return kq::bnd::mdlBndLn(share, bndid, ofsdir, ofsval, chktol, dsttol, tolA, bndP);
}

int32_t kq::bnd::mdlBndLn(SrfShare& share, int32_t bndid, int32_t ofsdir, double ofsval,
                          double chktol, double dsttol, double* tolA, bndlinSP* bndP) {
    kq::Frame frame(kDsc);
    double apxtol = chktol - 0.25 * chktol;
    EdgeObjs o;

    // The edge and its curve.
    if (VAdirGetTop(bndid, &o.top) != 0 || !o.top || o.top->type != VADIR_TYP_EDGE)
        return frame.ret(MDLBNDLN_TOPO);
    int32_t crvId = static_cast<const VAdirTopDat*>(o.top->data)->crvId;
    if (VAdirGetGeo(crvId, 1, &o.geo) != 0 || !o.geo) return frame.ret(MDLBNDLN_TOPO);
    if (kq::dbgOn()) {
        VIvorSnpOut(kq::bndsjis::kTopInf, o.top);
        VIvorSnpOut(kq::bndsjis::kCrvInf, o.geo);
    }
    int32_t r = DOzurChgCrvSY(o.geo, tolA, &o.crv);
    if (r < 0 || (r == 0 && !o.crv)) return frame.ret(MDLBNDLN_CURVE);
    if (r == 1) return frame.ret(MDLBNDLN_DEGEN);
    if (r != 0) return frame.ret(MDLBNDLN_CURVE);
    if (o.crv->def->kind != FK_CRV_BSPL) {
        ycrvSP* cv = nullptr;
        if (FkFcrvApx(reinterpret_cast<intptr_t>(o.crv->def->data), o.crv, 1, tolA, &cv) != 0 || !cv) {
            EsFreeCrv(cv);
            return frame.ret(MDLBNDLN_CURVE);
        }
        EsFreeCrv(o.crv);
        o.crv = cv;
    }

    // The faces beside it.
    int32_t rf = 0, lf = 0, o2 = 0, o4 = 0;
    if (VAdirInqEdgFc(bndid, &rf, &o2, &lf, &o4) != 0) return frame.ret(MDLBNDLN_FACE);
    int32_t lrflg = lf && rf ? 3 : lf ? 1 : rf ? 2 : 0;
    if (lrflg == 0) return frame.ret(MDLBNDLN_FACE);
    if (lf) {
        if (int32_t st = glbFace(share, lf, tolA, &o.lsrf)) return frame.ret(st);
    }
    if (rf) {
        if (int32_t st = glbFace(share, rf, tolA, &o.rsrf)) return frame.ret(st);
    }
    // Shown for visual confirmation while tracing, and only when there is
    // a left face to show.
    if (kq::dbgOn() && o.lsrf) EsDspSrf(kDsc.trcno, "lysfSP", o.lsrf, 0x1ffff0);
    glbShowUv(o.crv, o.lsrf, "lycvSP", chktol, tolA);
    glbShowUv(o.crv, o.rsrf, "rycvSP", chktol, tolA);

    // The stages, on a line of our own until it is complete.
    bndlinSP ln{};
    if (KQglbMdlBndPt(bndid, o.crv, lrflg, o.lsrf, o.rsrf, ofsdir, ofsval, chktol, dsttol, apxtol,
                      tolA, &ln) != 0)
        return frame.ret(MDLBNDLN_POINTS);
    o.pnts = ln.pntSP;
    r = KQglbBndUVChk(&ln, o.crv, lrflg, o.lsrf, o.rsrf, ofsdir, ofsval, chktol, dsttol, tolA);
    o.pnts = ln.pntSP;
    if (r != 0) return frame.ret(MDLBNDLN_UVCHK);
    KQglbBndReMak(lrflg, o.lsrf, o.rsrf, tolA, &ln);
    r = KQglbMdlBndFr(&ln, tolA);
    o.pnts = ln.pntSP;
    if (r != 0) return frame.ret(MDLBNDLN_THIN);
    r = KQglbMdlBndAs(&ln, tolA);
    o.pnts = ln.pntSP;
    if (r < 0) return frame.ret(MDLBNDLN_GOUGE);

    // Ids of the edge, its vertices and faces.
    int32_t sv = 0, ev = 0;
    if (VAdirInqEdgVx(bndid, &sv, &ev) != 0) return frame.ret(MDLBNDLN_VERTEX);
    ln.bndid = bndid;
    ln.svtxid = sv;
    ln.evtxid = ev;
    ln.lsfid = lf;
    ln.rsfid = rf;
    ln.rsv0 = 0;
    ln.rvflg = 0;
    ln.rsv1 = 0;
    ln.pos = 0;

    // The exact vertex coordinates at the ends.
    double spnt[3], epnt[3];
    if (VAdirGetEdgPt(bndid, spnt, epnt) < 0) return frame.ret(MDLBNDLN_ENDPNT);
    std::memcpy(ln.pntSP[0].pntA, spnt, sizeof spnt);
    std::memcpy(ln.pntSP[ln.npnt - 1].pntA, epnt, sizeof epnt);
    kq::bnd::boxAdd(ln.boxA, spnt);
    kq::bnd::boxAdd(ln.boxA, epnt);

    // Section states.
    kq::bnd::glbBndSecNrm(&ln);

    // Hand the line over.
    glbTraceLine(ln);
    o.pnts = nullptr;
    *bndP = ln;
    return frame.ret(MDLBNDLN_OK);
}
