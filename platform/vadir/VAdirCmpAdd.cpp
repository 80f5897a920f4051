/*
 * Builds composites in the list that vadb::composites() returns and reads them back. A caller
 * appends an empty composite first, uses the zero-based index it gets to add surfaces with their
 * curves and boundary records, and later fetches an entry by the same index.
 */
#include <cstddef>
#include "vadir.h"
#include "vadir_ext.h"

extern "C" KQPLAT_API int32_t VAdirCmpAdd(void) {
    auto& c = vadb::composites();
    c.emplace_back();
    return static_cast<int32_t>(c.size() - 1);
}

extern "C" KQPLAT_API int32_t VAdirCmpSrfAdd(int32_t ci, int32_t srfId, int32_t ncrv,
                                             const int32_t* crvIds, int32_t nrec,
                                             const VAdirBdyRec* recs, const int32_t* flags,
                                             int32_t problems) {
    auto& c = vadb::composites();
    if (ci < 0 || static_cast<std::size_t>(ci) >= c.size()) return -1;
    vadb::CmpSrf s;
    s.srfId = srfId;
    if (crvIds && ncrv > 0) s.crvIds.assign(crvIds, crvIds + ncrv);
    if (recs && nrec > 0) s.recs.assign(recs, recs + nrec);
    if (flags && nrec > 0) s.flags.assign(flags, flags + nrec);
    // Keeps flags as long as recs: three records without flags give 0, 0, 0, and flags that came
    // without records are cut to none.
    s.flags.resize(s.recs.size(), 0);
    s.problems = problems;
    auto& v = c[static_cast<std::size_t>(ci)].srfs;
    v.push_back(std::move(s));
    return static_cast<int32_t>(v.size() - 1);
}

extern "C" KQPLAT_API int32_t VAdirCmpGet(int32_t ci, VAdirCmpEnt* ent) {
    auto& c = vadb::composites();
    if (!ent || ci < 0 || static_cast<std::size_t>(ci) >= c.size()) return -1;
    vadb::cmpEntry(1, ci, -1, ent);
    return 0;
}
