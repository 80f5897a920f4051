// The kind-2 model block: the grid's faces, vertices and boundary points
// written into one block laid out by the one model-block layout.
#ifndef KQGLB_BD_MDLBLK_H
#define KQGLB_BD_MDLBLK_H

#include <cfloat>
#include <cstdlib>
#include <cstring>

#include "KQglbBdInt.h"
#include "KQglbMdlBlk.h"
#include "KQglbMem.h"

namespace kq::bd {

// A kind-2 block of cols × rows vertices and nbpt boundary points, laid
// out by the one model-block layout (sections in its order, no rows,
// passages or line records) and written in place: the grids are large and
// a working copy would double the memory touched.
struct Kind2 {
    int32_t cols = 0, rows = 0, nbpt = 0;
    mdlSP* m = nullptr;  // owned until taken
    mdlFac* fac = nullptr;
    mdlVtx* vtx = nullptr;
    mdlBpt* bpt = nullptr;

    ~Kind2() { std::free(m); }
    int32_t facnum() const { return 2 * (cols - 1) * (rows - 1); }
    int32_t vtxnum() const { return cols * rows; }

    // The block (malloc, counted by the failure switch); false when it
    // could not be had.
    bool alloc(int32_t c, int32_t r, int32_t nb) {
        cols = c, rows = r, nbpt = nb;
        const MdlSecs s = mdlSecs(false, cols - 1, rows - 1, nullptr, nullptr, facnum(), nullptr,
                                  vtxnum(), nullptr, nbpt, nullptr, 0, nullptr, 0, nullptr);
        m = static_cast<mdlSP*>(xmalloc(size_t(s.total())));
        if (!m) return false;
        std::memset(m, 0, size_t(s.total()));
        // The section pointers as the layout packs them, in its order.
        uint8_t* cur = reinterpret_cast<uint8_t*>(m) + sizeof(mdlSP);
        void* at[SEC_COUNT] = {};
        for (int k = 0; k < SEC_COUNT; ++k)
            if (s.bytes[k]) at[k] = cur, cur += s.bytes[k];
        fac = m->facSP = static_cast<mdlFac*>(at[SEC_FAC]);
        vtx = m->vtxSP = static_cast<mdlVtx*>(at[SEC_VTX]);
        bpt = m->bptSP = static_cast<mdlBpt*>(at[SEC_BPT]);
        return true;
    }

    // Two faces per cell, split along the LL-UR diagonal, numbered like a
    // surface model (vertex number = row·cols + col + 1).
    void faces() {
        for (int32_t r = 0; r + 1 < rows; ++r)
            for (int32_t c = 0; c + 1 < cols; ++c) {
                const int32_t k = r * (cols - 1) + c + 1, LL = r * cols + c + 1;
                mdlFac& a = fac[2 * k - 2];
                mdlFac& b = fac[2 * k - 1];
                a.vldflg = b.vldflg = FAC_INSIDE;
                a.vtxno[0] = LL, a.vtxno[1] = LL + cols + 1, a.vtxno[2] = LL + cols;
                b.vtxno[0] = LL, b.vtxno[1] = LL + 1, b.vtxno[2] = LL + cols + 1;
            }
    }

    // Boundary point k from base point p (and the station's gouge flag).
    void bptFrom(int32_t k, const plyPnt* p, uint8_t guj) {
        mdlBpt& b = bpt[k];
        b.orgflg = p->cretyp != BD_OWN ? 1 : 0;
        b.outflg = p->outflg;
        b.gujFlg = guj;
        copy3(p->pntA, b.pntA);
        b.prm = p->prm;
    }

    // Fills the header and hands the block over.
    mdlSP* take(int32_t entid, int32_t lsfid, int32_t rsfid, int32_t svtxid, int32_t evtxid) {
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
                const double v = vtx[i].pntA[k];
                if (v < mn[k]) mn[k] = v;
                if (v > mx[k]) mx[k] = v;
            }
        for (int k = 0; k < 3; ++k) m->mnmxA[2 * k] = mn[k], m->mnmxA[2 * k + 1] = mx[k];
        m->lsfid = lsfid;
        m->rsfid = rsfid;
        m->svtxid = svtxid;
        m->evtxid = evtxid;
        mdlSP* out = m;
        m = nullptr;
        return out;
    }
};

}  // namespace kq::bd

#endif
