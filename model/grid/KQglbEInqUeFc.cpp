// The faces and cells on both sides of a U boundary.
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77788, "KQglbEInqUeFc"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbEInqUeFc(mshRec* msh, int32_t ubnd, int32_t* facloP,
                                           int32_t* mshloP, mshInf* inflo, int32_t* facupP,
                                           int32_t* mshupP, mshInf* infup) {
    kq::Frame f(kDsc);
    *facloP = *mshloP = *facupP = *mshupP = 0;
    if (!msh || msh->unum < 1 || msh->vnum < 1 || ubnd < 1 ||
        ubnd > msh->unum * (msh->vnum + 1))
        return f.ret(EINQEFC_CELL);

    // Line and column of the boundary
    const int32_t nu = msh->unum;
    const int32_t j = (ubnd - 1) / nu;
    const int32_t i = ubnd - nu * j;

    // The cell below and its upper face
    if (j > 0) {
        const int32_t m = (j - 1) * nu + i;
        if (KQglbEGetMhDt(m, 0, 0, msh, inflo) != 0) return f.ret(EINQEFC_CELL);
        *mshloP = m;
        *facloP = 2 * m - 1;
    }

    // The cell above and its lower face
    if (j < msh->vnum) {
        const int32_t m = j * nu + i;
        if (KQglbEGetMhDt(m, 0, 0, msh, infup) != 0) return f.ret(EINQEFC_CELL);
        *mshupP = m;
        *facupP = 2 * m;
    }
    return f.ret(EINQEFC_OK);
}
