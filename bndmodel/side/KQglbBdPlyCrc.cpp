// Correction of virtual points whose base tangent is vertical: the
// reference point turned a quarter about the tangent.
#include "KQglbBdInt.h"

namespace {
// Walks base, reference and virtual polylines in step and rewrites the flagged virtual points at
// the reference's distance from the base; unflagged points keep their position.
const RsTrcDsc kDsc = {78416, "KQglbBdPlyCrc"};
}

extern "C" int32_t KQglbBdPlyCrc(int32_t mode, int32_t ofsdir, int32_t n, int32_t* flags,
                                 plylinSP* base, plylinSP* ref, plylinSP* hri) {
    using namespace kq::bd;
    kq::Frame frm(kDsc);
    if ((mode != 1 && mode != 2) || (ofsdir != 1 && ofsdir != 2) || n < 2 || !flags || !base ||
        !ref || !hri)
        return frm.ret(BDPLYCRC_ARG);
    KQglbBdPlySnp("##### hriplySP_IN [KQglbBdPlyCrc] #####", BD_LIN_PLY, hri);
    const plyPnt* b = base->spntSP;
    const plyPnt* r = ref->spntSP;
    plyPnt* h = hri->spntSP;
    for (int32_t i = 0; i < n && b && r && h; ++i, b = b->next, r = r->next, h = h->next) {
        if (!flags[i]) continue;
        double u[3], c[3];
        sub(r->pntA, b->pntA, u);
        const double L = len(u);
        // A reference point on its base point gives no direction, so the virtual point stays as it
        // was.
        if (!normalize(u)) continue;
        // Tangent (0,0,1) with u (1,0,0) gives c (0,1,0) in mode 1 and (0,-1,0) in mode 2.
        if (mode == 1) ucross(b->vecA, u, c); else ucross(u, b->vecA, c);
        if (ofsdir == BD_OFS_AGAINST) neg(c);
        axpy(b->pntA, L, c, h->pntA);
    }
    KQglbBdPlySnp("##### hriplySP_OUT [KQglbBdPlyCrc] #####", BD_LIN_PLY, hri);
    return frm.ret(BDPLYCRC_OK);
}
