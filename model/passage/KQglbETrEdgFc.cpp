// The face beside a grid line that holds a point's neighbour.
#include "KQglbETrNb.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
// Finds which of the two triangular faces meeting at a grid line holds the point before or after a
// given point on that line. The neighbour is read from the polyline first, then the line's faces
// and cells from the mesh, and last the neighbour's element is matched against the rim of each
// face. The entry point runs these steps for one neighbour; they are separate functions so that a
// caller with two neighbours can reuse one set of sides.
const RsTrcDsc kDsc = {77801, "KQglbETrEdgFc"};

using Sides = kq::pass::LineSides;

// 1 the neighbour lies on face A, 2 on face B, 0 neither.
int32_t glbSide(int32_t ltyp, const Sides& s, int32_t nbtyp, int32_t nbid) {
    // Id 0 names no element; without this exit it could equal an unset id in a cell record.
    if (nbid == 0) return 0;
    if (nbtyp == ETOP_FACE) {
        if (s.fA && nbid == s.fA) return 1;
        if (s.fB && nbid == s.fB) return 2;
        return 0;
    }
    // A line on the grid's rim has a cell on one side only, so the ids of an absent cell must not
    // be compared.
    const bool a = s.cA != 0, b = s.cB != 0;
    if (ltyp == ETOP_UBND) {
        // Face A has corners LL, UL and UR of the cell below. With its top edge as the line, what
        // remains is the left edge, the diagonal and corner LL.
        if (nbtyp == ETOP_VBND) return a && nbid == s.mA.vbndlf ? 1 : b && nbid == s.mB.vbndrt ? 2 : 0;
        if (nbtyp == ETOP_DIAG) return a && nbid == s.cA ? 1 : b && nbid == s.cB ? 2 : 0;
        if (nbtyp == ETOP_VTX) return a && nbid == s.mA.vtxll ? 1 : b && nbid == s.mB.vtxur ? 2 : 0;
    } else if (ltyp == ETOP_VBND) {
        if (nbtyp == ETOP_UBND) return a && nbid == s.mA.ubndlo ? 1 : b && nbid == s.mB.ubndup ? 2 : 0;
        if (nbtyp == ETOP_DIAG) return a && nbid == s.cA ? 1 : b && nbid == s.cB ? 2 : 0;
        if (nbtyp == ETOP_VTX) return a && nbid == s.mA.vtxll ? 1 : b && nbid == s.mB.vtxur ? 2 : 0;
    } else {
        // Diagonal: both faces belong to one cell (mA).
        if (nbtyp == ETOP_UBND) return nbid == s.mA.ubndup ? 1 : nbid == s.mA.ubndlo ? 2 : 0;
        if (nbtyp == ETOP_VBND) return nbid == s.mA.vbndlf ? 1 : nbid == s.mA.vbndrt ? 2 : 0;
        if (nbtyp == ETOP_VTX) return nbid == s.mA.vtxul ? 1 : nbid == s.mA.vtxlr ? 2 : 0;
    }
    return 0;
}
}  // namespace

namespace kq::pass {

LineNb lineNeighbour(etmpPly* ply, int32_t pntno, int32_t dir) {
    int32_t no = pntno;
    LineNb r{};
    KQglbEPlyFBPt(ply, dir, &no, &r.typ, &r.id, &r.nb, &r.nbtyp, &r.nbid);
    return r;
}

int32_t lineSides(mshRec* msh, int32_t typ, int32_t id, Sides* s) {
    *s = Sides{};
    if (typ == ETOP_UBND) {
        if (KQglbEInqUeFc(msh, id, &s->fA, &s->cA, &s->mA, &s->fB, &s->cB, &s->mB) != EINQEFC_OK)
            return ETREDGFC_UE;
    } else if (typ == ETOP_VBND) {
        if (KQglbEInqVeFc(msh, id, &s->fA, &s->cA, &s->mA, &s->fB, &s->cB, &s->mB) != EINQEFC_OK)
            return ETREDGFC_VE;
    } else if (typ == ETOP_DIAG) {
        if (KQglbEGetMhDt(id, 0, 0, msh, &s->mA) != EGETMHDT_OK) return ETREDGFC_CELL;
        // A diagonal shares its cell's number, and the cell's faces are numbered in pairs: cell 3
        // has upper face 5 and lower face 6.
        s->cA = s->cB = id;
        s->fA = 2 * id - 1;
        s->fB = 2 * id;
    }
    return ETREDGFC_OK;
}

void lineFaces(const LineNb& nb, const Sides& s, int32_t* face, int32_t* oface) {
    *face = 0;
    *oface = 0;
    if (nb.nbtyp == nb.typ && nb.nbid == nb.id) return;
    const int32_t side = glbSide(nb.typ, s, nb.nbtyp, nb.nbid);
    // On the grid's rim the other face can be 0 although the neighbour's face was found.
    if (side == 1) {
        *face = s.fA;
        *oface = s.fB;
    } else if (side == 2) {
        *face = s.fB;
        *oface = s.fA;
    }
}

}  // namespace kq::pass

extern "C" KQGLB_API int32_t KQglbETrEdgFc(mshRec* msh, etmpPly* ply, int32_t pntno, int32_t dir,
                                           int32_t* face, int32_t* oface, int32_t* nbno) {
    using namespace kq::pass;
    kq::Frame f(kDsc);
    *face = 0;
    *oface = 0;

    // The point's line and its neighbour; a neighbour on the same line
    // lies on neither face.
    const LineNb nb = lineNeighbour(ply, pntno, dir);
    *nbno = nb.nb;
    // Leaves before the mesh is asked; the neighbour's number is already set and both faces stay
    // 0.
    if (nb.nbtyp == nb.typ && nb.nbid == nb.id) return f.ret(ETREDGFC_OK);

    // The two faces of the line, and the one that holds the neighbour.
    Sides s;
    const int32_t st = lineSides(msh, nb.typ, nb.id, &s);
    if (st != ETREDGFC_OK) return f.ret(st);
    lineFaces(nb, s, face, oface);
    return f.ret(ETREDGFC_OK);
}
