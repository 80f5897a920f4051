// The grid cell that holds a parameter point.
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77787, "KQglbEInqPMsh"};

// 1-based interval of the row holding x; values beyond the row go to the
// border interval, a value on an interior line to the lower interval.
// 0 when none holds it (no row, or an unordered row or value).
int32_t glbInqPos(int32_t n, const double* r, double x) {
    if (n < 1 || !r) return 0;
    if (x < r[0]) return 1;
    if (x > r[n]) return n;
    for (int32_t k = 0; k < n; ++k)
        if (r[k] <= x && x <= r[k + 1]) return k + 1;
    return 0;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEInqPMsh(mshRec* msh, double* uv, mshInf* out) {
    kq::Frame f(kDsc);
    if (!msh || !uv || !out) return f.ret(EINQPMSH_NOCELL);

    // Column and row
    const int32_t col = glbInqPos(msh->unum, msh->uprmSP, uv[0]);
    const int32_t row = glbInqPos(msh->vnum, msh->vprmSP, uv[1]);
    if (col == 0 || row == 0) return f.ret(EINQPMSH_NOCELL);

    // Cell record
    if (KQglbEGetMhDt(0, col, row, msh, out) != 0) return f.ret(EINQPMSH_CELL);
    return f.ret(EINQPMSH_OK);
}
