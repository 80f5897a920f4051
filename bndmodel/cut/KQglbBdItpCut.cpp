// Section cut: a one-sided model keeps only the five section points next
// to its side; the points are relinked, not moved or released.
#include "KQglbBdInt.h"

namespace {
const RsTrcDsc kDsc = {78423, "KQglbBdItpCut"};
constexpr int32_t kKeep = 5;
}

// BD_LEFT keeps the tail of each section and BD_RIGHT the head. The points cut off stay in the
// arena until it is released as a whole. An empty header counts as success, since there is nothing
// to cut.
extern "C" int32_t KQglbBdItpCut(memctr* ctr, int32_t cretyp, itphdrSP* hdr) {
    (void)ctr;
    kq::Frame frm(kDsc);
    kq::dumpI("cretyp = ", cretyp);
    if (cretyp != BD_LEFT && cretyp != BD_RIGHT) return frm.ret(BDITPCUT_ARG, "stat = ");
    if (!hdr || !hdr->itpLinSP || hdr->itpnum < 1) return frm.ret(BDITPCUT_OK, "stat = ");
    KQglbBdItpSnp("##### itphdrSP_IN [KQglbBdItpCut] #####", hdr);
    if (hdr->itpLinSP[0].npnt > kKeep) {
        for (int32_t i = 0; i < hdr->itpnum; ++i) {
            ItpLin& L = hdr->itpLinSP[i];
            // Short sections are skipped so that the count set below matches the chain.
            if (L.npnt <= kKeep) continue;
            if (cretyp == BD_LEFT) {
                itpPnt* p = L.epntSP;
                // Four steps from the end reach the fifth point: of eight points, 4 to 8 remain
                // and point 4 becomes the start.
                for (int32_t k = 1; k < kKeep && p->prev; ++k) p = p->prev;
                p->prev = nullptr;
                L.spntSP = p;
            } else {
                itpPnt* p = L.spntSP;
                for (int32_t k = 1; k < kKeep && p->next; ++k) p = p->next;
                p->next = nullptr;
                L.epntSP = p;
            }
            L.npnt = kKeep;
        }
    }
    KQglbBdItpSnp("##### itphdrSP_OUT [KQglbBdItpCut] #####", hdr);
    return frm.ret(BDITPCUT_OK, "stat = ");
}
