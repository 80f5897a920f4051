/*
 * Reads the cad value stored with a face or an edge; any other kind that is found answers 0 with
 * VADIR_OK, so the status alone does not show that a value exists.
 */
#include "pffault.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirInqCadId(int32_t id, uint32_t* cadId) {
    int32_t sts = 0;
    if (cadId) *cadId = 0;
    if (PfFault("VAdirInqCadId", id, &sts)) return sts;
    if (!cadId) return VADIR_ERR_ARG;

    vadb::Ent e = vadb::find(id);
    switch (e.kind) {
    case vadb::Kind::Face: *cadId = e.f->faces[e.idx].cad; break;
    case vadb::Kind::Edge: *cadId = e.f->edges[e.idx].cad; break;
    case vadb::Kind::None: return VADIR_ERR_NOREC;
    default: break;  // loops, vertices and curves carry none
    }
    return VADIR_OK;
}
