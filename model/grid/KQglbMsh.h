// Shared helpers of the grid stages: small vector algebra, the offset
// point of a surface evaluation, the degeneracy record of a surface and
// the cell numbering of the mesh.
#ifndef KQGLB_MODEL_MSH_H
#define KQGLB_MODEL_MSH_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbVec.h"
#include "fk.h"

namespace kq::msh {

using vec::copy3;
// The stage works in space only: the 3-D helpers under short names.
inline constexpr auto& cross = vec::cross3;
inline constexpr auto& dist = vec::dist3;
inline constexpr auto& dot = vec::dot3;
inline constexpr auto& len = vec::len3;
inline constexpr auto& sub = vec::sub3;

inline double chordDev(const double* q, const double* s, const double* e) {
    double es[3], qs[3], c[3];
    sub(e, s, es);
    sub(q, s, qs);
    const double l = len(es);
    if (l <= 0.0) return len(qs);
    cross(qs, es, c);
    return len(c) / l;
}

// The offset point of an evaluation: along the normal for OfsDir 1,
// against it for 2 (side -1 of OfsDir 3), the point itself for 0.
inline void ofsPnt(const double* p, const double* n, int32_t OfsDir, double OfsVal, int32_t side,
                   double* q) {
    double s = 0.0;
    if (OfsDir == 1) s = OfsVal;
    else if (OfsDir == 2) s = -OfsVal;
    else if (OfsDir == 3) s = side < 0 ? -OfsVal : OfsVal;
    q[0] = p[0] + s * n[0];
    q[1] = p[1] + s * n[1];
    q[2] = p[2] + s * n[2];
}

// Derivatives too short (squared lengths), or too nearly parallel (the
// squared sine of their angle), to give a trustworthy normal.
inline bool smallDer(const FkSrfEvl& e) {
    constexpr double kSmallDer = 1e-4;
    const double a = dot(e.su, e.su), b = dot(e.sv, e.sv);
    double c[3];
    cross(e.su, e.sv, c);
    const double s = a * b > 1e-14 ? dot(c, c) / (a * b) : 0.0;
    return a < kSmallDer || b < kSmallDer || s < kSmallDer;
}

inline int32_t srfKind(const ysrfSP* srf) {
    return srf && srf->bsrf_p ? srf->bsrf_p->kind : 0;
}

// The degeneracy record behind the definition, null when the kind has
// none or the kernel keeps none.
inline const dgnInf* srfDgn(const ysrfSP* srf) {
    if (!srf || !srf->bsrf_p) return nullptr;
    const FkSrfDef* d = srf->bsrf_p;
    switch (d->kind) {
    case FK_SRF_REVOL: return d->data ? static_cast<const FkRvlDat*>(d->data)->dgn : nullptr;
    case FK_SRF_CONE: return d->data ? static_cast<const FkConDat*>(d->data)->dgn : nullptr;
    case FK_SRF_SPHERE: return d->data ? static_cast<const FkSphDat*>(d->data)->dgn : nullptr;
    case FK_SRF_BSPL: return d->bsp ? d->bsp->dgn : nullptr;
    default: return nullptr;
    }
}

inline bool codeStart(int32_t c) { return c == DGN_START || c == DGN_BOTH; }
inline bool codeEnd(int32_t c) { return c == DGN_END || c == DGN_BOTH; }

// An uncleared array of n grid vertices (malloc memory, released with
// free), or null when the runtime refuses it or the size overflows.
inline mdlVtx* newVtx(size_t n) {
    if (n > SIZE_MAX / sizeof(mdlVtx)) return nullptr;
    return static_cast<mdlVtx*>(kq::xmalloc(n * sizeof(mdlVtx)));
}

// Grid point (column i = 0..unum, line j = 0..vnum) of the vertex array.
inline const double* vtxPnt(const mshRec* m, int32_t i, int32_t j) {
    return m->vtxSP[j * (m->unum + 1) + i].pntA;
}

// One candidate or face edge record: the face, the edge, its direction,
// and the corners of the face's cell.
inline void setEdg(mshEdg* e, int32_t fac, const mshInf& c, int32_t id, int32_t st, int32_t ed,
                   uint8_t typ, uint8_t bdr, uint8_t facpos, uint8_t onedg, uint8_t facdgn) {
    *e = mshEdg{};
    e->facno = fac;
    e->edgid = id;
    e->stvtx = st;
    e->edvtx = ed;
    e->edgtyp = typ;
    e->bdrflg = bdr;
    e->facdgn = facdgn;
    e->facpos = facpos;
    e->onedg = onedg;
    e->vtxll = c.vtxll;
    e->vtxul = c.vtxul;
    e->vtxlr = c.vtxlr;
    e->vtxur = c.vtxur;
}

}  // namespace kq::msh

#endif
