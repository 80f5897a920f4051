// Mesh trace of one loop: polyline 2 and its cell passages.
#include <cstdint>

#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77742, "KQglbNTrMhCre"};

struct Trace {
    RsPool* pool;
    mshRec* mesh;
    ntmpPly* ply1;
    ntmpPly* ply2;
    mhTrcLst* lst;
    ntmpPnt S{}, E{}, In{};  // copies: an append may move polyline 2
    nmshCel cell{};
    int32_t spos = 0, epos = NPOS_INSIDE;
    int32_t inpos = 0;  // position of In, where the cell's passage began
};

// Appends p to polyline 2 and hands back a copy of the new point.
int32_t glbAppend(Trace& t, const ntmpPnt& p, int32_t bndid, int32_t vtxid, ntmpPnt* out) {
    double uv[2] = {p.uvA[0], p.uvA[1]};
    ntmpPnt* np = nullptr;
    if (KQglbNTmpPyRg(t.pool, p.seflg, p.seno, p.bndno, p.prm, uv, bndid, vtxid, &np, t.ply2) < 0)
        return NTRMHCRE_APPEND;
    *out = *np;
    return NTRMHCRE_OK;
}

int32_t glbRecord(Trace& t, const nmshCel& c, const ntmpPnt& a, const ntmpPnt& b, int32_t spos,
                  int32_t epos) {
    return KQglbNTrcMhRg(t.pool, c.uno, c.vno, a.pntno, b.pntno, spos, epos, a.prm, b.prm, t.lst) < 0
               ? NTRMHCRE_RECORD
               : NTRMHCRE_OK;
}

// One-point passages of the cells a point only touches.
int32_t glbTouch(Trace& t, const nbrMsh& nb, const ntmpPnt& p) {
    for (int32_t i = 0; i < nb.nmesh; ++i) {
        const nmshCel c = kq::ntr::cellOf(t.mesh, nb.celA[i][0], nb.celA[i][1]);
        if (glbRecord(t, c, p, p, nb.posA[i], nb.posA[i]) != NTRMHCRE_OK) return NTRMHCRE_RECORD;
    }
    return NTRMHCRE_OK;
}

// The closing point ends the last passage.
int32_t glbFinish(Trace& t) {
    ntmpPnt nw;
    if (glbAppend(t, t.E, 0, t.E.vtxid, &nw) != NTRMHCRE_OK) return NTRMHCRE_APPEND;
    if (glbRecord(t, t.cell, t.In, nw, t.inpos, t.epos) != NTRMHCRE_OK) return NTRMHCRE_RECORD;
    KQglbNTPlySnp(kq::txt::kTxtPly2, t.ply2);
    return NTRMHCRE_OK;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbNTrMhCre(RsPool* pool, ntmpPly* ply1, double* tolA,
                                           double* ptolA, mshRec* mesh, ntmpPly* ply2,
                                           mhTrcLst* lst) {
    kq::Frame f(kDsc);
    if (tolA) kq::dumpD("tolA", tolA, 2, 2);
    if (ptolA) kq::dumpD("ptolA", ptolA, 2, 2);
    if (!pool || !ply1 || !mesh || !ply2 || !lst || !mesh->uprmSP || !mesh->vprmSP ||
        mesh->unum < 1 || mesh->vnum < 1)
        return f.ret(NTRMHCRE_FEW);
    if (ply1->pntnum < 2 || !ply1->tpntSP) return f.ret(NTRMHCRE_FEW);

    // Polyline 2 and the passages from empty; what they held stays in the
    // pool, which releases it with everything else.
    ply2->lpno = ply1->lpno;
    ply2->pntmax = 0;
    ply2->pntnum = 0;
    ply2->tpntSP = nullptr;
    lst->trcmax = 0;
    lst->trcnum = 0;
    lst->mtrcSP = nullptr;

    double tol[2] = {kq::ntr::kTolPair[0], kq::ntr::kTolPair[1]};
    Trace t{pool, mesh, ply1, ply2, lst};
    const ntmpPnt* p1 = ply1->tpntSP;
    const int32_t n = ply1->pntnum;
    t.S = p1[0];
    t.E = p1[1];
    bool located = false;
    auto isLast = [&](const ntmpPnt& p) { return p.pntno >= n; };
    // The polyline-1 point after p; false when p's number names none
    // (a polyline not numbered 1..pntnum).
    auto after = [&](const ntmpPnt& p, ntmpPnt* out) {
        if (p.pntno < 1 || p.pntno >= n) return false;
        *out = p1[p.pntno];
        return true;
    };

    // Every step moves S on by a point of polyline 1 or across a cell
    // side; a trace that takes more steps than that has lost its way.
    const int64_t maxSteps = 4 * (int64_t(n) + 2) * (int64_t(mesh->unum) + mesh->vnum + 2);
    for (int64_t step = 0;; ++step) {
        if (step > maxSteps) return f.ret(NTRMHCRE_NOEXIT);
        const int32_t lindir = kq::ntr::linDir(t.S.uvA, t.E.uvA);
        if (lindir == NDIR_NONE) {
            // E coincides with S: pass over it; a degenerate last segment
            // ends the loop at its closing point.
            if (isLast(t.E)) {
                if (!located) return f.ret(NTRMHCRE_NOCELL);
                int32_t inc = 0, pos = 0;
                KQglbNTrMhInc(mesh, &t.cell, t.E.uvA, tol, &inc, &pos);
                t.epos = inc == NINC_OUTSIDE ? t.spos : pos;
                return f.ret(glbFinish(t));
            }
            t.S = t.E;
            if (!after(t.S, &t.E)) return f.ret(NTRMHCRE_NOEXIT);
            continue;
        }
        if (!located) {
            // The first segment: the cell of S for its direction.
            if (KQglbNTrMhSrc(mesh, t.S.uvA, lindir, tol, &t.cell, &t.spos) != NTRMHSRC_OK)
                return f.ret(NTRMHCRE_NOCELL);
            ntmpPnt nw;
            if (glbAppend(t, t.S, t.S.bndid, t.S.vtxid, &nw) != NTRMHCRE_OK)
                return f.ret(NTRMHCRE_APPEND);
            t.In = nw;
            t.inpos = t.spos;
            t.S = nw;
            located = true;
        }

        int32_t trctyp = 0, epos = 0, npos = 0;
        double isc[2] = {0, 0}, prm = 0;
        nmshCel next{};
        const int32_t r = KQglbNTrMhTrc(mesh, &t.cell, ply1, &t.S, &t.E, lindir, t.spos, tolA, tol,
                                        &trctyp, isc, &prm, &epos, &next, &npos);
        if (r == NTRMHTRC_NODIR) return f.ret(NTRMHCRE_NOCELL);
        if (r < 0) return f.ret(NTRMHCRE_NOEXIT);
        t.epos = epos;

        if (trctyp == NTRC_INSIDE) {
            if (isLast(t.E)) return f.ret(glbFinish(t));
            ntmpPnt nw;
            if (glbAppend(t, t.E, t.E.bndid, t.E.vtxid, &nw) != NTRMHCRE_OK)
                return f.ret(NTRMHCRE_APPEND);
            t.S = nw;
            if (!after(t.E, &t.E)) return f.ret(NTRMHCRE_NOEXIT);
            t.cell = next;
            t.spos = npos;
        } else if (trctyp == NTRC_CROSS) {
            // The crossing closes this cell's passage and opens the next.
            ntmpPnt x{};
            x.bndno = t.S.bndno;
            x.prm = prm;
            x.uvA[0] = isc[0];
            x.uvA[1] = isc[1];
            ntmpPnt nw;
            if (glbAppend(t, x, t.S.bndid, 0, &nw) != NTRMHCRE_OK) return f.ret(NTRMHCRE_APPEND);
            if (glbRecord(t, t.cell, t.In, nw, t.inpos, epos) != NTRMHCRE_OK)
                return f.ret(NTRMHCRE_RECORD);
            if (epos >= NPOS_LL && epos <= NPOS_UR) {
                nbrMsh nb;
                KQglbNTrMhTa1(mesh, &t.cell, lindir, epos, &nb);
                if (glbTouch(t, nb, nw) != NTRMHCRE_OK) return f.ret(NTRMHCRE_RECORD);
            }
            t.In = nw;
            t.inpos = npos;
            t.S = nw;
            t.cell = next;
            t.spos = npos;
        } else {
            // E on a side or corner.
            if (isLast(t.E)) return f.ret(glbFinish(t));
            ntmpPnt nw;
            if (glbAppend(t, t.E, t.E.bndid, t.E.vtxid, &nw) != NTRMHCRE_OK)
                return f.ret(NTRMHCRE_APPEND);
            ntmpPnt N;
            if (!after(t.E, &N)) return f.ret(NTRMHCRE_NOEXIT);
            // One-point passages of the cells the stop at E only touches.
            auto touched = [&] {
                nbrMsh nb{};
                KQglbNTrMhTa2(mesh, &t.cell, &next, trctyp == NTRC_SIDE ? 1 : 2, &t.S, &t.E, &N, epos,
                              tol, &nb);
                return glbTouch(t, nb, nw);
            };
            if (next.uno == t.cell.uno && next.vno == t.cell.vno) {
                if (touched() != NTRMHCRE_OK) return f.ret(NTRMHCRE_RECORD);
            } else {
                if (glbRecord(t, t.cell, t.In, nw, t.inpos, epos) != NTRMHCRE_OK)
                    return f.ret(NTRMHCRE_RECORD);
                if (trctyp == NTRC_CORNER && touched() != NTRMHCRE_OK) return f.ret(NTRMHCRE_RECORD);
                t.In = nw;
                t.inpos = npos;
                t.cell = next;
            }
            t.S = nw;
            t.E = N;
            t.spos = npos;
        }
    }
}
