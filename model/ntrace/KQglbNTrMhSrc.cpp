// The cell that holds a point for a direction of travel.
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77745, "KQglbNTrMhSrc"};

// Class of x along one row: 1 on the interval's lower end, 2 on its upper
// end, 3 inside; idx the 1-based interval. A point beyond the row's ends
// within ten tolerances lies on the end (the upper end wins when both
// hold). False when x lies farther out.
bool glbClass(const double* row, int32_t n, double x, double t, int32_t* idx, int32_t* cls) {
    for (int32_t i = 0; i < n; ++i) {
        if (row[i] <= x && x <= row[i + 1]) {
            *idx = i + 1;
            *cls = std::fabs(x - row[i]) < t ? 1 : std::fabs(x - row[i + 1]) < t ? 2 : 3;
            return true;
        }
    }
    if (std::fabs(x - row[n]) < 10.0 * t) {
        *idx = n;
        *cls = 2;
        return true;
    }
    if (std::fabs(x - row[0]) < 10.0 * t) {
        *idx = 1;
        *cls = 1;
        return true;
    }
    return false;
}

// Position of a point of classes (cu, cv) in its interval cell.
int32_t glbPos(int32_t cu, int32_t cv) {
    static constexpr int32_t kPos[3][3] = {{NPOS_LL, NPOS_UL, NPOS_LEFT},
                                           {NPOS_LR, NPOS_UR, NPOS_RIGHT},
                                           {NPOS_BOTTOM, NPOS_TOP, NPOS_INSIDE}};
    return kPos[cu - 1][cv - 1];
}

// The cell of 1-based indices (an index 0 moves onto the first cell, one
// above the grid onto the last) and the position.
void glbNTrMhSet(const mshRec* m, int32_t iu, int32_t iv, int32_t pos, nmshCel* cell,
                 int32_t* posP) {
    iu = iu < 1 ? 1 : iu > m->unum ? m->unum : iu;
    iv = iv < 1 ? 1 : iv > m->vnum ? m->vnum : iv;
    *cell = kq::ntr::cellOf(m, iu, iv);
    *posP = pos;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbNTrMhSrc(mshRec* mesh, double* uvA, int32_t lindir, double* tol,
                                           nmshCel* cell, int32_t* pos) {
    kq::Frame f(kDsc);
    if (!mesh || !uvA || !tol || !cell || !pos || !mesh->uprmSP || !mesh->vprmSP ||
        mesh->unum < 1 || mesh->vnum < 1)
        return f.ret(NTRMHSRC_NOCELL);
    kq::dumpD("uvA", uvA, 2, 2);
    kq::dumpI("lindir", lindir);

    // Classes and intervals in u and v.
    int32_t iu = 0, iv = 0, cu = 0, cv = 0;
    if (!glbClass(mesh->uprmSP, mesh->unum, uvA[0], tol[0], &iu, &cu) ||
        !glbClass(mesh->vprmSP, mesh->vnum, uvA[1], tol[1], &iv, &cv))
        return f.ret(NTRMHSRC_OUT);

    // The cell the travel enters from the point's place. Without a
    // direction the point's own interval cell is taken.
    const int32_t p = glbPos(cu, cv);
    kq::ntr::Step st{0, 0, p};
    if (p != NPOS_INSIDE && lindir != NDIR_NONE && !kq::ntr::contRule(p, lindir, &st))
        return f.ret(NTRMHSRC_NOCELL);
    if (lindir < NDIR_NONE || lindir > NDIR_DOWNLEFT) return f.ret(NTRMHSRC_NOCELL);
    nmshCel c;
    int32_t cp;
    glbNTrMhSet(mesh, iu + st.du, iv + st.dv, st.pos, &c, &cp);
    if (!kq::ntr::inGrid(mesh, c.uno, c.vno)) return f.ret(NTRMHSRC_NOCELL);
    *cell = c;
    *pos = cp;
    kq::dbgLine("##### Uno:%d   Vno:%d   Pos:%d #####", c.uno, c.vno, cp);
    kq::dbgLine("Umin:%10.8f Umax:%10.8f Vmin:%10.8f Vmax:%10.8f", c.umin, c.umax, c.vmin, c.vmax);
    return f.ret(NTRMHSRC_OK);
}
