// The 32-bit layouts of the boundary model's records: the arena, the
// polylines and their points, section points, pin and station records.
// Compiled with -m32 -malign-double.
#include <cstddef>

#include "KQglbBd.h"
#include "fk.h"

static_assert(sizeof(void*) == 4, "compile with -m32");

#define AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)
#define SIZE(T, n) static_assert(sizeof(T) == (n), "sizeof " #T)

SIZE(memblk, 24);
// Six four-byte slots with no double among them, so this record comes out the same with or without
// -malign-double.
AT(memblk, prvblk, 0); AT(memblk, nxtblk, 4); AT(memblk, blksiz, 8); AT(memblk, remsiz, 12);
AT(memblk, dataP, 16); AT(memblk, curP, 20);
SIZE(memctr, 12);
AT(memctr, nblk, 0); AT(memctr, fstblk, 4); AT(memctr, curblk, 8);

SIZE(plylinSP, 16);
// hriflg and chkflg are one byte apart, and rsv covers the two bytes up to 8, where the four-byte
// spntSP begins.
AT(plylinSP, npnt, 0); AT(plylinSP, hriflg, 4); AT(plylinSP, chkflg, 5); AT(plylinSP, rsv, 6);
AT(plylinSP, spntSP, 8); AT(plylinSP, epntSP, 12);

SIZE(plyPnt, 80);
AT(plyPnt, prev, 0); AT(plyPnt, next, 4); AT(plyPnt, cretyp, 8); AT(plyPnt, addpos, 12);
// Two flags share the word at 16, rsv follows at 18, and prm waits until 24 because it needs
// eight-byte alignment.
AT(plyPnt, outflg, 16); AT(plyPnt, angFlg, 17); AT(plyPnt, rsv, 18); AT(plyPnt, prm, 24);
AT(plyPnt, pntA, 32); AT(plyPnt, vecA, 56);

SIZE(itpPnt, 32);
AT(itpPnt, prev, 0); AT(itpPnt, next, 4); AT(itpPnt, pntA, 8);

SIZE(pinItp, 160);
// Four four-byte fields end at 16, five 24-byte vectors carry on to 136, and three eight-byte
// values close the record at 160.
AT(pinItp, npnt, 0); AT(pinItp, itptyp, 4); AT(pinItp, slnnum, 8); AT(pinItp, elnnum, 12);
AT(pinItp, bpntA, 16); AT(pinItp, spntA, 40); AT(pinItp, epntA, 64); AT(pinItp, svecA, 88);
AT(pinItp, evecA, 112); AT(pinItp, sleng, 136); AT(pinItp, eleng, 144); AT(pinItp, angle, 152);

SIZE(ItpLin, 200);
// This is not pinItp with fields appended: cretyp sits at 8 where pinItp has slnnum, and the
// vectors start at 24 instead of 16. Code that reads one record through the other's type would
// pick up wrong values.
AT(ItpLin, npnt, 0); AT(ItpLin, itptyp, 4); AT(ItpLin, cretyp, 8); AT(ItpLin, numPin, 12);
AT(ItpLin, pinSP, 16); AT(ItpLin, gujFlg, 20); AT(ItpLin, bpntA, 24); AT(ItpLin, spntA, 48);
AT(ItpLin, epntA, 72); AT(ItpLin, svecA, 96); AT(ItpLin, evecA, 120); AT(ItpLin, nvA, 144);
AT(ItpLin, sleng, 168); AT(ItpLin, eleng, 176); AT(ItpLin, angle, 184); AT(ItpLin, spntSP, 192);
AT(ItpLin, epntSP, 196);

SIZE(itphdrSP, 8);
AT(itphdrSP, itpnum, 0); AT(itphdrSP, itpLinSP, 4);
