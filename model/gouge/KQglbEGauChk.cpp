// Touch or gouge: partner pairs where the boundary only touches itself at
// a corner are unlinked.
#include <cfloat>
#include <cmath>

#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {579138, "KQglbEGauChk"};

using namespace kq::gau;

// The loop in chain order: position j holds record ring[j] and its point
// P(j). Working in positions keeps every index inside the loop, whatever
// points were appended to the polyline or merged into one record.
struct Loop {
    etmpPly* ply;
    egauHdr* inf;
    int32_t* ring;  // position -> record
    int32_t* pos;   // record -> position, -1 outside the loop
    int32_t n;
    const double* P(int32_t j) const { return pnt(ply, rec(inf, ring[j]).pntno).pntA; }
    int32_t bnd(int32_t j) const { return pnt(ply, rec(inf, ring[j]).pntno).bndid; }
    int32_t back(int32_t k) const { return k <= 0 ? n - 2 : k - 1; }
    int32_t fwd(int32_t k) const { return k + 1 >= n - 1 ? 0 : k + 1; }
};

// First position from start (stepping back or forward) whose point lies at
// least L from P(ref); -1 after more steps than the loop has.
int32_t glbWalk(const Loop& lp, int32_t start, int32_t ref, bool forward, double L) {
    int32_t k = start;
    for (int32_t steps = 0; steps <= lp.n; ++steps) {
        if (k < 0 || k >= lp.n) k = forward ? 0 : lp.n - 2;
        if (dist(lp.P(k), lp.P(ref)) >= L) return k;
        k = forward ? lp.fwd(k) : lp.back(k);
    }
    return -1;
}

void glbDir(const double* to, const double* from, double* u) {
    double v[3];
    sub(to, from, v);
    unit(v, u);
}

// Length of the segments k = a..b-1 (none when a >= b).
double glbLen(const Loop& lp, int32_t a, int32_t b) {
    double s = 0.0;
    for (int32_t k = a; k < b; ++k) s += dist(lp.P(k + 1), lp.P(k));
    return s;
}

// Ray from the part's centroid towards P(s): two crossings of the part
// closer than 0.02 (but farther than L) mean the part is pinched there.
int32_t glbRay(const Loop& lp, bool partA, int32_t s, int32_t e, double L, double ang, double* dmin) {
    double C[3] = {0, 0, 0};
    int32_t cnt = 0;
    auto addPnt = [&](int32_t k) {
        for (int q = 0; q < 3; ++q) C[q] += lp.P(k)[q];
        ++cnt;
    };
    if (partA) {
        for (int32_t k = s; k <= e; ++k) addPnt(k);
    } else {
        for (int32_t k = 0; k <= s; ++k) addPnt(k);
        for (int32_t k = e; k < lp.n; ++k) addPnt(k);
    }
    if (cnt == 0) return 0;
    for (int q = 0; q < 3; ++q) C[q] /= cnt;
    double r[3];
    glbDir(lp.P(s), C, r);

    bool ref = false;
    double R[3] = {0, 0, 0};
    *dmin = DBL_MAX;
    auto seg = [&](int32_t k) -> int32_t {
        double hit[3];
        const int32_t st = FkRaySegIsc(lp.P(k), lp.P(k + 1), C, r, L, ang, hit);
        if (st < 0) return EGAUCHK_RAY;
        if (st == 1 || st == 2) return 0;
        if (!ref) {
            copy3(hit, R);
            ref = true;
        } else {
            const double d = dist(hit, R);
            if (L < d) *dmin = std::fmin(*dmin, d);
        }
        return 0;
    };
    if (partA) {
        for (int32_t k = s; k < e; ++k)
            if (seg(k) != 0) return EGAUCHK_RAY;
    } else {
        for (int32_t k = 0; k < s; ++k)
            if (seg(k) != 0) return EGAUCHK_RAY;
        for (int32_t k = e; k < lp.n - 1; ++k)
            if (seg(k) != 0) return EGAUCHK_RAY;
    }
    return 0;
}

// One partner pair at positions s, e: 1 unlink, 0 keep, negative failure.
int32_t glbPair(const Loop& lp, int32_t s, int32_t e, double L, double c, double ang) {
    const int32_t n = lp.n;
    if (std::abs(s - e) == 2) return 0;
    // Only where the boundary line changes at both points: a corner.
    const int32_t bs = lp.bnd(s == n - 1 ? 0 : s), be = lp.bnd(e == n - 1 ? 0 : e);
    if (lp.bnd(lp.back(s)) == bs || lp.bnd(lp.back(e)) == be) return 0;

    const double lenA = glbLen(lp, s, e);
    const double lenB = glbLen(lp, 0, s) + glbLen(lp, e, n - 1);
    int32_t k1, k2, k3;
    double u1[3], u2[3], w[3];
    bool partA;
    if (lenB <= lenA) {
        if ((k1 = glbWalk(lp, lp.back(e), e, false, L)) < 0) return EGAUCHK_WALK;
        glbDir(lp.P(e), lp.P(k1), u1);
        const int32_t oe = e == n - 1 ? 0 : e;
        if ((k2 = glbWalk(lp, e == n - 1 ? 1 : e + 1, oe, true, L)) < 0) return EGAUCHK_WALK;
        glbDir(lp.P(k2), lp.P(oe), u2);
        const int32_t os = s == 0 ? 0 : s;
        if ((k3 = glbWalk(lp, s == 0 ? n - 2 : s - 1, os, false, L)) < 0) return EGAUCHK_WALK;
        glbDir(lp.P(os), lp.P(k3), w);
        for (double& x : w) x = -x;
        if (!((c <= dot(w, u2) || dot(u1, u2) <= dot(u1, w)) && lenB >= 0.1)) return 0;
        partA = false;
    } else {
        if ((k1 = glbWalk(lp, s == 0 ? n - 2 : s - 1, s, false, L)) < 0) return EGAUCHK_WALK;
        glbDir(lp.P(s), lp.P(k1), u1);
        if ((k2 = glbWalk(lp, s + 1, s, true, L)) < 0) return EGAUCHK_WALK;
        glbDir(lp.P(k2), lp.P(s), u2);
        if ((k3 = glbWalk(lp, lp.back(e), e, false, L)) < 0) return EGAUCHK_WALK;
        glbDir(lp.P(e), lp.P(k3), w);
        for (double& x : w) x = -x;
        if (!((c <= dot(u2, w) || dot(u1, u2) <= dot(u1, w)) && lenA >= 0.1)) return 0;
        partA = true;
    }
    double dmin = DBL_MAX;
    if (glbRay(lp, partA, s, e, L, ang, &dmin) != 0) return EGAUCHK_RAY;
    return dmin >= 0.02 ? 1 : 0;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEGauChk(etmpPly* ply2, egauHdr* inf) {
    kq::Frame f(kDsc);
    if (!ply2 || !inf) return f.ret(EGAUCHK_NOMEM);
    const camSet& cs = settings();
    const double L = cs.gauChkLen, ang = cs.gauChkAng, c = std::cos(ang * kq::kPi / 180.0);

    // The loop in chain order.
    const int32_t ni = inf->infnum;
    auto ring = kq::rsAlloc<int32_t>(kDsc.trcno, static_cast<size_t>(ni) + 1);
    auto pos = kq::rsAlloc<int32_t>(kDsc.trcno, static_cast<size_t>(ni) + 1);
    if (!ring || !pos) return f.ret(EGAUCHK_NOMEM);
    Loop lp{ply2, inf, ring.get(), pos.get(), 0};
    for (int32_t r = 0; r <= ni; ++r) lp.pos[r] = -1;
    for (int32_t r = inf->sinfno; r >= 1 && r <= ni && lp.n < ni; r = rec(inf, r).nxtno) {
        lp.pos[r] = lp.n;
        lp.ring[lp.n++] = r;
    }

    // A loop that does not come back to its first point ends where it
    // first does.
    if (lp.n >= 2 && dist(lp.P(0), lp.P(lp.n - 1)) > 1e-6) {
        for (int32_t i = 1; i < lp.n; ++i)
            if (dist(lp.P(0), lp.P(i)) < 1e-6 && rec(inf, lp.ring[i]).ovlno != lp.ring[0]) {
                lp.n = i + 1;
                break;
            }
    }
    kq::dbgLine("GAUPLY01 %d", lp.n);
    for (int32_t j = 0; j < lp.n; ++j)
        kq::dbgLine("GAUPLY01 %d %f, %f, %f", (j == 0 || j == lp.n - 1) ? 0 : 1, lp.P(j)[0], lp.P(j)[1],
                    lp.P(j)[2]);
    if (lp.n < 3) return f.ret(EGAUCHK_OK);

    // Each pair once, from its earlier record.
    for (int32_t j = 0; j < lp.n; ++j) {
        const int32_t r = lp.ring[j], p = rec(inf, r).ovlno;
        if (p < 1 || p > ni) continue;
        const int32_t jp = lp.pos[p];
        if (jp < 0 || jp >= lp.n || jp < j - 1) continue;
        const int32_t st = glbPair(lp, j, jp, L, c, ang);
        if (st < 0) return f.ret(st);
        if (st == 1) {
            rec(inf, r).ovlno = 0;
            rec(inf, p).ovlno = 0;
        }
    }
    return f.ret(EGAUCHK_OK);
}
