// Links a point into a polyline or a section; on polylines the new point's
// section code follows its neighbours so that sections stay closed.
#include "KQglbBdInt.h"

namespace {
const RsTrcDsc kDsc = {78401, "KQglbBdPntAdd"};

// Code of a point added at an end next to nb: an end of a flag-3 section
// moves outward (the neighbour becomes inner), any other code is copied.
void glbEndCode(plyPnt* nw, plyPnt* nb) {
    if (nb->outflg == 1 || nb->outflg == 2) {
        nw->outflg = nb->outflg;
        nb->outflg = 3;
    } else {
        nw->outflg = nb->outflg;
    }
}

template <class L, class P>
void glbLink(L* line, int32_t addflg, P* p1, P* nw) {
    if (!line->spntSP) {
        nw->prev = nw->next = nullptr;
        line->spntSP = line->epntSP = nw;
    } else if (addflg == BD_ADD_HEAD) {
        nw->prev = nullptr;
        nw->next = line->spntSP;
        line->spntSP->prev = nw;
        line->spntSP = nw;
    } else if (addflg == BD_ADD_TAIL) {
        nw->next = nullptr;
        nw->prev = line->epntSP;
        line->epntSP->next = nw;
        line->epntSP = nw;
    } else {
        P* p2 = p1->next;
        nw->prev = p1;
        nw->next = p2;
        p1->next = nw;
        if (p2)
            p2->prev = nw;
        else
            line->epntSP = nw;
    }
    line->npnt++;
}

}  // namespace

extern "C" int32_t KQglbBdPntAdd(int32_t ltype, void* line, int32_t addflg, void* p1, void* p2,
                                 void* nw) {
    (void)p2;  // always p1's next
    kq::Frame frm(kDsc);
    kq::dumpI("ltype", ltype);
    kq::dumpI("addflg", addflg);
    if ((ltype != BD_LIN_PLY && ltype != BD_LIN_ITP) || addflg < BD_ADD_HEAD ||
        addflg > BD_ADD_AFTER || !line || !nw)
        return frm.ret(BDPNTADD_ARG);
    if (ltype == BD_LIN_PLY) {
        auto* ply = static_cast<plylinSP*>(line);
        auto* n = static_cast<plyPnt*>(nw);
        auto* a = static_cast<plyPnt*>(p1);
        if (ply->spntSP && addflg == BD_ADD_AFTER && !a) return frm.ret(BDPNTADD_ARG);
        const bool empty = !ply->spntSP;
        if (!empty) {
            if (addflg == BD_ADD_HEAD) {
                glbEndCode(n, ply->spntSP);
            } else if (addflg == BD_ADD_TAIL) {
                glbEndCode(n, ply->epntSP);
            } else {
                const plyPnt* b = a->next;
                const int c1 = a->outflg, c2 = b ? b->outflg : -1;
                n->outflg = ((c1 == 1 && c2 == 2) || (c1 == 2 && c2 == 1) || (c1 == 3 && c2 == 3)) ? 3 : 0;
            }
        }
        glbLink(ply, addflg, a, n);
    } else {
        auto* s = static_cast<ItpLin*>(line);
        auto* a = static_cast<itpPnt*>(p1);
        if (s->spntSP && addflg == BD_ADD_AFTER && !a) return frm.ret(BDPNTADD_ARG);
        glbLink(s, addflg, a, static_cast<itpPnt*>(nw));
    }
    return frm.ret(BDPNTADD_OK);
}
