#include <cmath>

#include "KQglbAna.h"
#include "KQglbAnaWrk.h"
#include "KQglbPhGeo.h"
#include "KQglbTrc.h"

namespace {

const RsTrcDsc kDsc = {75604, "KQglbChgPhLin"};

// One edge line from a to b, oriented upwards. Fields that only a line of
// length make sense of are zero for a shorter one, so that no reader sees
// stale arena bytes.
void glbLine(const double a[3], const double b[3], phLine& l) {
    const bool swap = a[2] > b[2];
    const double* s = swap ? b : a;
    const double* e = swap ? a : b;
    for (int k = 0; k < 3; ++k) l.spnt[k] = s[k], l.epnt[k] = e[k], l.v12[k] = e[k] - s[k];
    l.l12 = std::sqrt(l.v12[0] * l.v12[0] + l.v12[1] * l.v12[1] + l.v12[2] * l.v12[2]);
    l.v122d[0] = l.v12[0], l.v122d[1] = l.v12[1], l.v122d[2] = 0.0;
    l.lflg = 0;
    l.l122d = l.sin = l.cos = 0.0;
    if (l.l12 >= 1e-14) {
        l.lflg = 1;
        l.l122d = std::sqrt(l.v12[0] * l.v12[0] + l.v12[1] * l.v12[1]);
        l.sin = l.v12[2] / l.l12;
        l.cos = l.l122d / l.l12;
    }
}

}  // namespace

extern "C" KQGLB_API void KQglbChgPhLin(phPatch* patch) {
    kq::Frame f(kDsc);
    if (!patch) return;
    const int32_t n = kq::phCorners(*patch);
    patch->linA = kq::arenaGet<phLine>(size_t(n));
    if (!patch->linA) return;
    for (int32_t i = 0; i < n; ++i) {
        double a[3], b[3];
        kq::phCorner(*patch, i, a);
        kq::phCorner(*patch, (i + 1) % n, b);
        glbLine(a, b, patch->linA[i]);
    }
}
