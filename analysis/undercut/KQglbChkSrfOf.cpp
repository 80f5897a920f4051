// Undercut check of a face against a tool coming down the Z axis.
#include <algorithm>
#include <cmath>
#include <memory>

#include "KQglbAna.h"
#include "KQglbAnaFcCnv.h"
#include "KQglbTrc.h"
#include "entsup.h"

namespace {
const RsTrcDsc kDsc = {77700, "KQglbChkSrfOf"};

// Both extremes within about a quarter of a degree of the same pole.
constexpr double kCyokoZ = 0.99999;

// Conversion steps to our statuses.
int32_t glbConvSts(kq::FcStep s) {
    // Gives each conversion step that can fail its own status, so the caller can tell which one
    // stopped the face.
    switch (s) {
    case kq::FcStep::GetGeo: return CHKSRFOF_ERR_GEO;
    case kq::FcStep::InqFacLp: return CHKSRFOF_ERR_LOOPS;
    case kq::FcStep::AllocCnt: return CHKSRFOF_ERR_CNTMEM;
    case kq::FcStep::AllocDat: return CHKSRFOF_ERR_DATMEM;
    case kq::FcStep::GetLop: return CHKSRFOF_ERR_GETLOP;
    case kq::FcStep::ChgSrf: return CHKSRFOF_ERR_CONV;
    default: return CHKSRFOF_OK;
    }
}

// Signed elevation of a unit normal above the XY plane, in degrees.
double glbElevation(const double n[3]) {
    // h becomes the unit direction of the normal's XY projection, and its product with n is the
    // cosine of the elevation. For (0.6, 0, 0.8), h is (1, 0, 0), the cosine 0.6 and the result
    // about 53.13 degrees. A vertical normal leaves h at zero, which gives 90.
    double h[3] = {n[0], n[1], 0.0};
    if (n[0] != 0.0 || n[1] != 0.0) {
        const double l = std::sqrt(n[0] * n[0] + n[1] * n[1]);
        h[0] /= l;
        h[1] /= l;
    }
    // Rounding can push the product slightly above 1, where acos would return NaN.
    const double c = std::clamp(h[0] * n[0] + h[1] * n[1], -1.0, 1.0);
    const double a = std::acos(c) * 180.0 / 3.141592653589793;
    // The arc cosine is never negative, so the sign comes from z: the same normal pointing down
    // gives -53.13.
    return n[2] < 0.0 ? -a : a;
}

const char* glbClassWord(int32_t c) {
    switch (c) {
    case CHKSRFOF_NOFUKAKU: return "NOFUKAKU";
    case CHKSRFOF_FUKAKU: return "FUKAKU";
    case CHKSRFOF_ICHFUKAKU: return "ICHFUKAKU";
    case CHKSRFOF_FUTEI: return "FUTEI";
    default: return "INVALIDITY";
    }
}

const char* glbCyokoWord(int32_t c) {
    switch (c) {
    case CHKSRFOF_CYOKO: return "CYOKO";
    case CHKSRFOF_NOCYOKO: return "NOCYOKO";
    default: return "INVALIDITY";
    }
}

struct glbSrfFree {
    void operator()(ysrfSP* s) const { EsFreeSrf(s); }
};
}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSrfOf(int32_t srfid, double* tolA, int32_t* offlgP,
                                           int32_t* hoflgP, double angle[2], int32_t cfmflg) {
    kq::Frame f(kDsc);
    // Set before the argument check, so that whichever outputs were passed hold defined values
    // even when the call is refused.
    if (offlgP) *offlgP = CHKSRFOF_INVALIDITY;
    if (hoflgP) *hoflgP = CHKSRFOF_INVALIDITY;
    if (angle) angle[0] = angle[1] = 0.0;
    if (!tolA || !offlgP || !hoflgP || !angle) return f.ret(CHKSRFOF_ERR_ARG, "rtnv :");
    // Deliberately crossed: any sample with z strictly between -1 and 1 replaces both, and
    // KQglbChkSOSwt recognises an untouched pair as no samples.
    double MaxNV[3] = {0.0, 0.0, -1.0}, MinNV[3] = {0.0, 0.0, 1.0};
    kq::dbgLine("srfid : %d", srfid);
    kq::dbgLine("tolA : %10.5f %10.5f", tolA[0], tolA[1]);
    kq::dbgLine("cfmflg : %d", cfmflg);

    // The face as a trimmed kernel surface
    ysrfSP* raw = nullptr;
    const kq::FcStep step = kq::anaFaceConv(srfid, tolA, kDsc.trcno, &raw);
    if (step != kq::FcStep::None) return f.ret(glbConvSts(step), "rtnv :");
    // Takes ownership, so the early return below releases the surface as well.
    std::unique_ptr<ysrfSP, glbSrfFree> srf(raw);
    kq::dbgLine("ysrfSP->mtype : %d", srf->mtype);

    // Sampling and class
    const int32_t r = KQglbChkSOSwt(srf.get(), MaxNV, MinNV, tolA, offlgP, cfmflg, 0);
    // Any negative status is reduced to one error. hoflgP and angle then keep their initial
    // values.
    if (r < 0) {
        kq::dbgLine("rtnv of KQglbChkSOSwt : %d", CHKSRFOF_ERR_CHECK);
        return f.ret(CHKSRFOF_ERR_CHECK, "rtnv :");
    }

    // Orthogonality and elevations
    *hoflgP = (MinNV[2] > kCyokoZ && MaxNV[2] > kCyokoZ) || (MinNV[2] < -kCyokoZ && MaxNV[2] < -kCyokoZ)
                  ? CHKSRFOF_CYOKO
                  : CHKSRFOF_NOCYOKO;
    // These are the extremes KQglbChkSOSwt left behind, from the trimmed face alone if its finer
    // pass succeeded. The normals with the largest and smallest z give angle[0] and angle[1].
    angle[0] = glbElevation(MaxNV);
    angle[1] = glbElevation(MinNV);
    srf.reset();
    kq::dbgLine("offlgP : %d %s", *offlgP, glbClassWord(*offlgP));
    kq::dbgLine("hoflgP : %d %s", *hoflgP, glbCyokoWord(*hoflgP));
    kq::dbgLine("angle[] : %10.5f %10.5f", angle[0], angle[1]);
    kq::dbgLine("rtnv : %d", r);
    // Non-negative statuses of KQglbChkSOSwt reach the caller unchanged.
    return r;
}
