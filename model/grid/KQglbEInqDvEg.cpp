// Candidate edges for leaving a point that lies on a cell's diagonal: the
// outer edges of the upper and lower face, less the face the polyline
// came from.
#include <cstring>

#include "KQglbMdl.h"
#include "KQglbMsh.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77784, "KQglbEInqDvEg"};

enum { FROM_NONE = -1, FROM_BOTH = 0, FROM_UP = 1, FROM_LO = 2 };

bool glbIs(int32_t id, int32_t prv) { return id != 0 && id == prv; }

int32_t glbCameFrom(int32_t prvtyp, int32_t prvid, const mshInf& c) {
    switch (prvtyp) {
    case ETOP_NONE: return FROM_BOTH;
    case ETOP_FACE:
        if (glbIs(c.facup, prvid)) return FROM_UP;
        if (glbIs(c.faclo, prvid)) return FROM_LO;
        return FROM_NONE;
    case ETOP_UBND:
        if (glbIs(c.ubndup, prvid)) return FROM_UP;
        if (glbIs(c.ubndlo, prvid)) return FROM_LO;
        return FROM_NONE;
    case ETOP_VBND:
        if (glbIs(c.vbndlf, prvid)) return FROM_UP;
        if (glbIs(c.vbndrt, prvid)) return FROM_LO;
        return FROM_NONE;
    case ETOP_VTX:
        if (glbIs(c.vtxul, prvid)) return FROM_UP;
        if (glbIs(c.vtxlr, prvid)) return FROM_LO;
        if (glbIs(c.vtxll, prvid) || glbIs(c.vtxur, prvid)) return FROM_BOTH;
        return FROM_NONE;
    default: return FROM_NONE;  // another diagonal cannot lead here
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEInqDvEg(int32_t prvtyp, int32_t prvid, int32_t mshno,
                                           mshRec* msh, mshEdg* out) {
    kq::Frame f(kDsc);
    std::memset(out, 0, 4 * sizeof(mshEdg));
    if (mshno < 1) return f.ret(EINQDVEG_CELL);

    // The cell of the diagonal
    mshInf c;
    if (KQglbEGetMhDt(mshno, 0, 0, msh, &c) != 0) return f.ret(EINQDVEG_CELL);

    // Where the polyline came from
    const int32_t from = glbCameFrom(prvtyp, prvid, c);
    if (from == FROM_NONE) return f.ret(EINQDVEG_NOTNEXT);

    // The outer edges of the other face(s)
    using kq::msh::setEdg;
    if (from != FROM_UP) {
        setEdg(&out[0], c.facup, c, c.ubndup, c.vtxur, c.vtxul, MSH_EDG_UBND, c.outup, 1, 1,
               c.dgnup);
        setEdg(&out[1], c.facup, c, c.vbndlf, c.vtxul, c.vtxll, MSH_EDG_VBND, c.outlf, 1, 1,
               c.dgnup);
    }
    if (from != FROM_LO) {
        setEdg(&out[2], c.faclo, c, c.ubndlo, c.vtxll, c.vtxlr, MSH_EDG_UBND, c.outlo, 2, 3,
               c.dgnlo);
        setEdg(&out[3], c.faclo, c, c.vbndrt, c.vtxlr, c.vtxur, MSH_EDG_VBND, c.outrt, 2, 3,
               c.dgnlo);
    }
    return f.ret(EINQDVEG_OK);
}
