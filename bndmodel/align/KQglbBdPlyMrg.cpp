// Merge of the two side polylines: each takes the other's own station
// parameters (and its extensions beyond its range), then every section
// between matching own points gets the same number of added points.
#include <cmath>

#include "KQglbBdAlign.h"

namespace {
const RsTrcDsc kDsc = {78405, "KQglbBdPlyMrg"};

// One pass: the source's parameters into the target; 0 or BDPLYMRG_PNT/ADD.
int32_t glbPass(memctr* ctr, const plylinSP* src, plylinSP* tgt, double r0, double r1) {
    using namespace kq::bd;
    // The cursor only moves forward, so source parameters must ascend. r0 and r1 stay the target's
    // range from before the pass, even as its ends grow.
    plyPnt* cur = tgt->spntSP;
    for (const plyPnt* s = src->spntSP; s; s = s->next) {
        const double t = s->prm;
        const int32_t k = s->cretyp == BD_OWN ? BD_OWN : BD_ADDED;
        int32_t r = INS_OK;
        if (t < r0) {
            if (r0 - t < kPrmEps) continue;
            // With r0 = 0 and source parameters -2 and -1, -2 becomes the new head and -1 goes in
            // after it, giving -2, -1, 0. Both take the position of the old first point.
            if (cur && cur->prm <= t)
                r = insert(ctr, tgt, k, 1, t, tgt->spntSP->pntA, BD_ADD_AFTER, cur, &cur);
            else
                r = insert(ctr, tgt, k, 1, t, tgt->spntSP->pntA, BD_ADD_HEAD, nullptr, &cur);
        } else if (t > tgt->epntSP->prm) {
            if (std::fabs(t - r1) < kPrmEps) continue;
            r = insert(ctr, tgt, k, t > r1 ? 1 : 0, t, tgt->epntSP->pntA, BD_ADD_TAIL, nullptr, nullptr);
            // Stepping back one point keeps the last segment inside the reach of bracket(), which
            // needs a pair.
            if (r == INS_OK) cur = tgt->epntSP->prev;
        } else {
            if (k != BD_OWN) continue;
            plyPnt* a = bracket(cur, t);
            if (!a) continue;
            plyPnt* b = a->next;
            // Only an own point counts as a match. An added point at the same parameter does not
            // stop the insertion, since the own counts of both sides must agree afterwards.
            if ((a->cretyp == BD_OWN && t - a->prm < kPrmEps) || (b->cretyp == BD_OWN && b->prm - t < kPrmEps)) {
                cur = a;  // linear walk, as in the copy
                continue;
            }
            double p[3];
            interp(a, b, t, p);
            r = insert(ctr, tgt, BD_OWN, (t < r0 || t > r1) ? 1 : 0, t, p, BD_ADD_AFTER, a, &cur);
        }
        if (r == INS_PNT) return BDPLYMRG_PNT;
        if (r == INS_ADD) return BDPLYMRG_ADD;
    }
    return BDPLYMRG_OK;
}

int32_t glbOwnCount(const plylinSP* p) {
    int32_t n = 0;
    for (const plyPnt* q = p->spntSP; q; q = q->next) n += q->cretyp == BD_OWN;
    return n;
}

// Next own point after p, or null at the end; *added receives the number of points passed over.
plyPnt* glbNextOwn(plyPnt* p, int32_t* added) {
    *added = 0;
    for (p = p->next; p && p->cretyp != BD_OWN; p = p->next) ++*added;
    return p;
}

}  // namespace

extern "C" int32_t KQglbBdPlyMrg(memctr* ctr, plylinSP* ply1, plylinSP* ply2) {
    kq::Frame frm(kDsc);
    if (!ply1 || !ply2 || !ply1->spntSP || !ply2->spntSP) return frm.ret(BDPLYMRG_DEL);
    KQglbBdPlySnp("##### plylin1SP_IN [KQglbBdPlyMrg]#####", BD_LIN_PLY, ply1);
    KQglbBdPlySnp("##### plylin2SP_IN [KQglbBdPlyMrg]#####", BD_LIN_PLY, ply2);
    if (KQglbBdPlyDel(ply1, 1e-14, 1e-14) != 0 || KQglbBdPlyDel(ply2, 1e-14, 1e-14) != 0)
        return frm.ret(BDPLYMRG_DEL);
    const double a0 = ply1->spntSP->prm, a1 = ply1->epntSP->prm;
    const double b0 = ply2->spntSP->prm, b1 = ply2->epntSP->prm;
    int32_t st = glbPass(ctr, ply1, ply2, b0, b1);
    if (st == BDPLYMRG_OK) st = glbPass(ctr, ply2, ply1, a0, a1);
    // Points linked before a failure stay in the polylines.
    if (st != BDPLYMRG_OK) return frm.ret(st);
    const int32_t o1 = glbOwnCount(ply1), o2 = glbOwnCount(ply2);
    // Sections are paired by order alone, so unequal own counts would pair the wrong ones; fewer
    // than two own points leave no section.
    if (o1 != o2 || o1 < 2) return frm.ret(BDPLYMRG_OWN);
    plyPnt* s1 = ply1->spntSP;
    plyPnt* s2 = ply2->spntSP;
    while (s1 && s1->cretyp != BD_OWN) s1 = s1->next;
    while (s2 && s2->cretyp != BD_OWN) s2 = s2->next;
    for (int32_t i = 0; i + 1 < o1 && s1 && s2; ++i) {
        int32_t c1, c2;
        plyPnt* n1 = glbNextOwn(s1, &c1);
        plyPnt* n2 = glbNextOwn(s2, &c2);
        // The next own points are fetched first, so points inserted here are not walked again.
        // With counts 3 and 1, ply2 is offered the two parameters its single point did not take.
        if (c1 != c2 && KQglbBdSctMrg(ctr, c1, c2, s1, s2, ply1, ply2) != 0)
            return frm.ret(BDPLYMRG_SCT);
        s1 = n1;
        s2 = n2;
    }
    // Catches what the sections leave unequal: a parameter that found no bracket, or added points
    // outside the first and last own point.
    if (ply1->npnt != ply2->npnt) return frm.ret(BDPLYMRG_COUNT);
    KQglbBdPlySnp("##### plylin1SP_OUT [KQglbBdPlyMrg] #####", BD_LIN_PLY, ply1);
    KQglbBdPlySnp("##### plylin2SP_OUT [KQglbBdPlyMrg] #####", BD_LIN_PLY, ply2);
    const bool ext = ply1->spntSP->addpos == 1 || ply1->epntSP->addpos == 1 ||
                     ply2->spntSP->addpos == 1 || ply2->epntSP->addpos == 1;
    return frm.ret(ext ? BDPLYMRG_EXTENDED : BDPLYMRG_OK);
}
