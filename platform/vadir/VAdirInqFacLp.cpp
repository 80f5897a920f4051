/*
 * Lists the loop ids of a face in a new array, published together with its count once it is
 * filled.
 */
#include "pffault.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirInqFacLp(int32_t face, int32_t* n, int32_t** lopIds) {
    int32_t sts = 0;
    if (n) *n = 0;
    if (lopIds) *lopIds = nullptr;
    if (PfFault("VAdirInqFacLp", face, &sts)) return sts;
    if (!n || !lopIds) return VADIR_ERR_ARG;

    vadb::Ent e = vadb::find(face);
    if (e.kind != vadb::Kind::Face) return VADIR_ERR_NOREC;

    // The loop ids in database order, outer loop first.
    const std::vector<int32_t>& lops = e.f->faces[e.idx].loops;
    int32_t* ids = vadb::idList(lops.size());
    // Null counts as want of memory whatever the length, also for a face without loops.
    if (!ids) return VADIR_ERR_MEM;
    // Faces store loops as indices within their file; fd is needed to make ids of them.
    for (size_t i = 0; i < lops.size(); ++i) ids[i] = vadb::idOf(e.fd, vadb::Kind::Loop, lops[i]);
    *n = static_cast<int32_t>(lops.size());
    *lopIds = ids;
    return VADIR_OK;
}
