// B-spline basis functions (Cox–de Boor, with first derivatives).
#include "fk_int.h"

namespace fkint {

// Finds the knot span holding a parameter and evaluates the deg + 1 basis functions that can be
// nonzero there. basisDers takes the span findSpan returns, and knotsValid checks the knot
// conditions both rely on. Parameters outside the domain get its first or last non-empty span.
int32_t findSpan(int32_t ncp, int32_t deg, double t, const double* knt) {
    const int32_t n = ncp - 1;
    if (t >= knt[n + 1]) {
        // The closed end belongs to the last non-empty span.
        int32_t s = n;
        while (s > deg && knt[s] >= knt[n + 1]) --s;
        return s;
    }
    if (t <= knt[deg]) {
        int32_t s = deg;
        while (s < n && knt[s + 1] <= knt[deg]) ++s;
        return s;
    }
    // Keeps knt[lo] <= t < knt[hi], so an interior knot belongs to the span on its right: deg 2,
    // knots 0 0 0 1 2 2 2, t = 1 gives 3.
    int32_t lo = deg, hi = n + 1;
    while (hi - lo > 1) {
        int32_t mid = (lo + hi) / 2;
        if (t < knt[mid])
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

void basisDers(int32_t span, double t, int32_t deg, const double* knt, double* N, double* D) {
    double ndu[kMaxDeg + 1][kMaxDeg + 1];
    double left[kMaxDeg + 1], right[kMaxDeg + 1];
    ndu[0][0] = 1.0;
    for (int32_t j = 1; j <= deg; ++j) {
        left[j] = t - knt[span + 1 - j];
        right[j] = knt[span + j] - t;
        double saved = 0.0;
        for (int32_t r = 0; r < j; ++r) {
            // Lower triangle: knot differences, reused for the derivatives. Each one covers the
            // whole span, so a non-empty span never divides by zero.
            ndu[j][r] = right[r + 1] + left[j - r];
            double tmp = ndu[r][j - 1] / ndu[j][r];
            ndu[r][j] = saved + right[r + 1] * tmp;
            saved = left[j - r] * tmp;
        }
        ndu[j][j] = saved;
    }
    for (int32_t r = 0; r <= deg; ++r) N[r] = ndu[r][deg];
    if (!D) return;
    if (deg == 0) {
        D[0] = 0.0;
        return;
    }
    for (int32_t r = 0; r <= deg; ++r) {
        double d = 0.0;
        // The first and last functions have only one lower-degree neighbour.
        if (r >= 1) d += ndu[r - 1][deg - 1] / ndu[deg][r - 1];
        if (r <= deg - 1) d -= ndu[r][deg - 1] / ndu[deg][r];
        D[r] = deg * d;
    }
}

bool knotsValid(int32_t deg, int32_t ncp, const double* knt) {
    if (!knt || deg < 1 || deg > kMaxDeg || ncp <= deg) return false;
    for (int32_t i = 0; i < ncp + deg + 1; ++i)
        if (!std::isfinite(knt[i]) || (i > 0 && knt[i] < knt[i - 1])) return false;
    // Guarantees findSpan a non-empty span to return.
    return knt[deg] < knt[ncp];
}

int32_t countBreaks(int32_t nknt, const double* knt, int32_t deg, double* brk) {
    const int32_t ncp = nknt - deg - 1;
    int32_t n = 0;
    // Repeated knots collapse, so brk needs room for at most ncp - deg + 1 values.
    for (int32_t i = deg; i <= ncp; ++i)
        if (n == 0 || knt[i] > brk[n - 1]) brk[n++] = knt[i];
    return n;
}

}  // namespace fkint
