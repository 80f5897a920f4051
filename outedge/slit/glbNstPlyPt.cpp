// Nearest point of a point on a polyline of point records.
#include "KQglbEdgInt.h"
#include "fk.h"

int32_t glbNstPlyPt(int32_t n, const edgPnt* pnts, const double* pnt, const double* tolA,
                    double* foot, double* prm, double* dist) {
    for (int k = 0; k < 3; ++k) foot[k] = 0.0;
    *prm = 0.0;
    *dist = 0.0;
    if (n < 2 || !pnts) return 0;
    double best = 1e9;
    for (int32_t k = 0; k + 1 < n; ++k) {
        double f[3], t, d;
        int32_t ef;
        if (FkPntNeaSeg(3, pnt, 3, pnts[k].pnt, pnts[k + 1].pnt, tolA[0], tolA[1], f, &t, &ef, &d) < 0)
            return -4;
        if (d < best) {
            best = d;
            kq::oe::copy3(foot, f);
            *prm = k + t;
            *dist = d;
        }
    }
    // A foot near a vertex snaps to it: first the segment's first vertex,
    // then its second, as the foot now stands.
    if (*prm != std::floor(*prm)) {
        const int32_t k = static_cast<int32_t>(std::floor(*prm));
        if (kq::oe::dist3(pnts[k].pnt, foot) <= tolA[0]) {
            kq::oe::copy3(foot, pnts[k].pnt);
            *prm = k;
        }
        if (k + 1 < n && kq::oe::dist3(pnts[k + 1].pnt, foot) <= tolA[0]) {
            kq::oe::copy3(foot, pnts[k + 1].pnt);
            *prm = k + 1;
        }
    }
    return 0;
}
