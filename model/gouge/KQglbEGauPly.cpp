// Gouge detection of one loop: polyline 2 into the gouge chain, its
// touches and crossings found, the gouge sections judged and removed, and
// what is left appended to polyline 3.
#include <algorithm>
#include <cfloat>
#include <cstring>

#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77781, "KQglbEGauPly"};

using namespace kq::gau;

void glbBoxPnt(double* b, const double* p) {
    for (int k = 0; k < 3; ++k) b[2 * k] = b[2 * k + 1] = p[k];
}
void glbBoxAdd(double* b, const double* p) {
    for (int k = 0; k < 3; ++k) {
        b[2 * k] = std::min(b[2 * k], p[k]);
        b[2 * k + 1] = std::max(b[2 * k + 1], p[k]);
    }
}
void glbBoxMrg(double* b, const double* o) {
    for (int k = 0; k < 3; ++k) {
        b[2 * k] = std::min(b[2 * k], o[2 * k]);
        b[2 * k + 1] = std::max(b[2 * k + 1], o[2 * k + 1]);
    }
}

// Point codes that mark a section's end keep their point even where it
// repeats the one before.
bool glbEndCode(uint8_t c) {
    return c == SEC3_FIRST || c == SEC3_LAST || c == SECO_FIRST || c == SECO_LAST;
}

// One record per distinct point, linked in order; each segment's box goes
// into a group of at most g segments. Returns the number of groups.
int32_t glbChain(etmpPly* ply, egauHdr* h, double tol, int32_t g, egauGrp* grp) {
    int32_t k = 0, ngrp = 0, ingrp = 0;
    bool open = false;
    for (int32_t i = 1; i <= ply->pntnum; ++i) {
        const etmpPnt& p = pnt(ply, i);
        if (k >= 1 && dist(p.pntA, pnt(ply, i - 1).pntA) < 1e-8 && !glbEndCode(p.outflg)) {
            rec(h, k).samnum++;
            continue;
        }
        if (k >= 1) {
            // The segment of record k ends at this point.
            egauInf& r = rec(h, k);
            glbBoxAdd(r.segmnmxA, p.pntA);
            for (int q = 0; q < 3; ++q) {
                r.segmnmxA[2 * q] -= tol;
                r.segmnmxA[2 * q + 1] += tol;
            }
            if (!open && ngrp < EGAU_GRPMAX) {
                egauGrp& G = grp[ngrp++];
                G.sinfno = k;
                G.skpflg = 0;
                std::memcpy(G.grpmnmxA, r.segmnmxA, sizeof G.grpmnmxA);
                open = true;
                ingrp = 1;
            } else {
                glbBoxMrg(grp[ngrp - 1].grpmnmxA, r.segmnmxA);
                ++ingrp;
            }
            grp[ngrp - 1].einfno = k + 1;
            if (ingrp >= g) open = false;
            r.nxtno = k + 1;
        }
        ++k;
        egauInf& nr = rec(h, k);
        std::memset(&nr, 0, sizeof nr);
        nr.prvno = k - 1;
        nr.pntno = i;
        glbBoxPnt(nr.segmnmxA, p.pntA);
    }
    h->infnum = k;
    h->sinfno = k ? 1 : 0;
    h->einfno = k;
    return ngrp;
}

// Appends the chain's points, in chain order with their merged followers,
// to polyline 3 and marks the loop's ends.
int32_t glbCopy(RsPool* pool, etmpPly* ply2, egauHdr* h, etmpPly* ply3) {
    int32_t first = 0, last = 0;
    for (int32_t r = h->sinfno, n = 0; r != 0 && n < h->infnum; r = rec(h, r).nxtno, ++n) {
        const egauInf& g = rec(h, r);
        for (int32_t q = g.pntno; q <= g.pntno + g.samnum && q <= ply2->pntnum; ++q) {
            etmpPnt& p = pnt(ply2, q);
            etmpPnt* np = nullptr;
            if (KQglbETmpPyRg(pool, p.bndno, p.prm, p.uvA, p.pntA, p.nrmA, p.seflg, p.orgflg, p.outflg,
                              p.dgnflg, p.toptyp, p.seno, p.bptno, p.bndid, p.vtxid, p.topid, &np,
                              ply3) < 0)
                return EGAUPLY_APPEND;
            if (!first) first = ply3->pntnum;
            last = ply3->pntnum;
        }
    }
    if (first) {
        pnt(ply3, first).seflg = 1;
        pnt(ply3, first).seno = last;
        pnt(ply3, last).seflg = 2;
        pnt(ply3, last).seno = first;
    }
    return EGAUPLY_OK;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEGauPly(RsPool* pool, mshRec* msh, etmpPly* ply2, egauHdr* inf,
                                          double* tolA, etmpPly* ply3) {
    kq::Frame f(kDsc);
    if (!pool || !msh || !ply2 || !inf || !tolA || !ply3) return f.ret(EGAUPLY_NOMEM);
    using namespace kq::gau::sjis;
    const int32_t n = ply2->pntnum, max0 = inf->infmax;

    // Group size: no loop makes more groups than the table holds.
    const int32_t g = n > 3000 ? n / 100 + 1 : 30;

    // Record array for every point of the loop.
    if (inf->infmax < n) {
        auto* blk = static_cast<egauInf*>(RsPoolCAlloc(pool, sizeof(egauInf) * static_cast<size_t>(n)));
        if (!blk) return f.ret(EGAUPLY_NOMEM);
        RsPoolFree(inf->infSP);
        inf->infSP = blk;
        inf->infmax = n;
    }

    // Chain and segment groups.
    egauGrp grp[EGAU_GRPMAX];
    std::memset(grp, 0, sizeof grp);
    const int32_t ngrp = glbChain(ply2, inf, tolA[0], g, grp);
    KQglbEGPlySnp(kGauTtl1, inf);

    // Touches and crossings.
    if (KQglbEGIntPly(pool, msh, ply2, inf, tolA, ngrp, grp, nullptr) != EGINTPLY_OK)
        return f.ret(EGAUPLY_SEARCH);
    KQglbEGPlySnp(kGauTtl2, inf);

    // Touches at corners are no gouges; the rest are judged and removed.
    if (KQglbEGauChk(ply2, inf) != EGAUCHK_OK) return f.ret(EGAUPLY_JUDGE);
    const int32_t del = KQglbEGDelPly(pool, msh, ply2, inf, tolA);
    if (del < 0) return f.ret(EGAUPLY_REMOVE);
    if (del == EGDELPLY_DROP) return f.ret(EGAUPLY_GREW);
    KQglbEGPlySnp(kGauTtl3, inf);

    // What is left, into polyline 3.
    if (glbCopy(pool, ply2, inf, ply3) != EGAUPLY_OK) return f.ret(EGAUPLY_APPEND);
    return f.ret(inf->infmax != max0 ? EGAUPLY_GREW : EGAUPLY_OK);
}
