// Steps the builders from stored polylines share: one group's loops filled
// from the edges' stored polylines.
#ifndef KQGLB_OUTEDGE_PLYBLD_H
#define KQGLB_OUTEDGE_PLYBLD_H

#include <cstdint>
#include <functional>

#include "KQglbBldLop.h"
#include "KQglbEdgInt.h"

namespace kq::oe {

// The outer flag of one edge (0, or the builder's negative status).
using PlyFlagRule = std::function<int32_t(int32_t edgId, int32_t* flg)>;

// Fills group record G (cleared here; its box stays 0 when no boundary
// was made) from nlop loops of nedg edges each, their ids one loop after
// another in edg: loop array, boundary array per loop with edges, one
// boundary per edge from its stored polyline (a zero record when it has
// none), flag's outer flag, loop and group boxes. lopFmt is the loop's
// trace line ("...lopNo=%d,numedg=%d"); plySts the status of a failing
// VAdirGetPly. 0, or the builder's negative status (what was filled stays
// in G).
int32_t plyGroup(const RsTrcDsc& dsc, int32_t plySts, const char* lopFmt, int32_t nlop,
                 const int32_t* nedg, const int32_t* edg, edgGSfInf& G, const PlyFlagRule& flag);

// Releases the database's two loop lists, both tried: 0, or freeSts with
// the failing list's label when a release fails.
int32_t releaseLists(const RsTrcDsc& dsc, int32_t freeSts, Area& nedg, Area& edg);

}  // namespace kq::oe

#endif
