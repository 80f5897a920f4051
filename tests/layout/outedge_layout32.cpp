// The 32-bit layouts of the outer-edge records: the result record the
// surface model reads through the job settings, and the edge information
// and adjacency list the stepwise functions hand to the host.
#include <cstddef>

#include "KQglbOutEdg.h"
#include "fk.h"

static_assert(sizeof(void*) == 4, "compile with -m32");

#define AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)
#define SIZE(T, n) static_assert(sizeof(T) == (n), "sizeof " #T)

SIZE(edgPnt, 96);
AT(edgPnt, tan, 32); AT(edgPnt, pnt, 48);

SIZE(edgBndInf, 224);
AT(edgBndInf, bndId, 0); AT(edgBndInf, numPnt, 4); AT(edgBndInf, pntsSP, 8); AT(edgBndInf, ycvSP, 12);
AT(edgBndInf, srfId, 16); AT(edgBndInf, lopno, 20); AT(edgBndInf, wsrfId, 24); AT(edgBndInf, gapFlg, 28);
AT(edgBndInf, shoriFlg, 29); AT(edgBndInf, delflg, 30); AT(edgBndInf, spnt, 32); AT(edgBndInf, epnt, 56);
AT(edgBndInf, mpnt, 80); AT(edgBndInf, prm, 104); AT(edgBndInf, box, 120); AT(edgBndInf, chkpnt, 168);
AT(edgBndInf, rsv1, 192); AT(edgBndInf, numValidPnt, 216); AT(edgBndInf, outFlg, 220);

SIZE(edgLopInf, 56);
AT(edgLopInf, numBnd, 0); AT(edgLopInf, bndSP, 4); AT(edgLopInf, box, 8);
SIZE(edgGSfInf, 56);
AT(edgGSfInf, numLop, 0); AT(edgGSfInf, lopSP, 4); AT(edgGSfInf, box, 8);
SIZE(srfInf, 12);
AT(srfInf, srfId, 0); AT(srfInf, numNst, 4); AT(srfInf, nstsfInfSPP, 8);
SIZE(grpSrfInf, 8);
AT(grpSrfInf, numSrf, 0); AT(grpSrfInf, srfInfSPP, 4);

SIZE(EdgBnd, 24);
AT(EdgBnd, bndId, 0); AT(EdgBnd, outflg, 4); AT(EdgBnd, numPnt, 12); AT(EdgBnd, pntsSP, 16);
AT(EdgBnd, ycvSP, 20);
SIZE(EdgLop, 64);
AT(EdgLop, numBnd, 0); AT(EdgLop, bndSP, 4); AT(EdgLop, numSrf, 8); AT(EdgLop, srfId, 12); AT(EdgLop, box, 16);
SIZE(OutEdg, 64);
AT(OutEdg, numLop, 0); AT(OutEdg, lopSP, 4); AT(OutEdg, box, 8); AT(OutEdg, rsv, 56);

// The nearest-point list of the kernel read by the result builder.
AT(FkNeaEnt, pos, 0); AT(FkNeaEnt, prm, 8);
