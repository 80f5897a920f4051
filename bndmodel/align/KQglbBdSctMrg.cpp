// Equalising one section: the side with fewer added points between two
// matching own points receives the other side's unmatched parameters.
#include <cmath>
#include <vector>

#include "KQglbBdAlign.h"
#include "KQglbMem.h"

namespace {
const RsTrcDsc kDsc = {kq::bd::kOwnSctMrg, "KQglbBdSctMrg"};
constexpr int32_t kStackFlags = 1000;
}

extern "C" int32_t KQglbBdSctMrg(memctr* ctr, int32_t cnt1, int32_t cnt2, plyPnt* s1, plyPnt* s2,
                                 plylinSP* ply1, plylinSP* ply2) {
    using namespace kq::bd;
    kq::Frame frm(kDsc);
    if (cnt1 == cnt2) return frm.ret(BDSCTMRG_OK);
    if (!s1 || !s2 || !ply1 || !ply2 || cnt1 < 0 || cnt2 < 0) return frm.ret(BDSCTMRG_PNT);
    const bool recv2 = cnt1 > cnt2;
    plylinSP* rply = recv2 ? ply2 : ply1;
    plyPnt* rs = recv2 ? s2 : s1;
    plyPnt* gs = recv2 ? s1 : s2;
    const int32_t cmin = recv2 ? cnt2 : cnt1, cmax = recv2 ? cnt1 : cnt2;
    // Used flags of the giving points: on the stack up to a thousand.
    uint8_t stackFlags[kStackFlags] = {};
    kq::RsPtr<uint8_t> heap;
    uint8_t* used = stackFlags;
    if (cmax > kStackFlags) {
        heap = kq::rsAlloc<uint8_t>(kOwnSctMrg, size_t(cmax), true);
        if (!heap) return frm.ret(BDSCTMRG_NOMEM);
        used = heap.get();
    }
    std::vector<const plyPnt*> give;
    give.reserve(size_t(cmax));
    {
        const plyPnt* g = gs->next;
        for (int32_t i = 0; i < cmax && g; ++i, g = g->next) give.push_back(g);
    }
    // Each receiving added point takes its nearest giving point.
    {
        const plyPnt* p = rs->next;
        for (int32_t i = 0; i < cmin && p; ++i, p = p->next) {
            int32_t best = -1;
            double bd = 0.0;
            for (size_t j = 0; j < give.size(); ++j) {
                if (used[j]) continue;
                const double d = std::fabs(p->prm - give[j]->prm);
                if (best < 0 || d < bd) best = int32_t(j), bd = d;
            }
            if (best >= 0) used[best] = 1;
        }
    }
    // The others are inserted on the receiving side at their parameters.
    int32_t inserted = 0;
    for (size_t j = 0; j < give.size(); ++j) {
        if (used[j]) continue;
        const double t = give[j]->prm;
        plyPnt* a = rs;
        bool found = false;
        for (int32_t k = 0; k < cmin + 1 + inserted && a && a->next; ++k, a = a->next)
            if (a->prm <= t && t <= a->next->prm) {
                found = true;
                break;
            }
        if (!found) continue;
        double p[3];
        interp(a, a->next, t, p);
        const int32_t r = insert(ctr, rply, BD_ADDED, 0, t, p, BD_ADD_AFTER, a, nullptr);
        if (r == INS_PNT) return frm.ret(BDSCTMRG_PNT);
        if (r == INS_ADD) return frm.ret(BDSCTMRG_ADD);
        ++inserted;
    }
    return frm.ret(BDSCTMRG_OK);
}
