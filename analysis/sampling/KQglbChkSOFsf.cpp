// Normal samples of a free-form surface: fixed fractions inside every
// B-spline patch; in the finer pass, a pattern over the face's own range
// where the face covers too little of the patch grid.
#include "KQglbAna.h"
#include "KQglbChkSOStp.h"
#include "KQglbTrc.h"
#include "KQglbVec.h"

namespace {
const RsTrcDsc kDsc = {77707, "KQglbChkSOFsf"};

// Fractions inside a patch: first pass 0.1, 0.5, 0.9; finer pass and the
// area sampling 0.1 to 0.9 by 0.2.
constexpr double kFirstFrac[3] = {0.1, 0.5, 0.9};
constexpr double kFineFrac[5] = {0.1, 0.3, 0.5, 0.7, 0.9};
// Fewer inside samples than this decide nothing.
constexpr int32_t kMinSamples = 9;
// Fewer covered positions than this in a direction: sample the face's range.
constexpr int32_t kMinCover = 5;

// The patches of one direction: the B-spline's own (flag 0) or one spanning
// [lo, hi] (flag 1).
struct glbDir {
    const double* brk;
    int32_t npat;
    double lo, hi;
    bool own;
    double brkLo(int32_t i) const { return own ? lo : brk[i]; }
    double brkHi(int32_t i) const { return own ? hi : brk[i + 1]; }
    double at(int32_t i, double t) const { return (1.0 - t) * brkLo(i) + t * brkHi(i); }
    bool inRange(double x) const { return x >= lo && x <= hi; }
};

int32_t glbCover(const double* brk, int32_t npat, double lo, double hi) {
    int32_t n = 0;
    for (int32_t i = 0; i < npat; ++i)
        for (double t : kFineFrac) {
            const double x = (1.0 - t) * brk[i] + t * brk[i + 1];
            if (x >= lo && x <= hi) ++n;
        }
    return n;
}

// Samples the face's range in the flagged directions and the patches in
// the others (positions outside the range skipped), always with the inside
// test. -1 a sample failed, 1 fewer than kMinSamples, else 0.
int32_t glbChkSOArea(ysrfSP* srf, int32_t uflg, int32_t vflg, double* tolA, double MaxNV[3],
                     double MinNV[3], double us, double ue, double vs, double ve) {
    const FkBspSrfDat* b = srf->bsrf_p->bsp;
    const glbDir du{b->brkU, uflg ? 1 : b->sgmU, us, ue, uflg != 0};
    const glbDir dv{b->brkV, vflg ? 1 : b->sgmV, vs, ve, vflg != 0};
    int32_t count = 0;
    for (int32_t i = 0; i < du.npat; ++i)
        for (int32_t j = 0; j < dv.npat; ++j)
            for (double tu : kFineFrac)
                for (double tv : kFineFrac) {
                    double uv[2] = {du.at(i, tu), dv.at(j, tv)};
                    if (!du.inRange(uv[0]) || !dv.inRange(uv[1])) continue;
                    const int32_t st = kq::sampleAt(srf, uv, MaxNV, MinNV, tolA, 1);
                    if (st < 0) return -1;
                    if (st == 0) ++count;
                }
    kq::dumpI("numSpAreaUV:", count);
    return count < kMinSamples ? 1 : 0;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSOFsf(ysrfSP* srf, double MaxNV[3], double MinNV[3],
                                           double* tolA, int32_t finflg) {
    kq::Frame f(kDsc);
    auto ret = [&f](int32_t sts) { return f.ret(sts, "rtnv"); };
    if (!srf || !srf->prmA || !srf->bsrf_p || !srf->bsrf_p->bsp || !MaxNV || !MinNV)
        return ret(CHKSOFSF_ERR_GRID);
    const FkBspSrfDat* b = srf->bsrf_p->bsp;
    const double us = srf->prmA[0], ue = srf->prmA[1], vs = srf->prmA[2], ve = srf->prmA[3];
    kq::dbgLine("sgmU:%d sgmV:%d", b->sgmU, b->sgmV);
    const double keepMax[3] = {MaxNV[0], MaxNV[1], MaxNV[2]};
    const double keepMin[3] = {MinNV[0], MinNV[1], MinNV[2]};
    const bool fine = finflg == 1;
    const double* frac = fine ? kFineFrac : kFirstFrac;
    const int32_t nfrac = fine ? 5 : 3;

    // Coverage of the patch grid by the face's range (finer pass)
    if (fine) {
        const int32_t numAreaU = glbCover(b->brkU, b->sgmU, us, ue);
        const int32_t numAreaV = glbCover(b->brkV, b->sgmV, vs, ve);
        kq::dbgLine("umin:%f umax:%f vmin:%f vmax:%f", us, ue, vs, ve);
        kq::dbgLine("numAreaU:%d numAreaV:%d", numAreaU, numAreaV);
        if (numAreaU < kMinCover || numAreaV < kMinCover) {
            const int32_t r = glbChkSOArea(srf, numAreaU < kMinCover, numAreaV < kMinCover, tolA,
                                           MaxNV, MinNV, us, ue, vs, ve);
            if (r < 0) return ret(CHKSOFSF_ERR_AREA);
            if (r == 1) return ret(CHKSOFSF_FEW);
            kq::dumpD("MaxNV1", MaxNV, 3, 3);
            kq::dumpD("MinNV1", MinNV, 3, 3);
            return ret(CHKSOFSF_OK);
        }
    }

    // Fractions of every patch
    int32_t count = 0;
    for (int32_t i = 0; i < b->sgmU; ++i)
        for (int32_t j = 0; j < b->sgmV; ++j)
            for (int32_t a = 0; a < nfrac; ++a)
                for (int32_t c = 0; c < nfrac; ++c) {
                    const double tu = frac[a], tv = frac[c];
                    double uv[2] = {(1.0 - tu) * b->brkU[i] + tu * b->brkU[i + 1],
                                    (1.0 - tv) * b->brkV[j] + tv * b->brkV[j + 1]};
                    const int32_t st = kq::sampleAt(srf, uv, MaxNV, MinNV, tolA, finflg);
                    kq::dbgLine("[%d,%d]uv:%f %f res:%d", i, j, uv[0], uv[1], st);
                    if (st < 0) return ret(CHKSOFSF_ERR_GRID);
                    if (st == 0) ++count;
                }
    kq::dumpD("MaxNV2", MaxNV, 3, 3);
    kq::dumpD("MinNV2", MinNV, 3, 3);
    kq::dbgLine("numAreaUV:%d", count);

    // Too few inside the face: the face's own range in both directions
    if (fine && count < kMinSamples) {
        kq::vec::copy3(keepMax, MaxNV);
        kq::vec::copy3(keepMin, MinNV);
        const int32_t r = glbChkSOArea(srf, 1, 1, tolA, MaxNV, MinNV, us, ue, vs, ve);
        if (r < 0) return ret(CHKSOFSF_ERR_AREA2);
        if (r == 1) return ret(CHKSOFSF_FEW);
        kq::dumpD("MaxNV3", MaxNV, 3, 3);
        kq::dumpD("MinNV3", MinNV, 3, 3);
    }
    return ret(CHKSOFSF_OK);
}
