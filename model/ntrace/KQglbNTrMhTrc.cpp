// One segment of polyline 1 traced from its cell.
#include <algorithm>

#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77748, "KQglbNTrMhTrc"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbNTrMhTrc(mshRec* mesh, nmshCel* cell, ntmpPly* ply1, ntmpPnt* S,
                                           ntmpPnt* E, int32_t lindir, int32_t spos, double* tolA,
                                           double* tol, int32_t* trctyp, double* iscA, double* prm,
                                           int32_t* epos, nmshCel* next, int32_t* npos) {
    kq::Frame f(kDsc);
    if (!mesh || !cell || !ply1 || !ply1->tpntSP || ply1->pntnum < 2 || !S || !E || !tol ||
        !trctyp || !iscA || !prm || !epos || !next || !npos)
        return f.ret(NTRMHTRC_NOISC);
    *trctyp = 0;
    kq::dbgLine("(IN)##### Uno:%d   Vno:%d   Pos:%d #####", cell->uno, cell->vno, spos);
    kq::dbgLine("Umin:%10.8f Umax:%10.8f Vmin:%10.8f Vmax:%10.8f", cell->umin, cell->umax,
                cell->vmin, cell->vmax);
    kq::dumpI("lindir", lindir);

    // Where E lies in the cell.
    int32_t inc = 0, pos = 0;
    KQglbNTrMhInc(mesh, cell, E->uvA, tol, &inc, &pos);
    int32_t st = NTRMHTRC_OK;
    if (inc == NINC_INSIDE) {
        *trctyp = NTRC_INSIDE;
        *prm = E->prm;
        *epos = NPOS_INSIDE;
        *next = *cell;
        *npos = NPOS_INSIDE;
    } else if (inc == NINC_OUTSIDE) {
        const int32_t r = KQglbNTrMhIsc(mesh, cell, S, E, lindir, spos, tolA, tol, iscA, prm, epos,
                                        next, npos);
        if (r < 0) return f.ret(NTRMHTRC_NOISC);
        if (r == NTRMHISC_ALONG) {
            *trctyp = NTRC_INSIDE;
            *prm = E->prm;
            *epos = NPOS_INSIDE;
        } else {
            *trctyp = NTRC_CROSS;
        }
    } else {
        // On a side or corner: the cell the loop goes on in, by E's next
        // segment (after the closing point, the loop's second point).
        const int32_t ni = E->pntno >= ply1->pntnum ? 1 : E->pntno;
        if (ni < 0 || ni >= ply1->pntnum) return f.ret(NTRMHTRC_NODIR);
        const ntmpPnt& N = ply1->tpntSP[ni];
        const int32_t nd = kq::ntr::linDir(E->uvA, N.uvA);
        if (nd == NDIR_NONE) return f.ret(NTRMHTRC_NODIR);
        if (KQglbNTrMhCnt(mesh, cell, pos, nd, tol, next, npos) != NTRMHCNT_OK) {
            // The cell on the left of the next segment lies beyond the
            // grid: the loop runs along the grid's border with the grid on
            // its right. That cell is moved onto the grid, as the first
            // point of a loop is located, so that the segment finds its way
            // along the border instead of none at all.
            kq::ntr::Step stp;
            if (kq::ntr::contRule(pos, nd, &stp)) {
                const int32_t iu = std::min(std::max(cell->uno + stp.du, 1), mesh->unum);
                const int32_t iv = std::min(std::max(cell->vno + stp.dv, 1), mesh->vnum);
                *next = kq::ntr::cellOf(mesh, iu, iv);
                *npos = stp.pos;
            } else {
                *next = *cell;
                *npos = pos;
            }
        }
        *trctyp = inc == NINC_SIDE ? NTRC_SIDE : NTRC_CORNER;
        *prm = E->prm;
        *epos = pos;
    }
    kq::dbgLine("(OUT)##### Uno:%d   Vno:%d   Pos:%d #####", next->uno, next->vno, spos);
    kq::dbgLine("Umin:%10.8f Umax:%10.8f Vmin:%10.8f Vmax:%10.8f", next->umin, next->umax,
                next->vmin, next->vmax);
    return f.ret(st);
}
