// 32-bit layouts of the older passage tree's records.
#include <cstddef>

#include "KQglbMdl.h"
#include "fk.h"

// The one-argument form of static_assert needs C++17 or later; a failure shows the expression
// itself instead of a message.
static_assert(sizeof(ntmpPnt) == 48);
static_assert(offsetof(ntmpPnt, bndno) == 4);
static_assert(offsetof(ntmpPnt, prm) == 8);
static_assert(offsetof(ntmpPnt, uvA) == 16);
static_assert(offsetof(ntmpPnt, seflg) == 32);
// seno at 36 leaves seflg at most four bytes, and the record ends right after vtxid, 44 + 4 = 48,
// without tail padding.
static_assert(offsetof(ntmpPnt, seno) == 36);
static_assert(offsetof(ntmpPnt, bndid) == 40);
static_assert(offsetof(ntmpPnt, vtxid) == 44);

static_assert(sizeof(ntmpPly) == 20);
static_assert(offsetof(ntmpPly, pntnum) == 12);
static_assert(offsetof(ntmpPly, tpntSP) == 16);

static_assert(sizeof(nmshCel) == 40);
// The bounds are stored as a minimum pair and then a maximum pair, not axis by axis, so umax is at
// 24 and not at 16.
static_assert(offsetof(nmshCel, umin) == 8);
static_assert(offsetof(nmshCel, vmin) == 16);
static_assert(offsetof(nmshCel, umax) == 24);
static_assert(offsetof(nmshCel, vmax) == 32);

static_assert(sizeof(mhTrc) == 40);
static_assert(offsetof(mhTrc, pnum) == 16);
static_assert(offsetof(mhTrc, spos) == 20);
// epos directly follows spos at 21, so spos is a single byte; the eight-byte sprm starts at the
// next multiple of eight, 24.
static_assert(offsetof(mhTrc, epos) == 21);
static_assert(offsetof(mhTrc, sprm) == 24);
static_assert(offsetof(mhTrc, eprm) == 32);

static_assert(sizeof(mhTrcLst) == 12);
static_assert(offsetof(mhTrcLst, mtrcSP) == 8);

static_assert(sizeof(nbrMsh) == 40);
// celA has 24 bytes before posA at 28, and posA has the remaining 12 up to 40.
static_assert(offsetof(nbrMsh, celA) == 4);
static_assert(offsetof(nbrMsh, posA) == 28);

static_assert(sizeof(fcPntLst) == 24);
static_assert(offsetof(fcPntLst, upA) == 16);
static_assert(offsetof(fcPntLst, lwA) == 20);
