// One attempt of the surface-model builder: every stage once, from the
// geometry record of the surface to the assembled model block.
#include <cmath>
#include <cstdlib>

#include "KQglbETrIfCre.h"
#include "KQglbGau.h"
#include "KQglbMdl.h"
#include "KQglbSjis.h"
#include "KQglbTrc.h"
#include "dozur.h"
#include "entsup.h"
#include "fk.h"
#include "rtsup.h"
#include "vadir.h"

namespace {
const RsTrcDsc kDsc = {77732, "KQglbNMdlSrf1"};
constexpr uint32_t kOwner = 77732;


// Everything an attempt obtains, released together on every return.
struct Work {
    VAdirRec* geo = nullptr;
    int32_t nlop = 0;
    int32_t* lopIds = nullptr;
    int32_t* cnt = nullptr;      // per loop: items of its list B
    void*** lstB = nullptr;      // per loop: its list B
    ysrfSP* srf = nullptr;
    plopSP* plop = nullptr;
    mshRec* msh = nullptr;       // pool block; its arrays are malloc memory
    mdlFac* fac = nullptr;

    ~Work() {
        if (geo) VAdirWkFree01(1, reinterpret_cast<void**>(&geo));
        if (lopIds) VAdirWkFree02(lopIds);
        for (int32_t i = 0; lstB && i < nlop; ++i) {
            if (!lstB[i]) continue;
            VAdirWkFree01(cnt[i], lstB[i]);
            RsMemFree(lstB[i]);
        }
        if (cnt) VAdirWkFree02(cnt);
        if (lstB) VAdirWkFree02(lstB);
        EsFreeSrf(srf);
        glbFreeLoops(plop);
        if (msh) {
            std::free(msh->facflgSP);
            std::free(msh->dgnfacSP);
            std::free(msh->vtxSP);
            msh->facflgSP = msh->dgnfacSP = nullptr;
            msh->vtxSP = nullptr;
        }
        std::free(fac);
    }

    // The loop list is released innermost first, as it was built.
    static void glbFreeLoops(plopSP* p) {
        if (!p) return;
        for (int32_t i = 0; p->lopSP && i < p->nlop; ++i) {
            lopLn& l = p->lopSP[i];
            for (int32_t k = 0; l.bndSP && k < l.nbnd; ++k) RsMemFree(l.bndSP[k].pntSP);
            RsMemFree(l.bndSP);
        }
        RsMemFree(p->lopSP);
        RsMemFree(p);
    }
};

int32_t glbCadId(const VAdirRec* geo) {
    if (!geo || !geo->data) return 0;
    const int32_t* w = static_cast<const int32_t*>(geo->data);
    switch (geo->type) {
    case VADIR_TYP_PLANE: case VADIR_TYP_FREE: return w[0];
    case VADIR_TYP_TABCYL: case VADIR_TYP_REVOL: case VADIR_TYP_CYL: case VADIR_TYP_CONE:
    case VADIR_TYP_SPHERE: return w[1];
    default: return 0;
    }
}

// The loops of the face, with each loop's list B kept for the conversion.
int32_t glbReadLoops(int32_t SrfID, Work& w) {
    if (VAdirInqFacLp(SrfID, &w.nlop, &w.lopIds) != 0) return NMDLSRF_FACLP;
    size_t n = static_cast<size_t>(w.nlop > 0 ? w.nlop : 0);
    w.cnt = static_cast<int32_t*>(RsMemCAlloc(kOwner, sizeof(int32_t) * n));
    w.lstB = static_cast<void***>(RsMemCAlloc(kOwner, sizeof(void**) * n));
    if (!w.cnt || !w.lstB) return NMDLSRF_NOLOOPTBL;
    for (int32_t i = 0; i < w.nlop; ++i) {
        int32_t cnt = 0;
        void** a = nullptr;
        void** b = nullptr;
        if (VAdirGetLop(w.lopIds[i], &cnt, &a, &b) != 0) return NMDLSRF_GETLOP;
        w.cnt[i] = cnt;
        w.lstB[i] = b;
        if (a) {
            VAdirWkFree01(cnt, a);
            RsMemFree(a);
        }
    }
    return 0;
}
// A tolerance the build can work with: a finite number above 0. Zero or
// less would ask for endless refinement, NaN would pass every comparison.
bool glbTolOk(double t) { return std::isfinite(t) && t > 0.0; }

// The arguments, each null one and each unusable tolerance by its own
// status, before anything is read or made.
int32_t glbArgs(const RsPool* pool, const tolIn* tol, mdlSP** out, const int32_t* spare,
                const int32_t* cadIdP, VAdirRec** geoRecP) {
    if (!pool) return NMDLSRF_NOPOOL;
    if (!tol) return NMDLSRF_NOTOL;
    if (!out) return NMDLSRF_NOOUT;
    if (!spare) return NMDLSRF_NOSPARE;
    if (!cadIdP) return NMDLSRF_NOCADID;
    if (!geoRecP) return NMDLSRF_NOGEOSLOT;
    if (!glbTolOk(tol->chktol)) return NMDLSRF_CHKTOL;
    if (!glbTolOk(tol->tolA[0]) || !glbTolOk(tol->tolA[1])) return NMDLSRF_TOLA;
    if (!std::isfinite(tol->dia)) return NMDLSRF_DIA;
    return 0;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbNMdlSrf1(RsPool* pool, int32_t SrfID, tolIn* tol, int32_t OfsDir,
                                           int32_t UVflg, mdlSP** out, int32_t* spare,
                                           int32_t* cadIdP, VAdirRec** geoRecP) {
    kq::Frame f(kDsc);
    // Every output is cleared first, so that no path leaves a stale value
    // for the caller to read or free.
    if (spare) *spare = 0;
    if (out) *out = nullptr;
    if (cadIdP) *cadIdP = 0;
    if (int32_t st = glbArgs(pool, tol, out, spare, cadIdP, geoRecP)) return f.ret(st, "status =");
    // A stage that fails after the runtime refused memory failed for want
    // of it, whatever status it gives: the attempt reports no memory, so
    // that the retry with a coarser tolerance takes it up.
    const int64_t refused = RsMemRefusals();
    auto fail = [&](int32_t st) {
        return f.ret(st < 0 && RsMemRefusals() != refused ? NMDLSRF_NOMEM : st, "status =");
    };

    // Tolerances and the offset side.
    double tolA[2] = {tol->tolA[0], tol->tolA[1]};
    double segtol = tol->segtol, chktol = tol->chktol;
    double base = std::fmin(chktol, 0.001);
    double OfsVal = OfsDir == OFS_NONE ? 0.0 : std::fabs(tol->dia) * 0.5;
    if (tolA[0] > OfsVal) OfsDir = OFS_NONE;
    kq::gauKeepFlg = 0;
    kq::gauSrfId = SrfID;
    kq::dbgLine("SrfID=%d  OfsDir=%d  UVflg=%d  OfsVal=%f  dia=%f", SrfID, OfsDir, UVflg, OfsVal,
                tol->dia);
    kq::dbgLine("chktol=%f segtol=%f tolA=%f,%f prmtolA=%f,%f", chktol, segtol, tolA[0], tolA[1],
                tol->prmtolA[0], tol->prmtolA[1]);

    Work w;
    int32_t warn = 0;

    // Geometry record: the caller's, or read from the database.
    if (*geoRecP) {
        w.geo = *geoRecP;
        *geoRecP = nullptr;
    } else if (VAdirGetGeo(SrfID, 1, &w.geo) != 0) {
        w.geo = nullptr;
        return fail(NMDLSRF_GETGEO);
    }
    *cadIdP = glbCadId(w.geo);
    kq::dumpI("BRIXOLA ID = ", *cadIdP);
    // Doubly curved surfaces get the tighter polyline tolerance.
    double plytol = (w.geo->type == VADIR_TYP_REVOL || w.geo->type == VADIR_TYP_SPHERE) ? chktol - 0.5 * chktol
                                                               : chktol - 0.25 * chktol;

    // Face loops and the kernel surface.
    if (int32_t st = glbReadLoops(SrfID, w)) return fail(st);
    if (DOzurChgSrfSY(w.geo, w.nlop, w.cnt, w.lstB, tolA, &w.srf) != 0) {
        w.srf = nullptr;
        return fail(NMDLSRF_CHGSRF);
    }
    FkSrfUvPrep(w.srf, 1, segtol, tolA);

    // Parameter tolerances and boundary lines.
    double prmtolA[2] = {0.0, 0.0};
    if (KQglbNPrTolEx(w.srf, tolA, base, OfsDir, OfsVal, prmtolA) != 0)
        return fail(NMDLSRF_PRMTOL);
    if (KQglbMdlBndLp(SrfID, OfsDir + 1, OfsVal, chktol, segtol, tolA, &w.plop) != 0)
        return fail(NMDLSRF_BNDLP);

    // Patch rows, mesh and vertices.
    pcRec* pc = nullptr;
    if (KQglbNInPcCre(pool, w.srf, OfsDir, OfsVal, tolA, prmtolA, chktol, plytol, &pc) != 0)
        return fail(NMDLSRF_PATCH);
    int32_t st = KQglbNInMhCre(pool, pc, w.srf, w.plop, OfsDir, OfsVal, tolA, prmtolA, chktol,
                               plytol, &w.msh);
    if (st < 0) return fail(NMDLSRF_MESH);
    if (st == 1) warn = NMDLSRF_MESHCAP;
    st = KQglbEVtxCre(pool, w.srf, tolA, 1e-4, OfsDir, w.msh);
    if (st < 0) return fail(NMDLSRF_VTXFAIL);
    if (st == 1) warn = NMDLSRF_REVNRM;
    if (st == 2) warn = NMDLSRF_BADNRM;

    // Boundary insertion.
    double prjtolA[2] = {1e-6, 1e-6};
    int32_t bptnum = 0, trcnum = 0, blnnum = 0;
    mdlBpt* bpt = nullptr;
    mdlTrc* trc = nullptr;
    mdlBln* bln = nullptr;
    st = KQglbETrIfCre(pool, SrfID, w.srf, w.plop, w.msh, OfsDir, tolA, prjtolA, &bptnum, &bpt,
                       &trcnum, &trc, &blnnum, &bln, OfsVal, 1e-4);
    kq::dumpI("KQglbETrIfCre rtnv = ", st);
    if (st == 10) return f.ret(NMDLSRF_SMALL, "status =");
    if (st != 0) return fail(NMDLSRF_INSERT);

    // Faces and assembly.
    int32_t vtxnum = 0, facnum = 0;
    mdlVtx* vtx = nullptr;
    st = KQglbNFacCre(pool, w.srf, w.msh, tolA, prmtolA, 1e-5, &vtxnum, &vtx, &facnum, &w.fac);
    kq::dumpI("KQglbNFacCre rtnv = ", st);
    if (st != 0) return fail(NMDLSRF_FACES);
    st = KQglbNOtDtCre(UVflg, w.msh->unum, w.msh->vnum, facnum, vtxnum, bptnum, trcnum, blnnum,
                       w.msh->uprmSP, w.msh->vprmSP, w.fac, vtx, bpt, trc, bln, out);
    kq::dumpI("KQglbNOtDtCre rtnv = ", st);
    if (st != 0) return fail(NMDLSRF_NOMEM);

    // Header and the surface box.
    mdlSP* m = *out;
    m->mdltyp = MDL_SURFACE;
    m->entid = SrfID;
    if (w.srf->boxflg == 0) {
        double box[6];
        if (FkSrfBox(w.srf, tolA, box) < 0) return f.ret(NMDLSRF_BOX, "status =");
        for (int k = 0; k < 6; ++k) w.srf->boxA[k] = box[k];
        w.srf->boxflg = 1;
    }
    for (int k = 0; k < 3; ++k) {
        m->mnmxA[2 * k] = w.srf->boxA[k];
        m->mnmxA[2 * k + 1] = w.srf->boxA[3 + k];
    }
    if (m->blnnum > 0) m->blnSP[0].gauflg = kq::gauKeepFlg == 1 ? 1 : 0;

    if (kq::dbgOn()) KQglbNMdlSnp(kq::sjis::kTtlMdl, m);
    return f.ret(warn, "status =");
}
