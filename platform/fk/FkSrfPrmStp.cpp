#include <algorithm>

#include "fk_int.h"

using namespace fkint;

namespace {

// Speed samples per direction over the area.
constexpr int kStpSamples = 9;

}  // namespace

// Statuses: 0 done, kErrArg bad arguments, kErrKind a broken record.
extern "C" int32_t FkSrfPrmStp(const ysrfSP* srf, const double tolA[2], double* du, double* dv) {
    int32_t sts = 0;
    if (PfFault("FkSrfPrmStp", 0, &sts)) return sts;
    if (du) *du = 0.0;
    if (dv) *dv = 0.0;
    if (!srf || !tolA || !du || !dv || !(tolA[0] > 0.0)) return kErrArg;
    const SrfRef r = srfRef(srf);
    if (!r.def) return kErrKind;
    double a[4];
    srfArea(r, a);
    // The fastest speed along each direction bounds how far one step moves;
    // it depends only on the surface and its area, so the record keeps it.
    double su = 0.0, sv = 0.0;
    if (!r.srf || !stpCacheGet(r.srf, a, &su, &sv)) {
        for (int j = 0; j < kStpSamples; ++j)
            for (int i = 0; i < kStpSamples; ++i) {
                FkSrfEvl e;
                const double u = a[0] + (a[1] - a[0]) * i / (kStpSamples - 1);
                const double v = a[2] + (a[3] - a[2]) * j / (kStpSamples - 1);
                const int32_t st = srfEval(r.def, u, v, &e, nullptr, nullptr);
                if (st < 0 || st == 2) continue;
                su = std::max(su, norm(v3(e.su)));
                sv = std::max(sv, norm(v3(e.sv)));
            }
        if (r.srf) stpCachePut(const_cast<ysrfSP*>(r.srf), a, su, sv);
    }
    // Steps of about tolA[0], never more than a hundredth of the area and
    // never zero where a direction does not move the point.
    const double eu = std::fabs(a[1] - a[0]), ev = std::fabs(a[3] - a[2]);
    const double cu = eu > 0.0 ? 0.01 * eu : 1e-6, cv = ev > 0.0 ? 0.01 * ev : 1e-6;
    *du = su > 0.0 ? std::min(tolA[0] / su, cu) : cu;
    *dv = sv > 0.0 ? std::min(tolA[0] / sv, cv) : cv;
    return kOk;
}
