// Face passage of one loop: its cell passages split between the two
// triangles of each cell, the loop appended to polyline 3.
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77739, "KQglbNTrFcCre"};
constexpr uint32_t kOwner = 77739;

// First size and growth of the working lists, in entries.
constexpr int32_t kListGrow = 100;

// A turn this small counts as going straight on across the diagonal.
constexpr double kStraight = 1e-6;

// Side of a point on the diagonal below which it lies on it.
constexpr double kOnDiag = 1e-8;

enum { kNone = 0 };

// Side of the point in the cell (NSIDE_...) and its position; 1 when the
// point lies outside the cell.
int32_t glbNTrFcSide(mshRec* m, nmshCel* c, const ntmpPnt& p, double* tol, int32_t* side,
                     int32_t* pos) {
    *side = 0;
    *pos = 0;
    int32_t inc = 0, ps = 0;
    double uv[2] = {p.uvA[0], p.uvA[1]};
    KQglbNTrMhInc(m, c, uv, tol, &inc, &ps);
    if (inc == NINC_OUTSIDE) return 1;
    *pos = ps;
    switch (ps) {
        case NPOS_LEFT:
        case NPOS_TOP:
        case NPOS_UL:
            *side = NSIDE_UPPER;
            break;
        case NPOS_RIGHT:
        case NPOS_BOTTOM:
        case NPOS_LR:
            *side = NSIDE_LOWER;
            break;
        case NPOS_LL:
        case NPOS_UR:
            *side = NSIDE_DIAG;
            break;
        default: {
            const double du = c->umax - c->umin, dv = c->vmax - c->vmin;
            const double len = std::hypot(du, dv);
            const double s = len > 0.0 ? ((uv[1] - c->vmin) * du - (uv[0] - c->umin) * dv) / len : 0.0;
            *side = std::fabs(s) >= kOnDiag ? (s < 0.0 ? NSIDE_LOWER : NSIDE_UPPER) : NSIDE_DIAG;
            break;
        }
    }
    return 0;
}

// One list entry more; false when the list cannot grow.
bool glbPush(int32_t*& arr, int32_t& max, int32_t& num, int32_t v) {
    if (num >= max) {
        auto* blk = static_cast<int32_t*>(RsMemCAlloc(kOwner, sizeof(int32_t) * size_t(max + kListGrow)));
        if (!blk) return false;
        if (num > 0) RsMemCopy(blk, arr, sizeof(int32_t) * size_t(num));
        RsMemFree(arr);
        arr = blk;
        max += kListGrow;
    }
    arr[num++] = v;
    return true;
}

// Notes a point for the triangles of side: appended to polyline 3 (or,
// with reuse, the last point of polyline 3 taken as it), its number added
// to the lists. The append's status, or -1.
int32_t glbNTrFcAdd(RsPool* pool, int32_t side, const ntmpPnt& p, fcPntLst* lst, ntmpPnt* nw,
                    ntmpPly* ply3, int32_t* reuse) {
    int32_t st = 0;
    if (*reuse == 0) {
        double uv[2] = {p.uvA[0], p.uvA[1]};
        ntmpPnt* np = nullptr;
        st = KQglbNTmpPyRg(pool, 0, 0, p.bndno, p.prm, uv, p.bndid, p.vtxid, &np, ply3);
        if (st < 0) return -1;
        *nw = *np;
    } else {
        *reuse = 0;
        if (ply3->pntnum < 1) return -1;
        *nw = ply3->tpntSP[ply3->pntnum - 1];
    }
    if ((side == NSIDE_UPPER || side == NSIDE_DIAG) && !glbPush(lst->upA, lst->upmax, lst->upnum, nw->pntno))
        return -1;
    if ((side == NSIDE_LOWER || side == NSIDE_DIAG) && !glbPush(lst->lwA, lst->lwmax, lst->lwnum, nw->pntno))
        return -1;
    return st;
}

struct Lists {
    fcPntLst l{};
    ~Lists() {
        RsMemFree(l.upA);
        RsMemFree(l.lwA);
    }
};

// The action for a point on the diagonal: what to note and the new prev.
struct Act {
    int32_t note;  // 0 skip, else the side to note
    int32_t prev;
};

Act glbDiagAct(int32_t prev, int32_t pos, int32_t nside, double Nu, double Pu, double c) {
    const int32_t U = NSIDE_UPPER, L = NSIDE_LOWER, B = NSIDE_DIAG;
    if (prev == kNone) {
        if (pos == NPOS_LL) return {(nside == kNone || nside == L) ? B : U, B};
        if (pos == NPOS_UR) return {(nside == kNone || nside == U) ? B : L, B};
        if (nside == U) return {U, B};
        if (nside == L) return {L, B};
        if (nside == B) return {Nu > Pu ? U : L, B};
        // A lone point inside the diagonal touches both triangles.
        return {B, B};
    }
    if (nside == kNone) {
        if (pos == NPOS_LL) return {prev == U ? B : L, B};
        if (pos == NPOS_UR) return {prev == L ? B : U, B};
        // The loop ends inside the diagonal: the triangle it came from,
        // both after a point on the diagonal.
        return {prev == U ? U : prev == L ? L : B, B};
    }
    if (prev == U) {
        if (nside == L) return {B, B};
        if (std::fabs(c) < kStraight) return {0, U};
        return c >= 0.0 ? Act{U, U} : Act{B, B};
    }
    if (prev == L) {
        if (nside == U) return {B, B};
        if (std::fabs(c) < kStraight) return {0, L};
        return c >= 0.0 ? Act{L, L} : Act{B, B};
    }
    // prev on the diagonal.
    if (Nu > Pu) return nside == L ? Act{B, B} : Act{U, U};
    return nside == U ? Act{B, B} : Act{L, L};
}

// The runs of consecutive numbers of a list as face passages of fno.
int32_t glbRuns(RsPool* pool, int32_t fno, const int32_t* a, int32_t n, fcTrcLst* flst) {
    int32_t s = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (i + 1 < n && a[i + 1] == a[i] + 1) continue;
        if (KQglbNTrcFcRg(pool, fno, a[s], a[i], flst) < 0) return -1;
        s = i + 1;
    }
    return 0;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbNTrFcCre(RsPool* pool, ysrfSP* srf, mhTrcLst* lst, ntmpPly* ply2,
                                           int32_t OfsDir, double ofsval, double* tolA,
                                           double* ptolA, mshRec* mesh, ntmpPly* ply3,
                                           fcTrcLst* flst) {
    kq::Frame f(kDsc);
    if (!pool || !srf || !lst || !ply2 || !tolA || !ptolA || !mesh || !ply3 || !flst ||
        !mesh->uprmSP || !mesh->vprmSP || (lst->trcnum > 0 && (!lst->mtrcSP || !ply2->tpntSP)))
        return f.ret(NTRFCCRE_NOMEM);
    double tol[2] = {kq::ntr::kTolPair[0], kq::ntr::kTolPair[1]};

    // The working lists.
    Lists L;
    L.l.upA = static_cast<int32_t*>(RsMemCAlloc(kOwner, sizeof(int32_t) * kListGrow));
    L.l.lwA = static_cast<int32_t*>(RsMemCAlloc(kOwner, sizeof(int32_t) * kListGrow));
    if (!L.l.upA || !L.l.lwA) return f.ret(NTRFCCRE_NOMEM);
    L.l.upmax = L.l.lwmax = kListGrow;
    const int32_t first = ply3->pntnum;
    const bool anyPole = mesh->US == 1 || mesh->UE == 1 || mesh->VS == 1 || mesh->VE == 1;

    for (int32_t k = 0; k < lst->trcnum; ++k) {
        const mhTrc& ps = lst->mtrcSP[k];
        if (!kq::ntr::inGrid(mesh, ps.uno, ps.vno) || ps.sno < 1 || ps.eno > ply2->pntnum ||
            ps.sno > ps.eno)
            return f.ret(NTRFCCRE_OUTSIDE);
        L.l.upnum = L.l.lwnum = 0;
        int32_t reuse = k >= 1 ? 1 : 0;
        nmshCel cell = kq::ntr::cellOf(mesh, ps.uno, ps.vno);
        int32_t prev = kNone;
        int32_t polflg = NPOL_NONE;
        if (anyPole) KQglbNTrFcChk(srf, mesh, &cell, OfsDir, ofsval, tolA, ptolA, &polflg);
        ntmpPnt Q{};

        // The passage's points, each to its triangles.
        for (int32_t no = ps.sno; no <= ps.eno; ++no) {
            const ntmpPnt P = ply2->tpntSP[no - 1];
            auto note = [&](int32_t side, const ntmpPnt& p) {
                return glbNTrFcAdd(pool, side, p, &L.l, &Q, ply3, &reuse) >= 0;
            };
            if (polflg == NPOL_UPPER || polflg == NPOL_LOWER) {
                // The whole passage to the triangle that keeps its area.
                if (!note(polflg == NPOL_UPPER ? NSIDE_LOWER : NSIDE_UPPER, P))
                    return f.ret(NTRFCCRE_NOTE);
                continue;
            }
            int32_t side, pos;
            if (glbNTrFcSide(mesh, &cell, P, tol, &side, &pos) != 0) return f.ret(NTRFCCRE_OUTSIDE);
            const bool hasN = no < ps.eno;
            ntmpPnt N{};
            int32_t nside = kNone, npos = 0;
            if (hasN) {
                N = ply2->tpntSP[no];
                if (glbNTrFcSide(mesh, &cell, N, tol, &nside, &npos) != 0)
                    return f.ret(NTRFCCRE_OUTSIDE);
            }
            if (side == NSIDE_UPPER || side == NSIDE_LOWER) {
                const int32_t other = side == NSIDE_UPPER ? NSIDE_LOWER : NSIDE_UPPER;
                if (prev == other) {
                    // The diagonal lies between Q and P: its crossing first.
                    double ds[2] = {cell.umin, cell.vmin}, de[2] = {cell.umax, cell.vmax};
                    double qa[2] = {Q.uvA[0], Q.uvA[1]}, pa[2] = {P.uvA[0], P.uvA[1]};
                    double xp[3], xuv[2];
                    if (KQglbNTrFcIsc(srf, ds, de, qa, pa, OfsDir, ofsval, tolA, tol, xp, xuv) < 0)
                        return f.ret(NTRFCCRE_ISC);
                    ntmpPnt X{};
                    X.bndno = Q.bndno;
                    X.bndid = Q.bndid;
                    X.uvA[0] = xuv[0];
                    X.uvA[1] = xuv[1];
                    const double qp2 = kq::ntr::dist2(Q.uvA, P.uvA);
                    X.prm = qp2 > 0.0 ? Q.prm + (P.prm - Q.prm) * kq::ntr::dist2(xuv, Q.uvA) / qp2 : Q.prm;
                    if (!note(NSIDE_DIAG, X)) return f.ret(NTRFCCRE_NOTE);
                }
                if (!note(side, P)) return f.ret(NTRFCCRE_NOTE);
                prev = side;
                continue;
            }
            // On the diagonal. A point at the last noted one is that point:
            // it has no turn of its own.
            double c = 0.0;
            if (prev != kNone) {
                const double qp = std::sqrt(kq::ntr::dist2(Q.uvA, P.uvA));
                if (qp < kq::ntr::kDirEps) continue;
                if (hasN)
                    c = ((P.uvA[0] - Q.uvA[0]) * (N.uvA[1] - Q.uvA[1]) -
                         (P.uvA[1] - Q.uvA[1]) * (N.uvA[0] - Q.uvA[0])) / qp;
            }
            const Act a = glbDiagAct(prev, pos, nside, N.uvA[0], P.uvA[0], c);
            if (a.note && !note(a.note, P)) return f.ret(NTRFCCRE_NOTE);
            prev = a.prev;
        }

        // A collapsed triangle's neighbour keeps the passage's ends that
        // lie in the other triangle too.
        if (polflg == NPOL_LOWER || polflg == NPOL_UPPER) {
            fcPntLst& l = L.l;
            const bool toLower = polflg == NPOL_LOWER;
            const int32_t src = toLower ? l.upnum : l.lwnum;
            const int32_t* arr = toLower ? l.upA : l.lwA;
            int32_t ends[2] = {src > 0 ? arr[0] : 0, src > 0 ? arr[src - 1] : 0};
            for (int e = 0; e < (src > 1 && ends[1] != ends[0] ? 2 : src > 0 ? 1 : 0); ++e) {
                int32_t side, pos;
                if (glbNTrFcSide(mesh, &cell, ply3->tpntSP[ends[e] - 1], tol, &side, &pos) != 0) continue;
                const bool in = toLower ? (side == NSIDE_LOWER || side == NSIDE_DIAG)
                                        : (side == NSIDE_UPPER || side == NSIDE_DIAG);
                if (!in) continue;
                const bool ok = toLower ? glbPush(l.lwA, l.lwmax, l.lwnum, ends[e])
                                        : glbPush(l.upA, l.upmax, l.upnum, ends[e]);
                if (!ok) return f.ret(NTRFCCRE_NOMEM);
            }
        }

        // The face passages of both triangles.
        const int32_t m = (ps.vno - 1) * mesh->unum + ps.uno;
        if (glbRuns(pool, 2 * m - 1, L.l.upA, L.l.upnum, flst) < 0 ||
            glbRuns(pool, 2 * m, L.l.lwA, L.l.lwnum, flst) < 0)
            return f.ret(NTRFCCRE_RECORD);
    }

    // The loop's two ends name each other.
    if (ply3->pntnum > first) {
        ntmpPnt& s = ply3->tpntSP[first];
        ntmpPnt& e = ply3->tpntSP[ply3->pntnum - 1];
        s.seflg = 1;
        s.seno = e.pntno;
        e.seflg = 2;
        e.seno = first + 1;
    }
    return f.ret(NTRFCCRE_OK);
}
