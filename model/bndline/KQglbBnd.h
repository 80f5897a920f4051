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

// Section-state codes of a line point.
enum : uint8_t {
    SEC_OUT = 0,
    SEC3_FIRST = 1,
    SEC3_LAST = 2,
    SEC3_IN = 3,
    SECO_FIRST = 6,
    SECO_LAST = 7,
    SECO_IN = 8,
    SEC3_TO_O = 9,   // last of a flag-3 section, first of an other one
    SECO_TO_3 = 10   // last of an other section, first of a flag-3 one
};

// True for the codes that open or close a section: a point that carries
// one is what the normalisation keys on, so no clean-up may drop it.
inline bool secEnd(uint8_t c) {
    return c == SEC3_FIRST || c == SEC3_LAST || c == SECO_FIRST || c == SECO_LAST ||
           c == SEC3_TO_O || c == SECO_TO_3;
}

using vec::cross;
using vec::dist2;
using vec::dot;
using vec::sub;
// Unit vector; a zero vector stays zero rather than becoming NaN.
inline void unit(const double* a, double* r) {
    double l = std::sqrt(dot(a, a));
    for (int k = 0; k < 3; ++k) r[k] = l > 1e-300 ? a[k] / l : 0.0;
}

// Boxes: min x, y, z, max x, y, z.
void boxInit(double box[6]);
void boxAdd(double box[6], const double p[3]);
void boxUnion(double box[6], const double other[6]);

// Links n contiguous points in array order.
void relink(bndlinPnt* a, int32_t n);

// Offset code of the parameter tolerances: 1 none -> 0, 2 along -> 1,
// 3 against -> 2, anything else both -> 3.
inline int32_t ofsCode(int32_t ofsdir) { return ofsdir >= 1 && ofsdir <= 3 ? ofsdir - 1 : 3; }

// Division count of a segment A-B whose middle is M in space: 0 when M
// lies within tol of the chord, else 1 .. 15.
int32_t glbMdlBndDvNm(const double A[3], const double M[3], const double B[3], double tol);

// The insertion pass of the refinements: cnt[i] points spaced evenly in
// the curve parameter inside segment i, each evaluated from the point
// before it. 0 done (the line holds the new array), -1 no memory, -3 an
// evaluation failed (the line keeps its array).
int32_t glbBndIns(uint32_t owner, const int32_t* cnt, ycrvSP* crv, int32_t lrflg, ysrfSP* lysf,
                  ysrfSP* rysf, double* tolA, double* lprmtolA, double* rprmtolA,
                  bndlinSP* bndP);

// Fills in the inner codes of a line's sections from their end codes.
void glbBndSecNrm(bndlinSP* bndP);

// Lists the points of a line under a count title while tracing.
void glbBndPntLst(const char* title, const bndlinSP* bndP);

}  // namespace kq::bnd

#endif
