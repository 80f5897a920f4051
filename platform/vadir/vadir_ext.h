// Entities the database keeps beside the built files: raw geometry records
// (a type and its data block as given, for the inquiries that read slots),
// the entities stored through VAdirPutGeo, and the composites of the model
// with their member surfaces. Filled by the test builder and by
// VAdirPutGeo; read by VAdirGetGeo, the conversion and the entity library.
// Not part of the interface the library sees.
#ifndef KQ_PLATFORM_VADIR_EXT_H
#define KQ_PLATFORM_VADIR_EXT_H

#include <cstdint>
#include <vector>

#include "vadir.h"

namespace vadb {

// Element numbers of kept entities start here in their file, far above
// anything the builder numbers, so the two never meet.
inline constexpr int32_t kExtElemBase = 0x800000;

// A kept record handed out as a fresh area (VAdirGetGeo); null when id is
// not kept. *kept tells whether id is one of them.
VAdirRec* extRecord(int32_t id, bool* kept);
// Keeps a record: type, then its data; groups (type 410) keep their ids.
// Returns the new id, 0 when no memory.
int32_t extPutGeo(int32_t fd, int32_t type, const double* slots, int32_t nslot);
int32_t extPutGrp(int32_t fd, const VAdirGrpDat& grp);

// ---- composites --------------------------------------------------------
struct CmpSrf {
    int32_t srfId = 0;
    std::vector<int32_t> crvIds;
    std::vector<VAdirBdyRec> recs;
    std::vector<int32_t> flags;
    int32_t problems = 0;
};
struct Cmp {
    std::vector<CmpSrf> srfs;
};
std::vector<Cmp>& composites();
// Entry words: kind (1 composite, 2 surface), composite index, surface
// index, check word.
void cmpEntry(int32_t kind, int32_t ci, int32_t si, VAdirCmpEnt* e);
// The composite (si -1) or surface an entry names; false when none.
bool cmpFind(const VAdirCmpEnt* e, int32_t kind, int32_t* ci, int32_t* si);

// Releases everything kept (part of the database's reset).
void extReset();

}  // namespace vadb

#endif
