// The documented 32-bit layouts of the flat-area linking records. Compiled
// with -m32 -malign-double.
#include <cstddef>

#include "KQglbFlt.h"
#include "fk.h"

static_assert(sizeof(void*) == 4, "compile with -m32");

#define AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)
#define SIZE(T, n) static_assert(sizeof(T) == (n), "sizeof " #T)

SIZE(lnInf, 56);
// The offsets equal those of blnInf in the flat-area records, so a change to one layout should be
// weighed against the other.
AT(lnInf, numPnt, 0); AT(lnInf, pntSP, 4); AT(lnInf, minA, 8); AT(lnInf, maxA, 32);
SIZE(tPtHalf, 48);
// Same 48 bytes as crsHalf but arranged differently: seg is at 4 and par at 8, against 8 and 16
// there, so the two halves cannot stand in for each other.
AT(tPtHalf, lnNo, 0); AT(tPtHalf, seg, 4); AT(tPtHalf, par, 8); AT(tPtHalf, pnt, 16);
SIZE(tPt, 104);
// The first half ends at 48, and a second one of 48 bytes reaches 96, where grpNo begins.
AT(tPt, h, 0); static_assert(offsetof(tPt, h) + sizeof(tPtHalf) == 48, "tPt half 2");
AT(tPt, grpNo, 96); AT(tPt, flag, 100);
SIZE(rng, 12);
AT(rng, sTpNo, 0); AT(rng, eTpNo, 4); AT(rng, flag, 8);
SIZE(duRgMng, 12);
AT(duRgMng, flag, 0); AT(duRgMng, numRng, 4); AT(duRgMng, rngSP, 8);
SIZE(unRgMng, 12);
AT(unRgMng, flag, 0); AT(unRgMng, numRng, 4); AT(unRgMng, rngSP, 8);
