// Position of a neighbouring point among the twelve around a grid vertex.
#include <cstring>

#include "KQglbETrNb.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
// Finds where a boundary meets a grid vertex, as one of twelve positions around it. The polyline
// is followed to the nearest neighbour that does not repeat the vertex, then the cells at the
// vertex are fetched and their elements laid out as a ring, and last the neighbour's type and
// number are matched against those cells. The ring has to be filled before the match, because
// faces are looked up in it.
const RsTrcDsc kDsc = {77807, "KQglbETrVtxFc"};

using kq::pass::VtxRing;

// Element number at each position (index position - 1); cells outside the
// grid leave their positions 0.
void glbIds(const VtxRing& a, int32_t* ids) {
    std::memset(ids, 0, sizeof(int32_t) * 12);
    if (a.cll) {
        ids[0] = a.ll.vbndrt;
        ids[1] = a.ll.faclo;
        ids[2] = a.ll.mshno;
        ids[3] = a.ll.facup;
        ids[4] = a.ll.ubndup;
    }
    // Position 5 is the edge shared with the lower-left cell, so either cell can supply it and the
    // later write wins. This cell's diagonal misses the vertex, so only its lower face touches it
    // and takes one position.
    if (a.cul) {
        ids[4] = a.ul.ubndlo;
        ids[5] = a.ul.faclo;
        ids[6] = a.ul.vbndrt;
    }
    if (a.cur) {
        ids[6] = a.ur.vbndlf;
        ids[7] = a.ur.facup;
        ids[8] = a.ur.mshno;
        ids[9] = a.ur.faclo;
        ids[10] = a.ur.ubndlo;
    }
    if (a.clr) {
        ids[10] = a.lr.ubndup;
        ids[11] = a.lr.facup;
        ids[0] = a.lr.vbndlf;
    }
}

}  // namespace

namespace kq::pass {

int32_t vtxPos(const VtxRing& a, int32_t typ, int32_t id) {
    const int32_t* ids = a.ids;
    // Absent cells leave zeros in the ring, so number 0 would match an empty position.
    if (id == 0) return 0;
    switch (typ) {
    case ETOP_FACE:
        for (int32_t p = 2; p <= 12; p += 2)
            if (ids[p - 1] == id) return p;
        return 0;
    case ETOP_UBND:
        // An edge that does not reach the vertex takes the position of the face between them: the
        // lower-left cell's bottom edge gives 2, while its top edge ends at the vertex and gives
        // 5.
        if (a.cll && a.ll.ubndlo == id) return 2;
        if ((a.cll && a.ll.ubndup == id) || (a.cul && a.ul.ubndlo == id)) return 5;
        if (a.cur && a.ur.ubndup == id) return 8;
        if ((a.cur && a.ur.ubndlo == id) || (a.clr && a.lr.ubndup == id)) return 11;
        return 0;
    case ETOP_VBND:
        if ((a.cll && a.ll.vbndrt == id) || (a.clr && a.lr.vbndlf == id)) return 1;
        if (a.cll && a.ll.vbndlf == id) return 4;
        if ((a.cul && a.ul.vbndrt == id) || (a.cur && a.ur.vbndlf == id)) return 7;
        if (a.cur && a.ur.vbndrt == id) return 10;
        return 0;
    case ETOP_DIAG:
        if (a.cll && a.cll == id) return 3;
        if (a.cul && a.cul == id) return 6;
        if (a.cur && a.cur == id) return 9;
        if (a.clr && a.clr == id) return 12;
        return 0;
    case ETOP_VTX:
        if ((a.cll && a.ll.vtxlr == id) || (a.clr && a.lr.vtxll == id)) return 1;
        if (a.cll && a.ll.vtxll == id) return 3;
        if ((a.cll && a.ll.vtxul == id) || (a.cul && a.ul.vtxll == id)) return 5;
        if ((a.cul && a.ul.vtxur == id) || (a.cur && a.ur.vtxul == id)) return 7;
        if (a.cur && a.ur.vtxur == id) return 9;
        if ((a.cur && a.ur.vtxlr == id) || (a.clr && a.lr.vtxur == id)) return 11;
        return 0;
    default: return 0;
    }
}

VtxNb vtxNeighbour(etmpPly* ply, int32_t pntno, int32_t dir) {
    // A neighbour repeating the same vertex says nothing about the
    // direction: the walk goes on past it.
    int32_t no = pntno, typ = 0;
    VtxNb r{};
    KQglbEPlyFBPt(ply, dir, &no, &typ, &r.vtx, &r.nb, &r.nbtyp, &r.nbid);
    // The step limit ends the walk on a closed loop made only of this vertex, which would
    // otherwise go round for ever.
    for (int32_t steps = 0; r.nb != 0 && r.nbtyp == ETOP_VTX && r.nbid == r.vtx && steps < ply->pntnum;
         ++steps) {
        int32_t at = r.nb, t2 = 0, i2 = 0;
        KQglbEPlyFBPt(ply, dir, &at, &t2, &i2, &r.nb, &r.nbtyp, &r.nbid);
    }
    return r;
}

bool vtxRing(mshRec* msh, int32_t vtx, VtxRing* a) {
    *a = VtxRing{};
    int32_t fc[6];
    if (KQglbEInqVtFc(msh, vtx, &fc[0], &fc[1], &fc[2], &fc[3], &fc[4], &fc[5], &a->cll, &a->ll,
                      &a->cul, &a->ul, &a->cur, &a->ur, &a->clr, &a->lr) != EINQVTFC_OK)
        return false;
    glbIds(*a, a->ids);
    return true;
}

}  // namespace kq::pass

extern "C" KQGLB_API int32_t KQglbETrVtxFc(mshRec* msh, etmpPly* ply, int32_t pntno, int32_t dir,
                                           int32_t* pos, int32_t* idA, int32_t* nbno) {
    using namespace kq::pass;
    kq::Frame f(kDsc);
    *pos = 0;
    *nbno = 0;
    std::memset(idA, 0, sizeof(int32_t) * 12);

    // The point's vertex and its neighbour.
    const VtxNb nb = vtxNeighbour(ply, pntno, dir);

    // The cells and faces around it.
    VtxRing a;
    if (!vtxRing(msh, nb.vtx, &a)) return f.ret(ETRVTXFC_INQ);
    std::memcpy(idA, a.ids, sizeof a.ids);

    // The neighbour's position.
    *nbno = nb.nb;
    const int32_t p = vtxPos(a, nb.nbtyp, nb.nbid);
    // The ring and the neighbour's number are already stored, so the caller gets both with this
    // status too. A missing neighbour has number 0 and also ends here.
    if (p == 0) return f.ret(ETRVTXFC_NOPOS);
    *pos = p;
    return f.ret(ETRVTXFC_OK);
}
