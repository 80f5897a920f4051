/*
 * Lists the uses of a loop in three parallel arrays: edge id, id of the vertex where the use
 * begins, and direction flag. The outputs are set after all three arrays are filled, so a failure
 * leaves a count of 0 and null pointers.
 */
#include "pffault.h"
#include "rtsup.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirInqElpEg(int32_t loop, int32_t* n, int32_t** edgIds,
                                           int32_t** second, int32_t** dirFlg) {
    int32_t sts = 0;
    if (n) *n = 0;
    if (edgIds) *edgIds = nullptr;
    if (second) *second = nullptr;
    if (dirFlg) *dirFlg = nullptr;
    if (PfFault("VAdirInqElpEg", loop, &sts)) return sts;
    if (!n || !edgIds || !second || !dirFlg) return VADIR_ERR_ARG;

    vadb::Ent e = vadb::find(loop);
    if (e.kind != vadb::Kind::Loop) return VADIR_ERR_NOREC;
    const std::vector<vadb::UseRec>& uses = e.f->loops[e.idx].uses;

    // Three lists of one entry per use.
    int32_t* ids = vadb::idList(uses.size());
    int32_t* vtx = vadb::idList(uses.size());
    int32_t* flg = vadb::idList(uses.size());
    // Any one of the lists may be missing; those that were obtained are given back before the
    // error returns.
    if (!ids || !vtx || !flg) {
        RsMemFree(ids);
        RsMemFree(vtx);
        RsMemFree(flg);
        return VADIR_ERR_MEM;
    }

    // Edge, the vertex the use starts at, direction flag.
    for (size_t i = 0; i < uses.size(); ++i) {
        const vadb::EdgeRec& er = e.f->edges[uses[i].edge];
        ids[i] = vadb::idOf(e.fd, vadb::Kind::Edge, uses[i].edge);
        // With flag 2 the use begins at the edge's end vertex: an edge from 3 to 8 gives 8,
        // otherwise 3.
        vtx[i] = vadb::idOf(e.fd, vadb::Kind::Vertex, uses[i].dirflg == 2 ? er.ev : er.sv);
        flg[i] = uses[i].dirflg;
    }
    *n = static_cast<int32_t>(uses.size());
    *edgIds = ids;
    *second = vtx;
    *dirFlg = flg;
    return VADIR_OK;
}
