// Last step of the linking: every outline simplified, small ones dropped,
// the table compacted.
#include "KQglbLnkWrk.h"

namespace {
// Each outline of the table is simplified by KQglbDelFPt, and those that survive are measured by
// KQglbChkFArea. Outlines that pass both slide down over the dropped slots, so the table keeps its
// order. The table is then shrunk, and its address and count go back through the caller's
// pointers.
const RsTrcDsc kDsc = {FLT_TRC_ADJFARLN, "KQglbAdjFArLn"};
}

extern "C" KQGLB_API int32_t KQglbAdjFArLn(double* fltvecA, double chkarea, double* tolA,
                                           int32_t* numAreaLnP, lnInf** areaLnSP) {
    kq::Frame f(kDsc);
    // KQglbDelFPt compares squared distances, so the tolerance goes in squared: 0.1 becomes 0.01.
    const double dtol = tolA[0] * tolA[0];
    lnInf* T = *areaLnSP;
    const int32_t n = *numAreaLnP;
    int32_t kept = 0, sts = ADJFARLN_OK;
    for (int32_t i = 0; i < n; ++i) {
        lnInf& o = T[i];
        kq::dbgLine("%3d(mae)numPnt=%5d", i + 1, o.numPnt);
        int32_t r = KQglbDelFPt(&o, dtol);
        kq::dbgLine("%3d(ato)numPnt=%5d", i + 1, o.numPnt);
        if (r < 0) {
            sts = kq::fail(ADJFARLN_DEL, "\n### %s ERROR(%d): KQglbDelFPt Error (%d)\n", kDsc.name,
                           ADJFARLN_DEL, r);
            break;
        }
        // kept does not advance, so a later outline can take this slot.
        if (r == DELFPT_VANISHED) continue;
        r = KQglbChkFArea(fltvecA, chkarea, o.numPnt, o.pntSP);
        if (r < 0) {
            sts = kq::fail(ADJFARLN_AREA, "\n### %s ERROR(%d): KQglbChkFArea Error (%d)\n", kDsc.name,
                           ADJFARLN_AREA, r);
            break;
        }
        if (r == CHKFAREA_DROP) {
            RsMemFree(o.pntSP);
            o.pntSP = nullptr;
            o.numPnt = 0;
            continue;
        }
        // With n = 5 and slots 1 and 3 dropped, slot 2 moves to 1 and slot 4 to 2, which leaves
        // kept = 3.
        if (kept != i) {
            // Moved down; the old slot no longer holds the array.
            T[kept] = o;
            o.pntSP = nullptr;
            o.numPnt = 0;
        }
        ++kept;
    }
    // The caller's count stays at n, which still spans the outlines not reached yet.
    if (sts != ADJFARLN_OK) return f.ret(sts);
    if (kept == 0) {
        RsMemFree(*areaLnSP);
        *areaLnSP = nullptr;
    } else if (kept < n) {
        void* p = RsMemRealloc(*areaLnSP, sizeof(lnInf) * size_t(kept));
        if (!p) {
            // The slots beyond the kept ones are empty: the count can drop.
            *numAreaLnP = kept;
            return f.ret(kq::fail(ADJFARLN_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                                  ADJFARLN_NOMEM));
        }
        *areaLnSP = static_cast<lnInf*>(p);
    }
    *numAreaLnP = kept;
    return f.ret(ADJFARLN_OK);
}
