// The faces and cells on both sides of a V boundary.
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77789, "KQglbEInqVeFc"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbEInqVeFc(mshRec* msh, int32_t vbnd, int32_t* faclfP,
                                           int32_t* mshlfP, mshInf* inflf, int32_t* facrtP,
                                           int32_t* mshrtP, mshInf* infrt) {
    kq::Frame f(kDsc);
    *faclfP = *mshlfP = *facrtP = *mshrtP = 0;
    if (!msh || msh->unum < 1 || msh->vnum < 1 || vbnd < 1 ||
        vbnd > (msh->unum + 1) * msh->vnum)
        return f.ret(EINQEFC_CELL);

    // Row and column of the boundary
    const int32_t nu = msh->unum;
    const int32_t k = (vbnd - 1) / (nu + 1);
    const int32_t r = vbnd - (nu + 1) * k;

    // The cell on the left and its lower face
    if (r > 1) {
        const int32_t m = k * nu + r - 1;
        if (KQglbEGetMhDt(m, 0, 0, msh, inflf) != 0) return f.ret(EINQEFC_CELL);
        *mshlfP = m;
        *faclfP = 2 * m;
    }

    // The cell on the right and its upper face
    if (r <= nu) {
        const int32_t m = k * nu + r;
        if (KQglbEGetMhDt(m, 0, 0, msh, infrt) != 0) return f.ret(EINQEFC_CELL);
        *mshrtP = m;
        *facrtP = 2 * m - 1;
    }
    return f.ret(EINQEFC_OK);
}
