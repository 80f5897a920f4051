// Whether another boundary of a loop lies nearest to a boundary's check point.
#include <algorithm>

#include "KQglbEdgInt.h"
#include "KQglbMem.h"
#include "fk.h"

namespace {

// Tells whether some other boundary of a loop lies nearer in XY to the reference's check point
// than boundary idx does. Boundaries whose boxes come within the margin of the reference's box are
// searched segment by segment over their valid points, and the flag is set when the nearest one is
// not idx. The boundary idx takes part in the search like the others.
constexpr RsTrcDsc kDsc{74594, "KQglbCalLpEdg"};

// The points of the valid interval: the records floor(prm[0]) to
// ceil(prm[1]), never past the list. The interval, not numValidPnt, gives
// the count: numValidPnt also carries piece numbers elsewhere.
void glbValidRange(const edgBndInf& b, int32_t* first, int32_t* count) {
    *first = 0;
    *count = b.numPnt;
    if (b.numValidPnt == 0) return;
    // For six points and an interval of 1.3 to 3.6, f is 1 and l is 4, which gives four records.
    // The inner max keeps the bounds in order for an empty list.
    const int32_t f = std::clamp(static_cast<int32_t>(std::floor(b.prm[0])), 0, std::max(b.numPnt - 1, 0));
    const int32_t l = std::clamp(static_cast<int32_t>(std::ceil(b.prm[1])), f, std::max(b.numPnt - 1, 0));
    *first = f;
    *count = std::min(l - f + 1, b.numPnt - f);
}

}  // namespace

extern "C" int32_t KQglbCalLpEdg(const edgLopInf* loop, int32_t idx, const edgBndInf* ref,
                                 const double* tolA, double margin, int32_t* flgP) {
    kq::Frame frm(kDsc);
    // The flag is cleared before the arguments are tested, so that a failure return leaves 0 in
    // it.
    if (flgP) *flgP = 0;
    if (!loop || !ref || !tolA || !flgP || idx < 0 || idx >= loop->numBnd || !loop->bndSP)
        return frm.ret(kq::oe::errIn(kDsc.name, CALLPEDG_NEAR, "Arg ERR", -1));
    if (kq::dbgOn()) {
        kq::dbgLine("edgNo:[%d] bndId:[%d]", idx, loop->bndSP[idx].bndId);
        kq::dbgLine("chk-bndId:[%d]", ref->bndId);
        kq::dbgLine("SpntA:%10.5f %10.5f %10.5f", ref->spnt[0], ref->spnt[1], ref->spnt[2]);
        kq::dbgLine("EpntA:%10.5f %10.5f %10.5f", ref->epnt[0], ref->epnt[1], ref->epnt[2]);
        kq::dbgLine("MpntA:%10.5f %10.5f %10.5f", ref->mpnt[0], ref->mpnt[1], ref->mpnt[2]);
        kq::dbgLine("chkpntA:%10.5f %10.5f %10.5f", ref->chkpnt[0], ref->chkpnt[1], ref->chkpnt[2]);
    }

    // Nearest boundary in XY among those whose boxes come near.
    double best = 1.0e9, nst[3] = {0, 0, 0};
    // Starting from idx means that the flag stays 0 when no segment is found closer than 1.0e9.
    int32_t bestNo = idx;
    for (int32_t i = 0; i < loop->numBnd; ++i) {
        const edgBndInf& b = loop->bndSP[i];
        if (!b.pntsSP || glbChkBoxOvl(b.box, ref->box, margin) != 2) continue;
        int32_t first, count;
        glbValidRange(b, &first, &count);
        const edgPnt* pts = b.pntsSP;
        kq::RsPtr<edgPnt> wk;
        // A part interval is copied to a work list, whose ends are whole records and are not moved
        // to spnt and epnt. A whole boundary is read in place.
        if (b.numValidPnt != 0) {
            wk = kq::rsAlloc<edgPnt>(kDsc.trcno, static_cast<size_t>(count));
            if (!wk) return frm.ret(kq::oe::errIn(kDsc.name, CALLPEDG_MEM, "RsMemAlloc pntsSP", 0));
            std::copy(b.pntsSP + first, b.pntsSP + first + count, wk.get());
            pts = wk.get();
        }
        // A single point forms no segment and cannot win.
        for (int32_t k = 0; k + 1 < count; ++k) {
            double f[3], t, d;
            int32_t ef;
            const int32_t rc = FkPntNeaSeg(2, ref->chkpnt, 2, pts[k].pnt, pts[k + 1].pnt, tolA[0],
                                           tolA[1], f, &t, &ef, &d);
            if (rc < 0) return frm.ret(kq::oe::errIn(kDsc.name, CALLPEDG_NEAR, "FkPntNeaSeg", rc));
            // The strict comparison leaves a tie with the boundary of the lower index.
            if (d < best) {
                best = d;
                bestNo = i;
                kq::oe::copy3(nst, f);
            }
        }
        if (wk && RsMemFree(wk.release()) != 0)
            return frm.ret(kq::oe::errIn(kDsc.name, CALLPEDG_FREE, "RsMemFree pntsSP", -2));
    }
    kq::dbgLine("nstNo:%d bndId:[%d]\tdist = %.16f", bestNo, loop->bndSP[bestNo].bndId, best);
    kq::dbgLine("nstpntA:%10.5f %10.5f %10.5f", nst[0], nst[1], nst[2]);
    *flgP = bestNo != idx ? 1 : 0;
    kq::dumpI("setflg:", *flgP);
    return frm.ret(CALLPEDG_OK);
}
