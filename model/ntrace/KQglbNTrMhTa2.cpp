// The cells touched where the polyline stops on a cell's border.
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77747, "KQglbNTrMhTa2"};

// Callers pass neighbours without checking the border: a cell outside the grid is dropped here,
// and the entries stay packed from index 0. The limit of 3 keeps the writes inside the arrays and
// matches the most one corner can ask for, the three other cells that meet there.
void glbAdd(const mshRec* m, int32_t u, int32_t v, int32_t pos, nbrMsh* out) {
    if (!kq::ntr::inGrid(m, u, v) || out->nmesh >= 3) return;
    out->celA[out->nmesh][0] = u;
    out->celA[out->nmesh][1] = v;
    out->posA[out->nmesh] = pos;
    out->nmesh++;
}

// True when S→E→N turns right at E by at least dtol.
bool glbRightTurn(const ntmpPnt& S, const ntmpPnt& E, const ntmpPnt& N, double dtol) {
    // The cross product of S→E and S→N over the length of S→E is the signed distance of N from the
    // line through S and E, negative on the right. S (0, 0), E (2, 0), N (3, -1) give (2 * -1 - 0
    // * 3) / 2 = -1, a right turn for any dtol up to 1.
    const double ex = E.uvA[0] - S.uvA[0], ey = E.uvA[1] - S.uvA[1];
    const double l = std::hypot(ex, ey);
    // Coinciding S and E have no direction and would divide by zero; they count as no turn.
    if (!(l > 0.0)) return false;
    const double c = (ex * (N.uvA[1] - S.uvA[1]) - ey * (N.uvA[0] - S.uvA[0])) / l;
    return c < 0.0 && std::fabs(c) >= dtol;
}

}  // namespace

// Handles two cases: the path stays in the cell and turns right at E, or it goes on in another
// cell through a corner. Other combinations leave nmesh at 0. pflg 1 goes with the side positions
// of epos, 2 with the corners.
extern "C" KQGLB_API int32_t KQglbNTrMhTa2(mshRec* mesh, nmshCel* cell, nmshCel* next,
                                           int32_t pflg, ntmpPnt* S, ntmpPnt* E, ntmpPnt* N,
                                           int32_t epos, double* tol, nbrMsh* out) {
    kq::Frame f(kDsc);
    if (!out) return f.ret(0);
    *out = nbrMsh{};
    if (!mesh || !cell || !next || !S || !E || !N || !tol) return f.ret(0);
    const int32_t u = cell->uno, v = cell->vno;
    kq::dbgLine("##### Uno:%d   Vno:%d  Pos:%d #####", u, v, epos);
    kq::dbgLine("Umin:%10.8f Umax:%10.8f Vmin:%10.8f Vmax:%10.8f pflg:%d", cell->umin, cell->umax,
                cell->vmin, cell->vmax, pflg);
    kq::dbgLine("P1U:%10.8f P1V:%10.8f P2U:%10.8f P2V:%10.8f P3U:%10.8f P3V:%10.8f", S->uvA[0],
                S->uvA[1], E->uvA[0], E->uvA[1], N->uvA[0], N->uvA[1]);
    // Root mean square of the u and v tolerances, so two equal tolerances give that same value.
    const double dtol = std::sqrt((tol[0] * tol[0] + tol[1] * tol[1]) / 2.0);
    const bool same = next->uno == u && next->vno == v;

    // The path stays in the cell, so after a right turn the wide angle on its left reaches across
    // the border at E and takes in the neighbours there. After a left turn that angle is on the
    // right, and nothing is added.
    if (same && glbRightTurn(*S, *E, *N, dtol)) {
        if (pflg == 1) {
            // The cell across the side.
            switch (epos) {
                case NPOS_LEFT: glbAdd(mesh, u - 1, v, NPOS_RIGHT, out); break;
                case NPOS_RIGHT: glbAdd(mesh, u + 1, v, NPOS_LEFT, out); break;
                case NPOS_BOTTOM: glbAdd(mesh, u, v - 1, NPOS_TOP, out); break;
                case NPOS_TOP: glbAdd(mesh, u, v + 1, NPOS_BOTTOM, out); break;
                default: break;
            }
        } else if (pflg == 2) {
            // The other cells around the corner: beside in u, diagonal,
            // beside in v.
            switch (epos) {
                // From cell (3, 3) this adds (2, 3), (2, 2) and (3, 2); from cell (1, 1) all three
                // fall outside the grid and none is added.
                case NPOS_LL:
                    glbAdd(mesh, u - 1, v, NPOS_LR, out);
                    glbAdd(mesh, u - 1, v - 1, NPOS_UR, out);
                    glbAdd(mesh, u, v - 1, NPOS_UL, out);
                    break;
                case NPOS_LR:
                    glbAdd(mesh, u + 1, v, NPOS_LL, out);
                    glbAdd(mesh, u + 1, v - 1, NPOS_UL, out);
                    glbAdd(mesh, u, v - 1, NPOS_UR, out);
                    break;
                case NPOS_UL:
                    glbAdd(mesh, u - 1, v, NPOS_UR, out);
                    glbAdd(mesh, u - 1, v + 1, NPOS_LR, out);
                    glbAdd(mesh, u, v + 1, NPOS_LL, out);
                    break;
                case NPOS_UR:
                    glbAdd(mesh, u + 1, v, NPOS_UL, out);
                    glbAdd(mesh, u + 1, v + 1, NPOS_LL, out);
                    glbAdd(mesh, u, v + 1, NPOS_LR, out);
                    break;
                default: break;
            }
        }
    } else if (!same && pflg == 2) {
        // Leaving through the corner: the cells passed by.
        const int32_t nu = next->uno - u, nv = next->vno - v;
        // With u to the right and v upwards, the cells added are those met going clockwise round
        // the corner from cell to next, both excluded. At NPOS_LL from (3, 3) to (2, 3) they are
        // (3, 2) and (2, 2); to (2, 2) only (3, 2); to (3, 2) nothing lies between, so no branch
        // matches.
        switch (epos) {
            case NPOS_LL:
                // Both cells lie in row v - 1, which the bottom row does not have.
                if (nu == -1 && nv == 0 && v > 1) {
                    glbAdd(mesh, u, v - 1, NPOS_UL, out);
                    glbAdd(mesh, u - 1, v - 1, NPOS_UR, out);
                } else if (nu == -1 && nv == -1) {
                    glbAdd(mesh, u, v - 1, NPOS_UL, out);
                }
                break;
            case NPOS_LR:
                if (nu == 0 && nv == -1 && u < mesh->unum) {
                    glbAdd(mesh, u + 1, v, NPOS_LL, out);
                    glbAdd(mesh, u + 1, v - 1, NPOS_UL, out);
                } else if (nu == 1 && nv == -1) {
                    glbAdd(mesh, u + 1, v, NPOS_LL, out);
                }
                break;
            case NPOS_UL:
                if (nu == 0 && nv == 1 && u > 1) {
                    glbAdd(mesh, u - 1, v, NPOS_UR, out);
                    glbAdd(mesh, u - 1, v + 1, NPOS_LR, out);
                } else if (nu == -1 && nv == 1) {
                    glbAdd(mesh, u - 1, v, NPOS_UR, out);
                }
                break;
            case NPOS_UR:
                if (nu == 1 && nv == 0 && v < mesh->vnum) {
                    glbAdd(mesh, u, v + 1, NPOS_LR, out);
                    glbAdd(mesh, u + 1, v + 1, NPOS_LL, out);
                } else if (nu == 1 && nv == 1) {
                    glbAdd(mesh, u, v + 1, NPOS_LR, out);
                }
                break;
            default: break;
        }
    }
    kq::dbgLine("nmesh : %d", out->nmesh);
    for (int32_t i = 0; i < out->nmesh; ++i)
        kq::dbgLine("Uno : %d Vno : %d Pos : %d", out->celA[i][0], out->celA[i][1], out->posA[i]);
    return f.ret(0);
}
