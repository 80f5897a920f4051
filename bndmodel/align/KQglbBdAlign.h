// Point insertion shared by the station alignment: make an added or own
// polyline point and link it, with the status of each step kept apart.
#ifndef KQGLB_BD_ALIGN_H
#define KQGLB_BD_ALIGN_H

#include "KQglbBdInt.h"

namespace kq::bd {

inline constexpr double kPrmEps = 1e-14;

// Results of insert(): 0, or which step failed.
enum { INS_OK = 0, INS_PNT = 1, INS_ADD = 2 };

// A point of kind k (BD_OWN / BD_ADDED) at prm t and pnt, linked at addflg
// (after a for BD_ADD_AFTER); *made receives it.
inline int32_t insert(memctr* ctr, plylinSP* ply, int32_t k, int32_t addpos, double t,
                      const double* pnt, int32_t addflg, plyPnt* a, plyPnt** made) {
    double p[3] = {pnt[0], pnt[1], pnt[2]}, z[3] = {0, 0, 0};
    void* nw = nullptr;
    if (KQglbBdPntCre(ctr, BD_PNT_PLY, k, addpos, t, p, z, &nw) != 0) return INS_PNT;
    if (KQglbBdPntAdd(BD_LIN_PLY, ply, addflg, a, a ? a->next : nullptr, nw) != 0) return INS_ADD;
    if (made) *made = static_cast<plyPnt*>(nw);
    return INS_OK;
}

// The point at t between a and b (the midpoint when they share a prm).
inline void interp(const plyPnt* a, const plyPnt* b, double t, double* r) {
    const double d = b->prm - a->prm;
    const double f = d < kPrmEps ? 0.5 : (t - a->prm) / d;
    for (int k = 0; k < 3; ++k) r[k] = a->pntA[k] + (b->pntA[k] - a->pntA[k]) * f;
}

// First pair (a, a->next) from cur with a.prm <= t <= next.prm; null none.
inline plyPnt* bracket(plyPnt* cur, double t) {
    for (plyPnt* a = cur; a && a->next; a = a->next)
        if (a->prm <= t && t <= a->next->prm) return a;
    return nullptr;
}

}  // namespace kq::bd

#endif
