// Copies the station parameters of one polyline into another: every
// parameter of the source that the target lacks becomes a point of the
// target, interpolated between its neighbours or copied at its ends.
#include "KQglbBdAlign.h"

namespace {
const RsTrcDsc kDsc = {78417, "KQglbBdPlyCpy"};
}

extern "C" int32_t KQglbBdPlyCpy(memctr* ctr, plylinSP* source, plylinSP* target) {
    using namespace kq::bd;
    kq::Frame frm(kDsc);
    if (!source || !target || !target->spntSP) return frm.ret(BDPLYCPY_PNT);
    KQglbBdPlySnp("##### plylin1SP_IN [KQglbBdPlyCpy]#####", BD_LIN_PLY, source);
    KQglbBdPlySnp("##### plylin2SP_IN [KQglbBdPlyCpy]#####", BD_LIN_PLY, target);
    const double f0 = target->spntSP->prm, l0 = target->epntSP->prm;
    plyPnt* cur = target->spntSP;
    auto put = [&](int32_t r) { return frm.ret(r == INS_PNT ? BDPLYCPY_PNT : BDPLYCPY_ADD); };
    for (const plyPnt* s = source->spntSP; s; s = s->next) {
        const double t = s->prm;
        const int32_t k = s->cretyp == BD_OWN ? BD_OWN : BD_ADDED;
        const int32_t ap = (t < f0 || t > l0) ? 1 : 0;
        if (t < target->spntSP->prm) {
            if (target->spntSP->prm - t >= kPrmEps) {
                const int32_t r = insert(ctr, target, k, ap, t, target->spntSP->pntA, BD_ADD_HEAD, nullptr, &cur);
                if (r) return put(r);
            }
            continue;
        }
        if (t > target->epntSP->prm) {
            if (t - target->epntSP->prm >= kPrmEps) {
                const int32_t r = insert(ctr, target, k, ap, t, target->epntSP->pntA, BD_ADD_TAIL, nullptr, nullptr);
                if (r) return put(r);
                cur = target->epntSP->prev;
            }
            continue;
        }
        plyPnt* a = bracket(cur, t);
        if (!a) continue;
        plyPnt* b = a->next;
        auto same = [&](const plyPnt* q) { return (q->cretyp == BD_OWN) == (k == BD_OWN); };
        // The source runs forward: a skipped parameter moves the cursor on
        // too, so the walk stays linear.
        if ((t - a->prm < kPrmEps && same(a)) || (b->prm - t < kPrmEps && same(b))) {
            cur = a;
            continue;
        }
        double p[3];
        interp(a, b, t, p);
        const int32_t r = insert(ctr, target, k, ap, t, p, BD_ADD_AFTER, a, &cur);
        if (r) return put(r);
    }
    KQglbBdPlySnp("##### plylin2SP_OUT [KQglbBdPlyCpy] #####", BD_LIN_PLY, target);
    return frm.ret(BDPLYCPY_OK);
}
