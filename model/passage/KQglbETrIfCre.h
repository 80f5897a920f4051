// The boundary insertion of the surface-model builder: the face's
// trimming loops traced into the grid, gouges of the placed boundary
// removed, and the boundary points, passage records and boundary-line
// records of the model made from what is left. Internal to the library.
#ifndef KQGLB_MODEL_ETRIFCRE_H
#define KQGLB_MODEL_ETRIFCRE_H

#include <cstdint>

#include "KQglbMdl.h"

enum {
    ETRIFCRE_OK = 0,
    ETRIFCRE_SMALL = 10,   /* nothing to insert: a loop of fewer than 3 placed
                              points, or nothing of the outer loop or of any
                              loop left after the gouge removal */
    ETRIFCRE_PLY1 = -10,   /* polyline 1 of a loop was not made */
    ETRIFCRE_PLY2 = -11,   /* polyline 2 was not made */
    ETRIFCRE_GAUGE = -12,  /* the gouge removal failed */
    ETRIFCRE_TRACE = -13,  /* the raw passages, or the boundary points and
                              sorted passages, were not made */
    ETRIFCRE_BLN = -14,    /* the boundary-line records were not made */
    ETRIFCRE_PLY15 = -16   /* polyline 1.5 was not made */
};

/* Inserts the loops of loops (outer loop first) into the grid of mesh,
 * whose vertices exist. srfid picks the right-face parameters of a line
 * whose rsfid is the surface, the left-face ones otherwise; OfsDir and
 * OfsVal give the boundary points their offset directions; prjtolA is the
 * kernel's projection pair; pnttol the distance under which points are
 * one. On 0 the outputs hold the boundary points, the passage records
 * (sorted by face, first and last point; their faces marked crossed in
 * the mesh) and the boundary-line records, all blocks of pool; on any
 * other status they are 0 and null. Working arrays go back to the pool on
 * every path. */
int32_t KQglbETrIfCre(struct RsPool* pool, int32_t srfid, struct ysrfSP* srf, plopSP* loops,
                      mshRec* mesh, int32_t OfsDir, double* tolA, double* prjtolA,
                      int32_t* bptnum, mdlBpt** bptA, int32_t* trcnum, mdlTrc** trcA,
                      int32_t* blnnum, mdlBln** blnA, double OfsVal, double pnttol);

#endif
