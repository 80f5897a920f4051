// The kind-2 model block: the grid's faces, vertices and boundary points
// built in working areas, then packed through the one model-block layout.
#ifndef KQGLB_BD_MDLBLK_H
#define KQGLB_BD_MDLBLK_H

#include <cfloat>

#include "KQglbBdInt.h"
#include "KQglbMdlBlk.h"
#include "KQglbMem.h"

namespace kq::bd {

// Working sections of a grid of cols × rows vertices.
struct Kind2 {
    int32_t cols = 0, rows = 0, nbpt = 0;
    RsPtr<mdlFac> fac;
    RsPtr<mdlVtx> vtx;
    RsPtr<mdlBpt> bpt;

    int32_t facnum() const { return 2 * (cols - 1) * (rows - 1); }
    int32_t vtxnum() const { return cols * rows; }

    bool alloc(uint32_t owner, int32_t c, int32_t r, int32_t nb) {
        cols = c, rows = r, nbpt = nb;
        fac = rsAlloc<mdlFac>(owner, size_t(facnum() > 0 ? facnum() : 1), true);
        vtx = rsAlloc<mdlVtx>(owner, size_t(vtxnum()), true);
        bpt = rsAlloc<mdlBpt>(owner, size_t(nb), true);
        return fac && vtx && bpt;
    }

    // Two faces per cell, split along the LL-UR diagonal, numbered like a
    // surface model (vertex number = row·cols + col + 1).
    void faces() {
        for (int32_t r = 0; r + 1 < rows; ++r)
            for (int32_t c = 0; c + 1 < cols; ++c) {
                const int32_t m = r * (cols - 1) + c + 1, LL = r * cols + c + 1;
                mdlFac& a = fac.get()[2 * m - 2];
                mdlFac& b = fac.get()[2 * m - 1];
                a.vldflg = b.vldflg = FAC_INSIDE;
                a.vtxno[0] = LL, a.vtxno[1] = LL + cols + 1, a.vtxno[2] = LL + cols;
                b.vtxno[0] = LL, b.vtxno[1] = LL + 1, b.vtxno[2] = LL + cols + 1;
            }
    }

    // Boundary point k from base point p (and the station's gouge flag).
    void bptFrom(int32_t k, const plyPnt* p, uint8_t guj) {
        mdlBpt& b = bpt.get()[k];
        b.orgflg = p->cretyp != BD_OWN ? 1 : 0;
        b.outflg = p->outflg;
        b.gujFlg = guj;
        copy3(p->pntA, b.pntA);
        b.prm = p->prm;
    }

    // One malloc block with the header filled; null when malloc failed.
    mdlSP* pack(int32_t entid, int32_t lsfid, int32_t rsfid, int32_t svtxid, int32_t evtxid) const {
        const MdlSecs s = mdlSecs(false, cols - 1, rows - 1, nullptr, nullptr, facnum(), fac.get(),
                                  vtxnum(), vtx.get(), nbpt, bpt.get(), 0, nullptr, 0, nullptr);
        auto* m = static_cast<mdlSP*>(xmalloc(size_t(s.total())));
        if (!m) return nullptr;
        std::memset(m, 0, sizeof(mdlSP));
        mdlPack(m, s);
        m->mdltyp = MDL_BOUNDARY;
        m->entid = entid;
        m->unum = cols - 1;
        m->vnum = rows - 1;
        m->facnum = facnum();
        m->vtxnum = vtxnum();
        m->bptnum = nbpt;
        double mn[3] = {DBL_MAX, DBL_MAX, DBL_MAX}, mx[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
        for (int32_t i = 0; i < vtxnum(); ++i)
            for (int k = 0; k < 3; ++k) {
                const double v = vtx.get()[i].pntA[k];
                if (v < mn[k]) mn[k] = v;
                if (v > mx[k]) mx[k] = v;
            }
        for (int k = 0; k < 3; ++k) m->mnmxA[2 * k] = mn[k], m->mnmxA[2 * k + 1] = mx[k];
        m->lsfid = lsfid;
        m->rsfid = rsfid;
        m->svtxid = svtxid;
        m->evtxid = evtxid;
        return m;
    }
};

}  // namespace kq::bd

#endif
