// Agreement of the grid normals: walking outwards ring by ring from the
// centre vertex, each new vertex is compared with its neighbour inside
// the rectangle walked so far; the smaller group of reversed normals is
// turned round.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "KQglbMdl.h"
#include "KQglbMsh.h"
#include "KQglbMshTxt.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77818, "KQglbEVtxChk"};

constexpr double kRad2Deg = 57.29577951308232;

enum { ANG_OK = 0, ANG_MARKED = 1, ANG_BAD = 2, ANG_RANGE = -1 };

// Compares vertex cmp with the reference vertex ref: nearly opposite
// normals mark cmp unless ref is itself marked; nearly equal ones carry
// ref's mark over; between 45 and 175 degrees the pair is bad.
int32_t glbEVtxAng(const mshRec* m, int32_t ref, int32_t cmp, int32_t* rev, int32_t* count) {
    if (ref < 1 || ref > m->vtxnum || cmp < 1 || cmp > m->vtxnum) return ANG_RANGE;
    const double d = kq::msh::dot(m->vtxSP[ref - 1].nrmA, m->vtxSP[cmp - 1].nrmA);
    const double a = std::acos(std::clamp(d, -1.0, 1.0)) * kRad2Deg;
    if (a >= 5.0 && a <= 175.0) return a > 45.0 ? ANG_BAD : ANG_OK;
    if ((a > 175.0 && !rev[ref - 1]) || (a < 5.0 && rev[ref - 1])) {
        rev[cmp - 1] = 1;
        ++*count;
        return ANG_MARKED;
    }
    return ANG_OK;
}

struct glbWalk {
    const mshRec* m;
    int32_t nu, nv;
    int32_t* rev;
    int32_t count;

    bool in(int32_t i, int32_t j) const { return i >= 1 && i <= nu && j >= 1 && j <= nv; }
    int32_t no(int32_t i, int32_t j) const { return (j - 1) * nu + i; }
    // One comparison when the new vertex lies in the grid; ANG_... result.
    int32_t cmp(const char* fmt, int32_t i, int32_t j, int32_t ri, int32_t rj) {
        if (!in(i, j) || !in(ri, rj)) return ANG_OK;
        const int32_t st = glbEVtxAng(m, no(ri, rj), no(i, j), rev, &count);
        kq::dbgLine(fmt, no(ri, rj), no(i, j), st);
        return st;
    }
};
}  // namespace

extern "C" KQGLB_API int32_t KQglbEVtxChk(RsPool* pool, mshRec* msh) {
    kq::Frame f(kDsc);
    kq::dumpI("unum", msh->unum);
    kq::dumpI("vnum", msh->vnum);
    kq::dumpI("vtxnum", msh->vtxnum);
    if (!msh->vtxSP || msh->vtxnum != (msh->unum + 1) * (msh->vnum + 1))
        return f.ret(EVTXCHK_RANGE);

    // Reversal flags
    auto* rev = static_cast<int32_t*>(RsPoolCAlloc(pool, sizeof(int32_t) * size_t(msh->vtxnum)));
    if (!rev) return f.ret(EVTXCHK_NOMEM);
    struct Free {
        int32_t* p;
        ~Free() { RsPoolFree(p); }
    } own{rev};
    glbWalk w{msh, msh->unum + 1, msh->vnum + 1, rev, 0};

    // The walk, ring by ring from the centre
    int32_t i0 = (w.nu + 1) / 2, i1 = i0, j0 = (w.nv + 1) / 2, j1 = j0;
    kq::dbgLine(kq::mshtxt::kChkStart, i0, j0);
    using namespace kq::mshtxt;
    while (!(i0 < 1 && j0 < 1 && i1 > w.nu && j1 > w.nv)) {
        const int32_t a0 = i0 - 1, a1 = i1 + 1, b0 = j0 - 1, b1 = j1 + 1;
        int32_t st[4] = {w.cmp(kChkLL, a0, b0, i0, j0), w.cmp(kChkLR, a1, b0, i1, j0),
                         w.cmp(kChkUL, a0, b1, i0, j1), w.cmp(kChkUR, a1, b1, i1, j1)};
        for (int32_t s : st) {
            if (s == ANG_RANGE) return f.ret(EVTXCHK_RANGE);
            if (s == ANG_BAD) return f.ret(EVTXCHK_BADNRM);
        }
        for (int32_t i = i0; i <= i1; ++i)
            for (auto [fmt, j, rj] : {std::tuple{kChkLo, b0, j0}, std::tuple{kChkUp, b1, j1}}) {
                const int32_t s = w.cmp(fmt, i, j, i, rj);
                if (s == ANG_RANGE) return f.ret(EVTXCHK_RANGE);
                if (s == ANG_BAD) return f.ret(EVTXCHK_BADNRM);
            }
        for (int32_t j = j0; j <= j1; ++j)
            for (auto [fmt, i, ri] : {std::tuple{kChkLf, a0, i0}, std::tuple{kChkRt, a1, i1}}) {
                const int32_t s = w.cmp(fmt, i, j, ri, j);
                if (s == ANG_RANGE) return f.ret(EVTXCHK_RANGE);
                if (s == ANG_BAD) return f.ret(EVTXCHK_BADNRM);
            }
        i0 = a0;
        i1 = a1;
        j0 = b0;
        j1 = b1;
    }

    // Turn the smaller group round; on a tie the marked one
    kq::dumpI("vtxrev =", w.count);
    if (w.count == 0) return f.ret(EVTXCHK_OK);
    const int32_t revflg = msh->vtxnum < 2 * w.count ? 1 : 0;
    kq::dumpI("revflg =", revflg);
    for (int32_t k = 0; k < msh->vtxnum; ++k)
        if ((rev[k] != 0) == (revflg == 0))
            for (double& x : msh->vtxSP[k].nrmA) x = -x;
    return f.ret(EVTXCHK_REPAIRED);
}
