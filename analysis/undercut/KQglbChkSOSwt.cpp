// The undercut check's dispatch on the surface kind and the classification
// of the sampled extremes, with the finer pass over the trimmed face.
#include "KQglbAna.h"
#include "KQglbChkSOSjis.h"
#include "KQglbTrc.h"
#include "KQglbVec.h"
#include "entsup.h"

namespace {
const RsTrcDsc kDsc = {77710, "KQglbChkSOSwt"};

// A z component within this of 0 counts as horizontal.
constexpr double kFlatZ = 1e-5;
// Attribute mask of the confirmation display.
constexpr uint32_t kDspMask = 0x1ffff0;

// Each sampler widens MaxNV and MinNV in place, so both must hold their start values on entry. The
// plane takes neither tolerance nor finflg; kinds without a case go to the general sampler.
int32_t glbSample(ysrfSP* srf, double MaxNV[3], double MinNV[3], double* tolA, int32_t finflg) {
    switch (srf->mtype) {
    case FK_SRF_PLANE: return KQglbChkSOPln(srf, MaxNV, MinNV);
    case FK_SRF_TABCYL: return KQglbChkSOTbc(srf, MaxNV, MinNV, tolA, finflg);
    case FK_SRF_REVOL: return KQglbChkSORvl(srf, MaxNV, MinNV, tolA, finflg);
    case FK_SRF_CYL: return KQglbChkSOCyl(srf, MaxNV, MinNV, tolA, finflg);
    case FK_SRF_CONE: return KQglbChkSOCon(srf, MaxNV, MinNV, tolA, finflg);
    case FK_SRF_SPHERE: return KQglbChkSOSph(srf, MaxNV, MinNV, tolA, finflg);
    default: return KQglbChkSOFsf(srf, MaxNV, MinNV, tolA, finflg);
    }
}

// Displays the surface only when its class is the one the caller asked to confirm through cfmflg.
void glbShow(int32_t cls, int32_t cfmflg, const char* label, const ysrfSP* srf) {
    if (cls == cfmflg) EsDspSrf(kDsc.trcno, label, srf, kDspMask);
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSOSwt(ysrfSP* srf, double MaxNV[3], double MinNV[3],
                                           double* tolA, int32_t* offlgP, int32_t cfmflg,
                                           int32_t finflg) {
    kq::Frame f(kDsc);
    auto ret = [&f](int32_t sts) { return f.ret(sts, "rtnv"); };
    if (!srf || !MaxNV || !MinNV || !offlgP) return ret(CHKSOSWT_ERR_KIND);
    const bool fine = finflg == 1;

    // Sampling by kind
    if (srf->mtype < FK_SRF_PLANE || srf->mtype > FK_SRF_BSPL) return ret(CHKSOSWT_ERR_KIND);
    const int32_t r = glbSample(srf, MaxNV, MinNV, tolA, finflg);
    // Packs the sampler's error and the surface kind into one number: r = -2 with mtype 3 gives
    // -23.
    if (r < 0) return ret(r * 10 - srf->mtype);
    if (fine && r == CHKSOFSF_FEW) return ret(CHKSOSWT_FIN_FEW);
    // The caller starts with a maximum z of -1 and a minimum z of 1. If they are still crossed, no
    // sample was accepted.
    if (MinNV[2] > MaxNV[2]) return ret(fine ? CHKSOSWT_FIN_NONE : CHKSOSWT_ERR_NONE);

    // Classification
    const double maxz = MaxNV[2], minz = MinNV[2];
    int32_t sts = r;
    // The order matters, since each branch relies on the ones before it. With z as (max, min), (0,
    // -0.5) is FUKAKU, (0, 0) FUTEI, (0.5, 0) NOFUKAKU, and (0.5, -0.5) goes on to the last two
    // branches.
    if (maxz <= kFlatZ && minz < -kFlatZ) {
        *offlgP = CHKSRFOF_FUKAKU;
        glbShow(CHKSRFOF_FUKAKU, cfmflg, kq::sjis::kFukaku, srf);
    } else if (maxz <= kFlatZ) {
        *offlgP = CHKSRFOF_FUTEI;
        glbShow(CHKSRFOF_FUTEI, cfmflg, kq::sjis::kFutei, srf);
    } else if (minz >= -kFlatZ) {
        *offlgP = CHKSRFOF_NOFUKAKU;
        glbShow(CHKSRFOF_NOFUKAKU, cfmflg, kq::sjis::kNoFukaku, srf);
    } else if (fine) {
        *offlgP = CHKSRFOF_ICHFUKAKU;
        glbShow(CHKSRFOF_ICHFUKAKU, cfmflg, kq::sjis::kIchFukaku, srf);
    } else {
        // Upward and downward normals on the untrimmed area: decide on the
        // trimmed face alone.
        double keepMax[3], keepMin[3];
        // The finer pass overwrites both extremes, so the coarse ones are kept in case it finds
        // too little.
        kq::vec::copy3(MaxNV, keepMax);
        kq::vec::copy3(MinNV, keepMin);
        // Crossed start values again, so that the first accepted sample replaces both.
        MaxNV[0] = MaxNV[1] = 0.0;
        MaxNV[2] = -1.0;
        MinNV[0] = MinNV[1] = 0.0;
        MinNV[2] = 1.0;
        // Recurses once at most: with finflg 1 the branch above takes the mixed case.
        sts = KQglbChkSOSwt(srf, MaxNV, MinNV, tolA, offlgP, cfmflg, 1);
        // With too few samples on the trimmed face, the coarse extremes come back and the class
        // stays mixed. This display does not depend on cfmflg, and sts still tells the caller that
        // the finer pass fell short.
        if (sts == CHKSOSWT_FIN_NONE || sts == CHKSOSWT_FIN_FEW) {
            EsDspSrf(kDsc.trcno, kq::sjis::kIchFukaku1, srf, kDspMask);
            kq::vec::copy3(keepMax, MaxNV);
            kq::vec::copy3(keepMin, MinNV);
            *offlgP = CHKSRFOF_ICHFUKAKU;
        }
    }
    return ret(sts);
}
