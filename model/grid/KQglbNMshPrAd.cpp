// One grid line through the middle of each hole of the face, so that a
// small hole is not lost between two grid lines.
#include <algorithm>
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77733, "KQglbNMshPrAd"};

// The hole's middle qualifies when it lies strictly inside a cell, at
// least p from both of the cell's lines and from every value collected.
bool glbQualifies(int32_t n, const double* r, double mid, double p, const double* got,
                  int32_t ngot) {
    bool in = false;
    for (int32_t k = 0; k < n && !in; ++k)
        in = r[k] < mid && mid < r[k + 1] && mid - r[k] >= p && r[k + 1] - mid >= p;
    if (!in) return false;
    for (int32_t i = 0; i < ngot; ++i)
        if (std::fabs(got[i] - mid) < p) return false;
    return true;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbNMshPrAd(RsPool* pool, plopSP* lop, double* /*tolA*/,
                                           double* prmtolA, mshRec* msh) {
    kq::Frame f(kDsc);
    if (msh->unum < 1 || msh->vnum < 1) return f.ret(NMSHPRAD_COUNT);
    if (!lop || lop->nlop <= 1) return f.ret(NMSHPRAD_NONE);

    // The direction with fewer cells, u on a tie
    const bool alongU = msh->unum <= msh->vnum;
    const int32_t d = alongU ? 0 : 1;
    double* r = alongU ? msh->uprmSP : msh->vprmSP;
    const int32_t n = alongU ? msh->unum : msh->vnum;
    const double p = prmtolA[d];

    // The middles of the holes; the table grows with the holes
    auto got = kq::rsAlloc<double>(kDsc.trcno, size_t(lop->nlop), true);
    if (!got) return f.ret(NMSHPRAD_NOMEM);
    int32_t ngot = 0;
    for (int32_t h = 1; h < lop->nlop; ++h) {
        const lopLn& l = lop->lopSP[h];
        const double mid = (l.uvmin[d] + l.uvmax[d]) * 0.5;
        if (glbQualifies(n, r, mid, p, got.get(), ngot)) got.get()[ngot++] = mid;
    }
    if (ngot == 0) return f.ret(NMSHPRAD_NONE);
    std::sort(got.get(), got.get() + ngot);

    // The new row
    auto* out = static_cast<double*>(RsPoolAlloc(pool, sizeof(double) * size_t(n + ngot + 1)));
    if (!out) return f.ret(NMSHPRAD_NOMEM);
    int32_t k = 0;
    for (int32_t c = 0; c < n; ++c) {
        out[k++] = r[c];
        for (int32_t i = 0; i < ngot; ++i)
            if (r[c] < got.get()[i] && got.get()[i] < r[c + 1]) out[k++] = got.get()[i];
    }
    out[k] = r[n];
    RsPoolFree(r);
    if (alongU) {
        msh->uprmSP = out;
        msh->unum = k;
    } else {
        msh->vprmSP = out;
        msh->vnum = k;
    }
    return f.ret(NMSHPRAD_OK);
}
