// Candidate edges for leaving a point that lies on a U or V boundary: the
// far edges of the faces on both sides, less the side the polyline came
// from.
#include <cstring>

#include "KQglbMdl.h"
#include "KQglbMsh.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77786, "KQglbEInqMhEg"};

enum glbSide { SIDE_NONE = -1, SIDE_UNDEC = 0, SIDE_A = 1, SIDE_B = 2 };

// A number of an existing element equal to the previous point's.
bool glbIs(int32_t id, int32_t prv) { return id != 0 && id == prv; }

// Which side the polyline came from; SIDE_NONE when the previous point is
// not next to the boundary. a, b are the cells' records (zero when absent),
// fa, fb the faces touching the boundary.
int32_t glbCameFrom(int32_t prvtyp, int32_t prvid, bool ubnd, const mshInf& a, const mshInf& b,
                    int32_t fa, int32_t fb) {
    switch (prvtyp) {
    case ETOP_NONE: return SIDE_UNDEC;
    case ETOP_FACE:
        if (glbIs(fa, prvid)) return SIDE_A;
        if (glbIs(fb, prvid)) return SIDE_B;
        return SIDE_NONE;
    case ETOP_UBND:
        if (glbIs(a.ubndlo, prvid)) return SIDE_A;
        if (glbIs(a.ubndup, prvid) || glbIs(b.ubndlo, prvid)) return SIDE_UNDEC;
        if (glbIs(b.ubndup, prvid)) return SIDE_B;
        return SIDE_NONE;
    case ETOP_VBND:
        if (glbIs(a.vbndlf, prvid)) return SIDE_A;
        if (glbIs(a.vbndrt, prvid) || glbIs(b.vbndlf, prvid)) return SIDE_UNDEC;
        if (glbIs(b.vbndrt, prvid)) return SIDE_B;
        return SIDE_NONE;
    case ETOP_DIAG:
        if (glbIs(a.mshno, prvid)) return SIDE_A;
        if (glbIs(b.mshno, prvid)) return SIDE_B;
        return SIDE_NONE;
    case ETOP_VTX:
        if (glbIs(a.vtxll, prvid)) return SIDE_A;
        if (ubnd ? (glbIs(a.vtxul, prvid) || glbIs(a.vtxur, prvid) || glbIs(b.vtxll, prvid) ||
                    glbIs(b.vtxlr, prvid))
                 : (glbIs(a.vtxlr, prvid) || glbIs(a.vtxur, prvid) || glbIs(b.vtxll, prvid) ||
                    glbIs(b.vtxul, prvid)))
            return SIDE_UNDEC;
        if (glbIs(b.vtxur, prvid)) return SIDE_B;
        return SIDE_NONE;
    default: return SIDE_NONE;
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEInqMhEg(int32_t prvtyp, int32_t prvid, int32_t curtyp,
                                           int32_t curid, mshRec* msh, mshEdg* out) {
    kq::Frame f(kDsc);
    std::memset(out, 0, 4 * sizeof(mshEdg));
    if (curtyp != ETOP_UBND && curtyp != ETOP_VBND) return f.ret(EINQMHEG_TYPE);
    const bool ubnd = curtyp == ETOP_UBND;

    // The cells on both sides and their faces touching the boundary
    int32_t fa, ma, fb, mb;
    mshInf a{}, b{};
    const int32_t st = ubnd ? KQglbEInqUeFc(msh, curid, &fa, &ma, &a, &fb, &mb, &b)
                            : KQglbEInqVeFc(msh, curid, &fa, &ma, &a, &fb, &mb, &b);
    if (st != 0) return f.ret(EINQMHEG_CELL);
    kq::dbgLine("face A=%d face B=%d", fa, fb);

    // Where the polyline came from
    const int32_t from = glbCameFrom(prvtyp, prvid, ubnd, a, b, fa, fb);
    if (from == SIDE_NONE) return f.ret(EINQMHEG_NOTNEXT);

    // The far edges of the other side(s)
    using kq::msh::setEdg;
    if (ma && from != SIDE_A) {
        if (ubnd) {
            setEdg(&out[0], fa, a, a.vbndlf, a.vtxul, a.vtxll, MSH_EDG_VBND, a.outlf, 1, 2, a.dgnup);
            setEdg(&out[1], fa, a, a.mshno, a.vtxll, a.vtxur, MSH_EDG_DIAG, 0, 1, 2, a.dgnup);
        } else {
            setEdg(&out[0], fa, a, a.mshno, a.vtxur, a.vtxll, MSH_EDG_DIAG, 0, 2, 2, a.dgnlo);
            setEdg(&out[1], fa, a, a.ubndlo, a.vtxll, a.vtxlr, MSH_EDG_UBND, a.outlo, 2, 2, a.dgnlo);
        }
    }
    if (mb && from != SIDE_B) {
        if (ubnd) {
            setEdg(&out[2], fb, b, b.vbndrt, b.vtxlr, b.vtxur, MSH_EDG_VBND, b.outrt, 2, 1, b.dgnlo);
            setEdg(&out[3], fb, b, b.mshno, b.vtxur, b.vtxll, MSH_EDG_DIAG, 0, 2, 1, b.dgnlo);
        } else {
            setEdg(&out[2], fb, b, b.mshno, b.vtxll, b.vtxur, MSH_EDG_DIAG, 0, 1, 3, b.dgnup);
            setEdg(&out[3], fb, b, b.ubndup, b.vtxur, b.vtxul, MSH_EDG_UBND, b.outup, 1, 3, b.dgnup);
        }
    }
    return f.ret(EINQMHEG_OK);
}
