// Shared helpers of the flat-area stages: line-table dumps and the face
// normal that stands in for a missing offset direction.
#include "KQglbFltWrk.h"

#include <cmath>

namespace kq::flt {

// Dumps line tables to the trace and works out a unit normal at a point of a face. The dumps
// return at once when the trace is off, and they number lines and points from 1. The normal blends
// the three vertex normals by the point's weights in the triangle.
void snapLine(int32_t no, const srfLn& l) {
    if (!dbgOn()) return;
    dbgLine("%3d:srfNo=%3d, status=%2d, numPnt=%5d", no, l.srfNo, l.status, l.numPnt);
    for (int32_t k = 0; l.pntSP && k < l.numPnt; ++k)
        dbgLine("    P(%5d) %12.6f,%12.6f%12.6f [%d]", k + 1, l.pntSP[k].x, l.pntSP[k].y,
                l.pntSP[k].z, l.pntSP[k].flag);
    dumpD("minA", l.minA, 3, 3);
    dumpD("maxA", l.maxA, 3, 3);
}

void snapLines(const srfLn* tbl, int32_t from, int32_t num) {
    if (!dbgOn()) return;
    dbgLine("### srfLnSP Table snap ###");
    for (int32_t i = from; i < num; ++i) snapLine(i + 1, tbl[i]);
}

bool faceNormal(const mdlFac* facSP, const mdlVtx* vtxSP, int32_t fno, const double* p,
                double* nrm) {
    if (fno < 1) return false;
    const mdlFac& f = facSP[fno - 1];
    const double* a = vtxSP[f.vtxno[0] - 1].pntA;
    const double* b = vtxSP[f.vtxno[1] - 1].pntA;
    const double* c = vtxSP[f.vtxno[2] - 1].pntA;
    double e1[3], e2[3], q[3];
    vec::sub3(b, a, e1);
    vec::sub3(c, a, e2);
    vec::sub3(p, a, q);
    const double d11 = vec::dot3(e1, e1), d12 = vec::dot3(e1, e2), d22 = vec::dot3(e2, e2);
    // This is the squared length of e1 × e2, so it is 0 for a face without area, and the equal
    // weights of 1/3 then stay. With e1 = (2,0,0), e2 = (0,2,0) and q = (1,0.5,0), den is 16, w1
    // 0.5 and w2 0.25.
    const double den = d11 * d22 - d12 * d12;
    double w1 = 1.0 / 3.0, w2 = 1.0 / 3.0;
    if (den > 0.0) {
        const double q1 = vec::dot3(q, e1), q2 = vec::dot3(q, e2);
        w1 = (d22 * q1 - d12 * q2) / den;
        w2 = (d11 * q2 - d12 * q1) / den;
        w1 = std::fmin(1.0, std::fmax(0.0, w1));
        // Limiting w2 by what w1 leaves keeps w0 from going negative: 0.7 and 0.6 become 0.7 and
        // 0.3, with w0 = 0.
        w2 = std::fmin(1.0 - w1, std::fmax(0.0, w2));
    }
    const double w0 = 1.0 - w1 - w2;
    double n[3];
    for (int k = 0; k < 3; ++k)
        n[k] = w0 * vtxSP[f.vtxno[0] - 1].nrmA[k] + w1 * vtxSP[f.vtxno[1] - 1].nrmA[k] +
               w2 * vtxSP[f.vtxno[2] - 1].nrmA[k];
    const double l = vec::len3(n);
    // Written this way round the test also turns away NaN; nrm is left untouched.
    if (!(l > 0.0)) return false;
    for (int k = 0; k < 3; ++k) nrm[k] = n[k] / l;
    return true;
}

}  // namespace kq::flt
