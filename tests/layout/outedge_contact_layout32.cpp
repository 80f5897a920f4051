// 32-bit layout of the run record, the host's edge table and the per-edge tables.
#include <cstddef>

#include "KQglbOutEdg.h"
#include "fk.h"

static_assert(offsetof(EdgSeg, bndId) == 0);
static_assert(offsetof(EdgSeg, sPnt) == 8);
static_assert(offsetof(EdgSeg, ePnt) == 32);
// prm spans 56 to 72, room for two doubles, after two 24-byte end points at 8 and 32.
static_assert(offsetof(EdgSeg, prm) == 56);
static_assert(offsetof(EdgSeg, lopno) == 72);
static_assert(offsetof(EdgSeg, bndNo) == 76);
static_assert(offsetof(EdgSeg, segNo) == 84);
static_assert(offsetof(EdgSeg, segdst) == 96);
static_assert(offsetof(EdgSeg, mrgflg) == 104);
static_assert(offsetof(EdgSeg, posflg) == 108);
static_assert(sizeof(EdgSeg) == 112);

static_assert(offsetof(elmInf, maxDist) == 0);
static_assert(offsetof(elmInf, touchFlg) == 8);
static_assert(offsetof(elmInf, touchFlg2) == 12);
static_assert(offsetof(elmInf, skipFlg) == 16);
// skipFlg begins at 16, and the eight-byte maxDist makes the size round up to 24, the step from
// one row entry to the next.
static_assert(sizeof(elmInf) == 24);

static_assert(offsetof(elmInfTbl, numRow) == 0);
static_assert(offsetof(elmInfTbl, rows) == 4);
static_assert(sizeof(elmInfTbl) == 8);

// This edgseg is a different record from the 112-byte EdgSeg above; the names differ only in case.
static_assert(sizeof(edgseg) == 16);
static_assert(offsetof(edgpl, outFlg) == 0);
static_assert(offsetof(edgpl, numseg) == 4);
// The member shares its name with the record type, yet only four bytes remain before the end at
// 12, too few for a 16-byte edgseg held in place.
static_assert(offsetof(edgpl, edgseg) == 8);
static_assert(sizeof(edgpl) == 12);
static_assert(offsetof(edgNoLop, numBnd) == 0);
static_assert(offsetof(edgNoLop, bndNo) == 8);
static_assert(offsetof(edgNoLop, segNo) == 12);
static_assert(sizeof(edgNoLop) == 16);
