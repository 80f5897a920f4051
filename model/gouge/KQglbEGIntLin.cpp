// Touches and crossing of two segments of the gouge chain.
#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77814, "KQglbEGIntLin"};

using namespace kq::gau;

struct Line {
    const double* s;
    double d[3];
    double len;
};

Line glbLine(const double* s, const double* e) {
    Line l{s, {0, 0, 0}, 0.0};
    double v[3];
    sub(e, s, v);
    l.len = len(v);
    unit(v, l.d);
    return l;
}

// One probe: point p onto line l. 1 counted (case by w), 0 not, -1 kernel
// failure. A line without length has no direction to project on; the
// probe from its own end onto the other line covers a touch there.
int32_t glbProbe(const double* p, const Line& l, const double* tol, int32_t atStart, int32_t atEnd,
                 int32_t inside, double* xpnt, int32_t* cs) {
    if (l.len < 1e-14) return 0;
    double w = 0.0, d = 0.0;
    if (FkPntPrjLin(3, p, 3, l.s, l.d, tol, xpnt, &w, &d) < 0) return -1;
    const double t = tol[0];
    if (!(d < t && -t < w && w < l.len + t)) return 0;
    *cs = w < t ? atStart : w > l.len - t ? atEnd : inside;
    return 1;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEGIntLin(double* l1s, double* l1e, double* l2s, double* l2e,
                                           double* tolA, int32_t* xnum, int32_t* xstatA,
                                           double* xpntA) {
    kq::Frame f(kDsc);
    *xnum = 0;
    xstatA[0] = xstatA[1] = EGX_NONE;
    const Line L1 = glbLine(l1s, l1e), L2 = glbLine(l2s, l2e);

    // End probes, while fewer than two results are found.
    struct Probe {
        const double* p;
        const Line* l;
        int32_t s, e, in;
    } probes[4] = {{l1s, &L2, EGX_AC, EGX_AD, EGX_AIN},
                   {l1e, &L2, EGX_BC, EGX_BD, EGX_BIN},
                   {l2s, &L1, EGX_AC, EGX_BC, EGX_CIN},
                   {l2e, &L1, EGX_AD, EGX_BD, EGX_DIN}};
    for (const Probe& pr : probes) {
        if (*xnum >= 2) break;
        int32_t cs = 0;
        const int32_t r = glbProbe(pr.p, *pr.l, tolA, pr.s, pr.e, pr.in, xpntA, &cs);
        if (r < 0) return f.ret(EGINTLIN_KERNEL);
        if (r == 1) xstatA[(*xnum)++] = cs;
    }
    if (*xnum > 0) return f.ret(EGINTLIN_OK);

    // No touch: a proper crossing of the two lines inside both segments.
    if (L1.len < 1e-14 || L2.len < 1e-14) return f.ret(EGINTLIN_OK);
    double c1[3], c2[3], t1 = 0.0, t2 = 0.0, d = 0.0;
    const int32_t r = FkLinLinNea(l1s, L1.d, l2s, L2.d, tolA, c1, c2, &t1, &t2, &d);
    if (r < 0) return f.ret(EGINTLIN_KERNEL);
    if (r == 1 || r == 2) return f.ret(EGINTLIN_OK);
    const double t = tolA[0];
    if (t <= t1 && t1 <= L1.len - t && t <= t2 && t2 <= L2.len - t && d <= t) {
        xstatA[0] = EGX_CROSS;
        copy3(c1, xpntA);
        *xnum = 1;
    }
    return f.ret(EGINTLIN_OK);
}
