// The three edges of a face, in its counter-clockwise order.
#include "KQglbMdl.h"
#include "KQglbMsh.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77785, "KQglbEInqFcEg"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbEInqFcEg(int32_t fac, mshRec* msh, mshEdg* out) {
    kq::Frame f(kDsc);
    if (fac < 1 || !out) return f.ret(EINQFCEG_CELL);

    // The face's cell
    mshInf c;
    if (KQglbEGetMhDt((fac - 1) / 2 + 1, 0, 0, msh, &c) != 0) return f.ret(EINQFCEG_CELL);

    // Edges in the face's order and direction
    using kq::msh::setEdg;
    if (fac & 1) {
        setEdg(&out[0], fac, c, c.mshno, c.vtxll, c.vtxur, MSH_EDG_DIAG, 0, 1, 0, 0);
        setEdg(&out[1], fac, c, c.ubndup, c.vtxur, c.vtxul, MSH_EDG_UBND, c.outup, 1, 0, 0);
        setEdg(&out[2], fac, c, c.vbndlf, c.vtxul, c.vtxll, MSH_EDG_VBND, c.outlf, 1, 0, 0);
    } else {
        setEdg(&out[0], fac, c, c.ubndlo, c.vtxll, c.vtxlr, MSH_EDG_UBND, c.outlo, 2, 0, 0);
        setEdg(&out[1], fac, c, c.vbndrt, c.vtxlr, c.vtxur, MSH_EDG_VBND, c.outrt, 2, 0, 0);
        setEdg(&out[2], fac, c, c.mshno, c.vtxur, c.vtxll, MSH_EDG_DIAG, 0, 2, 0, 0);
    }
    return f.ret(EINQFCEG_OK);
}
