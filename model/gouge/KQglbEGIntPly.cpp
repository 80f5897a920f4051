// Crossing search of the gouge chain: every place where two segments of
// the loop touch or cross at one mesh place becomes a pair of partner
// records.
#include <algorithm>
#include <cfloat>
#include <cstring>

#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77815, "KQglbEGIntPly"};

using namespace kq::gau;

struct Search {
    RsPool* pool;
    mshRec* msh;
    etmpPly* ply;
    egauHdr* inf;
    double* tol;
};

// Face-level location of a polyline point, judged towards the point that
// follows it in the chain. The chain, not the array, gives that point:
// points found on crossings sit at the end of the array, away from their
// neighbours. A follower at the same mesh place says nothing about the
// side, so the look goes on to the first one elsewhere.
int32_t glbEGIntLoc(Search& s, int32_t rno, int32_t* typ, int32_t* id) {
    const etmpPnt& p = pnt(s.ply, startNo(s.inf, rno));
    *typ = p.toptyp;
    *id = p.topid;
    if (p.toptyp == ETOP_FACE) return 0;
    if (p.toptyp < ETOP_UBND || p.toptyp > ETOP_VTX) return 0;

    int32_t nr = ringNext(s.inf, rno);
    for (int32_t steps = 0; steps < s.inf->infnum; ++steps) {
        const etmpPnt& q = pnt(s.ply, rec(s.inf, nr).pntno);
        if (q.toptyp != p.toptyp || q.topid != p.topid) break;
        nr = ringNext(s.inf, nr);
    }
    // A two-point loop of the point and its follower.
    etmpPnt two[2];
    two[0] = p;
    two[1] = pnt(s.ply, rec(s.inf, nr).pntno);
    two[0].seflg = two[1].seflg = 0;
    two[0].pntno = 1;
    two[1].pntno = 2;
    etmpPly tp{s.ply->lpno, 0, 2, 2, two};

    if (p.toptyp != ETOP_VTX) {
        int32_t fc = 0, ofc = 0, nb = 0;
        if (KQglbETrEdgFc(s.msh, &tp, 1, 1, &fc, &ofc, &nb) != ETREDGFC_OK) return -1;
        if (fc != 0) {
            *typ = ETOP_FACE;
            *id = fc;
        }
        kq::dumpI("stat =", 0);
        return 0;
    }
    int32_t pos = 0, ids[12], nb = 0;
    if (KQglbETrVtxFc(s.msh, &tp, 1, 1, &pos, ids, &nb) != ETRVTXFC_OK) return -2;
    *typ = (pos == 5 || pos == 11) ? ETOP_UBND : (pos == 1 || pos == 7) ? ETOP_VBND
           : (pos == 3 || pos == 9)                                      ? ETOP_DIAG
                                                                         : ETOP_FACE;
    *id = ids[pos - 1];
    kq::dumpI("stat =", 0);
    return 0;
}

// Parameter of point x along the segment a→b of the polyline.
double glbPrmOn(Search& s, int32_t a, int32_t b, const double* x) {
    const etmpPnt &pa = pnt(s.ply, a), &pb = pnt(s.ply, b);
    const double l = dist(pb.pntA, pa.pntA);
    if (l <= 0.0) return pa.prm;
    return pa.prm + (pb.prm - pa.prm) * dist(x, pa.pntA) / l;
}

// Appends a gouge point at x on the segment a→b; *no its number.
int32_t glbAddPnt(Search& s, int32_t a, int32_t b, const double* x, uint8_t toptyp, int32_t topid,
                  int32_t* no) {
    double xx[3], zero[3] = {0, 0, 0}, uv[2] = {0, 0};
    copy3(x, xx);
    const double prm = glbPrmOn(s, a, b, xx);
    const int32_t bndid = pnt(s.ply, a).bndid;
    etmpPnt* np = nullptr;
    if (KQglbETmpPyRg(s.pool, 0, prm, uv, xx, zero, 0, 0, 5, 0, toptyp, 0, 0, bndid, 0, topid, &np,
                      s.ply) < 0)
        return EGINTPLY_APPEND;
    *no = s.ply->pntnum;
    return EGINTPLY_OK;
}

// Registers a record for point pno after (side 1) or before record ref.
int32_t glbAddRec(Search& s, int32_t ref, int32_t side, int32_t pno, int32_t ovl, const double* box,
                  int32_t* no) {
    egauInf* r = nullptr;
    if (KQglbEGInfReg(s.pool, s.inf, ref, side, no, &r) < 0) return EGINTPLY_REGISTER;
    r->pntno = pno;
    r->ovlno = ovl;
    std::memcpy(r->segmnmxA, box, sizeof r->segmnmxA);
    return EGINTPLY_OK;
}

bool glbApart(const double* a, const double* b) {
    for (int k = 0; k < 3; ++k)
        if (a[2 * k] > b[2 * k + 1] || b[2 * k] > a[2 * k + 1]) return true;
    return false;
}

// The merged boxes of each group's segments, walked from its first record
// to its end; false when a chain breaks or the groups overflow the table.
bool glbMemberBoxes(egauHdr* h, int32_t grpnum, const egauGrp* grpA, double (*box)[6]) {
    if (grpnum < 0 || grpnum > EGAU_GRPMAX) return false;
    for (int32_t g = 0; g < grpnum; ++g) {
        const egauGrp& G = grpA[g];
        double* b = box[g];
        bool any = false;
        int32_t n = 0;
        for (int32_t r = G.sinfno; r != G.einfno; r = rec(h, r).nxtno) {
            if (r <= 0 || r > h->infnum || rec(h, r).nxtno == 0 || ++n > h->infnum) return false;
            const double* sb = rec(h, r).segmnmxA;
            for (int k = 0; k < 3; ++k) {
                b[2 * k] = any ? std::min(b[2 * k], sb[2 * k]) : sb[2 * k];
                b[2 * k + 1] = any ? std::max(b[2 * k + 1], sb[2 * k + 1]) : sb[2 * k + 1];
            }
            any = true;
        }
        // A group without segments holds no pair: a box that meets nothing.
        if (!any)
            for (int k = 0; k < 3; ++k) {
                b[2 * k] = DBL_MAX;
                b[2 * k + 1] = -DBL_MAX;
            }
    }
    return true;
}

// One result of the segment test for segments starting at records r1, r2.
int32_t glbResult(Search& s, int32_t r1, int32_t r2, int32_t idx, int32_t cs, const double* x) {
    egauHdr* h = s.inf;
    const int32_t a1 = startNo(h, r1), b1 = rec(h, rec(h, r1).nxtno).pntno;
    const int32_t a2 = startNo(h, r2), b2 = rec(h, rec(h, r2).nxtno).pntno;
    int32_t t = 0, id = 0, no = 0, rn = 0, st;
    double box[6];

    if (cs == EGX_AC) {
        if (rec(h, r1).ovlno == 0 && rec(h, r2).ovlno == 0 &&
            pnt(s.ply, a1).toptyp == pnt(s.ply, a2).toptyp && pnt(s.ply, a1).topid == pnt(s.ply, a2).topid) {
            rec(h, r1).ovlno = r2;
            rec(h, r2).ovlno = r1;
        }
    } else if (cs == EGX_AIN || cs == EGX_CIN) {
        // One segment's start lies inside the other: a point there on the
        // other, partnered with the start's record.
        const int32_t rs = cs == EGX_AIN ? r1 : r2, ro = cs == EGX_AIN ? r2 : r1;
        const int32_t as = cs == EGX_AIN ? a1 : a2, ao = cs == EGX_AIN ? a2 : a1;
        const int32_t bo = cs == EGX_AIN ? b2 : b1;
        if (rec(h, rs).ovlno != 0) return EGINTPLY_OK;
        if (glbEGIntLoc(s, ro, &t, &id) < 0) return EGINTPLY_LOCATE;
        const uint8_t styp = pnt(s.ply, as).toptyp;
        const int32_t sid = pnt(s.ply, as).topid;
        if (t != styp || id != sid) return EGINTPLY_OK;
        double xs[3];
        copy3(pnt(s.ply, as).pntA, xs);
        if ((st = glbAddPnt(s, ao, bo, xs, styp, sid, &no)) != EGINTPLY_OK) return st;
        std::memcpy(box, rec(h, ro).segmnmxA, sizeof box);
        if ((st = glbAddRec(s, ro, 1, no, rs, box, &rn)) != EGINTPLY_OK) return st;
        rec(h, rs).ovlno = rn;
    } else if (cs == EGX_CROSS && idx == 0) {
        int32_t t2 = 0, id2 = 0, no2 = 0, rn2 = 0;
        if (glbEGIntLoc(s, r1, &t, &id) < 0 || glbEGIntLoc(s, r2, &t2, &id2) < 0) return EGINTPLY_LOCATE;
        if (t != t2 || id != id2) return EGINTPLY_OK;
        double xx[3];
        copy3(x, xx);
        if ((st = glbAddPnt(s, a1, b1, xx, ETOP_FACE, id, &no)) != EGINTPLY_OK) return st;
        if ((st = glbAddPnt(s, a2, b2, xx, ETOP_FACE, id, &no2)) != EGINTPLY_OK) return st;
        std::memcpy(box, rec(h, r1).segmnmxA, sizeof box);
        if ((st = glbAddRec(s, r1, 1, no, 0, box, &rn)) != EGINTPLY_OK) return st;
        std::memcpy(box, rec(h, r2).segmnmxA, sizeof box);
        if ((st = glbAddRec(s, r2, 1, no2, rn, box, &rn2)) != EGINTPLY_OK) return st;
        rec(h, rn).ovlno = rn2;
    }
    return EGINTPLY_OK;
}

// Segment S1 (record r1) against the segments of group g2 from record r2.
int32_t glbPair(Search& s, int32_t r1, int32_t r2) {
    egauHdr* h = s.inf;
    if (glbApart(rec(h, r1).segmnmxA, rec(h, r2).segmnmxA)) return EGINTPLY_OK;
    const int32_t n1 = rec(h, r1).nxtno, n2 = rec(h, r2).nxtno;
    double p1s[3], p1e[3], p2s[3], p2e[3], x[3] = {0, 0, 0};
    copy3(pnt(s.ply, startNo(h, r1)).pntA, p1s);
    copy3(pnt(s.ply, rec(h, n1).pntno).pntA, p1e);
    copy3(pnt(s.ply, startNo(h, r2)).pntA, p2s);
    copy3(pnt(s.ply, rec(h, n2).pntno).pntA, p2e);
    kq::dbgLine(sjis::kSegHit, r1, n1, r2, n2);
    int32_t xn = 0, xs[2] = {0, 0};
    if (KQglbEGIntLin(p1s, p1e, p2s, p2e, s.tol, &xn, xs, x) != EGINTLIN_OK) return EGINTPLY_SEGTEST;
    kq::dbgLine(sjis::kSegRes, xn, xs[0], xs[1]);
    for (int32_t i = 0; i < xn; ++i) {
        const int32_t st = glbResult(s, r1, r2, i, xs[i], x);
        if (st != EGINTPLY_OK) return st;
    }
    return EGINTPLY_OK;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEGIntPly(RsPool* pool, mshRec* msh, etmpPly* ply2, egauHdr* inf,
                                           double* tolA, int32_t grpnum, egauGrp* grpA,
                                           double* grpbox) {
    kq::Frame f(kDsc);
    if (!pool || !msh || !ply2 || !inf || !tolA || (grpnum > 0 && !grpA)) return f.ret(EGINTPLY_NOLINK);
    Search s{pool, msh, ply2, inf, tolA};
    auto box = [&](int32_t g) { return grpbox ? grpbox + 6 * g : grpA[g].grpmnmxA; };

    // The box of each group's own segments: a segment apart from it is
    // apart from every segment of the group, so the group is passed over
    // for that segment without a test per pair. Records registered on the
    // way copy the box of the segment they split, so the boxes still hold
    // them. Without the boxes (a broken chain, more groups than the table)
    // every pair is tested.
    double membox[EGAU_GRPMAX][6];
    const bool useMembox = glbMemberBoxes(inf, grpnum, grpA, membox);

    // Every segment of every group against itself, the next group and
    // the groups whose boxes meet its group's.
    for (int32_t g1 = 0; g1 < grpnum; ++g1) {
        const egauGrp& G1 = grpA[g1];
        bool first = true;
        // Records registered on the way join the walk; the bound only
        // stops a broken chain.
        for (int32_t r1 = G1.sinfno, n1 = 0; r1 != G1.einfno; r1 = rec(inf, r1).nxtno, first = false) {
            if (r1 == 0 || rec(inf, r1).nxtno == 0 || ++n1 > inf->infnum) return f.ret(EGINTPLY_NOLINK);
            for (int32_t g2 = g1; g2 < grpnum; ++g2) {
                egauGrp& G2 = grpA[g2];
                if (first) {
                    G2.skpflg = 0;
                    if (g2 >= g1 + 2 && glbApart(box(g1), box(g2))) G2.skpflg = 1;
                }
                if (G2.skpflg) continue;
                if (useMembox && g2 != g1 && glbApart(rec(inf, r1).segmnmxA, membox[g2])) continue;
                int32_t r2 = g2 == g1 ? rec(inf, r1).nxtno : G2.sinfno;
                for (int32_t n2 = 0; r2 != G2.einfno; r2 = rec(inf, r2).nxtno) {
                    if (r2 == 0 || rec(inf, r2).nxtno == 0 || ++n2 > inf->infnum)
                        return f.ret(EGINTPLY_NOLINK);
                    const int32_t st = glbPair(s, r1, r2);
                    if (st != EGINTPLY_OK) return f.ret(st);
                }
            }
        }
    }
    return f.ret(EGINTPLY_OK);
}
