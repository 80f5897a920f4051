// What the inquiries of the model database share beyond its fill
// interface: records and id lists they hand out, and the stored polylines
// out on loan.
#ifndef KQ_PLATFORM_VADIR_DB_H
#define KQ_PLATFORM_VADIR_DB_H

#include <cstdint>
#include <utility>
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

// A group record (type 500) or the group list record (type 1410): data
// {word = the type, count, ids} with the ids inside the same area, padded
// so that it is never taken for a geometry record. Null when no memory.
VAdirRec* groupRecord(const Ent& e);

// Edge chains of free edges (indices into f->edges, in the given order)
// joined at shared vertices, each edge taken in the direction its loop
// runs it. Closed chains always; open ones too when keepOpen. The loops
// in the order their first edge comes in the input.
// ends, when given, holds each edge's start and end vertex as its loop
// runs it (else they are looked up in the file's loops).
std::vector<std::vector<int32_t>> chainEdges(const FileRec* f, const std::vector<int32_t>& edges,
                                             bool keepOpen,
                                             const std::vector<std::pair<int32_t, int32_t>>* ends = nullptr);

// Hands out nloop / counts / concatenated edge ids of chains as three id
// lists; VADIR_ERR_MEM (nothing handed out) when no memory.
int32_t handOutChains(int32_t fd, const std::vector<std::vector<int32_t>>& chains, int32_t* nloop,
                      int32_t** nedge, int32_t** edgIds);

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
