// Fixtures of the gouge, passage and table tests: loops drawn on the
// plane grid of kqgrid.h (vertex column c, line r at (c, r, 0)), placed on
// it by the grid numbering and carried across it by inserting every
// crossing with a grid line or diagonal, as the earlier stages do.
#ifndef KQ_TESTS_GAUFIX_H
#define KQ_TESTS_GAUFIX_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "KQglbMdl.h"
#include "kqgrid.h"
#include "rtsup.h"

namespace gfx {

using P2 = std::array<double, 2>;

// A pool owned by the test.
struct Pool {
    RsPool* p = RsPoolCreate(77780, 40960);
    ~Pool() { RsPoolDelete(p); }
};

// Placement of (x, y) on a plane grid of unum × vnum unit cells.
inline void place(const mshRec* m, double x, double y, uint8_t* typ, int32_t* id) {
    const double e = 1e-9;
    int32_t c = std::min(int32_t(std::floor(x + e)), m->unum - 1);
    int32_t r = std::min(int32_t(std::floor(y + e)), m->vnum - 1);
    c = std::max(c, 0);
    r = std::max(r, 0);
    const double fx = x - c, fy = y - r;
    const bool x0 = std::fabs(fx) < e, x1 = std::fabs(fx - 1) < e;
    const bool y0 = std::fabs(fy) < e, y1 = std::fabs(fy - 1) < e;
    const int32_t un = m->unum, cellno = r * un + c + 1;
    if ((x0 || x1) && (y0 || y1)) {
        *typ = ETOP_VTX;
        *id = (r + (y1 ? 1 : 0)) * (un + 1) + c + (x1 ? 1 : 0) + 1;
    } else if (y0 || y1) {
        *typ = ETOP_UBND;
        *id = (r + (y1 ? 1 : 0)) * un + c + 1;
    } else if (x0 || x1) {
        *typ = ETOP_VBND;
        *id = r * (un + 1) + c + (x1 ? 1 : 0) + 1;
    } else if (std::fabs(fx - fy) < e) {
        *typ = ETOP_DIAG;
        *id = cellno;
    } else {
        *typ = ETOP_FACE;
        *id = fy > fx ? 2 * cellno - 1 : 2 * cellno;
    }
}

// The loop through the corner points (closed: the first point is repeated
// at the end), with every crossing of a grid line or diagonal inserted.
// Each output point carries the index of the corner it follows.
struct Dense {
    std::vector<P2> pts;
    std::vector<int32_t> corner;  // -1 on inserted points
    std::vector<int32_t> side;    // corner index the point's segment starts at
};
inline Dense densify(const std::vector<P2>& c) {
    Dense d;
    const size_t n = c.size();
    for (size_t k = 0; k < n; ++k) {
        const P2 a = c[k], b = c[(k + 1) % n];
        d.pts.push_back(a);
        d.corner.push_back(int32_t(k));
        d.side.push_back(int32_t(k));
        std::vector<double> ts;
        auto cuts = [&](double fa, double fb) {
            if (std::fabs(fb - fa) < 1e-12) return;
            const double lo = std::min(fa, fb), hi = std::max(fa, fb);
            for (double g = std::ceil(lo + 1e-9); g < hi - 1e-9; g += 1.0) ts.push_back((g - fa) / (fb - fa));
        };
        cuts(a[0], b[0]);
        cuts(a[1], b[1]);
        cuts(a[0] - a[1], b[0] - b[1]);
        std::sort(ts.begin(), ts.end());
        double last = -1;
        for (double t : ts) {
            if (t - last < 1e-9) continue;
            last = t;
            d.pts.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
            d.corner.push_back(-1);
            d.side.push_back(int32_t(k));
        }
    }
    d.pts.push_back(c[0]);
    d.corner.push_back(0);
    d.side.push_back(int32_t(n - 1));
    return d;
}

// Polyline of a densified loop: boundary line k+1 (id 100 + k) runs from
// corner k; corners carry vertex id 500 + k; the closing point has bndid 0.
// The points are appended with the library's own append.
inline void fill(RsPool* pool, const mshRec* m, const Dense& d, etmpPly* ply, int32_t lpno = 1,
                 bool marks = false, int32_t idbase = 100) {
    ply->lpno = lpno;
    const int32_t first = ply->pntnum + 1;
    int32_t nside = 0;
    for (size_t i = 0; i < d.pts.size(); ++i) {
        double uv[2] = {d.pts[i][0], d.pts[i][1]};
        double p[3] = {uv[0], uv[1], 0.0}, n[3] = {0, 0, 1};
        uint8_t typ = 0;
        int32_t id = 0;
        place(m, uv[0], uv[1], &typ, &id);
        const bool last = i + 1 == d.pts.size();
        const int32_t bndid = last ? 0 : idbase + d.side[i];
        const int32_t vtx = d.corner[i] >= 0 ? 500 + idbase + d.corner[i] : 0;
        nside = std::max(nside, d.side[i] + 1);
        etmpPnt* np = nullptr;
        KQglbETmpPyRg(pool, d.side[i] + 1, double(i), uv, p, n, 0, d.corner[i] >= 0 ? 1 : 0, 0, 0,
                      typ, 0, d.corner[i] >= 0 ? 1 : 0, bndid, vtx, id, &np, ply);
    }
    ply->bndnum += nside;
    if (marks) {
        const int32_t last = ply->pntnum;
        ply->tpntSP[first - 1].seflg = 1;
        ply->tpntSP[first - 1].seno = last;
        ply->tpntSP[last - 1].seflg = 2;
        ply->tpntSP[last - 1].seno = first;
    }
}

// Signed area of a closed point list in (x, y).
inline double area(const etmpPly* ply, int32_t from, int32_t to) {
    double s = 0;
    for (int32_t k = from; k < to; ++k) {
        const double* a = ply->tpntSP[k - 1].pntA;
        const double* b = ply->tpntSP[k].pntA;
        s += a[0] * b[1] - a[1] * b[0];
    }
    return 0.5 * s;
}

// Whether two segments of a closed polyline cross properly (not at
// shared or touching ends).
inline bool segsCross(const double* a, const double* b, const double* c, const double* d) {
    auto orient = [](const double* p, const double* q, const double* r) {
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
    };
    const double o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    const double e = 1e-12;
    return ((o1 > e && o2 < -e) || (o1 < -e && o2 > e)) && ((o3 > e && o4 < -e) || (o3 < -e && o4 > e));
}
inline int32_t selfCrossings(const etmpPly* ply, int32_t from, int32_t to) {
    int32_t n = 0;
    for (int32_t i = from; i < to; ++i)
        for (int32_t j = i + 2; j < to; ++j)
            if (segsCross(ply->tpntSP[i - 1].pntA, ply->tpntSP[i].pntA, ply->tpntSP[j - 1].pntA,
                          ply->tpntSP[j].pntA))
                ++n;
    return n;
}

}  // namespace gfx

#endif
