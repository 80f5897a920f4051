// Removal of repeated points from a closed outline.
#include "KQglbLnkWrk.h"

namespace {
// Points are packed in place, each compared with the last one kept, and the outline is closed
// again with its first point.
const RsTrcDsc kDsc = {FLT_TRC_ERASAMEP, "KQglbEraSameP"};
}

extern "C" KQGLB_API int32_t KQglbEraSameP(lnInf* lnInfSP, double dtol) {
    kq::Frame f(kDsc);
    lnInf& o = *lnInfSP;
    auto vanish = [&] {
        kq::flt::vanish(o, kDsc.name);
        return f.ret(ERASAMEP_VANISHED);
    };
    if (o.numPnt < 3 || !o.pntSP) return vanish();
    double* P = o.pntSP;
    double mn[3] = {1e10, 1e10, 1e10}, mx[3] = {-1e10, -1e10, -1e10};
    int32_t kept = 1;
    for (int32_t i = 1; i < o.numPnt; ++i) {
        const double* p = P + 3 * i;
        // Small steps add up this way: with a tolerance of 0.1 and x = 0, 0.06, 0.12, the second
        // point goes but the third stays, 0.12 away from the first.
        if (kq::vec::distSq3(p, P + 3 * (kept - 1)) < dtol) continue;
        double* q = P + 3 * kept++;
        for (int k = 0; k < 3; ++k) {
            q[k] = p[k];
            if (q[k] < mn[k]) mn[k] = q[k];
            if (q[k] > mx[k]) mx[k] = q[k];
        }
    }
    // Closed again, also when its own closing point was dropped
    kq::vec::copy3(P, P + 3 * (kept - 1));
    // kept includes the closing point, so fewer than 3 means at most one distinct point.
    if (kept < 3) return vanish();
    o.numPnt = kept;
    kq::vec::copy3(mn, o.minA);
    kq::vec::copy3(mx, o.maxA);
    return f.ret(ERASAMEP_OK);
}
