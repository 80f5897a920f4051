// First step of the linking: lines inside one surface as outlines, the
// shared ranges of every other line, ordered and chained.
#include "KQglbLnkWrk.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_GETFARDU, "KQglbGetFArDu"};
}

extern "C" KQGLB_API int32_t KQglbGetFArDu(int32_t numSrfLn, srfLn* srfLnSP, double* tolA,
                                           duRgMng** duRgMngSP, int32_t* numGrpP, int32_t* numTPtP,
                                           tPt** tPtSP, int32_t* numAreaLnP, lnInf** areaLnSP) {
    kq::Frame f(kDsc);
    *numGrpP = 0;
    *numTPtP = 0;
    *tPtSP = nullptr;
    *duRgMngSP = nullptr;
    int32_t alcLn = *numAreaLnP, sts = FARDU_OK;
    auto* mgr = static_cast<duRgMng*>(RsMemAlloc(FLT_TRC_GETFARDU, sizeof(duRgMng) * size_t(numSrfLn)));
    if (!mgr)
        return f.ret(kq::fail(FARDU_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              FARDU_NOMEM));
    *duRgMngSP = mgr;
    for (int32_t i = 0; i < numSrfLn; ++i) mgr[i] = duRgMng{DURG_IDLE, 0, nullptr};
    for (int32_t i = 0; i < numSrfLn && sts == FARDU_OK; ++i) {
        const srfLn& l = srfLnSP[i];
        if (!l.pntSP || l.numPnt < 1) continue;  // an empty line takes no part
        if (l.status != SRFLN_INSIDE) {
            mgr[i].flag = DURG_PROCESSED;
            kq::dbgLine("%3d:Process In", i + 1);
            continue;
        }
        // A closed flat trace inside one surface is an outline as it is;
        // its input points are released by the driver once all succeeded.
        sts = kq::flt::copyLine(srfLnSP, i, &alcLn, numAreaLnP, areaLnSP, kDsc.name);
    }
    if (sts == FARDU_OK) {
        const int32_t r = KQglbGetFDuRg(numSrfLn, srfLnSP, tolA, mgr, numTPtP, tPtSP);
        if (r < 0)
            sts = kq::fail(FARDU_RANGES, "\n### %s ERROR(%d): KQglbGetFDuRg Error (%d)\n", kDsc.name,
                           FARDU_RANGES, r);
    }
    if (sts == FARDU_OK) {
        for (int32_t i = 0; i < numSrfLn; ++i)
            if (mgr[i].numRng > 0)
                KQglbSrtFArDu(i + 1, srfLnSP[i].numPnt, mgr[i].numRng, mgr[i].rngSP, *tPtSP);
        const double dtol = tolA[0] * tolA[0];
        for (int32_t i = 0; i < numSrfLn; ++i) {
            if (mgr[i].numRng <= 0) continue;
            KQglbMrgFArDu(i + 1, srfLnSP[i].numPnt, *numTPtP, *tPtSP, dtol, &mgr[i].numRng,
                          mgr[i].rngSP, numGrpP);
            if (mgr[i].numRng == 0) {
                RsMemFree(mgr[i].rngSP);
                mgr[i].rngSP = nullptr;
                mgr[i].numRng = DURG_WHOLE;
            }
        }
        if (!kq::flt::shrink(areaLnSP, alcLn, *numAreaLnP))
            sts = kq::fail(FARDU_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                           FARDU_NOMEM);
    }
    if (sts != FARDU_OK) {
        // Nothing of this step is left for the caller to release twice.
        kq::flt::dropMgrs(duRgMngSP, numSrfLn);
        RsMemFree(*tPtSP);
        *tPtSP = nullptr;
        *numTPtP = 0;
        *numGrpP = 0;
    }
    return f.ret(sts);
}
