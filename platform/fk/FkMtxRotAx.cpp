#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg bad dimension or argument, kErrKind an axis
// without length.
//
// The matrix is row-major 4×4 acting on column vectors: p' = M·(p, 1),
// m[4·r + c]. It turns about the axis through pnt by ang (right-hand rule).
extern "C" int32_t FkMtxRotAx(int32_t dim, const double pnt[3], const double ax[3], double ang,
                              double m[16]) {
    int32_t sts = 0;
    if (PfFault("FkMtxRotAx", 0, &sts)) return sts;
    if (!m) return kErrArg;
    for (int k = 0; k < 16; ++k) m[k] = (k % 5 == 0) ? 1.0 : 0.0;
    if (dim != 3 || !finite3(pnt) || !finite3(ax) || !std::isfinite(ang)) return kErrArg;
    const V3 n = unit(v3(ax));
    if (!(norm(n) > 0.0)) return kErrKind;
    // Rodrigues: R = c·I + s·[n]× + (1 - c)·n nᵀ.
    const double c = std::cos(ang), s = std::sin(ang), w = 1.0 - c;
    const double R[3][3] = {
        {c + w * n.x * n.x, w * n.x * n.y - s * n.z, w * n.x * n.z + s * n.y},
        {w * n.y * n.x + s * n.z, c + w * n.y * n.y, w * n.y * n.z - s * n.x},
        {w * n.z * n.x - s * n.y, w * n.z * n.y + s * n.x, c + w * n.z * n.z}};
    // The translation keeps pnt fixed: t = pnt - R·pnt.
    const double P[3] = {pnt[0], pnt[1], pnt[2]};
    for (int r = 0; r < 3; ++r) {
        double rp = 0.0;
        for (int k = 0; k < 3; ++k) {
            m[4 * r + k] = R[r][k];
            rp += R[r][k] * P[k];
        }
        m[4 * r + 3] = P[r] - rp;
    }
    return kOk;
}
