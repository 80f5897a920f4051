/*
 * Sorts edges of one file into closed chains: ids become edge indices, chainEdges joins them, and
 * handOutChains returns the result as id lists.
 */
#include "pffault.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirSrtOutEg(int32_t n, const int32_t* edgIds, int32_t* nloop,
                                            int32_t** nedge, int32_t** loopEdgIds) {
    int32_t sts = 0;
    if (nloop) *nloop = 0;
    if (nedge) *nedge = nullptr;
    if (loopEdgIds) *loopEdgIds = nullptr;
    if (PfFault("VAdirSrtOutEg", 0, &sts)) return sts;
    if (n < 0 || (n > 0 && !edgIds) || !nloop || !nedge || !loopEdgIds) return VADIR_ERR_ARG;

    // The edges of one file, by index.
    std::vector<int32_t> idx;
    const vadb::FileRec* f = nullptr;
    int32_t fd = 0;
    for (int32_t i = 0; i < n; ++i) {
        vadb::Ent e = vadb::find(edgIds[i]);
        // Indices mean something within one file only, so an edge from a second file is refused
        // like an unknown id.
        if (e.kind != vadb::Kind::Edge || (f && e.f != f)) return VADIR_ERR_NOREC;
        f = e.f;
        fd = e.fd;
        idx.push_back(e.idx);
    }
    // Reached with f null only when n is 0.
    if (!f) return VADIR_NOTHING;
    auto chains = vadb::chainEdges(f, idx, false);
    if (chains.empty()) return VADIR_NOTHING;
    return vadb::handOutChains(fd, chains, nloop, nedge, loopEdgIds);
}
