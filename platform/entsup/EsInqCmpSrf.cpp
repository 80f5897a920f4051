/*
 * Lists the member surfaces of one composite as a new array for the caller. A composite without
 * surfaces gives 0 with a null array.
 */
#include "dozur.h"
#include "esdrw.h"
#include "pffault.h"
#include "rtsup.h"
#include "vadir_ext.h"

extern "C" KQPLAT_API int32_t EsInqCmpSrf(const VAdirCmpEnt* cmp, int32_t* n, VAdirCmpEnt** ents) {
    int32_t sts = 0;
    if (n) *n = 0;
    if (ents) *ents = nullptr;
    if (PfFault("EsInqCmpSrf", 0, &sts)) return sts;
    if (!n || !ents) return -1;
    int32_t ci = 0, si = 0;
    if (!vadb::cmpFind(cmp, 1, &ci, &si)) return -2;
    const auto& s = vadb::composites()[static_cast<size_t>(ci)].srfs;
    if (s.empty()) return 0;
    auto* e = static_cast<VAdirCmpEnt*>(RsMemCAlloc(DOZUR_OWNER, s.size() * sizeof(VAdirCmpEnt)));
    if (!e) return -3;
    // Kind 2 marks a member surface and needs both indices, the composite's and its own.
    for (size_t i = 0; i < s.size(); ++i) vadb::cmpEntry(2, ci, static_cast<int32_t>(i), &e[i]);
    *n = static_cast<int32_t>(s.size());
    *ents = e;
    return 0;
}
