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

// The statuses and trace line a builder gives its shared steps.
struct PlyCodes {
    int32_t arg;          // bad arguments, reported as a failing loop inquiry
    const char* argLabel;
    int32_t ply;          // VAdirGetPly
    int32_t free;         // a release
    const char* lopFmt;   // the loop's trace line ("...lopNo=%d,numedg=%d")
};

// The loops of one group: *nlop loops, the edge count of each in nedg and
// their edges in edg (0 loops: none). 0, or the builder's negative status.
using PlyLoopsRule = std::function<int32_t(int32_t grpId, int32_t* nlop, Area& nedg, Area& edg)>;

// Fills the caller's numGrpSrf group records at gsf, group by group, with
// the loops that rule gives and a boundary per edge from its stored
// polyline (plyGroup), then releases the loop lists. 0, or the builder's
// negative status (what was filled stays).
int32_t plyBuild(const RsTrcDsc& dsc, const PlyCodes& c, int32_t numGrpSrf, const int32_t* grpIds, int32_t fd,
                 int32_t maxelt, const uint8_t* attrP, edgGSfInf* gsf, const PlyLoopsRule& loops,
                 const PlyFlagRule& flag);

}  // namespace kq::oe

#endif
