// Re-check of a row of iso-curve parameters against the offset surface:
// where a chord strays from the surface by more than the tolerance, the
// interval gets as many equal extra values as its samples stray.
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbMsh.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77766, "KQglbNPrPreCk"};

struct glbRow {
    ysrfSP* srf;
    int32_t uvflg;
    double uvprm;
    int32_t OfsDir;
    double OfsVal;
    double* tolA;

    // Offset point at row value x (the + side for both sides).
    bool at(double x, double* q) const {
        double uv[2] = {uvflg == 1 ? uvprm : x, uvflg == 1 ? x : uvprm};
        double p[3], n[3];
        if (KQglbCSfPtNrm(srf, uv, 1, tolA, p, n) < 0) return false;
        kq::msh::ofsPnt(p, n, OfsDir, OfsVal, 1, q);
        return true;
    }
};
}  // namespace

extern "C" KQGLB_API int32_t KQglbNPrPreCk(ysrfSP* srf, int32_t uvflg, double uvprm,
                                           int32_t prnum, double* prmP, int32_t OfsDir,
                                           double OfsVal, double* tolA, double* prmtolA,
                                           double chktol, int32_t* cntP, double** rowP) {
    kq::Frame f(kDsc);
    *rowP = nullptr;
    *cntP = 0;
    kq::dbgLine("uvflg : %d uvprm : %f ofsdir : %d ofsval : %f", uvflg, uvprm, OfsDir, OfsVal);
    kq::dumpI("prnum(IN)", prnum);
    if (prnum < 2 || !prmP) return f.ret(NPRPRECK_COUNT);
    kq::dumpD("prmP", prmP, prnum, 4);
    if (std::fabs(prmP[prnum - 1] - prmP[0]) < prmtolA[uvflg == 1 ? 1 : 0])
        return f.ret(NPRPRECK_SHORT);
    const glbRow row{srf, uvflg, uvprm, OfsDir, OfsVal, tolA};

    // Rough check: the mid-point of every interval
    bool coarse = false;
    double S[3], E[3], M[3];
    if (!row.at(prmP[0], S)) return f.ret(NPRPRECK_EVAL);
    for (int32_t k = 0; k + 1 < prnum && !coarse; ++k) {
        if (!row.at(prmP[k + 1], E) || !row.at((prmP[k] + prmP[k + 1]) * 0.5, M))
            return f.ret(NPRPRECK_EVAL);
        const double dev = kq::msh::chordDev(M, S, E);
        kq::dumpD("rough deviation", dev);
        coarse = dev > chktol;
        kq::msh::copy3(E, S);
    }
    if (!coarse) return f.ret(NPRPRECK_PASSED);

    // Detailed check: seven samples per interval
    auto cnt = kq::rsAlloc<int32_t>(kDsc.trcno, size_t(prnum), true);
    if (!cnt) return f.ret(NPRPRECK_NOMEM);
    int32_t total = prnum;
    if (!row.at(prmP[0], S)) return f.ret(NPRPRECK_EVAL);
    for (int32_t k = 0; k + 1 < prnum; ++k) {
        if (!row.at(prmP[k + 1], E)) return f.ret(NPRPRECK_EVAL);
        for (int32_t i = 1; i <= 7; ++i) {
            if (!row.at(prmP[k] + i * (prmP[k + 1] - prmP[k]) * 0.125, M))
                return f.ret(NPRPRECK_EVAL);
            const double dev = kq::msh::chordDev(M, S, E);
            kq::dumpD("detailed deviation", dev);
            if (dev > chktol) ++cnt.get()[k];
        }
        total += cnt.get()[k];
        kq::msh::copy3(E, S);
    }

    // The new row
    auto* out = static_cast<double*>(RsMemAlloc(kDsc.trcno, sizeof(double) * size_t(total)));
    if (!out) return f.ret(NPRPRECK_NOMEM);
    int32_t n = 0;
    out[n++] = prmP[0];
    for (int32_t k = 0; k + 1 < prnum; ++k) {
        const int32_t c = cnt.get()[k];
        for (int32_t i = 1; i <= c; ++i) out[n++] = prmP[k] + i * (prmP[k + 1] - prmP[k]) / (c + 1);
        out[n++] = prmP[k + 1];
    }
    kq::dumpI("prnum", n);
    *rowP = out;
    *cntP = n;
    return f.ret(NPRPRECK_OK);
}
