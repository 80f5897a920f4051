// The documented 32-bit layouts of the flat-area records. Compiled with
// -m32 -malign-double.
#include <cstddef>

#include "KQglbFlt.h"
#include "fk.h"

static_assert(sizeof(void*) == 4, "compile with -m32");

#define AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)
#define SIZE(T, n) static_assert(sizeof(T) == (n), "sizeof " #T)

SIZE(fpt, 32);
// flag begins at 24, and the size is rounded to 32 so that x stays eight-byte aligned in each
// element of an array.
AT(fpt, x, 0); AT(fpt, y, 8); AT(fpt, z, 16); AT(fpt, flag, 24);
SIZE(srfLn, 64);
AT(srfLn, srfNo, 0); AT(srfLn, status, 4); AT(srfLn, numPnt, 8); AT(srfLn, pntSP, 12);
AT(srfLn, minA, 16); AT(srfLn, maxA, 40);
SIZE(blnInf, 56);
AT(blnInf, numPnt, 0); AT(blnInf, pntSP, 4); AT(blnInf, minA, 8); AT(blnInf, maxA, 32);
// The tail of a line from numPnt on reads as a line being built.
static_assert(offsetof(srfLn, pntSP) - offsetof(srfLn, numPnt) == offsetof(blnInf, pntSP), "tail");
// With minA at 16 and numPnt at 8 the difference is 8, the offset of minA in blnInf.
static_assert(offsetof(srfLn, minA) - offsetof(srfLn, numPnt) == offsetof(blnInf, minA), "tail");
static_assert(offsetof(srfLn, maxA) - offsetof(srfLn, numPnt) == offsetof(blnInf, maxA), "tail");
// Equal lengths matter as well as equal offsets: 64 - 8 = 56, so a blnInf laid over the tail ends
// exactly where the srfLn ends. A member appended to only one of the two breaks this.
static_assert(sizeof(srfLn) - offsetof(srfLn, numPnt) == sizeof(blnInf), "tail");
SIZE(ffac, 16);
AT(ffac, cflg, 0); AT(ffac, sflg, 1); AT(ffac, vpnoA, 4);
SIZE(facInf, 68);
// 68 is not a multiple of eight, so the record can hold no eight-byte aligned member. vpnoA and
// sdflg take 12 bytes each, room for three four-byte values.
AT(facInf, vpnoA, 0); AT(facInf, sdflg, 12); AT(facInf, inBdflg, 24); AT(facInf, adjfA, 28);
AT(facInf, adjsA, 40); AT(facInf, inBdDt, 52);
SIZE(fSdBp, 48);
AT(fSdBp, pntA, 0); AT(fSdBp, nrmA, 24);
SIZE(bdSgDt, 36);
AT(bdSgDt, fno, 0); AT(bdSgDt, seflg, 4); AT(bdSgDt, seno, 8); AT(bdSgDt, spno, 12);
AT(bdSgDt, spos, 16); AT(bdSgDt, sorgfg, 20); AT(bdSgDt, epno, 24); AT(bdSgDt, epos, 28);
AT(bdSgDt, eorgfg, 32);
SIZE(lnpInf, 56);
AT(lnpInf, orgpno, 0); AT(lnpInf, crsno, 4); AT(lnpInf, seflg, 8); AT(lnpInf, seno, 12);
AT(lnpInf, seg, 16); AT(lnpInf, par, 24); AT(lnpInf, pntA, 32);
SIZE(crsHalf, 48);
AT(crsHalf, cpsts, 0); AT(crsHalf, crspos, 4); AT(crsHalf, seg, 8); AT(crsHalf, par, 16);
AT(crsHalf, pntA, 24);
SIZE(crsInf, 112);
// h covers 96 bytes, two crsHalf records of 48, so the second half starts at 48. The fields after
// it begin at 96, and the total is rounded up to 112.
AT(crsInf, h, 0); AT(crsInf, lnpno1, 96); AT(crsInf, lnpno2, 100); AT(crsInf, flag, 104);
SIZE(fbpt, 80);
// Only the total is held for this record; it sets the stride when an array of them is walked.
SIZE(ftrc, 16);
