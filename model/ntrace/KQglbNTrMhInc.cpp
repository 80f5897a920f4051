// Whether and where a point lies in a cell.
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
// Classifies a parameter point against one cell as inside, on a side, on a corner or outside.
// glbClass rates u and v separately, each with its own tolerance, and two tables turn the pair of
// classes into the kind and the exact position. Every path returns through f.ret(0), so callers
// must read the result from the two outputs.
const RsTrcDsc kDsc = {77743, "KQglbNTrMhInc"};

// Class along one axis: 1 on the lower side, 2 on the upper, 3 between,
// 0 outside. Beyond the grid's outer border a point counts as on it.
int32_t glbClass(double x, double lo, double hi, double t, bool first, bool last) {
    if (x < lo - t) return first ? 1 : 0;
    if (x > hi + t) return last ? 2 : 0;
    // The lower side is tested first and wins where a cell is so narrow that x is within t of
    // both. With lo 0.2, hi 0.4 and t 0.01, x = 0.405 gives 2, while 0.42 gives 0 unless the cell
    // is the last.
    if (std::fabs(x - lo) < t) return 1;
    if (std::fabs(x - hi) < t) return 2;
    return 3;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbNTrMhInc(mshRec* mesh, nmshCel* cell, double* uvA, double* tol,
                                           int32_t* incflg, int32_t* pos) {
    kq::Frame f(kDsc);
    if (!incflg || !pos) return f.ret(0);
    *incflg = NINC_OUTSIDE;
    *pos = NPOS_NONE;
    if (!mesh || !cell || !uvA || !tol) return f.ret(0);
    kq::dbgLine("##### Uno:%d   Vno:%d   #####", cell->uno, cell->vno);
    kq::dbgLine("Umin:%10.8f Umax:%10.8f Vmin:%10.8f Vmax:%10.8f", cell->umin, cell->umax,
                cell->vmin, cell->vmax);
    kq::dumpD("uvA", uvA, 2, 2);

    const int32_t cu = glbClass(uvA[0], cell->umin, cell->umax, tol[0], cell->uno == 1,
                                cell->uno == mesh->unum);
    const int32_t cv = glbClass(uvA[1], cell->vmin, cell->vmax, tol[1], cell->vno == 1,
                                cell->vno == mesh->vnum);
    // One axis outside is enough to keep the outside values set above.
    if (cu && cv) {
        static constexpr int32_t kInc[3][3] = {{NINC_CORNER, NINC_CORNER, NINC_SIDE},
                                               {NINC_CORNER, NINC_CORNER, NINC_SIDE},
                                               {NINC_SIDE, NINC_SIDE, NINC_INSIDE}};
        // Rows go by the u class and columns by the v class, as in kInc: cu = 2 with cv = 3 gives
        // NPOS_RIGHT and NINC_SIDE. The two tables must stay in step.
        static constexpr int32_t kPos[3][3] = {{NPOS_LL, NPOS_UL, NPOS_LEFT},
                                               {NPOS_LR, NPOS_UR, NPOS_RIGHT},
                                               {NPOS_BOTTOM, NPOS_TOP, NPOS_INSIDE}};
        *incflg = kInc[cu - 1][cv - 1];
        *pos = kPos[cu - 1][cv - 1];
    }
    kq::dumpI("*incflgP", *incflg);
    kq::dumpI("*posP", *pos);
    return f.ret(0);
}
