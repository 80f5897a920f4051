// Grid vertices of the mesh: the surface point and unit normal at every
// pair of grid parameters, the exact pole on collapsed sides, the faces
// whose edges collapse, and on a free-form surface with an offset side
// normals that agree.
#include <cstring>
#include <optional>

#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbMsh.h"
#include "KQglbMshTxt.h"
#include "KQglbSrfRows.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77808, "KQglbEVtxCre"};

// The arrays the mesh receives, freed unless handed over.
struct glbOut {
    mdlVtx* vtx = nullptr;
    uint8_t* dgn = nullptr;
    ~glbOut() {
        std::free(vtx);
        std::free(dgn);
    }
};

// The pole that replaces the point of grid point (c, r), or null.
const double* glbPole(const ysrfSP* srf, const mshRec* m, int32_t c, int32_t r) {
    const dgnInf* g = kq::msh::srfDgn(srf);
    if (!g || !srf->prmA) return nullptr;
    const double* a = srf->prmA;
    if (c == 0 && m->US == 1 && g->uprmS > a[0] - 1e-14) return g->upolS;
    if (c == m->unum && m->UE == 1 && a[1] + 1e-14 > g->uprmE) return g->upolE;
    if (r == 0 && m->VS == 1 && g->vprmS > a[2] - 1e-14) return g->vpolS;
    if (r == m->vnum && m->VE == 1 && a[3] + 1e-14 > g->vprmE) return g->vpolE;
    return nullptr;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEVtxCre(RsPool* pool, ysrfSP* srf, double* tolA, double dtol,
                                          int32_t OfsDir, mshRec* msh) {
    kq::Frame f(kDsc);
    // Points and normals the mesh stage measured at these rows
    glbOut out;
    if (msh->vtxnum == 0) out.vtx = msh->vtxSP;
    msh->vtxnum = 0;
    msh->vtxSP = nullptr;
    msh->dgnfacSP = nullptr;
    kq::dumpI("unum", msh->unum);
    kq::dumpI("vnum", msh->vnum);
    kq::dumpD("dtol", dtol);
    if (msh->unum < 1 || msh->vnum < 1 || !msh->uprmSP || !msh->vprmSP) return f.ret(EVTXCRE_EVAL);
    const int32_t nu = msh->unum, nv = msh->vnum, nvtx = (nu + 1) * (nv + 1);

    // Arrays: vertices, degeneracy bytes (a multiple of 4), edge flags
    const bool measured = out.vtx != nullptr;
    // Every vertex is written below or the call fails: clearing the
    // array first would only write all of it once more.
    if (!measured) out.vtx = kq::msh::newVtx(size_t(nvtx));
    out.dgn = static_cast<uint8_t*>(kq::xcalloc((size_t(2 * nu * nv) + 3) / 4 * 4, 1));
    const int32_t nue = (nv + 1) * nu, nve = (nu + 1) * nv;
    auto* edg = out.vtx && out.dgn
                    ? static_cast<int32_t*>(RsPoolCAlloc(pool, sizeof(int32_t) * size_t(nue + nve)))
                    : nullptr;
    if (!edg) return f.ret(EVTXCRE_NOMEM);
    struct Free {
        int32_t* p;
        ~Free() { RsPoolFree(p); }
    } own{edg};

    // Points and normals row by row; the exact pole on a collapsed side
    std::optional<kq::msh::SrfRows> rows;
    if (!measured) {
        rows.emplace(srf, tolA, msh->uprmSP, nu + 1, kDsc.trcno);
        if (!rows->ok()) return f.ret(EVTXCRE_NOMEM);
    }
    for (int32_t r = 0; r <= nv; ++r) {
        mdlVtx* line = out.vtx + size_t(r) * size_t(nu + 1);
        if (rows &&
            !rows->eval(msh->vprmSP[r], nu + 1, nullptr, [&](int32_t c, const double* p, const double* n) {
                kq::msh::copy3(p, line[c].pntA);
                kq::msh::copy3(n, line[c].nrmA);
            }))
            return f.ret(EVTXCRE_EVAL);
        for (int32_t c = 0; c <= nu; ++c) {
            mdlVtx& x = line[c];
            if (const double* pole = glbPole(srf, msh, c, r)) kq::msh::copy3(pole, x.pntA);
            kq::dbgLine(kq::mshtxt::kVtxPnt, c + 1, r + 1, msh->uprmSP[c], msh->vprmSP[r], x.pntA[0],
                        x.pntA[1], x.pntA[2]);
        }
    }

    // Grid edges shorter than dtol
    auto P = [&](int32_t c, int32_t r) { return out.vtx[r * (nu + 1) + c].pntA; };
    for (int32_t r = 0; r <= nv; ++r)
        for (int32_t c = 0; c < nu; ++c) edg[r * nu + c] = kq::msh::dist(P(c, r), P(c + 1, r)) < dtol;
    for (int32_t r = 0; r < nv; ++r)
        for (int32_t c = 0; c <= nu; ++c)
            edg[nue + r * (nu + 1) + c] = kq::msh::dist(P(c, r), P(c, r + 1)) < dtol;

    // Faces whose U- or V-direction edge collapses
    auto ue = [&](int32_t r, int32_t c) { return edg[r * nu + c] != 0; };
    auto ve = [&](int32_t r, int32_t c) { return edg[nue + r * (nu + 1) + c] != 0; };
    for (int32_t r = 0; r < nv; ++r)
        for (int32_t c = 0; c < nu; ++c) {
            const int32_t m = r * nu + c + 1;
            out.dgn[2 * m - 2] = ue(r + 1, c) ? MSH_DGN_U : (ve(r, c) ? MSH_DGN_V : MSH_DGN_NONE);
            out.dgn[2 * m - 1] = ue(r, c) ? MSH_DGN_U : (ve(r, c + 1) ? MSH_DGN_V : MSH_DGN_NONE);
        }
    for (int32_t k = 0; k < 2 * nu * nv; ++k)
        if (out.dgn[k]) kq::dbgLine(kq::mshtxt::kVtxDgn, k + 1, out.dgn[k]);

    // Into the mesh
    msh->vtxnum = nvtx;
    msh->vtxSP = out.vtx;
    msh->dgnfacSP = out.dgn;

    // Normals made to agree on a free-form offset surface
    int32_t sts = EVTXCRE_OK;
    if (kq::msh::srfKind(srf) == FK_SRF_BSPL && OfsDir != 0) {
        if (kq::dbgOn()) KQglbNVtxSnp(kq::mshtxt::kVtxPre, nvtx, out.vtx);
        const int32_t st = KQglbEVtxChk(pool, msh);
        if (st < 0) {
            msh->vtxnum = 0;
            msh->vtxSP = nullptr;
            msh->dgnfacSP = nullptr;
            return f.ret(EVTXCRE_EVAL);
        }
        if (st == EVTXCHK_REPAIRED) sts = EVTXCRE_REPAIRED;
        if (st == EVTXCHK_BADNRM) sts = EVTXCRE_BADNRM;
    }
    if (kq::dbgOn()) KQglbNVtxSnp(kq::mshtxt::kVtxPost, nvtx, out.vtx);
    out.vtx = nullptr;
    out.dgn = nullptr;
    return f.ret(sts);
}
