// Reversal of a polyline (into new arena points, codes mirrored, station
// parameters counted again from the new first point) or of a section.
#include <cmath>

#include "KQglbBdInt.h"

namespace {
const RsTrcDsc kDsc = {78410, "KQglbBdPlyRvr"};

// Swaps the codes that come in start/end pairs, so that a section still opens and closes in
// walking order: 1 3 3 2 read backwards is 2 3 3 1, and mirrored it is 1 3 3 2 again. Applying it
// twice gives the old code back.
uint8_t glbMirror(uint8_t c) {
    switch (c) {
        case 1: return 2;
        case 2: return 1;
        case 6: return 7;
        case 7: return 6;
        case 9: return 10;
        case 10: return 9;
        default: return c;
    }
}

void glbRvrItp(ItpLin* s) {
    for (itpPnt* p = s->spntSP; p;) {
        // The old next is saved first because the swap overwrites it and the walk still needs it.
        itpPnt* nx = p->next;
        p->next = p->prev;
        p->prev = nx;
        p = nx;
    }
    itpPnt* f = s->spntSP;
    s->spntSP = s->epntSP;
    s->epntSP = f;
}

// The new points are built beside the old ones, which stay unchanged since the gaps are read from
// them. The header is switched over last, so a failed allocation leaves the line as it was.
int32_t glbRvrPly(memctr* ctr, plylinSP* ply) {
    const int32_t n = ply->npnt;
    if (n < 1 || !ply->spntSP) return BDPLYRVR_OK;
    void* mem = nullptr;
    if (KQglbBdMemCtr(ctr, BD_MEM_GET, uint32_t(n) * sizeof(plyPnt), &mem) != 0)
        return BDPLYRVR_NOMEM;
    auto* nw = static_cast<plyPnt*>(mem);
    const double f = std::trunc(ply->spntSP->prm);
    const double l = ply->epntSP->prm;
    // Walk the old points from the last one backwards.
    plyPnt* o = ply->epntSP;
    for (int32_t i = 0; i < n && o; ++i, o = o->prev) {
        plyPnt& p = nw[i];
        p.cretyp = o->cretyp == BD_OWN ? BD_OWN : BD_ADDED;
        p.addpos = o->addpos;
        p.angFlg = o->angFlg;
        p.outflg = glbMirror(o->outflg);
        kq::bd::copy3(o->pntA, p.pntA);
        if (i == 0) {
            // An added first point keeps its distance to the next whole station: old parameters 0,
            // 1, 1.25 become 0.75, 1, 2.
            p.prm = p.cretyp == BD_OWN ? f : f + 1.0 - (l - std::trunc(l));
        } else {
            // The old gap to the point that followed it.
            const double x = nw[i - 1].prm + (o->next->prm - o->prm);
            const double t = std::trunc(x);
            // Own points must land on whole stations despite rounding: 1.0000001 gives 1, and
            // 0.9999999, which truncates to 0, gives 0 + 1.
            p.prm = p.cretyp == BD_OWN ? (std::fabs(x - t) < 0.1 ? t : t + 1.0) : x;
        }
        p.prev = i > 0 ? &nw[i - 1] : nullptr;
        p.next = i + 1 < n ? &nw[i + 1] : nullptr;
    }
    ply->spntSP = &nw[0];
    ply->epntSP = &nw[n - 1];
    return BDPLYRVR_OK;
}

}  // namespace

// A section is relinked in place and does not use ctr; a polyline needs arena space for its
// copies.
extern "C" int32_t KQglbBdPlyRvr(memctr* ctr, int32_t ltype, void* line) {
    kq::Frame frm(kDsc);
    kq::dumpI("ltype", ltype);
    if ((ltype != BD_LIN_PLY && ltype != BD_LIN_ITP) || !line) return frm.ret(BDPLYRVR_ARG);
    KQglbBdPlySnp("##### linSP_IN [KQglbBdPlyRvr] #####", ltype, line);
    int32_t st = BDPLYRVR_OK;
    if (ltype == BD_LIN_ITP)
        glbRvrItp(static_cast<ItpLin*>(line));
    else
        st = glbRvrPly(ctr, static_cast<plylinSP*>(line));
    if (st == BDPLYRVR_OK) KQglbBdPlySnp("##### linSP_OUT [KQglbBdPlyRvr] #####", ltype, line);
    return frm.ret(st);
}
