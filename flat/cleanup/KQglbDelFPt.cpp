// Simplification of a closed outline: repeated points, then points that a
// chord covers within the tolerance.
#include "KQglbLnkWrk.h"

namespace {
// An outline first loses its repeated points through KQglbEraSameP; then a chord is stretched
// along it, and the points it covers are marked. The unmarked points are packed to the front of
// the same array, closed again and reallocated to size. A second KQglbEraSameP pass follows, and
// at several stages an outline left with too few points is reported as vanished. dtol is a squared
// distance throughout.
const RsTrcDsc kDsc = {FLT_TRC_DELFPT, "KQglbDelFPt"};

// kKept has to be 0, because marks are read before they are written and rely on the zeroed
// allocation.
enum : int32_t { kKept = 0, kCovered = 1, kNearStart = 2 };
}  // namespace

extern "C" KQGLB_API int32_t KQglbDelFPt(lnInf* lnInfSP, double dtol) {
    kq::Frame f(kDsc);
    lnInf& o = *lnInfSP;
    auto vanish = [&] {
        kq::flt::vanish(o, kDsc.name);
        return f.ret(DELFPT_VANISHED);
    };
    int32_t r = KQglbEraSameP(&o, dtol);
    if (r < 0)
        return f.ret(kq::fail(DELFPT_ERASE, "\n### %s ERROR(%d): KQglbEraSameP Error (%d)\n", kDsc.name,
                              DELFPT_ERASE, r));
    if (r == ERASAMEP_VANISHED) return f.ret(DELFPT_VANISHED);
    // The last entry repeats the first, so m counts the distinct points; n = 3 leaves two, which
    // enclose nothing.
    const int32_t n = o.numPnt, m = n - 1;
    if (n <= 3) return vanish();
    auto* mark = static_cast<int32_t*>(RsMemCAlloc(FLT_TRC_DELFPT, sizeof(int32_t) * size_t(n)));
    if (!mark)
        return f.ret(kq::fail(DELFPT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              DELFPT_NOMEM));
    double* P = o.pntSP;
    // Index m, the closing point, wraps to 0 and so shares the first point's mark.
    auto W = [m](int32_t i) { return i % m; };
    auto X = [&](int32_t i) { return P + 3 * W(i); };
    // The chord grows from s while every point it passes lies within the
    // tolerance of it. A chord ends at the closing point at the latest, so
    // the first point always stays.
    int32_t s = 0, c = 2;
    while (s < m && c <= m) {
        int32_t e = W(c);
        const int32_t q = W(c - 1);
        bool done = false;
        while (mark[e] != kKept) {
            if (e == W(s) || ++c > m) {
                done = true;
                break;
            }
            e = W(c);
        }
        if (done || e == W(s)) break;
        // An end this close to the start gives the chord no usable direction, so the point before
        // it is erased and the chord reaches one further.
        if (kq::vec::distSq3(X(s), X(e)) < dtol) {
            if (q != W(s)) {
                mark[q] = kNearStart;
                kq::dbgLine("erase  %5d", q);
            }
            ++c;
            continue;
        }
        double A[3];
        kq::vec::sub3(X(e), X(s), A);
        const double aa = kq::vec::dot3(A, A);
        bool ended = false;
        // Points dropped under a shorter chord are measured again, since the longer chord can run
        // in another direction.
        for (int32_t k = s + 1; k <= c - 1 && !ended; ++k) {
            if (mark[W(k - 1 + m)] == kNearStart) continue;
            double B[3], C[3];
            kq::vec::sub3(X(k), X(s), B);
            kq::vec::cross3(B, A, C);
            const double bb = kq::vec::dot3(B, B);
            // Squared distance from the chord's line: for the chord (0,0)-(10,0) and the point
            // (5,0.1), 1 / 100 = 0.01, which is 0.1 squared. A deviation equal to the tolerance
            // already ends the chord.
            const double dev = kq::vec::dot3(C, C) / (aa > bb ? aa : bb);
            if (dev >= dtol) ended = true;
        }
        if (!ended) {
            mark[q] = kCovered;
            kq::dbgLine("delete %5d", q);
            ++c;
        } else {
            // The last end that still worked becomes the new start. If the chord from 0 fails at c
            // = 4, point 3 stays and the next chord tried is 3 to 5.
            s = c - 1;
            c = s + 2;
        }
    }
    mark[m] = mark[0];
    int32_t kept = 0;
    double mn[3] = {1e10, 1e10, 1e10}, mx[3] = {-1e10, -1e10, -1e10};
    for (int32_t i = 0; i < m; ++i) {
        if (mark[i] != kKept) continue;
        // kept never exceeds i, so packing in place overwrites no point still to be read.
        double* d = P + 3 * kept++;
        for (int k = 0; k < 3; ++k) {
            d[k] = P[3 * i + k];
            if (d[k] < mn[k]) mn[k] = d[k];
            if (d[k] > mx[k]) mx[k] = d[k];
        }
    }
    RsMemFree(mark);
    if (kept + 1 <= 3) return vanish();
    // At most m points were kept, so the slot for the closing copy lies inside the old array.
    kq::vec::copy3(P, P + 3 * kept);
    ++kept;
    void* np = RsMemRealloc(o.pntSP, sizeof(double) * 3 * size_t(kept));
    if (!np)
        return f.ret(kq::fail(DELFPT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              DELFPT_NOMEM));
    o.pntSP = static_cast<double*>(np);
    o.numPnt = kept;
    kq::vec::copy3(mn, o.minA);
    kq::vec::copy3(mx, o.maxA);
    // Points that were apart can now be neighbours closer than the tolerance.
    r = KQglbEraSameP(&o, dtol);
    if (r < 0)
        return f.ret(kq::fail(DELFPT_ERASE, "\n### %s ERROR(%d): KQglbEraSameP Error (%d)\n", kDsc.name,
                              DELFPT_ERASE, r));
    if (r == ERASAMEP_VANISHED) return f.ret(DELFPT_VANISHED);
    return f.ret(DELFPT_OK);
}
