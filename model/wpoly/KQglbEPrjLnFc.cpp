// The walk of one polyline segment across the mesh: from the start's
// placement, edge crossing after edge crossing, until the end's element is
// reached; every crossing is appended to the output polyline.
#include "KQglbEPrjGeo.h"
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77795, "KQglbEPrjLnFc"};

namespace txt = kq::txt;

// A walk that never comes back to an element takes at most one step per
// face, edge and vertex of the grid; more steps mean it goes round in
// circles, and it ends as a walk that found no way.
int64_t glbWalkCap(const mshRec* mesh) {
    int64_t u = mesh->unum, v = mesh->vnum;
    return 6 * (u + 1) * (v + 1) + 16;
}

// Whether the end point lies in one of the candidates' faces, on one of
// their edges or at one of their end vertices.
bool glbReached(const etmpPnt& e, const mshEdg* cand, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        const mshEdg& c = cand[i];
        if (c.facno == 0) continue;
        if (e.toptyp == ETOP_FACE && e.topid == c.facno) return true;
        if (e.toptyp >= ETOP_UBND && e.toptyp <= ETOP_DIAG && e.toptyp == c.edgtyp + 1 &&
            e.topid == c.edgid)
            return true;
        if (e.toptyp == ETOP_VTX && (e.topid == c.stvtx || e.topid == c.edvtx)) return true;
    }
    return false;
}

// Whether the end point lies on one of the six edges leaving a vertex.
bool glbOnVtxEdg(const etmpPnt& e, const int32_t* vtxedgA) {
    switch (e.toptyp) {
    case ETOP_UBND: return e.topid == vtxedgA[2] || e.topid == vtxedgA[5];
    case ETOP_VBND: return e.topid == vtxedgA[0] || e.topid == vtxedgA[3];
    case ETOP_DIAG: return e.topid == vtxedgA[1] || e.topid == vtxedgA[4];
    default: return false;
    }
}

void glbCandDump(const mshEdg* cand, int32_t n) {
    if (!kq::dbgOn()) return;
    kq::dumpI("fcdatnum =", n);
    for (int32_t i = 0; i < n; ++i) {
        const mshEdg& c = cand[i];
        kq::dbgLine(txt::kTxtCand1, i, c.facno, c.edgid, c.stvtx, c.edvtx, c.edgtyp, c.bdrflg,
                    c.facdgn);
        kq::dbgLine(txt::kTxtCand2, c.facpos, c.onedg, c.vtxll, c.vtxlr, c.vtxul, c.vtxur);
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEPrjLnFc(RsPool* pool, mshRec* mesh, void* unused,
                                           etmpPnt* sp, etmpPnt* ep, double* prjtolA,
                                           double pnttol, etmpPly* out) {
    (void)unused;
    kq::Frame f(kDsc);
    if (!mesh || !sp || !ep || !prjtolA || !out) return f.ret(EPRJLNFC_TYPE);
    kq::dbgLine(txt::kTxtFcWalk, sp->toptyp, sp->topid, ep->toptyp, ep->topid);
    // Copies: the start and end may live in the polyline being grown.
    etmpPnt E = *ep;
    etmpPnt C = *sp;
    const int32_t bndno = sp->bndno, bndid = sp->bndid;
    int32_t prvtyp = 0, prvid = 0;
    bool retry = false;
    const int64_t cap = glbWalkCap(mesh);
    int64_t steps = 0;

    while (C.toptyp != E.toptyp || C.topid != E.topid) {
        int32_t ptyp = retry ? 0 : prvtyp;
        int32_t pid = retry ? 0 : prvid;
        kq::dbgLine(txt::kTxtFcRetry, retry ? 1 : 0, ptyp, pid, C.toptyp, C.topid);

        // The edges through which the segment may leave C.
        mshEdg cand[6] = {};
        int32_t vtxedgA[6] = {};
        int32_t n = 0;
        switch (C.toptyp) {
        case ETOP_FACE:
            n = 3;
            if (KQglbEInqFcEg(C.topid, mesh, cand) != 0) return f.ret(EPRJLNFC_FCEG);
            break;
        case ETOP_UBND:
        case ETOP_VBND:
            n = 4;
            if (KQglbEInqMhEg(ptyp, pid, C.toptyp, C.topid, mesh, cand) != 0)
                return f.ret(EPRJLNFC_MHEG);
            break;
        case ETOP_DIAG:
            n = 4;
            if (KQglbEInqDvEg(ptyp, pid, C.topid, mesh, cand) != 0) return f.ret(EPRJLNFC_DVEG);
            break;
        case ETOP_VTX:
            n = 6;
            if (KQglbEInqVtEg(ptyp, pid, C.topid, mesh, cand, vtxedgA) != 0)
                return f.ret(EPRJLNFC_VTEG);
            break;
        default:
            return f.ret(EPRJLNFC_TYPE);
        }
        glbCandDump(cand, n);

        // The end is reached when it lies beside C.
        if (C.toptyp == ETOP_VTX && glbOnVtxEdg(E, vtxedgA)) return f.ret(EPRJLNFC_OK);
        if (glbReached(E, cand, n)) return f.ret(EPRJLNFC_OK);

        // The next crossing; once more without the came-from exclusion.
        crsPnt X{};
        if (KQglbEPrjLnEg(mesh, &C, &E, n, cand, prjtolA, pnttol, &X) != 0) {
            if (retry) return f.ret(EPRJLNFC_NOCRS);
            retry = true;
            continue;
        }
        if (++steps > cap) return f.ret(EPRJLNFC_NOCRS);

        // The crossing joins the polyline and the walk goes on from it.
        double zero[3] = {0.0, 0.0, 0.0};
        etmpPnt* np = nullptr;
        if (KQglbETmpPyRg(pool, bndno, 0.0, X.uvA, X.pntA, zero, 0, 0, 0, X.dgnflg, X.toptyp,
                          0, 0, bndid, 0, X.topid, &np, out) < 0)
            return f.ret(EPRJLNFC_APPEND);
        prvtyp = C.toptyp;
        prvid = C.topid;
        C = *np;
        retry = false;
    }
    return f.ret(EPRJLNFC_OK);
}
