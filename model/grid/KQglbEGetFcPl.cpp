// Unit normal of a triangle, and whether the triangle is degenerate.
#include "KQglbMdl.h"
#include "KQglbMsh.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77782, "KQglbEGetFcPl"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbEGetFcPl(double* p1, double* p2, double* p3, double tol,
                                           double* nrm) {
    kq::Frame f(kDsc);
    using namespace kq::msh;

    // Side lengths
    const bool degen = dist(p2, p1) < tol || dist(p3, p2) < tol || dist(p1, p3) < tol;

    // Normal; a triangle without a direction gets the zero vector rather
    // than a division by zero
    double a[3], b[3];
    sub(p2, p1, a);
    sub(p3, p2, b);
    cross(a, b, nrm);
    const double l = len(nrm);
    if (l > 0.0) {
        nrm[0] /= l;
        nrm[1] /= l;
        nrm[2] /= l;
    } else {
        nrm[0] = nrm[1] = nrm[2] = 0.0;
    }
    return f.ret(degen ? EGETFCPL_DEGEN : EGETFCPL_OK);
}
