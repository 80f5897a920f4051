// Contacts of two lines of different surfaces and the stretches the first
// shares with the second.
#include "KQglbLnkWrk.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_GETF2LRG, "KQglbGetF2LRg"};
}

extern "C" KQGLB_API int32_t KQglbGetF2LRg(int32_t l1No, blnInf* l1InfSP, int32_t l2No,
                                           blnInf* l2InfSP, double* tolA, int32_t* alcnumRngP,
                                           int32_t* numRngP, rng** rngSP, int32_t* alcnumTPtP,
                                           int32_t* numTPtP, tPt** tPtSP) {
    kq::Frame f(kDsc);
    const int32_t n = l1InfSP->numPnt, m = l2InfSP->numPnt;
    auto* wk = static_cast<tPt*>(RsMemCAlloc(FLT_TRC_GETF2LRG, sizeof(tPt) * size_t(n + m)));
    if (!wk)
        return f.ret(kq::fail(F2LRG_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              F2LRG_NOMEM));
    const double dtol = tolA[2], atol = tolA[1], ptol = tolA[0];
    int32_t cnt = 0;
    bool any = false;
    // Every point of the first line, with or without a contact
    for (int32_t i = 1; i <= n; ++i) {
        tPt& w = wk[cnt++];
        w.h[0].lnNo = l1No;
        w.h[0].seg = i;
        w.h[0].par = 0.0;
        w.h[0].pnt = l1InfSP->pntSP[i - 1];
        const int32_t r = KQglbChkFPtLn(i, l1InfSP, l2InfSP, dtol, atol, ptol, &w.h[1].seg,
                                        &w.h[1].par, &w.h[1].pnt);
        if (r == FPTLN_INSIDE || r == FPTLN_VERTEX) {
            w.h[1].lnNo = l2No;
            any = true;
        } else {
            w.h[1] = tPtHalf{};
        }
    }
    // Points of the second line inside a segment of the first (those on a
    // vertex are that vertex's record already)
    for (int32_t j = 1; j <= m - 1; ++j) {
        tPt& w = wk[cnt];
        const int32_t r = KQglbChkFPtLn(j, l2InfSP, l1InfSP, dtol, atol, ptol, &w.h[0].seg,
                                        &w.h[0].par, &w.h[0].pnt);
        if (r != FPTLN_INSIDE) continue;
        w.h[0].lnNo = l1No;
        w.h[1].lnNo = l2No;
        w.h[1].seg = j;
        w.h[1].par = 0.0;
        w.h[1].pnt = l2InfSP->pntSP[j - 1];
        w.grpNo = 0;
        w.flag = TPT_OK;
        ++cnt;
        any = true;
    }
    int32_t sts = F2LRG_DONE;
    if (any) {
        const int32_t r = KQglbMakF2LRg(cnt, wk, alcnumRngP, numRngP, rngSP, alcnumTPtP, numTPtP, tPtSP);
        if (r < 0)
            sts = kq::fail(F2LRG_MAKE, "\n### %s ERROR(%d): KQglbMakF2LRg Error (%d)\n", kDsc.name,
                           F2LRG_MAKE, r);
        else if (r == F2LRG_WHOLE)
            sts = F2LRG_WHOLE;
    }
    RsMemFree(wk);
    return f.ret(sts);
}
