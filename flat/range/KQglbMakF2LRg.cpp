// Runs of consecutive contacts along the first line, as ranges.
#include <algorithm>

#include "KQglbLnkWrk.h"

namespace {
// Sorts one line's contact records along it and turns each run of neighbouring records whose
// h[1].lnNo is not 0 into a range. The records are walked as a ring, so a run over the line's
// start still gives one range, its start filled in after the walk. KQglbPutFTp copies the end
// points into the table first, and KQglbPutFRg then stores their 1-based numbers.
const RsTrcDsc kDsc = {FLT_TRC_MAKF2LRG, "KQglbMakF2LRg"};

void glbSnap(const char* title, const tPt* w, int32_t n) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("%s", title);
    kq::flt::snapTPts(w, 0, n);
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMakF2LRg(int32_t pcnt, tPt* ptSP, int32_t* alcnumRngP,
                                           int32_t* numRngP, rng** rngSP, int32_t* alcnumTPtP,
                                           int32_t* numTPtP, tPt** tPtSP) {
    kq::Frame f(kDsc);
    if (pcnt < 2) return f.ret(F2LRG_DONE);
    glbSnap("<<< ptSP snap (Before-Sort) >>>", ptSP, pcnt);
    // Along the first line: by segment, then parameter (stable, so equal
    // keys keep the order they were found in)
    std::stable_sort(ptSP, ptSP + pcnt, [](const tPt& a, const tPt& b) {
        return a.h[0].seg < b.h[0].seg || (a.h[0].seg == b.h[0].seg && a.h[0].par < b.h[0].par);
    });
    glbSnap("<<< ptSP snap (After-Sort) >>>", ptSP, pcnt);
    const int32_t last = pcnt - 1;  // the closing point repeats record 1
    auto on = [&](int32_t i) { return ptSP[i - 1].h[1].lnNo != 0; };
    // Both tables may hold earlier entries; these counts mark where the new ones begin.
    const int32_t rng0 = *numRngP, tp0 = *numTPtP;
    int32_t start = 0, wrapRng = 0;
    auto putTp = [&](int32_t i, int32_t* no) {
        if (KQglbPutFTp(&ptSP[i - 1], alcnumTPtP, numTPtP, tPtSP) < 0)
            return kq::fail(F2LRG_PUTTP, "\n### %s ERROR(%d): KQglbPutFTp Error (%d)\n", kDsc.name,
                            F2LRG_PUTTP, FLTPUT_NOMEM);
        *no = *numTPtP;
        return 0;
    };
    auto putRg = [&](int32_t s, int32_t e) {
        if (KQglbPutFRg(s, e, alcnumRngP, numRngP, rngSP) < 0)
            return kq::fail(F2LRG_PUTRG, "\n### %s ERROR(%d): KQglbPutFRg Error (%d)\n", kDsc.name,
                            F2LRG_PUTRG, FLTPUT_NOMEM);
        return 0;
    };
    for (int32_t i = 1; i <= last; ++i) {
        // Neighbours wrap round: with last = 6, record 1 has 6 before it and record 6 has 1 after
        // it.
        const int32_t ip = i == 1 ? last : i - 1, in = i == last ? 1 : i + 1;
        const bool pre = on(ip), cur = on(i), nxt = on(in);
        kq::dbgLine("%5d:pre:%d cur:%d nxt:%d (nxtNo=%5d)", i, pre, cur, nxt, in);
        // A record that is on between two that are off meets neither test, so a lone contact gives
        // no range.
        if (!pre && cur && nxt) {
            start = i;
            kq::dbgLine("%5d:save startNo=%5d", i, start);
        } else if (pre && cur && !nxt) {
            int32_t sNo = 0, eNo = 0, r;
            // Without a start the run came in over the line's start, and the range is put with
            // start 0 for now. With last = 6 and records 1, 2, 5 and 6 on, record 2 puts (0, e),
            // record 5 sets start, and the step after the walk fills in the 0.
            if (start) {
                if ((r = putTp(start, &sNo)) < 0) return f.ret(r);
                kq::dbgLine("%5d:put range start(%5d)", i, sNo);
            }
            if ((r = putTp(i, &eNo)) < 0) return f.ret(r);
            kq::dbgLine("%5d:put range end  (%5d)", i, eNo);
            if ((r = putRg(sNo, eNo)) < 0) return f.ret(r);
            kq::dbgLine("%5d:put range (%5d,%5d)", i, sNo, eNo);
            if (!start) wrapRng = *numRngP;  // its start comes at the end of the walk
            start = 0;
        }
    }
    // The range is found again by its number, because later puts may have moved the table.
    if (start && wrapRng) {
        int32_t sNo = 0, r;
        if ((r = putTp(start, &sNo)) < 0) return f.ret(r);
        (*rngSP)[wrapRng - 1].sTpNo = sNo;
        kq::dbgLine("put top-range start(%5d)", sNo);
    }
    int32_t sts = F2LRG_DONE;
    if (*numRngP == rng0 && on(1) && on(2)) {
        // Shared along the whole length
        ptSP[0].flag = TPT_UNUSABLE;
        // Both flags are set before the puts, which copy the records; KQglbMrgFArDu later takes
        // out ranges whose two ends carry this flag.
        ptSP[pcnt - 1].flag = TPT_UNUSABLE;
        int32_t sNo = 0, eNo = 0, r;
        if ((r = putTp(1, &sNo)) < 0) return f.ret(r);
        if ((r = putTp(pcnt, &eNo)) < 0) return f.ret(r);
        if ((r = putRg(sNo, eNo)) < 0) return f.ret(r);
        sts = F2LRG_WHOLE;
    }
    if (kq::dbgOn()) {
        kq::dbgLine("### rngSP Table snap ###");
        for (int32_t k = rng0; k < *numRngP; ++k)
            kq::dbgLine("sTpNo=%3d,eTpNo=%3d,flag=%d", (*rngSP)[k].sTpNo, (*rngSP)[k].eTpNo,
                        (*rngSP)[k].flag);
        kq::dbgLine("### tPtSP Table snap ###");
        kq::flt::snapTPts(*tPtSP, tp0, *numTPtP);
    }
    return f.ret(sts);
}
