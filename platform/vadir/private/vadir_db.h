// What the inquiries of the model database share beyond its fill
// interface: records and id lists they hand out, and the stored polylines
// out on loan.
#ifndef KQ_PLATFORM_VADIR_DB_H
#define KQ_PLATFORM_VADIR_DB_H

#include <cstdint>
#include <vector>

#include "fk.h"
#include "vadir.h"
#include "vadir_fill.h"

namespace vadb {

// A geometry record (one area of VADIR_OWNER) for a face or an edge's
// curve; sense 2 reverses a curve. Null when no memory.
VAdirRec* geoRecord(const Ent& e, int32_t sense);

// The entity a geometry record was made for (tail checked); Kind::None
// when the record is not one of ours.
Ent recordEntity(const VAdirRec* rec, int32_t* sense);

// An id list of n entries (an area of VADIR_OWNER; n 0 gives a valid,
// empty area); null when no memory.
int32_t* idList(size_t n);

// Stored polylines handed out and not yet released through the database:
// VAdirWkFree02 takes the point array with the header.
void plyHandedOut(bndlinSP* hdr);
// True (and forgotten) when hdr is a handed-out header whose point array
// is still the one it was handed out with.
bool plyTakeBack(bndlinSP* hdr);

}  // namespace vadb

#endif
