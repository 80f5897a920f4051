// Spike correction of polyline 1 in parameter space.
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbNTrTxt.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77765, "KQglbNTmpPyAs"};

// A turn back by more than 150 degrees: cosine below -cos 30°.
constexpr double kSpikeCos = -0.8660254037844387;

// Fewest points a corrected loop keeps, its closing point included.
constexpr int32_t kMinPnt = 4;

// The nearest flagged point before (dir -1) or after (dir +1) cur among
// the first m points (the closing point takes no part), wrapping around;
// after one full wrap without another flagged point, cur itself.
int32_t glbNeighbour(const uint8_t* flg, int32_t m, int32_t cur, int32_t dir) {
    int32_t i = cur;
    for (int32_t step = 0; step < m; ++step) {
        i = (i + dir + m) % m;
        if (i == cur) break;
        if (flg[i]) return i;
    }
    return cur;
}

bool glbNear(const ntmpPnt& a, const ntmpPnt& b, const double* tol) {
    return std::fabs(a.uvA[0] - b.uvA[0]) < tol[0] && std::fabs(a.uvA[1] - b.uvA[1]) < tol[1];
}

// Cosine of the turn at cur; 1 (no turn) when a side has no length.
double glbTurnCos(const ntmpPnt& prev, const ntmpPnt& cur, const ntmpPnt& next) {
    const double a[2] = {cur.uvA[0] - prev.uvA[0], cur.uvA[1] - prev.uvA[1]};
    const double b[2] = {next.uvA[0] - cur.uvA[0], next.uvA[1] - cur.uvA[1]};
    const double la = std::hypot(a[0], a[1]), lb = std::hypot(b[0], b[1]);
    if (!(la > 0.0) || !(lb > 0.0)) return 1.0;
    return (a[0] * b[0] + a[1] * b[1]) / (la * lb);
}

// One pass over the flagged points; the number removed.
int32_t glbPass(const ntmpPnt* pt, uint8_t* flg, int32_t m, const double* tol) {
    int32_t removed = 0, prev = -1;
    for (int32_t cur = 0; cur < m; ++cur) {
        if (!flg[cur]) continue;
        if (prev < 0) prev = glbNeighbour(flg, m, cur, -1);
        const int32_t next = glbNeighbour(flg, m, cur, +1);
        bool drop = glbNear(pt[cur], pt[prev], tol) || glbNear(pt[next], pt[cur], tol);
        if (!drop) {
            const double c = glbTurnCos(pt[prev], pt[cur], pt[next]);
            if (c < kSpikeCos) {
                kq::dbgLine(kq::ntxt::kAsSpike, pt[cur].uvA[0], pt[cur].uvA[1], c);
                drop = true;
            }
        }
        if (drop) {
            flg[cur] = 0;
            ++removed;
        } else {
            prev = cur;
        }
    }
    return removed;
}

struct FlagOwner {
    uint8_t* p = nullptr;
    ~FlagOwner() { RsPoolFree(p); }
};

}  // namespace

extern "C" KQGLB_API int32_t KQglbNTmpPyAs(RsPool* pool, ntmpPly* ply, double* ptolA) {
    kq::Frame f(kDsc);
    if (!pool || !ply || !ptolA || ply->pntnum < 0 || (ply->pntnum > 0 && !ply->tpntSP))
        return f.ret(NTMPPYAS_NOMEM);
    KQglbNWPlySnp(kq::ntxt::kAsBefore, ply);
    kq::dumpD("ptolA", ptolA, 2, 2);
    const int32_t n = ply->pntnum;
    if (n < kMinPnt) return f.ret(NTMPPYAS_OK);

    // Flags: every point but the closing one, which repeats the first.
    FlagOwner flg;
    flg.p = static_cast<uint8_t*>(RsPoolCAlloc(pool, static_cast<size_t>(n)));
    if (!flg.p) return f.ret(NTMPPYAS_NOMEM);
    const int32_t m = n - 1;
    for (int32_t i = 0; i < m; ++i) flg.p[i] = 1;

    // Passes until one removes nothing.
    int32_t r = 0;
    for (int32_t got; (got = glbPass(ply->tpntSP, flg.p, m, ptolA)) > 0;) r += got;
    if (r == 0) return f.ret(NTMPPYAS_NONE);
    if (n - r < kMinPnt) return f.ret(NTMPPYAS_FEW);

    // The kept points renumbered into a new array.
    const int32_t cap = n - r + 1;
    auto* blk = static_cast<ntmpPnt*>(RsPoolCAlloc(pool, sizeof(ntmpPnt) * static_cast<size_t>(cap)));
    if (!blk) return f.ret(NTMPPYAS_NOMEM);
    int32_t k = 0;
    for (int32_t i = 0; i < m; ++i) {
        if (!flg.p[i]) continue;
        blk[k] = ply->tpntSP[i];
        blk[k].pntno = k + 1;
        blk[k].prm = k;
        ++k;
    }

    // Closed again when its ends lie apart. The closing point's prm equals
    // its pntno, one above the others' rule; only its order matters.
    const ntmpPnt& a = blk[0];
    const ntmpPnt& z = blk[k - 1];
    if (std::fabs(a.uvA[0] - z.uvA[0]) > ptolA[0] || std::fabs(a.uvA[1] - z.uvA[1]) > ptolA[1]) {
        ntmpPnt c{};
        c.pntno = k + 1;
        c.prm = k + 1;
        c.bndno = z.bndno;
        c.bndid = z.bndid;
        c.uvA[0] = a.uvA[0];
        c.uvA[1] = a.uvA[1];
        c.vtxid = 0;
        blk[k++] = c;
    }

    // The new array in place of the old; its capacity with it, so that a
    // longer loop made into this polyline later grows the array first.
    RsPoolFree(ply->tpntSP);
    ply->tpntSP = blk;
    ply->pntnum = k;
    ply->pntmax = cap;
    KQglbNWPlySnp(kq::ntxt::kAsAfter, ply);
    return f.ret(NTMPPYAS_OK);
}
