// The cell a polyline continues into from a point on a cell's border.
#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77741, "KQglbNTrMhCnt"};

// The cell of 1-based indices and the position, when the cell lies in the
// grid; nothing written otherwise.
int32_t glbNTrMhNxt(const mshRec* m, int32_t iu, int32_t iv, int32_t pos, nmshCel* cell,
                    int32_t* posP) {
    if (!kq::ntr::inGrid(m, iu, iv)) return 1;
    *cell = kq::ntr::cellOf(m, iu, iv);
    *posP = pos;
    return 0;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbNTrMhCnt(mshRec* mesh, nmshCel* cell, int32_t pos, int32_t lindir,
                                           double* tol, nmshCel* out, int32_t* outpos) {
    (void)tol;
    kq::Frame f(kDsc);
    kq::ntr::Step st;
    if (!mesh || !cell || !out || !outpos || !mesh->uprmSP || !mesh->vprmSP ||
        !kq::ntr::contRule(pos, lindir, &st))
        return f.ret(NTRMHCNT_NONE);
    return f.ret(glbNTrMhNxt(mesh, cell->uno + st.du, cell->vno + st.dv, st.pos, out, outpos) == 0
                     ? NTRMHCNT_OK
                     : NTRMHCNT_NONE);
}
