// Raise: every section lifted by a height, keeping its old first (or last)
// point, from which it now rises vertically.
#include "KQglbBdInt.h"

namespace {
// Adds prdval to the Z of a section's points, then links a copy of the old first point (prdpos 1)
// or last point (prdpos 2) back on at that end.
const RsTrcDsc kDsc = {78409, "KQglbBdPrdUp"};
}

extern "C" int32_t KQglbBdPrdUp(memctr* ctr, int32_t prdpos, double prdval, itphdrSP* hdr) {
    kq::Frame frm(kDsc);
    kq::dumpI("prdpos", prdpos);
    kq::dumpD("prdval", prdval);
    if (prdpos != 1 && prdpos != 2) return frm.ret(BDPRDUP_ARG);
    if (!hdr || !hdr->itpLinSP) return frm.ret(BDPRDUP_OK);
    KQglbBdItpSnp("##### itphdrSP_IN [KQglbBdPrdUp] #####", hdr);
    for (int32_t i = 0; i < hdr->itpnum; ++i) {
        ItpLin& L = hdr->itpLinSP[i];
        const itpPnt* keep = prdpos == 1 ? L.spntSP : L.epntSP;
        if (!keep) continue;
        double kp[3];
        // Copied before the lift, because keep points into the list being raised. With Z 5 and
        // prdval 20 the old point goes to 25 and the copy linked beside it stays at 5.
        kq::bd::copy3(keep->pntA, kp);
        for (itpPnt* p = L.spntSP; p; p = p->next) p->pntA[2] += prdval;
        void* nw = nullptr;
        if (KQglbBdPntCre(ctr, BD_PNT_ITP, 0, 0, 0.0, kp, nullptr, &nw) != 0)
            return frm.ret(BDPRDUP_PNT);
        if (KQglbBdPntAdd(BD_LIN_ITP, &L, prdpos == 1 ? BD_ADD_HEAD : BD_ADD_TAIL, nullptr, nullptr, nw) != 0)
            return frm.ret(BDPRDUP_ADD);
    }
    KQglbBdItpSnp("##### itphdrSP_OUT [KQglbBdPrdUp] #####", hdr);
    return frm.ret(BDPRDUP_OK);
}
