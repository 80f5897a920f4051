// Cell record of one grid cell: its position, boundaries, border flags,
// corners, faces and their degeneracy.
#include <cstring>

#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77783, "KQglbEGetMhDt"};

// Fills every field of cell (u, v), number m, from the grid numbering.
void glbFilInf(const mshRec* msh, int32_t m, int32_t u, int32_t v, mshInf* out) {
    const int32_t nu = msh->unum;
    out->mshno = m;
    out->upos = u;
    out->vpos = v;
    out->ubndlo = m;
    out->ubndup = m + nu;
    out->vbndlf = (v - 1) * (nu + 1) + u;
    out->vbndrt = out->vbndlf + 1;
    out->outlo = v == 1;
    out->outup = v == msh->vnum;
    out->outlf = u == 1;
    out->outrt = u == nu;
    out->vtxll = (v - 1) * (nu + 1) + u;
    out->vtxlr = out->vtxll + 1;
    out->vtxul = out->vtxll + nu + 1;
    out->vtxur = out->vtxll + nu + 2;
    out->facup = 2 * m - 1;
    out->faclo = 2 * m;
    // The degeneracy bytes exist only once the vertices are made.
    out->dgnup = msh->dgnfacSP ? msh->dgnfacSP[2 * m - 2] : 0;
    out->dgnlo = msh->dgnfacSP ? msh->dgnfacSP[2 * m - 1] : 0;
    if (out->dgnup == 1 || out->dgnup == 2) out->dgnpos = out->dgnup;
    else if (out->dgnlo == 1) out->dgnpos = 3;
    else if (out->dgnlo == 2) out->dgnpos = 4;
    else out->dgnpos = 0;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEGetMhDt(int32_t mshno, int32_t u, int32_t v, mshRec* msh,
                                           mshInf* out) {
    kq::Frame f(kDsc);
    if (out) std::memset(out, 0, sizeof *out);
    if (!msh || !out || msh->unum < 1 || msh->vnum < 1) return f.ret(EGETMHDT_RANGE);

    // Position from the number, or the number from the position
    const int32_t nu = msh->unum;
    if (mshno != 0) {
        // A negative number would index the degeneracy bytes below their start.
        if (mshno < 0 || mshno > nu * msh->vnum) return f.ret(EGETMHDT_RANGE);
        v = (mshno - 1) / nu + 1;
        u = mshno - nu * (v - 1);
    } else {
        if (u == 0 && v == 0) return f.ret(EGETMHDT_OK);
        if (u < 1 || u > nu || v < 1 || v > msh->vnum) return f.ret(EGETMHDT_RANGE);
        mshno = (v - 1) * nu + u;
    }

    // The record
    glbFilInf(msh, mshno, u, v, out);
    kq::dbgLine("mshno=%d upos=%d vpos=%d", out->mshno, out->upos, out->vpos);
    kq::dbgLine("ubndlo=%d ubndup=%d vbndlf=%d vbndrt=%d", out->ubndlo, out->ubndup,
                out->vbndlf, out->vbndrt);
    kq::dbgLine("outlo=%d outup=%d outlf=%d outrt=%d", out->outlo, out->outup, out->outlf,
                out->outrt);
    kq::dbgLine("vtxll=%d vtxul=%d vtxlr=%d vtxur=%d", out->vtxll, out->vtxul, out->vtxlr,
                out->vtxur);
    kq::dbgLine("facup=%d faclo=%d dgnup=%d dgnlo=%d dgnpos=%d", out->facup, out->faclo,
                out->dgnup, out->dgnlo, out->dgnpos);
    return f.ret(EGETMHDT_OK);
}
