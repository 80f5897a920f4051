/*
 * Lists the edges of a loop and their direction flags in two parallel arrays, one entry per use,
 * so an edge used twice by the loop appears twice.
 */
#include "pffault.h"
#include "rtsup.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirInqLopBd(int32_t loop, int32_t* n, int32_t** edgIds,
                                            void** second) {
    int32_t sts = 0;
    if (n) *n = 0;
    if (edgIds) *edgIds = nullptr;
    if (second) *second = nullptr;
    if (PfFault("VAdirInqLopBd", loop, &sts)) return sts;
    if (!n || !edgIds || !second) return VADIR_ERR_ARG;
    vadb::Ent e = vadb::find(loop);
    if (e.kind != vadb::Kind::Loop) return VADIR_ERR_NOREC;

    // Edge ids and direction flags in loop order.
    const std::vector<vadb::UseRec>& uses = e.f->loops[e.idx].uses;
    int32_t* ids = vadb::idList(uses.size());
    // The flags are int32_t values although the output is an untyped pointer; callers must read
    // them as such.
    int32_t* flg = vadb::idList(uses.size());
    if (!ids || !flg) {
        RsMemFree(ids);
        RsMemFree(flg);
        return VADIR_ERR_MEM;
    }
    for (size_t i = 0; i < uses.size(); ++i) {
        ids[i] = vadb::idOf(e.fd, vadb::Kind::Edge, uses[i].edge);
        flg[i] = uses[i].dirflg;
    }
    *n = static_cast<int32_t>(uses.size());
    *edgIds = ids;
    *second = flg;
    return VADIR_OK;
}
