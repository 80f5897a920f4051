// Polyline 1.5: a point on a grid vertex of a collapsed side becomes the
// run of that side's vertices between its neighbours, so that the loop
// moves along the side in parameter space where it is one point in space.
#include <algorithm>

#include "KQglbEPrjGeo.h"
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77810, "KQglbEPrjPol"};

using namespace kq::geo;
namespace txt = kq::txt;

// Direction of the collapsed side through a vertex: along u (a collapsed
// row, positions are columns) or along v (a collapsed column).
enum { SIDE_NONE = 0, SIDE_ROW = 1, SIDE_COL = 2 };

int32_t glbPolAdd(RsPool* pool, etmpPly* out, const etmpPnt& p) {
    etmpPnt c = p;
    etmpPnt* np = nullptr;
    return KQglbETmpPyRg(pool, c.bndno, c.prm, c.uvA, c.pntA, c.nrmA, c.seflg, c.orgflg,
                         c.outflg, c.dgnflg, c.toptyp, c.seno, c.bptno, c.bndid, c.vtxid,
                         c.topid, &np, out);
}

// Position of a neighbour along the side, and whether it lies between two
// vertex positions (so that the run reaches one past it).
void glbPolPos(const mshRec* mesh, const etmpPnt& p, int32_t d, int32_t* pos, bool* between) {
    int32_t row, col;
    if (p.toptyp == ETOP_FACE || p.toptyp == ETOP_UBND || p.toptyp == ETOP_DIAG) {
        int32_t m = p.toptyp == ETOP_FACE ? (p.topid + 1) / 2 : p.topid;
        row = (m - 1) / mesh->unum + 1;
        col = m - (row - 1) * mesh->unum;
        *between = !(p.toptyp == ETOP_UBND && d == SIDE_COL);
    } else {
        row = (p.topid - 1) / (mesh->unum + 1) + 1;
        col = p.topid - (row - 1) * (mesh->unum + 1);
        *between = p.toptyp == ETOP_VBND && d == SIDE_COL;
    }
    *pos = d == SIDE_ROW ? col : row;
}

uint8_t glbPolInner(uint8_t code) {
    switch (code) {
    case SEC3_FIRST: case SEC3_IN: case SEC3_VTX: case SECO_TO_3: return SEC3_IN;
    case SECO_FIRST: case SECO_IN: case SEC3_TO_O: case SECO_VTX: return SECO_IN;
    default: return SEC_OUT;
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEPrjPol(RsPool* pool, mshRec* mesh, etmpPly* ply1,
                                          etmpPly* ply15) {
    kq::Frame f(kDsc);
    if (!mesh || mesh->unum < 1 || mesh->vnum < 1 || !ply1 || !ply15 ||
        (ply1->pntnum > 0 && !ply1->tpntSP))
        return f.ret(EPRJPOL_APPEND);
    ply15->lpno = ply1->lpno;
    ply15->bndnum = ply1->bndnum;
    ply15->pntnum = 0;
    const int32_t n = ply1->pntnum;
    const etmpPnt* a = ply1->tpntSP;
    const int32_t U1 = mesh->unum + 1;

    // A polyline too short to close is copied as it is.
    if (n < 2) {
        for (int32_t i = 0; i < n; ++i)
            if (glbPolAdd(pool, ply15, a[i]) < 0) return f.ret(EPRJPOL_APPEND);
        return f.ret(EPRJPOL_OK);
    }

    for (int32_t i = 0; i <= n - 2; ++i) {
        const etmpPnt& P = a[i];
        kq::dbgLine(txt::kTxtPolPnt, P.toptyp, P.topid, P.outflg);

        // Points off the collapsed sides stay as they are.
        int32_t d = SIDE_NONE, cu = 0, cv = 0;
        if (P.toptyp == ETOP_VTX && vtxOk(mesh, P.topid)) {
            int32_t r = (P.topid - 1) / U1;
            cu = P.topid - r * U1;
            cv = r + 1;
            if ((mesh->US == 1 && cu == 1) || (mesh->UE == 1 && cu == U1))
                d = SIDE_COL;
            else if ((mesh->VS == 1 && cv == 1) || (mesh->VE == 1 && cv == mesh->vnum + 1))
                d = SIDE_ROW;
            kq::dbgLine(txt::kTxtPolDgn, mesh->US, mesh->UE, mesh->VS, mesh->VE, d, cu, cv);
        }
        if (d == SIDE_NONE) {
            if (glbPolAdd(pool, ply15, P) < 0) return f.ret(EPRJPOL_APPEND);
            continue;
        }

        // The neighbours' positions along the side.
        const etmpPnt& Pp = a[i == 0 ? n - 2 : i - 1];
        const etmpPnt& Pn = a[i + 1];
        int32_t p = 0, q = 0;
        bool fp = false, fq = false;
        glbPolPos(mesh, Pp, d, &p, &fp);
        glbPolPos(mesh, Pn, d, &q, &fq);
        kq::dbgLine(txt::kTxtPolPrv, i == 0 ? n - 1 : i, Pp.toptyp, Pp.outflg, Pp.topid,
                    d == SIDE_ROW ? p : cu, d == SIDE_ROW ? cv : p, Pp.topid);
        kq::dbgLine(txt::kTxtPolNxt, i + 2, Pn.toptyp, Pn.outflg, Pn.topid,
                    d == SIDE_ROW ? q : cu, d == SIDE_ROW ? cv : q, Pn.topid);

        // The run of side positions from one neighbour to the other.
        int32_t c = d == SIDE_ROW ? cu : cv;
        int32_t lo = c, hi = c;
        bool up = true;
        if (p < q) {
            lo = p;
            hi = fq ? q + 1 : q;
        } else if (p > q) {
            lo = q;
            hi = fp ? p + 1 : p;
            up = false;
        } else if (fp && !fq) {
            lo = q;
            hi = p + 1;
            up = false;
        } else if (fq && !fp) {
            lo = p;
            hi = q + 1;
        }
        lo = std::min(lo, c);
        hi = std::max(hi, c);
        // Positions of a neighbour placed off the grid cannot widen the run
        // beyond the side itself.
        int32_t last = d == SIDE_ROW ? U1 : mesh->vnum + 1;
        lo = std::clamp(lo, 1, last);
        hi = std::clamp(hi, 1, last);
        kq::dbgLine(txt::kTxtPolRun, hi - lo + 1, up ? lo : hi, up ? hi : lo);

        // The side's vertices of the run; the first stands for P itself.
        for (int32_t j = 0; j <= hi - lo; ++j) {
            int32_t k = up ? lo + j : hi - j;
            int32_t col = d == SIDE_ROW ? k : cu;
            int32_t row = d == SIDE_ROW ? cv : k;
            int32_t v = (row - 1) * U1 + col;
            etmpPnt x = P;
            x.toptyp = ETOP_VTX;
            x.topid = v;
            x.uvA[0] = mesh->uprmSP[col - 1];
            x.uvA[1] = mesh->vprmSP[row - 1];
            copy3(mesh->vtxSP[v - 1].pntA, x.pntA);
            copy3(mesh->vtxSP[v - 1].nrmA, x.nrmA);
            if (j > 0) {
                x.orgflg = 0;
                x.bptno = 0;
                x.outflg = glbPolInner(P.outflg);
            }
            kq::dbgLine(txt::kTxtPolAdd, j + 1, x.outflg, x.topid, x.uvA[0], x.uvA[1]);
            if (glbPolAdd(pool, ply15, x) < 0) return f.ret(EPRJPOL_APPEND);
        }
    }

    // The closing point sits exactly where polyline 1.5 starts.
    etmpPnt z = a[n - 1];
    const etmpPnt& s = ply15->tpntSP[0];
    z.uvA[0] = s.uvA[0];
    z.uvA[1] = s.uvA[1];
    copy3(s.pntA, z.pntA);
    copy3(s.nrmA, z.nrmA);
    z.toptyp = s.toptyp;
    z.topid = s.topid;
    if (glbPolAdd(pool, ply15, z) < 0) return f.ret(EPRJPOL_APPEND);

    if (kq::dbgOn()) {
        KQglbETPlySnp(txt::kTxtPly15, ply15);
        KQglbEWPlySnp(txt::kTxtPly15, ply15);
    }
    return f.ret(EPRJPOL_OK);
}
