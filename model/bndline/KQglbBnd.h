// Internals shared by the boundary-line functions: small vector helpers,
// boxes, point arrays, the division count of the refinements and their
// common insertion pass, and the section-state normalisation.
#ifndef KQGLB_MODEL_BND_H
#define KQGLB_MODEL_BND_H

#include <cmath>
#include <cstdint>

#include "KQglbMdl.h"
#include "KQglbVec.h"

namespace kq::bnd {

// Section-state codes: SEC_... in KQglbMdl.h.

// True for the codes that open or close a section: a point that carries
// one is what the normalisation keys on, so no clean-up may drop it.
inline bool secEnd(uint8_t c) {
    return c == SEC3_FIRST || c == SEC3_LAST || c == SECO_FIRST || c == SECO_LAST ||
           c == SEC3_TO_O || c == SECO_TO_3;
}

using vec::cross3;
using vec::distSq3;
using vec::dot3;
using vec::sub3;
using vec::unit3;

// Boxes: min x, y, z, max x, y, z.
void boxInit(double box[6]);
void boxAdd(double box[6], const double p[3]);
void boxUnion(double box[6], const double other[6]);

// Links n contiguous points in array order.
void relink(bndlinPnt* a, int32_t n);

// Offset code of the parameter tolerances: 1 none -> 0, 2 along -> 1,
// 3 against -> 2, anything else both -> 3.
inline int32_t ofsCode(int32_t ofsdir) {
    return ofsdir >= BNDOFS_NONE && ofsdir <= BNDOFS_AGAINST ? ofsdir - 1 : OFS_BOTH;
}

// Division count of a segment A-B whose middle is M in space: 0 when M
// lies within tol of the chord, else 1 .. 15.
int32_t glbMdlBndDvNm(const double A[3], const double M[3], const double B[3], double tol);

// The insertion pass of the refinements: cnt[i] points spaced evenly in
// the curve parameter inside segment i, each evaluated from the point
// before it. BNDINS_OK done (the line holds the new array), BNDINS_NOMEM,
// BNDINS_EVAL an evaluation failed (the line keeps its array).
enum { BNDINS_OK = 0, BNDINS_NOMEM = -1, BNDINS_EVAL = -3 };
int32_t glbBndIns(uint32_t owner, const int32_t* cnt, ycrvSP* crv, int32_t lrflg, ysrfSP* lysf,
                  ysrfSP* rysf, double* tolA, double* lprmtolA, double* rprmtolA,
                  bndlinSP* bndP);

// Fills in the inner codes of a line's sections from their end codes.
void glbBndSecNrm(bndlinSP* bndP);

// Lists the points of a line under a count title while tracing.
void glbBndPntLst(const char* title, const bndlinSP* bndP);

}  // namespace kq::bnd

#endif
