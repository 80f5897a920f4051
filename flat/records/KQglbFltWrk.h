// Helpers shared by the stages of the flat-area family (and by the linking
// stages that read the same tables): table growth, the orientation test,
// kernel wrappers whose negative answers are failures, loop stepping and
// the table dumps of the trace.
#ifndef KQGLB_FLAT_FLTWRK_H
#define KQGLB_FLAT_FLTWRK_H

#include <cstdint>
#include <cstring>

#include "KQglbFlt.h"
#include "KQglbTrc.h"
#include "KQglbVec.h"
#include "fk.h"
#include "rtsup.h"

namespace kq::flt {

// Makes room for one more record: creates the table at `first` records when
// it is none (count 0), grows it by `step` when the capacity is not above
// the count. False when the area cannot be had (the table is unchanged).
template <class T>
bool grow(T** tbl, int32_t* alc, int32_t* num, int32_t first, int32_t step, uint32_t owner) {
    if (!*tbl) {
        auto* p = static_cast<T*>(RsMemAlloc(owner, sizeof(T) * size_t(first)));
        if (!p) return false;
        *tbl = p;
        *alc = first;
        *num = 0;
        return true;
    }
    if (*alc > *num) return true;
    const int64_t cap = int64_t(*num) + step;
    if (cap > INT32_MAX) return false;
    auto* p = static_cast<T*>(RsMemRealloc(*tbl, sizeof(T) * size_t(cap)));
    if (!p) return false;
    *tbl = p;
    *alc = int32_t(cap);
    return true;
}

// L(a, b): 1 when a × b turns positively about n, else 2 (a zero normal or
// parallel vectors give 2).
inline int32_t ori(const double* a, const double* b, const double* n) {
    double c[3];
    vec::cross3(a, b, c);
    return vec::dot3(c, n) > 0.0 ? 1 : 2;
}

// x ≈ y: closer than d (compared squared).
inline bool near(const double* x, const double* y, double d) { return vec::distSq3(x, y) < d * d; }

// x on [a, b] within the tolerances: 1 on, 0 off, negative when the kernel
// failed (a failure is never read as "off").
inline int32_t onSeg(const double* x, const double* a, const double* b, const double* ftolA,
                     double* t = nullptr) {
    double tt = 0.0;
    const int32_t r = FkPntOnSeg(x, 3, a, b, ftolA[0], ftolA[1], &tt);
    if (r < 0) return r;
    if (t) *t = tt;
    return r == 0 ? 1 : 0;
}

// Stepping round a closed loop of a boundary-point-like table (1-based;
// seflg 1 first point, 2 closing point, seno the other end). Backward from
// a first point goes to the point before its closing point; forward from a
// closing point goes to the first point after... the first point. Returns
// 0 when the step leaves the table.
template <class P>
int32_t prevPt(const P* tbl, int32_t n, int32_t k) {
    const int32_t r = tbl[k - 1].seflg == FSE_FIRST ? tbl[k - 1].seno - 1 : k - 1;
    return r >= 1 && r <= n ? r : 0;
}
template <class P>
int32_t nextPt(const P* tbl, int32_t n, int32_t k) {
    const int32_t r = tbl[k - 1].seflg == FSE_LAST ? tbl[k - 1].seno : k + 1;
    return r >= 1 && r <= n ? r : 0;
}

// Releases the point arrays of lines from..num-1 and sets the count back.
inline void dropLines(srfLn* tbl, int32_t from, int32_t* num) {
    for (int32_t i = from; i < *num; ++i) {
        RsMemFree(tbl[i].pntSP);
        tbl[i].pntSP = nullptr;
        tbl[i].numPnt = 0;
    }
    *num = from;
}

// Shrinks the line table to exactly its count when its capacity is larger.
inline bool shrinkLines(srfLn** tbl, int32_t alc, int32_t num) {
    if (!*tbl || num >= alc) return true;
    void* p = RsMemRealloc(*tbl, sizeof(srfLn) * size_t(num));
    if (!p) return false;
    *tbl = static_cast<srfLn*>(p);
    return true;
}

// Reverses the points of a line.
inline void reverse(blnInf* ln) {
    for (int32_t i = 0, j = ln->numPnt - 1; i < j; ++i, --j) {
        fpt t = ln->pntSP[i];
        ln->pntSP[i] = ln->pntSP[j];
        ln->pntSP[j] = t;
    }
}

// Trace dump of one line (its number in the table, head, points, box), and
// of lines from..num-1 of the table.
void snapLine(int32_t no, const srfLn& l);
void snapLines(const srfLn* tbl, int32_t from, int32_t num);

// Normal at point p of face `fno` interpolated from its vertex normals
// (barycentric in the face's plane, clamped), normalised; false when the
// face gives none.
bool faceNormal(const mdlFac* facSP, const mdlVtx* vtxSP, int32_t fno, const double* p,
                double* nrm);

}  // namespace kq::flt

#endif
