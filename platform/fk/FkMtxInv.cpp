#include <algorithm>

#include "fk_int.h"

using namespace fkint;

// Gauss-Jordan elimination with partial pivoting on a copy, so that inv may
// alias m and a singular matrix leaves inv as it was.
namespace {

constexpr int32_t kSingular = 1;
// A pivot no larger than this fraction of the largest entry is taken as zero.
constexpr double kPivRel = 1e-14;

}  // namespace

extern "C" KQPLAT_API int32_t FkMtxInv(const double m[16], double inv[16]) {
    int32_t sts = 0;
    if (PfFault("FkMtxInv", 0, &sts)) return sts;
    if (!m || !inv) return kErrArg;

    double a[4][8];
    double big = 0.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            if (!std::isfinite(m[4 * r + c])) return kErrArg;
            a[r][c] = m[4 * r + c];
            a[r][4 + c] = r == c ? 1.0 : 0.0;
            big = std::max(big, std::fabs(m[4 * r + c]));
        }
    if (!(big > 0.0)) return kSingular;

    for (int c = 0; c < 4; ++c) {
        int piv = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        if (std::fabs(a[piv][c]) <= kPivRel * big) return kSingular;
        if (piv != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[piv][k]);
        const double d = 1.0 / a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] *= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c || a[r][c] == 0.0) continue;
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) inv[4 * r + c] = a[r][4 + c];
    return kOk;
}
