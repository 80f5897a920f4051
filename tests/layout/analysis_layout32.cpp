// The 32-bit layouts of the analyses' records: the work-buffer block, the
// arena node, facet and polyline sets, plain polyhedra and the overhang
// result. Compiled with -m32 -malign-double.
#include <cstddef>

#include "KQglbAna.h"
#include "fk.h"

// On a 64-bit build each pointer member grows to eight bytes and pushes back the offsets behind
// it; this check puts the cause in plain words beside the resulting offset errors.
static_assert(sizeof(void*) == 4, "compile with -m32");

// The type and member names are turned into text and joined, so a failed check reports the exact
// field, for example phnWrk.wbNrmA.
#define AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)
#define SIZE(T, n) static_assert(sizeof(T) == (n), "sizeof " #T)

// Eleven four-byte slots fill the 44 bytes without padding, so a widened or inserted member shows
// up as a moved offset or a changed total.
SIZE(phnWrk, 44);
AT(phnWrk, wbFacCap, 0); AT(phnWrk, wbNrmA, 4); AT(phnWrk, wbIdxA, 8); AT(phnWrk, wbTriCap, 12);
AT(phnWrk, wbTriA, 16); AT(phnWrk, wbVtxCap, 20); AT(phnWrk, wbVtxA, 24); AT(phnWrk, wbFlgCap, 28);
AT(phnWrk, wbFlgA, 32); AT(phnWrk, wbWrkCap, 36); AT(phnWrk, wbWrkA, 40);

SIZE(wrkArena, 16);
AT(wrkArena, blkSize, 0); AT(wrkArena, blkUsed, 4); AT(wrkArena, blkData, 8); AT(wrkArena, blkNext, 12);

// Doubles must sit on multiples of eight here, hence spnt at 8 and not 4. The vectors take 24
// bytes each: 8 to 32, then 32 to 56.
SIZE(phLine, 136);
AT(phLine, lflg, 0); AT(phLine, spnt, 8); AT(phLine, epnt, 32); AT(phLine, v12, 56); AT(phLine, l12, 80);
AT(phLine, v122d, 88); AT(phLine, l122d, 112); AT(phLine, sin, 120); AT(phLine, cos, 128);

AT(phnFac, mnmxA, 0); AT(phnFac, vldflg, 48); AT(phnFac, nrmA, 56); AT(phnFac, nrmz, 80);
// linA runs from 104 to 512, which is 408 bytes, the room of three 136-byte phLine records; vtxA
// then takes 72 bytes, three points of 24.
AT(phnFac, nrmxy, 88); AT(phnFac, plnd, 96); AT(phnFac, linA, 104); AT(phnFac, vtxA, 512);
AT(phnFac, edg1, 584); AT(phnFac, edg2, 608); AT(phnFac, prmlo, 632); AT(phnFac, prmhi, 640);
SIZE(phnFac, 648);

SIZE(phnSP, 56);
AT(phnSP, facnum, 0); AT(phnSP, facA, 4); AT(phnSP, mnmxA, 8);

SIZE(linSetSP, 64);
AT(linSetSP, pntnum, 0); AT(linSetSP, linA, 4); AT(linSetSP, pntA, 8); AT(linSetSP, segmnmxA, 12);
AT(linSetSP, mnmxA, 16);

AT(phPatch, vldflg, 0); AT(phPatch, nrmA, 8); AT(phPatch, nrmz, 32); AT(phPatch, nrmxy, 40);
AT(phPatch, plnd, 48); AT(phPatch, vtxA, 56); AT(phPatch, segnum, 128); AT(phPatch, segprmA, 132);
AT(phPatch, linA, 136); AT(phPatch, mnmxP, 140); AT(phPatch, fno, 144); AT(phPatch, fackind, 148);
AT(phPatch, pFlg, 152);
// pFlg starts at 152 and the total is rounded up to 160, so that in an array the doubles of the
// next patch stay aligned to eight.
SIZE(phPatch, 160);

SIZE(phPatchSet, 56);
AT(phPatchSet, patnum, 0); AT(phPatchSet, patA, 4); AT(phPatchSet, mnmxA, 8);

SIZE(OhEdg, 20);
AT(OhEdg, a, 0); AT(OhEdg, b, 4); AT(OhEdg, prev, 8); AT(OhEdg, next, 12); AT(OhEdg, type, 16);
SIZE(OhInf, 24);
AT(OhInf, entid, 0); AT(OhInf, capacity, 4); AT(OhInf, edgnum, 8); AT(OhInf, edges, 12); AT(OhInf, maxZval, 16);
