// Internals shared by the boundary-line functions: small vector helpers,
// boxes, point arrays, the division count of the refinements and their
// common insertion pass, and the section-state normalisation.
#ifndef KQGLB_MODEL_BND_H
#define KQGLB_MODEL_BND_H

#include <cmath>
#include <cstdint>

#include "KQglbMdl.h"
#include "KQglbVec.h"
#include "fk.h"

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

// The kernel surfaces of the faces beside the edges of one loop list:
// each face's record read and converted (DOzurChgBSfSY) once, on first
// use, and shared by every edge beside it (a seam has the face on both
// sides, a loop meets the same neighbour on several edges). The holder
// owns them and releases them with itself; nothing outlives it.
class SrfShare {
public:
    explicit SrfShare(uint32_t owner) : owner_(owner) {}
    SrfShare(const SrfShare&) = delete;
    SrfShare& operator=(const SrfShare&) = delete;
    ~SrfShare();

    enum { OK = 0, RECORD = -1, CONVERT = -2, NOMEM = -3 };
    // The surface of face faceId in *srf (the holder keeps it): OK, RECORD
    // the face record could not be read, CONVERT it did not convert, NOMEM
    // no room to keep it.
    int32_t get(int32_t faceId, double* tolA, ysrfSP** srf);

private:
    struct Ent {
        int32_t id;
        ysrfSP* srf;
    };
    uint32_t owner_;
    Ent* ents_ = nullptr;
    int32_t n_ = 0, cap_ = 0;
};

// KQglbMdlBndLn with the faces' surfaces from a holder that the caller
// keeps over all the edges of its loops.
int32_t mdlBndLn(SrfShare& share, int32_t bndid, int32_t ofsdir, double ofsval, double chktol,
                 double dsttol, double* tolA, bndlinSP* bndP);

}  // namespace kq::bnd

#endif
