// The neighbourhood of a passage-walk point as the walk reads it: round a
// grid vertex, the cells and faces and the element at each of its twelve
// positions; beside a grid line, its two faces. KQglbETrVtxFc and
// KQglbETrEdgFc answer for one neighbour of the point; the walk, which
// asks for both neighbours of one point, inquires of the mesh once.
#ifndef KQGLB_MODEL_ETRNB_H
#define KQGLB_MODEL_ETRNB_H

#include <cstdint>

#include "KQglbMdl.h"

namespace kq::pass {

struct VtxRing {
    int32_t cll, cul, cur, clr;  // cells lower-left ... lower-right, 0 absent
    mshInf ll, ul, ur, lr;
    int32_t ids[12];             // element at position p in ids[p - 1]
};

// The neighbour of point pntno (dir as KQglbEPlyFBPt) past every point
// that repeats the same vertex; vtx is the point's own vertex.
struct VtxNb {
    int32_t vtx, nb, nbtyp, nbid;
};
VtxNb vtxNeighbour(etmpPly* ply, int32_t pntno, int32_t dir);

// The ring of vertex vtx; false when the mesh inquiry fails.
bool vtxRing(mshRec* msh, int32_t vtx, VtxRing* ring);

// Position (1..12) of a neighbour placed (typ, id); 0 when it is at none.
int32_t vtxPos(const VtxRing& ring, int32_t typ, int32_t id);

// The two faces A and B of a grid line (U boundary: the upper face of the
// cell below, the lower of the cell above; V boundary: the lower face of
// the cell to the left, the upper of the cell to the right; diagonal: the
// cell's upper and lower face) and their cells, 0 when absent.
struct LineSides {
    int32_t fA, fB, cA, cB;
    mshInf mA, mB;
};

// The neighbour of point pntno (dir as KQglbEPlyFBPt) and the point's own
// line (typ, id).
struct LineNb {
    int32_t typ, id, nb, nbtyp, nbid;
};
LineNb lineNeighbour(etmpPly* ply, int32_t pntno, int32_t dir);

// The sides of line (typ, id): ETREDGFC_OK, or the status of the failed
// inquiry; a type that is no line gives OK with every face 0.
int32_t lineSides(mshRec* msh, int32_t typ, int32_t id, LineSides* s);

// The face that holds the neighbour (face) and the other one (oface), both
// 0 when the neighbour lies on neither or on the line itself.
void lineFaces(const LineNb& nb, const LineSides& s, int32_t* face, int32_t* oface);

}  // namespace kq::pass

#endif
