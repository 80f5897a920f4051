// The linking driver: the lines of all surfaces into closed flat-area
// outlines.
#include <cmath>

#include "KQglbLnkWrk.h"

namespace {
// Links the lines of all surfaces into closed outlines in four stages: shared ranges, union
// ranges, the walk over the contact points, and a last adjustment of the outlines. The stages add
// to one outline table, and the first two also fill one contact-point table that the walk reads. A
// failure is kept in sts, which makes the later stages be skipped while control still reaches the
// common cleanup. Success releases the points of input lines copied whole; failure drops the
// outlines instead.
const RsTrcDsc kDsc = {FLT_TRC_LNKFSFLN, "KQglbLnkFSfLn"};

// The refused-input rule of the header.
bool glbRefused(const double* fltvecA, double chkarea, int32_t numSrfLn, const srfLn* srfLnSP,
                const double* tolA, const int32_t* numAreaLnP, lnInf** areaLnSP) {
    if (!tolA || !numAreaLnP || !areaLnSP || !fltvecA) return true;
    // The squared length is tested, so a vector too short to square is refused too: components of
    // 1e-200 give 1e-400, which rounds to zero.
    if (!std::isfinite(fltvecA[0]) || !std::isfinite(fltvecA[1]) || !std::isfinite(fltvecA[2]) ||
        fltvecA[0] * fltvecA[0] + fltvecA[1] * fltvecA[1] + fltvecA[2] * fltvecA[2] == 0.0)
        return true;
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(tolA[k]) || tolA[k] < 0.0) return true;
    // Only NaN is refused for the area limit; negative and infinite values pass.
    if (std::isnan(chkarea) || numSrfLn < 0 || (numSrfLn > 0 && !srfLnSP)) return true;
    // A line without a point array is accepted whatever its count says, which lets lines already
    // emptied by this driver come in again. With an array, at least 4 points are required.
    for (int32_t i = 0; i < numSrfLn; ++i)
        if (srfLnSP[i].pntSP && srfLnSP[i].numPnt < 4) return true;
    return false;
}

void glbSnapIn(const double* fltvecA, double chkarea, int32_t numSrfLn, const srfLn* srfLnSP,
               const double* tolA) {
    if (!kq::dbgOn()) return;
    kq::dumpD("fltvecA  =", fltvecA, 3, 3);
    kq::dumpD("chkarea  =", chkarea);
    kq::dumpI("numSrfLn =", numSrfLn);
    kq::dumpD("tolA     =", tolA, 4, 4);
    for (int32_t i = 0; i < numSrfLn; ++i) {
        const srfLn& l = srfLnSP[i];
        kq::dbgLine("%3d:srfNo=%3d, status=%2d, numPnt=%5d", i + 1, l.srfNo, l.status, l.numPnt);
        for (int32_t k = 0; l.pntSP && k < l.numPnt; ++k)
            kq::dbgLine("    P(%5d) %12.6f,%12.6f,%12.6f [%d]", k + 1, l.pntSP[k].x, l.pntSP[k].y,
                        l.pntSP[k].z, l.pntSP[k].flag);
        kq::dumpD("minA", l.minA, 3, 3);
        kq::dumpD("maxA", l.maxA, 3, 3);
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbLnkFSfLn(double* fltvecA, double chkarea, int32_t numSrfLn,
                                           srfLn* srfLnSP, double* tolA, int32_t* numAreaLnP,
                                           lnInf** areaLnSP) {
    kq::Frame f(kDsc);
    if (glbRefused(fltvecA, chkarea, numSrfLn, srfLnSP, tolA, numAreaLnP, areaLnSP)) {
        // Either output pointer may be the reason for the refusal, so each is tested by itself
        // before it is cleared.
        if (numAreaLnP) *numAreaLnP = 0;
        if (areaLnSP) *areaLnSP = nullptr;
        return f.ret(LNKFSFLN_REFUSED);
    }
    *numAreaLnP = 0;
    *areaLnSP = nullptr;
    glbSnapIn(fltvecA, chkarea, numSrfLn, srfLnSP, tolA);
    if (numSrfLn == 0) return f.ret(LNKFSFLN_OK);
    // These start out null because the cleanup at the end handles them whichever stage failed; un,
    // for one, is still null when the shared-range stage fails.
    duRgMng* du = nullptr;
    unRgMng* un = nullptr;
    tPt* tp = nullptr;
    int32_t numGrp = 0, numTPt = 0, sts = LNKFSFLN_OK, r;
    // Shared ranges
    if ((r = KQglbGetFArDu(numSrfLn, srfLnSP, tolA, &du, &numGrp, &numTPt, &tp, numAreaLnP, areaLnSP)) < 0) {
        sts = kq::fail(LNKFSFLN_SHARED, "\n### %s ERROR(%d): KQglbGetFArDu Error (%d)\n", kDsc.name,
                       LNKFSFLN_SHARED, r);
    } else if (kq::dbgOn()) {
        kq::dbgLine("<<< duRgMngSP Table snap >>>");
        kq::flt::snapMgrs(du, numSrfLn);
        kq::dumpI("=== numGrp   =", numGrp);
        kq::dbgLine("<<< tPtSP Table snap >>>");
        kq::flt::snapTPts(tp, 0, numTPt);
        kq::dbgLine("<<< areaLnSP Table snap >>>");
        kq::flt::snapOutlines(*areaLnSP, 0, *numAreaLnP, false);
    }
    // Union ranges
    if (sts == LNKFSFLN_OK) {
        // Counts before the stage, so that the trace shows only the contact points and outlines it
        // added.
        const int32_t tp0 = numTPt, ln0 = *numAreaLnP;
        if ((r = KQglbGetFArUn(numSrfLn, srfLnSP, du, numGrp, &un, &numTPt, &tp, numAreaLnP, areaLnSP)) < 0) {
            sts = kq::fail(LNKFSFLN_UNION, "\n### %s ERROR(%d): KQglbGetFArUn Error (%d)\n", kDsc.name,
                           LNKFSFLN_UNION, r);
        } else if (kq::dbgOn()) {
            kq::dbgLine("<<< unRgMngSP Table snap >>>");
            kq::flt::snapMgrs(un, numSrfLn);
            kq::dbgLine("<<< tPtSP Table snap (add) >>>");
            kq::flt::snapTPts(tp, tp0, numTPt);
            kq::dbgLine("<<< areaLnSP Table snap >>>");
            kq::flt::snapOutlines(*areaLnSP, ln0, *numAreaLnP, false);
        }
    }
    // The shared-range managers stay until the end: they tell which input
    // lines were copied whole, whose points go only once all succeeded.
    if (sts == LNKFSFLN_OK) {
        const int32_t ln0 = *numAreaLnP;
        if ((r = KQglbMakFArLn(numSrfLn, srfLnSP, un, numTPt, tp, numAreaLnP, areaLnSP)) < 0) {
            sts = kq::fail(LNKFSFLN_WALK, "\n### %s ERROR(%d): KQglbMakFArLn Error (%d)\n", kDsc.name,
                           LNKFSFLN_WALK, r);
        } else if (kq::dbgOn()) {
            kq::dbgLine("<<< areaLnSP Table snap >>>");
            kq::flt::snapOutlines(*areaLnSP, ln0, *numAreaLnP, false);
        }
    }
    // This stage gets the whole table, outlines copied by earlier stages included, and may change
    // the count.
    if (sts == LNKFSFLN_OK && (r = KQglbAdjFArLn(fltvecA, chkarea, tolA, numAreaLnP, areaLnSP)) < 0)
        sts = kq::fail(LNKFSFLN_CLEAN, "\n### %s ERROR(%d): KQglbAdjFArLn Error (%d)\n", kDsc.name,
                       LNKFSFLN_CLEAN, r);
    if (sts == LNKFSFLN_OK && du)
        for (int32_t i = 0; i < numSrfLn; ++i) {
            srfLn& l = srfLnSP[i];
            // Two cases count as copied whole: an idle manager whose line lies inside its face,
            // and a processed manager with no ranges left. A processed line with, say, 2 ranges
            // keeps its points.
            const bool whole = (du[i].flag == DURG_IDLE && l.status == SRFLN_INSIDE) ||
                               (du[i].flag == DURG_PROCESSED && du[i].numRng == 0);
            if (!whole || !l.pntSP) continue;
            RsMemFree(l.pntSP);
            // Clearing pointer and count together keeps the line valid for its owner and prevents
            // a second free.
            l.pntSP = nullptr;
            l.numPnt = 0;
        }
    kq::flt::dropMgrs(&du, numSrfLn);
    kq::flt::dropMgrs(&un, numSrfLn);
    RsMemFree(tp);
    if (sts < 0) {
        // Stages before the failing one may have stored outlines already; dropping them keeps a
        // partial result from the caller.
        kq::flt::dropOutlines(numAreaLnP, areaLnSP);
    } else if (kq::dbgOn()) {
        kq::dbgLine("### areaLnSP Table snap ###");
        kq::flt::snapOutlines(*areaLnSP, 0, *numAreaLnP, true);
    }
    return f.ret(sts);
}
