// The cell a diagonal corner exit only touches.
#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77746, "KQglbNTrMhTa1"};
}  // namespace

// The return value is 0 on each path, so the result is read from out->nmesh, which ends as 0 or 1.
extern "C" KQGLB_API int32_t KQglbNTrMhTa1(mshRec* mesh, nmshCel* cell, int32_t lindir,
                                           int32_t epos, nbrMsh* out) {
    kq::Frame f(kDsc);
    // Clearing out before the other pointers are checked leaves a count of 0, not an old one, when
    // mesh or cell is null.
    if (!out) return f.ret(0);
    *out = nbrMsh{};
    if (!mesh || !cell) return f.ret(0);
    const int32_t u = cell->uno, v = cell->vno;
    kq::dbgLine("##### Uno:%d   Vno:%d   Pos:%d   #####", u, v, epos);
    kq::dbgLine("Umin:%10.8f Umax:%10.8f Vmin:%10.8f Vmax:%10.8f  lindir:%d", cell->umin,
                cell->umax, cell->vmin, cell->vmax, lindir);
    // lindir only admits the diagonals; the corner alone picks the cell. Leaving cell (3, 2) at
    // NPOS_LR gives cell (4, 2), where the same point is NPOS_LL.
    if (lindir >= NDIR_UPRIGHT && lindir <= NDIR_DOWNLEFT) {
        int32_t nu = 0, nv = 0, np = 0;
        switch (epos) {
            case NPOS_LL: nu = u, nv = v - 1, np = NPOS_UL; break;
            case NPOS_LR: nu = u + 1, nv = v, np = NPOS_LL; break;
            case NPOS_UL: nu = u - 1, nv = v, np = NPOS_UR; break;
            case NPOS_UR: nu = u, nv = v + 1, np = NPOS_LR; break;
            default: break;
        }
        // np stays 0 for a position that is no corner.
        if (np && kq::ntr::inGrid(mesh, nu, nv)) {
            out->celA[0][0] = nu;
            out->celA[0][1] = nv;
            out->posA[0] = np;
            out->nmesh = 1;
        }
    }
    kq::dbgLine("nmesh : %d", out->nmesh);
    for (int32_t i = 0; i < out->nmesh; ++i)
        kq::dbgLine("Uno : %d Vno : %d Pos : %d", out->celA[i][0], out->celA[i][1], out->posA[i]);
    return f.ret(0);
}
