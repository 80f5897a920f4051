// A line's shared ranges in order along it; ranges inside another dropped.
#include <cmath>

#include "KQglbLnkWrk.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_SRTFARDU, "KQglbSrtFArDu"};
}

extern "C" KQGLB_API int32_t KQglbSrtFArDu(int32_t lnNo, int32_t numPnt, int32_t numRng, rng* rngSP,
                                           tPt* tPtSP) {
    kq::Frame f(kDsc);
    using kq::flt::Pos;
    auto S = [&](const rng& r) { return kq::flt::pos(tPtSP[r.sTpNo - 1], lnNo); };
    auto E = [&](const rng& r) { return kq::flt::pos(tPtSP[r.eTpNo - 1], lnNo); };
    // The start of a wrapping range moves before the line's start.
    auto shifted = [&](const rng& r) {
        Pos s = S(r);
        if (kq::flt::before(E(r), s)) s.seg += 1 - numPnt;
        return s;
    };
    auto dead = [&](const rng& r) {
        return tPtSP[r.sTpNo - 1].flag == TPT_UNUSABLE && tPtSP[r.eTpNo - 1].flag == TPT_UNUSABLE;
    };
    auto drop = [&](rng& r) {
        tPtSP[r.sTpNo - 1].flag = TPT_UNUSABLE;
        tPtSP[r.eTpNo - 1].flag = TPT_UNUSABLE;
    };
    // Exchange sort by shifted start; among equal starts (within 1e-8 in
    // par) the range reaching further first. The comparison is no strict
    // order, so the exchange sort itself decides.
    for (int32_t i = 0; i + 1 < numRng; ++i)
        for (int32_t j = i + 1; j < numRng; ++j) {
            const Pos si = shifted(rngSP[i]), sj = shifted(rngSP[j]);
            const bool sw = sj.seg < si.seg ||
                            (sj.seg == si.seg && std::fabs(sj.par - si.par) < 1e-8 &&
                             kq::flt::before(E(rngSP[i]), E(rngSP[j]))) ||
                            (sj.seg == si.seg && sj.par < si.par);
            if (sw) {
                const rng t = rngSP[i];
                rngSP[i] = rngSP[j];
                rngSP[j] = t;
            }
        }
    // Ranges inside an earlier one
    for (int32_t i = 0; i < numRng; ++i) {
        if (dead(rngSP[i])) continue;
        const Pos ei = E(rngSP[i]);
        for (int32_t j = i + 1; j < numRng; ++j) {
            if (dead(rngSP[j])) continue;
            const Pos ej = E(rngSP[j]);
            if (ei.seg < ej.seg || (ei.seg == ej.seg && ei.par + 1e-8 <= ej.par)) break;
            kq::dbgLine("(%3d)INVALID TP=%4d %4d (in %4d)", j + 1, rngSP[j].sTpNo, rngSP[j].eTpNo, i + 1);
            drop(rngSP[j]);
        }
    }
    // Ranges inside the first one when it wraps
    int32_t t = 0;
    while (t < numRng && dead(rngSP[t])) ++t;
    if (t < numRng && kq::flt::before(E(rngSP[t]), S(rngSP[t]))) {
        const Pos st = S(rngSP[t]);
        for (int32_t j = t + 1; j < numRng; ++j) {
            if (dead(rngSP[j])) continue;
            const Pos sj = shifted(rngSP[j]);
            if (st.seg < sj.seg || (st.seg == sj.seg && st.par < sj.par + 1e-8)) {
                kq::dbgLine("(%3d)INVALID TP=%4d %4d (in Top)", j + 1, rngSP[j].sTpNo, rngSP[j].eTpNo);
                drop(rngSP[j]);
            }
        }
    }
    return f.ret(0);
}
