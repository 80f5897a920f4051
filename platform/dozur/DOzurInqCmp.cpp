/*
 * Lists the composites of the database as a new array for the caller, in database order. A
 * database without composites gives DOZUR_OK with count 0 and a null array.
 */
#include "dozur.h"
#include "pffault.h"
#include "rtsup.h"
#include "vadir_ext.h"

extern "C" KQPLAT_API int32_t DOzurInqCmp(int32_t* n, VAdirCmpEnt** ents) {
    int32_t sts = 0;
    if (n) *n = 0;
    if (ents) *ents = nullptr;
    if (PfFault("DOzurInqCmp", 0, &sts)) return sts;
    if (!n || !ents) return DOZUR_ERR_ARG;
    const auto& c = vadb::composites();
    if (c.empty()) return DOZUR_OK;
    auto* e = static_cast<VAdirCmpEnt*>(RsMemCAlloc(DOZUR_OWNER, c.size() * sizeof(VAdirCmpEnt)));
    if (!e) return DOZUR_ERR_MEM;
    // Kind 1 with member index -1 names the composite itself, not one of its surfaces.
    for (size_t i = 0; i < c.size(); ++i) vadb::cmpEntry(1, static_cast<int32_t>(i), -1, &e[i]);
    *n = static_cast<int32_t>(c.size());
    *ents = e;
    return DOZUR_OK;
}
