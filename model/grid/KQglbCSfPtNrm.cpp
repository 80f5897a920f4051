// Point and unit normal of a kernel surface, with the normal of a nearby
// regular point where the surface is singular.
#include <cmath>
#include <cstring>

#include "KQglbMdl.h"
#include "KQglbMsh.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77773, "KQglbCSfPtNrm"};

// A normal the kernel computed (unit length), not the zero it leaves
// where it has none.
bool glbUnit(const double* n) {
    const double l = kq::msh::dot(n, n);
    return std::isfinite(l) && std::fabs(l - 1.0) < 1e-9;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbCSfPtNrm(ysrfSP* srf, double* uv, int32_t nflg, double* tolA,
                                           double* pnt, double* nrm) {
    kq::Frame f(kDsc);
    auto ret = [&f](int32_t sts) { return f.ret(sts, "status ="); };
    if (pnt) std::memset(pnt, 0, sizeof(double) * 3);
    if (nflg && nrm) std::memset(nrm, 0, sizeof(double) * 3);
    if (!srf || !srf->bsrf_p || !uv || !pnt || (nflg && (!nrm || !tolA)))
        return ret(CSFPTNRM_FAIL);

    // Evaluation
    FkSrfEvl e{};
    double n[3] = {0, 0, 0};
    int32_t st = FkSrfEval(srf->bsrf_p, uv, nflg ? 1 : 0, &e, nflg ? n : nullptr);
    if (st < 0 || st == 2 || st == 4) return ret(CSFPTNRM_FAIL);
    double p[3];
    std::memcpy(p, e.pnt, sizeof p);
    if (!nflg) {
        std::memcpy(pnt, p, sizeof p);
        return ret(CSFPTNRM_REGULAR);
    }

    // Singular point where the kernel knows the limit normal (the axis at
    // a sphere's pole, the generator's normal at a cone's apex): that
    // normal is exact, where a step off the pole would tilt it by the
    // step and turn an offset pole into a ring.
    int32_t res = CSFPTNRM_REGULAR;
    if (st == 3 && glbUnit(n)) {
        std::memcpy(pnt, p, sizeof p);
        std::memcpy(nrm, n, sizeof n);
        return ret(CSFPTNRM_POLE);
    }

    // Singular point without one: the pole's normal is that of the first
    // regular point beside it, and the point moves onto the pole. Small or
    // parallel derivatives: the normal of a nearby regular point, the
    // point stays. A failed search leaves no normal worth handing out, so
    // it fails the call.
    if (st == 3 || kq::msh::smallDer(e)) {
        double q[3];
        std::memcpy(q, p, sizeof q);
        if (KQglbPolNVCal(srf, uv, q, tolA, n) != POLNVCAL_OK) return ret(CSFPTNRM_FAIL);
        if (st == 3) std::memcpy(p, q, sizeof p);
        res = st == 3 ? CSFPTNRM_POLE : CSFPTNRM_SMALL;
    }

    std::memcpy(pnt, p, sizeof p);
    std::memcpy(nrm, n, sizeof n);
    return ret(res);
}
