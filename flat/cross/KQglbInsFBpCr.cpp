// Insertion of the crossing points into one set's line-point table.
#include <algorithm>

#include "KQglbFltWrk.h"
#include "KQglbMem.h"

namespace {
// The crossings are sorted along one set's loops, and the set's point table is rebuilt with them
// in between. Each old point is copied in order, followed by the crossings on the segment it
// starts, and each crossing handled records the number of its point in the new table. The loop
// marks are then set again for the new numbering. The crossing table is reordered in place, but
// the recorded numbers travel inside the records, so a pass for the other half can sort it again.
const RsTrcDsc kDsc = {FLT_TRC_INSFBPCR, "KQglbInsFBpCr"};

void glbSnap(int32_t n, const lnpInf* l) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("### lnpInfSP Table snap ###");
    for (int32_t i = 0; i < n; ++i) {
        kq::dbgLine("%4d:orgpno=%5d crsno=%4d seflg=%d seno=%5d", i + 1, l[i].orgpno, l[i].crsno,
                    l[i].seflg, l[i].seno);
        kq::dbgLine("        seg=%3d par=%12.8f pntA(%12.6f,%12.6f,%12.6f)", l[i].seg, l[i].par,
                    l[i].pntA[0], l[i].pntA[1], l[i].pntA[2]);
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbInsFBpCr(int32_t half, int32_t numCrs, crsInf* crsInfSP,
                                           int32_t* numLnpP, lnpInf** lnpInfP) {
    kq::Frame f(kDsc);
    // Without crossings the old table stays as it is, and orgpno is not filled in.
    if (!crsInfSP || numCrs <= 0) return f.ret(INSFBPCR_OK);
    const int h = half == 2 ? 1 : 0;
    // By (seg, par) of this half; equal keys keep their order, as an
    // exchange of strictly smaller records only would leave them
    std::stable_sort(crsInfSP, crsInfSP + numCrs, [h](const crsInf& a, const crsInf& b) {
        if (a.h[h].seg != b.h[h].seg) return a.h[h].seg < b.h[h].seg;
        return a.h[h].par < b.h[h].par;
    });
    // The sorted table is listed point by point as it is inserted
    kq::dbgLine("### crsInfSP Table snap (After Sort) ###");
    const int32_t old = *numLnpP;
    const lnpInf* op = *lnpInfP;
    // A crossing adds at most one point, so this size is enough for any mix of start and inner
    // crossings.
    auto* np = static_cast<lnpInf*>(RsMemAlloc(FLT_TRC_INSFBPCR, sizeof(lnpInf) * size_t(old + numCrs)));
    if (!np)
        return f.ret(kq::fail(INSFBPCR_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              INSFBPCR_NOMEM));
    int32_t n = 0, first = 0, c = 0;
    for (int32_t p = 1; p <= old; ++p) {
        lnpInf& q = np[n++];
        q = op[p - 1];
        q.orgpno = p;
        q.crsno = 0;
        // The old marks hold old numbers, and a loop's last entry can shift, so they are cleared
        // here and set again at the end of the loop.
        q.seflg = 0;
        q.seno = 0;
        const int32_t here = n;
        if (op[p - 1].seflg == FSE_FIRST) first = here;
        while (c < numCrs && crsInfSP[c].h[h].seg < p) ++c;
        // On a loop of points 1 to 4 with crossings at 0.3 and 0.7 of segment 2, the new order is
        // 1, 2, both crossings, 3, 4, and the crossings get numbers 3 and 4.
        for (; c < numCrs && crsInfSP[c].h[h].seg == p; ++c) {
            crsInf& x = crsInfSP[c];
            const crsHalf& xh = x.h[h];
            kq::dbgLine("pno%4d, crsno%4d lno%2d sts%d pos%d S.P.%3d/%10.8f P:%12.6f,%12.6f,%12.6f", p,
                        c + 1, half, xh.cpsts, xh.crspos, xh.seg, xh.par, xh.pntA[0], xh.pntA[1],
                        xh.pntA[2]);
            // A crossing at the segment's start uses the copied point itself, so several such
            // crossings can share one number.
            int32_t at = here;
            if (x.h[h].crspos != 1) {
                lnpInf& r = np[n++];
                r = lnpInf{};
                r.seg = p;
                r.par = x.h[h].par;
                kq::vec::copy3(x.h[h].pntA, r.pntA);
                at = n;
            }
            (h == 0 ? x.lnpno1 : x.lnpno2) = at;
            kq::dbgLine("Ins crsno%d lno%2d <== cnt%3d", c + 1, half, at);
        }
        // First and last point name each other through seno. In the example above, entry 1 gets 6
        // and entry 6 gets 1.
        if (op[p - 1].seflg == FSE_LAST && first) {
            np[n - 1].seflg = FSE_LAST;
            np[n - 1].seno = first;
            np[first - 1].seflg = FSE_FIRST;
            np[first - 1].seno = n;
        }
    }
    // op points into the old table, so it can be freed only after the last copy.
    RsMemFree(*lnpInfP);
    *lnpInfP = np;
    *numLnpP = n;
    glbSnap(n, np);
    return f.ret(INSFBPCR_OK);
}
