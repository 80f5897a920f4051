// Thinning: added points too close to a neighbour (in space or in station
// parameter) are unlinked; own points always stay.
#include <cmath>

#include "KQglbBdInt.h"

namespace {
const RsTrcDsc kDsc = {78416, "KQglbBdPlyDel"};

void glbUnlink(plylinSP* ply, plyPnt* p) {
    if (p->prev)
        p->prev->next = p->next;
    else
        ply->spntSP = p->next;
    if (p->next)
        p->next->prev = p->prev;
    else
        ply->epntSP = p->prev;
    p->prev = p->next = nullptr;
    ply->npnt--;
}

}  // namespace

extern "C" int32_t KQglbBdPlyDel(plylinSP* ply, double distol, double prmtol) {
    kq::Frame frm(kDsc);
    kq::dumpD("distol =", distol);
    kq::dumpD("prmtol =", prmtol);
    if (!ply || ply->npnt < 2 || !(distol > 0.0) || !(prmtol > 0.0)) return frm.ret(BDPLYDEL_ARG);
    if (ply->npnt == 2) return frm.ret(BDPLYDEL_OK);
    KQglbBdPlySnp("##### plylinSP_IN [KQglbBdPlyDel] #####", BD_LIN_PLY, ply);
    plyPnt* p = ply->spntSP;
    while (p && p->next) {
        plyPnt* q = p->next;
        if (p->cretyp == BD_OWN && q->cretyp == BD_OWN) {
            p = q;
            continue;
        }
        const double pd = kq::bd::dist(p->pntA, q->pntA), rd = std::fabs(q->prm - p->prm);
        if (pd > distol && rd > prmtol) {
            p = q;
            continue;
        }
        kq::dbgLine("p1:%20.16f %20.16f %20.16f", p->pntA[0], p->pntA[1], p->pntA[2]);
        kq::dbgLine("p2:%20.16f %20.16f %20.16f", q->pntA[0], q->pntA[1], q->pntA[2]);
        kq::dbgLine("pntdist:%20.16f, prmdist:%20.16f", pd, rd);
        if (q->cretyp != BD_OWN) {
            glbUnlink(ply, q);  // p is compared with its new next
        } else {
            glbUnlink(ply, p);  // an added p before an own q
            p = q;
        }
    }
    KQglbBdPlySnp("##### plylinSP_OUT [KQglbBdPlyDel] #####", BD_LIN_PLY, ply);
    return frm.ret(BDPLYDEL_OK);
}
