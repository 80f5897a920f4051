// Helpers of the outer-edge functions shared across their stages: boxes,
// boundary records made from point lists, the error-line forms, the
// snapshot of the edge information, the box-overlap test and the nearest
// point on a polyline.
#ifndef KQGLB_OUTEDGE_EDGINT_H
#define KQGLB_OUTEDGE_EDGINT_H

#include <cmath>
#include <cstdint>

#include "KQglbOutEdg.h"
#include "KQglbTrc.h"

namespace kq::oe {

// An empty interleaved box: every widening then sets it, so a box never
// takes in the origin by accident.
inline void boxInit(double b[6]) {
    for (int k = 0; k < 3; ++k) b[2 * k] = 1.0e9, b[2 * k + 1] = -1.0e9;
}
inline void boxAdd(double b[6], const double o[6]) {
    for (int k = 0; k < 3; ++k) {
        if (o[2 * k] < b[2 * k]) b[2 * k] = o[2 * k];
        if (o[2 * k + 1] > b[2 * k + 1]) b[2 * k + 1] = o[2 * k + 1];
    }
}
inline void boxPnt(double b[6], const double p[3]) {
    for (int k = 0; k < 3; ++k) {
        if (p[k] < b[2 * k]) b[2 * k] = p[k];
        if (p[k] > b[2 * k + 1]) b[2 * k + 1] = p[k];
    }
}
inline void copy3(double* d, const double* s) { d[0] = s[0], d[1] = s[1], d[2] = s[2]; }
inline double dist3(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// A lower bound of the distance of p from the segment a-b: its distance
// from the segment's box. A segment whose bound is no less than the best
// distance so far cannot replace it.
inline double segBoxDist(const double* p, const double* a, const double* b) {
    double s = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double lo = a[k] < b[k] ? a[k] : b[k], hi = a[k] < b[k] ? b[k] : a[k];
        const double d = p[k] < lo ? lo - p[k] : p[k] > hi ? p[k] - hi : 0.0;
        s += d * d;
    }
    return std::sqrt(s);
}

// The middle point of n points: point n/2 for odd n, halfway between
// points n/2 - 1 and n/2 for even n.
inline void midPnt(int32_t n, const edgPnt* p, double m[3]) {
    if (n <= 0 || !p) {
        m[0] = m[1] = m[2] = 0.0;
    } else if (n % 2) {
        copy3(m, p[n / 2].pnt);
    } else {
        for (int k = 0; k < 3; ++k) m[k] = 0.5 * (p[n / 2 - 1].pnt[k] + p[n / 2].pnt[k]);
    }
}

// The derived fields of a boundary whose whole point list is valid: the
// first, last and middle point, the interval {0, n - 1} and the box.
inline void fillWhole(edgBndInf& b) {
    const int32_t n = b.numPnt;
    copy3(b.spnt, b.pntsSP[0].pnt);
    copy3(b.epnt, b.pntsSP[n - 1].pnt);
    midPnt(n, b.pntsSP, b.mpnt);
    b.prm[0] = 0.0;
    b.prm[1] = n - 1;
    boxInit(b.box);
    for (int32_t i = 0; i < n; ++i) boxPnt(b.box, b.pntsSP[i].pnt);
}

// Error lines: "in <label> return sts=<callee>" with our own status, and
// the two memory forms, which print the callee's status.
inline int32_t errIn(const char* name, int32_t sts, const char* label, int32_t callee,
                     const char* verb = "return") {
    return fail(sts, "\n### %s ERROR(%d): in %s %s sts=%d\n", name, sts, label, verb, callee);
}
// A callee's -1 or -2 reported with the memory forms, anything else with
// the error form; our own status is what comes back.
inline int32_t errCallee(const char* name, int32_t sts, const char* label, int32_t callee,
                         const char* verb = "return") {
    if (callee == -1) {
        std::printf("\n### %s ERROR(%d): Memory Alloc in %s\n", name, callee, label);
        std::fflush(stdout);
        RsTrcErrSts(sts);
        return sts;
    }
    if (callee == -2) {
        std::printf("\n### %s ERROR(%d): Memory Free in %s\n", name, callee, label);
        std::fflush(stdout);
        RsTrcErrSts(sts);
        return sts;
    }
    return errIn(name, sts, label, callee, verb);
}

// Every loop with boundaries of the groups, with its division record (null
// when the division records have none for it), in group and loop order;
// the first non-zero answer of fn ends the walk and is returned.
template <class Fn>
int32_t eachDivLoop(int32_t numGrpSrf, edgGSfInf* gsf, const GSfDiv* div, Fn&& fn) {
    for (int32_t g = 0; g < numGrpSrf; ++g) {
        for (int32_t l = 0; l < gsf[g].numLop && gsf[g].lopSP; ++l) {
            edgLopInf& L = gsf[g].lopSP[l];
            if (L.numBnd <= 0 || !L.bndSP) continue;
            const LopDiv* ld = div && div[g].lopDivSP && l < div[g].numLop ? &div[g].lopDivSP[l] : nullptr;
            if (int32_t rc = fn(L, ld); rc != 0) return rc;
        }
    }
    return 0;
}

}  // namespace kq::oe

// The snapshot of the edge information in the trace; no frame of its own,
// written only while the current frame traces. Returns 0.
int32_t glbSnpEdgGSf(int32_t numGrpSrf, const edgGSfInf* gsf);

// Interleaved boxes a and b: 1 apart (on some axis farther than margin),
// 2 overlapping (touching within the margin included).
int32_t glbChkBoxOvl(const double a[6], const double b[6], double margin);

// Nearest point of pnt on the polyline of n point records (3-D segments,
// the first smallest distance wins): foot, polyline parameter prm (snapped
// to a vertex within tolA[0] of the foot) and the unsnapped distance. All
// 0 below two points. 0, or -4 when the kernel fails.
int32_t glbNstPlyPt(int32_t n, const edgPnt* pnts, const double* pnt, const double* tolA,
                    double* foot, double* prm, double* dist);

#endif
