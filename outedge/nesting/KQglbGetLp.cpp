// The tree node of one loop: back-and-forth pairs removed, the closed XY
// polygon and its orientation.
#include "KQglbEdgInt.h"

namespace {
constexpr RsTrcDsc kDsc{74595, "KQglbGetLp"};
// Twice the area below which a polygon has no orientation.
constexpr double kDirTol = 1e-6;

int32_t glbErr(int32_t sts, const char* label, int32_t rc) { return kq::oe::errIn(kDsc.name, sts, label, rc); }

// Room for cap points (x, y, z each) in *arr.
bool glbReserve(double** arr, int32_t cap) {
    auto* a = static_cast<double*>(*arr ? RsMemRealloc(*arr, sizeof(double) * 3 * static_cast<size_t>(cap))
                                        : RsMemAlloc(kDsc.trcno, sizeof(double) * 3 * static_cast<size_t>(cap)));
    if (!a) return false;
    *arr = a;
    return true;
}

// The polygon of the loop's points: every boundary after the first of a
// chain leaves out its first point, which repeats the end before it; a
// separator breaks the chain. The array grows by whole boundaries and is
// sized from the first boundary that has points.
int32_t glbPolygon(const EdgLop& L, Tree* nd, int32_t* capP) {
    int32_t& cap = *capP;
    int32_t num = 0;
    bool broken = true;
    for (int32_t j = 0; L.bndSP && j < L.numBnd; ++j) {
        const EdgBnd& b = L.bndSP[j];
        if (b.bndId == 0) {
            broken = true;
            continue;
        }
        if (b.numPnt <= 0 || !b.pntsSP) continue;
        if (!glbReserve(&nd->pnts, cap + b.numPnt))
            return glbErr(GETLP_MEM, cap == 0 ? "RsMemAlloc pntsA" : "RsMemRealloc pntsA", 0);
        cap += b.numPnt;
        for (int32_t i = broken ? 0 : 1; i < b.numPnt; ++i) {
            kq::oe::copy3(nd->pnts + 3 * num++, b.pntsSP[i].pnt);
            kq::dbgLine("C %10.5f %10.5f %10.5f", b.pntsSP[i].pnt[0], b.pntsSP[i].pnt[1], b.pntsSP[i].pnt[2]);
        }
        broken = false;
    }
    nd->npnts = num;
    return 0;
}

// Closed: an end near the start is moved onto it, else the start repeated.
int32_t glbClose(const double* tolA, Tree* nd, int32_t* capP) {
    const int32_t n = nd->npnts;
    if (n == 0) return 0;
    double* p = nd->pnts;
    if (kq::oe::dist3(p, p + 3 * (n - 1)) <= tolA[0]) {
        kq::oe::copy3(p + 3 * (n - 1), p);
        return 0;
    }
    if (n >= *capP) {
        if (!glbReserve(&nd->pnts, n + 1)) return glbErr(GETLP_MEM, "RsMemRealloc pntsA", 0);
        *capP = n + 1;
    }
    kq::oe::copy3(nd->pnts + 3 * n, nd->pnts);
    nd->npnts = n + 1;
    return 0;
}

}  // namespace

extern "C" int32_t KQglbGetLp(const double* tolA, double tolLen, EdgLop* lop, Tree** nodeP) {
    kq::Frame frm(kDsc);
    if (!nodeP) return frm.ret(GETLP_OK);
    *nodeP = nullptr;
    if (!tolA || !lop) return frm.ret(GETLP_OK);

    auto* nd = static_cast<Tree*>(RsMemCAlloc(kDsc.trcno, sizeof(Tree)));
    if (!nd) return frm.ret(glbErr(GETLP_MEM, "RsMemAlloc lpdata", 0));
    std::copy(lop->box, lop->box + 6, nd->box);
    nd->lopSP = lop;
    // On a failure the node goes with what it holds.
    auto failWith = [&](int32_t sts) {
        KQglbDelTree(nd);
        return frm.ret(sts);
    };

    // Back-and-forth pairs, pass after pass until one finds none.
    for (;;) {
        const int32_t r = KQglbDupDel(tolA, tolLen, nd);
        if (r == DUPDEL_GIVENUP) return frm.ret(GETLP_OK);  // the node went with the loop
        if (r < 0) return failWith(glbErr(GETLP_DUPDEL, "KQglbDupDel", r));
        if (r == 0) break;
    }

    // The closed polygon, shrunk to its points.
    int32_t cap = 0;
    if (int32_t rc = glbPolygon(*lop, nd, &cap); rc != 0) return failWith(rc);
    if (int32_t rc = glbClose(tolA, nd, &cap); rc != 0) return failWith(rc);
    if (nd->npnts > 0 && nd->npnts < cap) {
        if (!glbReserve(&nd->pnts, nd->npnts)) return failWith(glbErr(GETLP_MEM, "RsMemRealloc pntsA", 0));
    }

    // Orientation; a polygon of no area is dropped without a word.
    const int32_t dir = KQglbLpDir(kDirTol, nd->npnts, nd->pnts);
    if (dir == LPDIR_FEW) return failWith(glbErr(GETLP_FEW, "KQglbLpDir", dir));
    if (dir == LPDIR_DEGENERATE) {
        if (int32_t rc = RsMemFree(nd->pnts); rc != 0) return failWith(glbErr(GETLP_FREE, "RsMemFree pntsA", rc));
        nd->pnts = nullptr;
        if (int32_t rc = RsMemFree(nd); rc != 0) return frm.ret(glbErr(GETLP_FREE, "RsMemFree lpdata", rc));
        return frm.ret(GETLP_OK);
    }
    nd->dir = dir;
    kq::dbgLine("dir:%d, npnts:%d", nd->dir, nd->npnts);
    *nodeP = nd;
    return frm.ret(GETLP_OK);
}
