// 32-bit layout of the run record and the host's edge table.
#include <cstddef>

#include "KQglbOutEdg.h"
#include "fk.h"

static_assert(offsetof(EdgSeg, bndId) == 0);
static_assert(offsetof(EdgSeg, sPnt) == 8);
static_assert(offsetof(EdgSeg, ePnt) == 32);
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
static_assert(sizeof(elmInf) == 24);

static_assert(offsetof(elmInfTbl, numRow) == 0);
static_assert(offsetof(elmInfTbl, rows) == 4);
static_assert(sizeof(elmInfTbl) == 8);
