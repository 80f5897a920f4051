#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "KQglbAna.h"
#include "KQglbAnaWrk.h"
#include "KQglbPhGeo.h"
#include "KQglbTrc.h"

namespace {

const RsTrcDsc kDsc = {75606, "KQglbPhSrtFac"};

constexpr int32_t kCoarseMin = 30;
constexpr double kNarrow = 1e-6;

// Box of one patch: its vertices, or its outline widened by tol.
void glbBox(const phPatch& p, double tol, double* b) {
    for (int a = 0; a < 3; ++a) b[2 * a] = DBL_MAX, b[2 * a + 1] = -DBL_MAX;
    for (int32_t i = 0; i < kq::phCorners(p); ++i) {
        double q[3];
        kq::phCorner(p, i, q);
        for (int a = 0; a < 3; ++a) b[2 * a] = std::min(b[2 * a], q[a]), b[2 * a + 1] = std::max(b[2 * a + 1], q[a]);
    }
    if (p.segnum != 0)
        for (int a = 0; a < 3; ++a) b[2 * a] -= tol, b[2 * a + 1] += tol;
}

// Boxes for the patches without one (all of them after a new chunk, the
// rest after an earlier failure), and the set's box over all.
int32_t glbBoxAll(phPatchSet* set, double tol) {
    bool need = false;
    for (int32_t k = 0; k < set->patnum && !need; ++k) need = set->patA[k].mnmxP == nullptr;
    if (!need) return KQ_SRT_OK;
    for (int a = 0; a < 3; ++a) set->mnmxA[2 * a] = DBL_MAX, set->mnmxA[2 * a + 1] = -DBL_MAX;
    for (int32_t k = 0; k < set->patnum; ++k) {
        phPatch& p = set->patA[k];
        if (!p.mnmxP) {
            double* b = kq::arenaGet<double>(6);
            if (!b) return KQ_SRT_ERR_MEM;
            glbBox(p, tol, b);
            p.mnmxP = b;
        }
        for (int a = 0; a < 3; ++a) {
            set->mnmxA[2 * a] = std::min(set->mnmxA[2 * a], p.mnmxP[2 * a]);
            set->mnmxA[2 * a + 1] = std::max(set->mnmxA[2 * a + 1], p.mnmxP[2 * a + 1]);
        }
    }
    return KQ_SRT_OK;
}

// A patch's key and its place, so that the bisection moves 12-byte items
// instead of whole records; the records are then moved once.
struct Item {
    double key;
    int32_t idx;
};

// A range of items waiting with its value interval.
struct Rng {
    int32_t b, e;
    double lo, hi;
    double kmin, kmax;  // extent of the range's keys
};

// Bisection of value intervals: items with key ≥ mid go to the front.
// Ranges below minLen items or with an interval narrower than 1e-6 stay;
// a range of two is put in order by one comparison when minLen is 2. The
// waiting ranges are disjoint and not empty, so n + 1 slots hold them.
// Halvings that leave every key on one side move nothing and only narrow
// the interval, so they are taken without a pass over the items; each
// pass finds the key extent of both sides for the next step.
void glbBisect(Item* a, Rng* stack, int32_t n, double lo, double hi, int32_t minLen) {
    if (n < 1) return;
    double kmin0 = a[0].key, kmax0 = kmin0;
    for (int32_t k = 1; k < n; ++k) kmin0 = std::min(kmin0, a[k].key), kmax0 = std::max(kmax0, a[k].key);
    int32_t top = 0;
    stack[top++] = {0, n, lo, hi, kmin0, kmax0};
    while (top > 0) {
        Rng r = stack[--top];
        for (;;) {
            const int32_t len = r.e - r.b;
            if (len < minLen || len < 2 || !(r.hi - r.lo >= kNarrow)) break;
            if (len == 2 && minLen <= 2) {
                if (a[r.b + 1].key > a[r.b].key) std::swap(a[r.b], a[r.b + 1]);
                break;
            }
            double mid = (r.lo + r.hi) * 0.5;
            bool narrow = false;
            while (r.kmin >= mid || r.kmax < mid) {
                if (r.kmin >= mid) r.lo = mid;
                else r.hi = mid;
                if (!(r.hi - r.lo >= kNarrow)) {
                    narrow = true;
                    break;
                }
                mid = (r.lo + r.hi) * 0.5;
            }
            if (narrow) break;
            double fmin = HUGE_VAL, fmax = -HUGE_VAL, bmin = HUGE_VAL, bmax = -HUGE_VAL;
            int32_t i = r.b, j = r.e - 1;
            while (i <= j) {
                if (a[i].key >= mid) {
                    fmin = std::min(fmin, a[i].key), fmax = std::max(fmax, a[i].key);
                    ++i;
                } else if (a[j].key < mid) {
                    bmin = std::min(bmin, a[j].key), bmax = std::max(bmax, a[j].key);
                    --j;
                } else {
                    std::swap(a[i], a[j]);
                    fmin = std::min(fmin, a[i].key), fmax = std::max(fmax, a[i].key);
                    bmin = std::min(bmin, a[j].key), bmax = std::max(bmax, a[j].key);
                    ++i, --j;
                }
            }
            // Both sides hold items: mid lies within the keys' extent.
            stack[top++] = {i, r.e, r.lo, mid, bmin, bmax};
            r = {r.b, i, mid, r.hi, fmin, fmax};
        }
    }
}

// Orders n patches by the bisection of key(patch) over [lo, hi]: the items
// are ordered, then each record is moved to its place along the cycles
// of the permutation (one spare record).
template <class Key>
void glbOrder(phPatch* p, Item* it, Rng* stack, int32_t n, double lo, double hi, int32_t minLen,
              Key key) {
    for (int32_t k = 0; k < n; ++k) it[k] = {key(p[k]), k};
    glbBisect(it, stack, n, lo, hi, minLen);
    for (int32_t k = 0; k < n; ++k) {
        if (it[k].idx < 0 || it[k].idx == k) continue;
        const phPatch spare = p[k];
        int32_t dst = k;
        for (;;) {
            const int32_t src = it[dst].idx;
            it[dst].idx = -1;
            if (src == k) {
                p[dst] = spare;
                break;
            }
            p[dst] = p[src];
            dst = src;
        }
    }
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbPhSrtFac(int32_t mode, int64_t rsv, double tol, phPatchSet* set) {
    (void)rsv;
    kq::Frame f(kDsc);
    if (!set) return KQ_SRT_OK;
    kq::dbgLine(" numpatch = <%d>", set->patnum);
    if (set->patnum < 1 || !set->patA) return KQ_SRT_OK;

    // Boxes.
    if (glbBoxAll(set, tol) != KQ_SRT_OK) return KQ_SRT_ERR_MEM;
    if (mode != KQ_SRT_REORDER) return KQ_SRT_OK;

    // The work tables of the orders, from the arena.
    const int32_t n = set->patnum;
    Item* it = kq::arenaGet<Item>(size_t(n));
    Rng* stack = kq::arenaGet<Rng>(size_t(n) + 1);
    if (!it || !stack) return KQ_SRT_ERR_MEM;

    // Coarse order along the longer horizontal axis.
    if (n > KQ_PH_BLOCK) {
        const bool alongX = set->mnmxA[1] - set->mnmxA[0] > set->mnmxA[3] - set->mnmxA[2];
        const int ax = alongX ? 1 : 3;
        glbOrder(set->patA, it, stack, n, set->mnmxA[ax - 1], set->mnmxA[ax], kCoarseMin,
                 [ax](const phPatch& p) { return p.mnmxP[ax]; });
    }
    // Descending tops within each block.
    for (int32_t b = 0; b < n; b += KQ_PH_BLOCK) {
        const int32_t len = std::min(KQ_PH_BLOCK, n - b);
        double lo = DBL_MAX, hi = -DBL_MAX;
        for (int32_t k = b; k < b + len; ++k) {
            const phPatch& p = set->patA[k];
            if (p.vldflg == 0) continue;
            lo = std::min(lo, p.mnmxP[4]);
            hi = std::max(hi, p.mnmxP[5]);
        }
        glbOrder(set->patA + b, it, stack, len, lo, hi, 2, [](const phPatch& p) { return p.mnmxP[5]; });
    }
    return KQ_SRT_OK;
}
