/*
 * Gathers the edges of a group's faces that have a face on just one side, chains them with
 * vadb::chainEdges and lets vadb::handOutChains fill the three outputs.
 */
#include <algorithm>

#include "pffault.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirInqEdgOt(int32_t group, int32_t* nloop, int32_t** nedge,
                                            int32_t** edgIds) {
    int32_t sts = 0;
    if (nloop) *nloop = 0;
    if (nedge) *nedge = nullptr;
    if (edgIds) *edgIds = nullptr;
    if (PfFault("VAdirInqEdgOt", group, &sts)) return sts;
    if (!nloop || !nedge || !edgIds) return VADIR_ERR_ARG;
    vadb::Ent e = vadb::find(group);
    if (e.kind != vadb::Kind::Group) return VADIR_ERR_NOREC;

    // The members' edges with one face in the model, in member, loop and
    // use order, each once.
    // Each with the vertices its use runs between.
    std::vector<int32_t> free;
    std::vector<std::pair<int32_t, int32_t>> ends;
    for (int32_t m : e.f->groups[e.idx].members)
        for (int32_t l : e.f->faces[m].loops)
            for (const vadb::UseRec& u : e.f->loops[l].uses) {
                const vadb::EdgeRec& er = e.f->edges[u.edge];
                // Equal answers mean two faces or none: rface 4 with lface -1 is kept, while 4
                // with 7 is skipped.
                if ((er.rface >= 0) == (er.lface >= 0)) continue;
                if (std::find(free.begin(), free.end(), u.edge) != free.end()) continue;
                free.push_back(u.edge);
                // Direction flag 2 runs the edge backwards: from vertex 3 to 8 it is stored as (8,
                // 3). Entry i of ends belongs to entry i of free.
                ends.emplace_back(u.dirflg == 2 ? er.ev : er.sv, u.dirflg == 2 ? er.sv : er.ev);
            }
    if (free.empty()) return VADIR_NOTHING;
    return vadb::handOutChains(e.fd, vadb::chainEdges(e.f, free, true, &ends), nloop, nedge, edgIds);
}
