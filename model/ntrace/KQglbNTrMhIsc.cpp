// Where a segment leaves a cell.
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
// Computes the point where a segment leaves a cell, with the polyline parameter there, the cell
// entered next and the position in it. Axis directions are decided by the start position spos,
// diagonal ones by meeting first the u side and then the v side the segment heads for, with
// glbCorner handling hits on the corner between them. Exits are written by glbNTrMhOut, and
// glbAlong serves segments that run along a side and end before its corner. NTRMHISC_NONE leaves
// all outputs untouched.
const RsTrcDsc kDsc = {77744, "KQglbNTrMhIsc"};

struct Out {
    double* iscA;
    double* prm;
    int32_t* epos;
    nmshCel* next;
    int32_t* pos;
};

// Fills the outputs of an exit through X into cell (iu, iv). The exit
// must lead into the grid: a polyline clamped into the grid's box never
// leaves it, and a cell beyond the rows has no box to read.
int32_t glbNTrMhOut(const mshRec* m, int32_t iu, int32_t iv, const double* X, double prm,
                    int32_t epos, int32_t npos, const Out& o) {
    // Tested before the first write, so a refused exit leaves no half-filled outputs.
    if (!kq::ntr::inGrid(m, iu, iv)) return NTRMHISC_NONE;
    o.iscA[0] = X[0];
    o.iscA[1] = X[1];
    *o.prm = prm;
    *o.epos = epos;
    *o.next = kq::ntr::cellOf(m, iu, iv);
    *o.pos = npos;
    kq::dbgLine("\n(OUT)##### Uno:%d   Vno:%d   Pos:%d #####", o.next->uno, o.next->vno, npos);
    kq::dbgLine("Umin:%10.8f Umax:%10.8f Vmin:%10.8f Vmax:%10.8f", o.next->umin, o.next->umax,
                o.next->vmin, o.next->vmax);
    kq::dbgLine("iscA[0]:%10.8f iscA[1]:%10.8f Prm:%f Pos:%d", X[0], X[1], prm, epos);
    return NTRMHISC_OK;
}

// Only the neighbour across the side the segment runs along.
int32_t glbAlong(const mshRec* m, int32_t iu, int32_t iv, const Out& o) {
    // Only next and pos are set here; iscA, prm and epos keep their old values, so a caller must
    // not read them after NTRMHISC_ALONG.
    if (!kq::ntr::inGrid(m, iu, iv)) return NTRMHISC_NONE;
    *o.next = kq::ntr::cellOf(m, iu, iv);
    *o.pos = NPOS_INSIDE;
    return NTRMHISC_ALONG;
}

// Exits of the diagonal directions: the side the segment heads for in u
// first, then the one in v, and the corner between them.
struct Diag {
    int32_t sdu;        // u index change through the first (u) side
    int32_t sdv;        // v index change through the second (v) side
    int32_t uexit[2];   // exit / entry positions of the first side
    int32_t vexit[2];   // of the second side
};

int32_t glbCorner(const mshRec* m, const nmshCel& c, int32_t lindir, const double* X, double prm,
                  const Out& o) {
    // Each of the three groups holds the exit position, the entry position and the index changes
    // in u and v.
    struct Rule {
        bool uBorder, vBorder;
        int32_t ue, un, udu, udv;  // when the u border test holds
        int32_t ve, vn, vdu, vdv;  // else when the v border test holds
        int32_t ce, cn, cdu, cdv;  // otherwise
    };
    const int32_t u = c.uno, v = c.vno;
    Rule r{};
    switch (lindir) {
        case NDIR_UPRIGHT:
            r = {u == m->unum, v == m->vnum, 4, 3, 0, 1, 2, 1, 1, 0, 8, 5, 1, 1};
            break;
        case NDIR_DOWNRIGHT:
            r = {u == m->unum, v == 1, 3, 4, 0, -1, 2, 1, 1, 0, 6, 7, 1, -1};
            break;
        case NDIR_UPLEFT:
            r = {u == 1, v == m->vnum, 4, 3, 0, 1, 1, 2, -1, 0, 7, 6, -1, 1};
            break;
        // The calling method lets only the four diagonal directions through, so this branch serves
        // down-left.
        default:
            r = {u == 1, v == 1, 3, 4, 0, -1, 1, 2, -1, 0, 5, 8, -1, -1};
            break;
    }
    // On the grid's border the diagonal neighbour does not exist, so the passage slides along the
    // border. Heading up-right in a 4 by 3 grid, cell (4,2) leads to (4,3), cell (2,3) to (3,3),
    // and cell (2,2) straight to (3,3). From (4,3) the u test wins, (4,4) is not in the grid, and
    // the result is NTRMHISC_NONE.
    if (r.uBorder) return glbNTrMhOut(m, u + r.udu, v + r.udv, X, prm, r.ue, r.un, o);
    if (r.vBorder) return glbNTrMhOut(m, u + r.vdu, v + r.vdv, X, prm, r.ve, r.vn, o);
    return glbNTrMhOut(m, u + r.cdu, v + r.cdv, X, prm, r.ce, r.cn, o);
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbNTrMhIsc(mshRec* mesh, nmshCel* cell, ntmpPnt* S, ntmpPnt* E,
                                           int32_t lindir, int32_t spos, double* tolA, double* tol,
                                           double* iscA, double* prm, int32_t* epos, nmshCel* next,
                                           int32_t* pos) {
    (void)tolA;
    kq::Frame f(kDsc);
    if (!mesh || !cell || !S || !E || !tol || !iscA || !prm || !epos || !next || !pos ||
        !mesh->uprmSP || !mesh->vprmSP)
        return f.ret(NTRMHISC_NONE);
    const nmshCel c = *cell;
    const double su = S->uvA[0], sv = S->uvA[1], eu = E->uvA[0], ev = E->uvA[1];
    kq::dbgLine("(IN)##### Uno:%d   Vno:%d   Pos:%d #####", c.uno, c.vno, spos);
    kq::dbgLine("Umin:%10.8f Umax:%10.8f Vmin:%10.8f Vmax:%10.8f", c.umin, c.umax, c.vmin, c.vmax);
    kq::dbgLine("Su:%10.8f Sv:%10.8f Eu:%10.8f Ev:%10.8f lindir:%d,spos:%d", su, sv, eu, ev, lindir,
                spos);
    const Out o{iscA, prm, epos, next, pos};

    // The polyline parameter at X, by the ratio of squared distances.
    const double se2 = kq::ntr::dist2(S->uvA, E->uvA);
    auto prmAt = [&](const double* X) {
        return se2 > 0.0 ? S->prm + (E->prm - S->prm) * kq::ntr::dist2(X, S->uvA) / se2 : S->prm;
    };
    const int32_t u = c.uno, v = c.vno;

    // Along the axes.
    switch (lindir) {
        case NDIR_UP: {
            const double X[2] = {su, c.vmax};
            // In all four axis cases, with u to the right and v up, a segment on a side has its
            // cell on the left of its travel: up on the right side, down on the left, right on the
            // bottom, left on the top. Other side positions give NTRMHISC_NONE.
            if (spos == NPOS_RIGHT || spos == NPOS_LR) {
                if (ev < c.vmax) return f.ret(glbAlong(mesh, u + 1, v, o));
                return f.ret(glbNTrMhOut(mesh, u, v + 1, X, prmAt(X), NPOS_UR, NPOS_LR, o));
            }
            // E is not compared with the side here, so the call presumes that the segment reaches
            // it.
            if (spos == NPOS_BOTTOM || spos == NPOS_INSIDE)
                return f.ret(glbNTrMhOut(mesh, u, v + 1, X, prmAt(X), NPOS_TOP, NPOS_BOTTOM, o));
            return f.ret(NTRMHISC_NONE);
        }
        case NDIR_DOWN: {
            const double X[2] = {su, c.vmin};
            if (spos == NPOS_LEFT || spos == NPOS_UL) {
                // An end exactly on the corner counts as leaving, as in the other axis cases; only
                // a shorter segment goes to glbAlong.
                if (ev <= c.vmin)
                    return f.ret(glbNTrMhOut(mesh, u, v - 1, X, prmAt(X), NPOS_LL, NPOS_UL, o));
                return f.ret(glbAlong(mesh, u - 1, v, o));
            }
            if (spos == NPOS_TOP || spos == NPOS_INSIDE)
                return f.ret(glbNTrMhOut(mesh, u, v - 1, X, prmAt(X), NPOS_BOTTOM, NPOS_TOP, o));
            return f.ret(NTRMHISC_NONE);
        }
        case NDIR_RIGHT: {
            const double X[2] = {c.umax, sv};
            if (spos == NPOS_BOTTOM || spos == NPOS_LL) {
                // With umax 0.5, an eu of 0.5 exits into the cell at u + 1, while 0.49 hands back
                // the cell below. In the bottom row there is no such cell, and the result is
                // NTRMHISC_NONE.
                if (c.umax <= eu)
                    return f.ret(glbNTrMhOut(mesh, u + 1, v, X, prmAt(X), NPOS_LR, NPOS_LL, o));
                return f.ret(glbAlong(mesh, u, v - 1, o));
            }
            if (spos == NPOS_LEFT || spos == NPOS_INSIDE)
                return f.ret(glbNTrMhOut(mesh, u + 1, v, X, prmAt(X), NPOS_RIGHT, NPOS_LEFT, o));
            return f.ret(NTRMHISC_NONE);
        }
        case NDIR_LEFT: {
            const double X[2] = {c.umin, sv};
            if (spos == NPOS_TOP || spos == NPOS_UR) {
                if (eu <= c.umin)
                    return f.ret(glbNTrMhOut(mesh, u - 1, v, X, prmAt(X), NPOS_UL, NPOS_UR, o));
                return f.ret(glbAlong(mesh, u, v + 1, o));
            }
            if (spos == NPOS_RIGHT || spos == NPOS_INSIDE)
                return f.ret(glbNTrMhOut(mesh, u - 1, v, X, prmAt(X), NPOS_LEFT, NPOS_RIGHT, o));
            return f.ret(NTRMHISC_NONE);
        }
        default:
            break;
    }
    // From here on spos plays no part in the choice; the slope alone decides. du and dv both serve
    // as divisors, so a diagonal direction must mean that S and E differ in u and in v.
    if (lindir < NDIR_UPRIGHT || lindir > NDIR_DOWNLEFT) return f.ret(NTRMHISC_NONE);

    // Diagonal directions: the u side first, then the v side.
    const double du = std::fabs(eu - su), dv = std::fabs(ev - sv);
    const bool right = lindir == NDIR_UPRIGHT || lindir == NDIR_DOWNRIGHT;
    const bool up = lindir == NDIR_UPRIGHT || lindir == NDIR_UPLEFT;
    // The corner the segment heads for, where the two candidate sides meet.
    const double cu = right ? c.umax : c.umin, cv = up ? c.vmax : c.vmin;
    auto atCorner = [&](const double* X) {
        return std::fabs(X[0] - cu) < tol[0] && std::fabs(X[1] - cv) < tol[1];
    };
    {
        const double ru = right ? c.umax - su : su - c.umin;
        // The v reached at the u side. From S (0.2, 0.1) to E (0.6, 0.3) with umax 0.4, ru is 0.2
        // and the slope 0.5, so X is (0.4, 0.2).
        const double X[2] = {cu, up ? sv + ru * dv / du : sv - ru * dv / du};
        if (c.vmin - tol[1] <= X[1] && X[1] <= c.vmax + tol[1]) {
            // The corner is tested before the side; otherwise a hit within tolerance of it would
            // be reported as a plain side exit and skip the diagonal neighbour.
            if (atCorner(X)) return f.ret(glbCorner(mesh, c, lindir, X, prmAt(X), o));
            if (up ? X[1] < c.vmax : X[1] > c.vmin) {
                if (right)
                    return f.ret(glbNTrMhOut(mesh, u + 1, v, X, prmAt(X), NPOS_RIGHT, NPOS_LEFT, o));
                return f.ret(glbNTrMhOut(mesh, u - 1, v, X, prmAt(X), NPOS_LEFT, NPOS_RIGHT, o));
            }
        }
    }
    {
        const double rv = up ? c.vmax - sv : sv - c.vmin;
        // The same example with vmax 0.15: the first X, at v = 0.2, lies above the cell, so the
        // top side is tried. rv is 0.05 and du / dv is 2, which gives X = (0.3, 0.15) and an exit
        // into the cell at v + 1.
        const double X[2] = {right ? su + rv * du / dv : su - rv * du / dv, cv};
        if (c.umin - tol[0] <= X[0] && X[0] <= c.umax + tol[0]) {
            if (atCorner(X)) return f.ret(glbCorner(mesh, c, lindir, X, prmAt(X), o));
            if (right ? X[0] < c.umax : X[0] > c.umin) {
                if (up)
                    return f.ret(glbNTrMhOut(mesh, u, v + 1, X, prmAt(X), NPOS_TOP, NPOS_BOTTOM, o));
                return f.ret(glbNTrMhOut(mesh, u, v - 1, X, prmAt(X), NPOS_BOTTOM, NPOS_TOP, o));
            }
        }
    }
    // Reached when neither side is met within the cell's extent.
    return f.ret(NTRMHISC_NONE);
}
