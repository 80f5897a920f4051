// The 32-bit layouts of the merge and division records of the outer-edge
// refinement.
#include <cstddef>

#include "KQglbOutEdg.h"
#include "fk.h"

// Stands ahead of the offsets so that the first error of a 64-bit build names the missing flag.
static_assert(sizeof(void*) == 4, "compile with -m32");

// The message is joined from the stringised names, so a moved member reports itself, as in
// "bndMrgInf.dist".
#define AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)
#define SIZE(T, n) static_assert(sizeof(T) == (n), "sizeof " #T)

// Thirteen members at steps of four fill the 52 bytes without padding, so sdivprm, edivprm and
// dist cannot hold a double in place.
SIZE(bndMrgInf, 52);
AT(bndMrgInf, bndId, 0); AT(bndMrgInf, mrgnum, 4); AT(bndMrgInf, sdivflg, 8); AT(bndMrgInf, edivflg, 12);
AT(bndMrgInf, stPnt, 16); AT(bndMrgInf, edPnt, 20); AT(bndMrgInf, sdivprm, 24); AT(bndMrgInf, edivprm, 28);
AT(bndMrgInf, dist, 32); AT(bndMrgInf, outflg, 36); AT(bndMrgInf, lopno, 40); AT(bndMrgInf, srfId, 44);
AT(bndMrgInf, mrgInf, 48);

SIZE(lopMrgInf, 20);
AT(lopMrgInf, grpNo, 0); AT(lopMrgInf, lopNo, 4); AT(lopMrgInf, mrgflg, 8); AT(lopMrgInf, numBnd, 12);
AT(lopMrgInf, bndmrgInfSPP, 16);

SIZE(BndDiv, 28);
AT(BndDiv, bndId, 0); AT(BndDiv, divnum, 4); AT(BndDiv, divPly, 8); AT(BndDiv, divprm, 12);
AT(BndDiv, outflg, 16); AT(BndDiv, lopno, 20); AT(BndDiv, srfId, 24);

SIZE(LopDiv, 8);
AT(LopDiv, numBnd, 0); AT(LopDiv, bndDivSP, 4);
SIZE(GSfDiv, 8);
AT(GSfDiv, numLop, 0); AT(GSfDiv, lopDivSP, 4);
