// Removal of the gouge sections of one loop's chain, and the check of the
// loop that is left.
#include <algorithm>
#include <cstring>

#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77812, "KQglbEGDelPly"};

using namespace kq::gau;

struct Del {
    RsPool* pool;
    mshRec* msh;
    etmpPly* ply;
    egauHdr* inf;
};

double glbSegLen(Del& d, int32_t r) {
    const int32_t nx = rec(d.inf, r).nxtno;
    return dist(pnt(d.ply, rec(d.inf, nx).pntno).pntA, pnt(d.ply, rec(d.inf, r).pntno).pntA);
}

// Start of the walk: the start of the longest stretch between partner
// records that is longer than t (the first record when none is). A
// stretch starts at the first record or at the record after a partner
// record, and ends at the next partner record.
int32_t glbStart(Del& d, double t, int32_t* start) {
    egauHdr* h = d.inf;
    int32_t best = h->sinfno, run = 0;
    double bestLen = -1.0, runLen = 0.0;
    bool inRun = false, prevOvl = true;
    for (int32_t r = h->sinfno, n = 0; r != h->einfno; r = rec(h, r).nxtno) {
        if (r == 0 || rec(h, r).nxtno == 0 || ++n > h->infnum) return EGDELPLY_NOLINK;
        const bool ovl = rec(h, r).ovlno != 0;
        if (!inRun) {
            if (!prevOvl) {
                prevOvl = ovl;
                continue;
            }
            run = r;
            runLen = 0.0;
            inRun = true;
        }
        prevOvl = ovl;
        runLen += glbSegLen(d, r);
        const int32_t nx = rec(h, r).nxtno;
        if (rec(h, nx).ovlno != 0 || nx == h->einfno) {
            if (runLen > t && runLen > bestLen) {
                bestLen = runLen;
                best = run;
            }
            inRun = false;
        }
    }
    kq::dbgLine(sjis::kDelLong, best, bestLen < 0.0 ? 0.0 : bestLen);
    *start = best;
    return EGDELPLY_OK;
}

// The grid vertices strictly between vertices vs and ve of one grid row or
// column, appended to the polyline and registered between records R and Q
// in order from R's vertex to Q's.
int32_t glbVtxBetween(Del& d, int32_t R, int32_t Q, int32_t vs, int32_t ve) {
    const int32_t N = d.msh->unum + 1;
    const int32_t sr = (vs - 1) / N, sc = vs - sr * N, er = (ve - 1) / N, ec = ve - er * N;
    kq::dbgLine(sjis::kDelVtxRng, sr + 1, sc, er + 1, ec);
    int32_t lo, hi, step;
    if (sc == ec) {
        lo = std::min(vs, ve) + N;
        hi = std::max(vs, ve);
        step = N;
    } else if (sr == er) {
        lo = std::min(vs, ve) + 1;
        hi = std::max(vs, ve);
        step = 1;
    } else {
        return EGDELPLY_OK;
    }
    const bool before = vs < ve;
    for (int32_t v = lo; v < hi; v += step) {
        const int32_t row = (v - 1) / N, col = v - row * N;
        const etmpPnt& rp = pnt(d.ply, startNo(d.inf, R));
        const double prm = rp.prm;
        const int32_t bndid = rp.bndid;
        double uv[2] = {d.msh->uprmSP[col - 1], d.msh->vprmSP[row]};
        double p[3], nr[3];
        copy3(vpnt(d.msh, v), p);
        copy3(vnrm(d.msh, v), nr);
        etmpPnt* np = nullptr;
        if (KQglbETmpPyRg(d.pool, 0, prm, uv, p, nr, 0, 0, 0, 0, ETOP_VTX, 0, 0, bndid, 0, v, &np, d.ply) < 0)
            return EGDELPLY_CHECK;
        kq::dbgLine(sjis::kDelVtxId, v);
        int32_t no = 0;
        egauInf* r = nullptr;
        if (KQglbEGInfReg(d.pool, d.inf, before ? Q : R, before ? 0 : 1, &no, &r) < 0)
            return EGDELPLY_REGISTER;
        r->pntno = d.ply->pntnum;
    }
    return EGDELPLY_OK;
}

// One gouge section from R to its partner; *remain lowered by the records
// cut out.
int32_t glbSection(Del& d, int32_t R, int32_t* remain) {
    egauHdr* h = d.inf;
    const int32_t Q = rec(h, R).ovlno;

    // Walk the section: count it, unlink the pairs inside it, note the
    // last model vertex in it and whether it runs through the chain's end.
    int32_t cnt = 1, vpt = 0;
    bool wrap = false;
    for (int32_t x = R, n = 0; x != Q;) {
        if (++n > h->infnum) return EGDELPLY_NOLINK;
        int32_t nx = rec(h, x).nxtno;
        if (nx == 0) {
            nx = h->sinfno;
            wrap = true;
        }
        x = nx;
        ++cnt;
        if (x == Q) break;
        const int32_t o = rec(h, x).ovlno;
        if (o != 0) {
            rec(h, x).ovlno = 0;
            if (o >= 1 && o <= h->infnum) rec(h, o).ovlno = 0;
        }
        for (int32_t q = rec(h, x).pntno; q <= startNo(h, x); ++q)
            if (pnt(d.ply, q).vtxid != 0) {
                vpt = q;
                kq::dbgLine("ptno=%d bndid=%d vtxid=%d", q, pnt(d.ply, q).bndid, pnt(d.ply, q).vtxid);
            }
    }
    kq::dbgLine(sjis::kDelSec, R, Q, wrap ? 1 : 0);

    // Both ends on different grid vertices.
    const etmpPnt &rp = pnt(d.ply, startNo(h, R)), &qp = pnt(d.ply, rec(h, Q).pntno);
    const bool vtx2 = rp.toptyp == ETOP_VTX && qp.toptyp == ETOP_VTX && rp.topid != qp.topid;
    const int32_t rv = rp.topid, qv = qp.topid;

    // Judgment; a judgment that fails removes.
    int32_t keep = 0;
    if (KQglbEGDelChk(R, Q, d.ply, h, &keep) < 0) keep = 0;

    if (!keep) {
        int32_t left;
        if (wrap) {
            h->sinfno = Q;
            rec(h, Q).prvno = 0;
            h->einfno = R;
            rec(h, R).nxtno = 0;
            left = 2;
        } else if (vtx2) {
            rec(h, R).nxtno = Q;
            rec(h, Q).prvno = R;
            left = 2;
        } else {
            const int32_t nq = rec(h, Q).nxtno;
            rec(h, R).nxtno = nq;
            if (nq)
                rec(h, nq).prvno = R;
            else
                h->einfno = R;
            left = 1;
        }
        *remain -= cnt - left;
        if (vpt) {
            const etmpPnt v = pnt(d.ply, vpt);
            etmpPnt& rr = pnt(d.ply, startNo(h, R));
            rr.bndno = v.bndno;
            rr.bndid = v.bndid;
            rr.vtxid = v.vtxid;
            rr.bptno = 1;
            rr.orgflg = 1;
        }
    }
    rec(h, R).ovlno = 0;
    rec(h, Q).ovlno = 0;

    // Along a collapsed side the grid vertices between the two ends come
    // back.
    if (vtx2) return glbVtxBetween(d, R, Q, rv, qv);
    return EGDELPLY_OK;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEGDelPly(RsPool* pool, mshRec* msh, etmpPly* ply2, egauHdr* inf,
                                           double* tolA) {
    kq::Frame f(kDsc);
    if (!pool || !msh || !ply2 || !inf || !tolA) return f.ret(EGDELPLY_NOLINK);
    if (inf->infnum < 1 || inf->sinfno < 1) return f.ret(EGDELPLY_DROP);
    Del d{pool, msh, ply2, inf};
    const double t = tolA[0];

    // Start and end of the walk.
    int32_t start = 0;
    int32_t st = glbStart(d, t, &start);
    if (st != EGDELPLY_OK) return f.ret(st);
    const int32_t end = rec(inf, start).prvno ? rec(inf, start).prvno : inf->einfno;
    kq::dbgLine(sjis::kDelRange, start, end);

    // Every partner pair met on the ring, once.
    int32_t remain = inf->infnum;
    const int32_t steps = inf->infnum - 1;
    for (int32_t R = start, n = 0; n < steps; ++n) {
        if (rec(inf, R).ovlno != 0 && (st = glbSection(d, R, &remain)) != EGDELPLY_OK) return f.ret(st);
        const int32_t nx = ringNext(inf, R);
        if (R == end || nx == start) break;
        R = nx;
    }

    // The loop that is left.
    kq::dumpI("gauji ninfo =", remain);
    if (remain <= 3) return f.ret(EGDELPLY_DROP);
    st = KQglbEChkBdLp(msh, ply2, inf, tolA);
    if (st < 0) return f.ret(EGDELPLY_CHECK);
    return f.ret(st == ECHKBDLP_INVALID ? EGDELPLY_DROP : EGDELPLY_OK);
}
