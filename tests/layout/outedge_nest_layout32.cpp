// 32-bit layout of the loop nesting's records.
#include <cstddef>

#include "KQglbOutEdg.h"
#include "fk.h"

static_assert(offsetof(Tree, lopNo) == 0);
static_assert(offsetof(Tree, pairNo) == 4);
static_assert(offsetof(Tree, dir) == 8);
static_assert(offsetof(Tree, IOflg) == 12);
static_assert(offsetof(Tree, npnts) == 16);
// The 48 bytes from 24 to 72 have room for six doubles. As 24 and the record size 96 are both
// multiples of 8, box keeps the same 8-byte alignment throughout an array.
static_assert(offsetof(Tree, box) == 24);
static_assert(offsetof(Tree, pnts) == 72);
static_assert(offsetof(Tree, parent) == 76);
static_assert(offsetof(Tree, childnum) == 80);
static_assert(offsetof(Tree, children) == 84);
static_assert(offsetof(Tree, lopSP) == 88);
static_assert(sizeof(Tree) == 96);

static_assert(offsetof(newlp, dir) == 0);
static_assert(offsetof(newlp, IOflg) == 4);
static_assert(offsetof(newlp, lopSP) == 8);
// lopSP is left exactly four bytes, the width of a 32-bit pointer.
static_assert(sizeof(newlp) == 12);

static_assert(offsetof(outidx, nlops) == 0);
static_assert(offsetof(outidx, lops) == 4);
static_assert(sizeof(outidx) == 8);
