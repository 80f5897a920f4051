// Shared ranges of every processed line with the lines of other surfaces.
#include "KQglbLnkWrk.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_GETFDURG, "KQglbGetFDuRg"};

// "全線共有" (shared along the whole line), as the system's Shift-JIS bytes.
constexpr char kWhole[] = "l1No=%3d l2No=%3d \x91\x53\x90\xFC\x8B\xA4\x97\x4C";

bool glbBoxMeet(const srfLn& a, const srfLn& b, double mg) {
    for (int k = 0; k < 3; ++k)
        if (a.minA[k] > b.maxA[k] + mg || b.minA[k] > a.maxA[k] + mg) return false;
    return true;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbGetFDuRg(int32_t numSrfLn, srfLn* srfLnSP, double* tolA,
                                           duRgMng* duRgMngSP, int32_t* numTPtP, tPt** tPtSP) {
    kq::Frame f(kDsc);
    *numTPtP = 0;
    *tPtSP = nullptr;
    int32_t alcTp = 0, sts = FDURG_OK;
    for (int32_t a = 1; a <= numSrfLn && sts == FDURG_OK; ++a) {
        duRgMng& ma = duRgMngSP[a - 1];
        if (ma.flag != DURG_PROCESSED) continue;
        srfLn& la = srfLnSP[a - 1];
        int32_t alcRg = 0;
        bool whole = false;
        for (int32_t b = 1; b <= numSrfLn && sts == FDURG_OK; ++b) {
            const duRgMng& mb = duRgMngSP[b - 1];
            srfLn& lb = srfLnSP[b - 1];
            if (b == a || mb.flag != DURG_PROCESSED || lb.srfNo == la.srfNo) continue;
            if (b < a) {
                // The pair was found from b's side: the same contact points,
                // each range the other way round.
                for (int32_t k = 0; k < mb.numRng; ++k) {
                    const rng& r = mb.rngSP[k];
                    if ((*tPtSP)[r.sTpNo - 1].h[1].lnNo != a) continue;
                    if (KQglbPutFRg(r.eTpNo, r.sTpNo, &alcRg, &ma.numRng, &ma.rngSP) < 0) {
                        sts = kq::fail(FDURG_PUTRG, "\n### %s ERROR(%d): KQglbPutFRg Error (%d)\n",
                                       kDsc.name, FDURG_PUTRG, FLTPUT_NOMEM);
                        break;
                    }
                }
            } else if (glbBoxMeet(la, lb, tolA[2])) {
                const int32_t r = KQglbGetF2LRg(a, KQglbFLnTail(&la), b, KQglbFLnTail(&lb), tolA, &alcRg,
                                                &ma.numRng, &ma.rngSP, &alcTp, numTPtP, tPtSP);
                if (r < 0)
                    sts = kq::fail(FDURG_PAIR, "\n### %s ERROR(%d): KQglbGetF2LRg Error (%d)\n",
                                   kDsc.name, FDURG_PAIR, r);
                else if (r == F2LRG_WHOLE) {
                    whole = true;
                    kq::dbgLine(kWhole, a, b);
                }
            }
        }
        if (sts == FDURG_OK && whole)
            for (int32_t k = 0; k < ma.numRng; ++k) {
                (*tPtSP)[ma.rngSP[k].sTpNo - 1].flag = TPT_UNUSABLE;
                (*tPtSP)[ma.rngSP[k].eTpNo - 1].flag = TPT_UNUSABLE;
            }
    }
    if (sts == FDURG_OK && !kq::flt::shrink(tPtSP, alcTp, *numTPtP))
        sts = kq::fail(FDURG_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name, FDURG_NOMEM);
    if (sts != FDURG_OK) {
        for (int32_t i = 0; i < numSrfLn; ++i) {
            RsMemFree(duRgMngSP[i].rngSP);
            duRgMngSP[i].rngSP = nullptr;
            duRgMngSP[i].numRng = 0;
        }
        RsMemFree(*tPtSP);
        *tPtSP = nullptr;
        *numTPtP = 0;
    }
    return f.ret(sts);
}
