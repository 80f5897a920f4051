#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, kErrArg bad or missing argument, kErrKind a direction
// without length.
//
// The frame's z axis is the unit direction; its x axis is the world axis
// least aligned with the direction, made square to it, and y = z × x, so
// the frame is right-handed. m maps world points into the frame (rows are
// the frame axes, origin mapped to 0); inv maps frame points back. Both are
// row-major 4×4 acting on column vectors, the layout FkPntTrf reads.
extern "C" int32_t FkMtxNrmFrm(const double org[3], const double dir[3], double m[16],
                               double inv[16]) {
    int32_t sts = 0;
    if (PfFault("FkMtxNrmFrm", 0, &sts)) return sts;
    if (!m || !inv) return kErrArg;
    for (int k = 0; k < 16; ++k) m[k] = inv[k] = (k % 5 == 0) ? 1.0 : 0.0;
    if (!finite3(org) || !finite3(dir)) return kErrArg;
    const V3 z = unit(v3(dir));
    if (!(norm(z) > 0.0)) return kErrKind;
    const double az[3] = {std::fabs(z.x), std::fabs(z.y), std::fabs(z.z)};
    V3 e{0, 0, 0};
    if (az[0] <= az[1] && az[0] <= az[2]) e.x = 1;
    else if (az[1] <= az[2]) e.y = 1;
    else e.z = 1;
    const V3 x = unit(e - dot(e, z) * z);
    const V3 y = cross(z, x);
    const V3 ax[3] = {x, y, z};
    const V3 o = v3(org);
    for (int r = 0; r < 3; ++r) {
        const double row[3] = {ax[r].x, ax[r].y, ax[r].z};
        for (int c = 0; c < 3; ++c) {
            m[4 * r + c] = row[c];
            inv[4 * c + r] = row[c];  // the transpose undoes the turn
        }
        m[4 * r + 3] = -dot(ax[r], o);
    }
    inv[3] = o.x;
    inv[7] = o.y;
    inv[11] = o.z;
    return kOk;
}
