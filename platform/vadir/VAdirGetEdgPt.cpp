/*
 * Copies the start and end point of an edge out of its two vertex records; a fault, a null array
 * or an id of another kind returns before either array is written.
 */
#include <cstring>

#include "pffault.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirGetEdgPt(int32_t edge, double spnt[3], double epnt[3]) {
    int32_t sts = 0;
    if (PfFault("VAdirGetEdgPt", edge, &sts)) return sts;
    if (!spnt || !epnt) return VADIR_ERR_ARG;

    vadb::Ent e = vadb::find(edge);
    if (e.kind != vadb::Kind::Edge) return VADIR_ERR_NOREC;

    // The vertices' own coordinates, not points evaluated on the curve.
    const vadb::EdgeRec& er = e.f->edges[e.idx];
    std::memcpy(spnt, e.f->vtx[er.sv].p, 3 * sizeof(double));
    std::memcpy(epnt, e.f->vtx[er.ev].p, 3 * sizeof(double));
    return VADIR_OK;
}
