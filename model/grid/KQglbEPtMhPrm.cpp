// Continuous grid position of a point placed on the mesh: the integer
// part names the column or line, the fraction the place inside it,
// measured on the grid vertices' points.
#include "KQglbMdl.h"
#include "KQglbMsh.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77821, "KQglbEPtMhPrm"};

using kq::msh::dot;
using kq::msh::sub;
using kq::msh::vtxPnt;

// Fraction of the way from a to b that p lies at; a zero-length edge (a
// collapsed side) puts every point at its start instead of dividing by 0.
double glbFrac(const double* p, const double* a, const double* b) {
    const double l = kq::msh::dist(b, a);
    return l > 0.0 ? kq::msh::dist(p, a) / l : 0.0;
}

// The element number lies on the grid, so that no vertex outside the
// array is read.
bool glbIdOk(const mshRec* m, int32_t typ, int32_t id) {
    const int32_t nu = m->unum, nv = m->vnum;
    switch (typ) {
    case ETOP_FACE: return id >= 1 && id <= 2 * nu * nv;
    case ETOP_UBND: return id >= 1 && id <= nu * (nv + 1);
    case ETOP_VBND: return id >= 1 && id <= (nu + 1) * nv;
    case ETOP_DIAG: return id >= 1 && id <= nu * nv;
    case ETOP_VTX: return id >= 1 && id <= (nu + 1) * (nv + 1);
    default: return true;  // the placement type is judged below
    }
}

// Face coordinates (s, t) of p in the triangle P0 + s·e1 + t·e2, by least
// squares, folded back into the triangle.
void glbFacST(const double* p, const double* p0, const double* p1, const double* p2, double* sP,
              double* tP) {
    double e1[3], e2[3], w[3];
    sub(p1, p0, e1);
    sub(p2, p0, e2);
    sub(p, p0, w);
    const double a = dot(e1, e1), b = dot(e2, e2), c = dot(e1, e2);
    const double we1 = dot(w, e1), we2 = dot(w, e2);
    const double D = a * b - c * c;
    double s = 0.0, t = 0.0;
    if (D > 1e-24 * a * b && D > 0.0) {
        s = (we1 * b - we2 * c) / D;
        t = (we2 * a - we1 * c) / D;
        if (s < 0.0) t = b > 0.0 ? we2 / b : 0.0;
        if (t < 0.0) s = a > 0.0 ? we1 / a : 0.0;
    } else if (a >= b) {
        // A triangle collapsed onto a line (a pole side): along its longer edge.
        s = a > 0.0 ? we1 / a : 0.0;
    } else {
        t = we2 / b;
    }
    if (s < 1e-14) s = 0.0;
    if (s > 0.99999999999999) s = 1.0;
    if (t < 1e-14) t = 0.0;
    if (t > 0.99999999999999) t = 1.0;
    if (s >= 1e-14 && t >= 1e-14 && s + t > 0.99999999999999) {
        s -= (s + t - 1.0) * 0.5;
        t = 1.0 - s;
    }
    *sP = s;
    *tP = t;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEPtMhPrm(mshRec* msh, etmpPnt* pnt, double* mprmA) {
    kq::Frame f(kDsc);
    if (!msh || !pnt || !mprmA || !msh->vtxSP || msh->unum < 1) return f.ret(EPTMHPRM_TYPE);
    const int32_t nu = msh->unum;
    const double* p = pnt->pntA;
    kq::dbgLine("toptyp=%d topid=%d", pnt->toptyp, pnt->topid);
    if (!glbIdOk(msh, pnt->toptyp, pnt->topid)) return f.ret(EPTMHPRM_TYPE);

    // Position by the placement
    double u, v;
    switch (pnt->toptyp) {
    case ETOP_FACE: {
        const int32_t c = (pnt->topid - 1) / 2, j = c / nu, i = c % nu;
        const bool lower = (pnt->topid % 2) == 0;
        const double* p0 = vtxPnt(msh, i, j);
        const double* p1 = lower ? vtxPnt(msh, i + 1, j) : vtxPnt(msh, i + 1, j + 1);
        const double* p2 = lower ? vtxPnt(msh, i + 1, j + 1) : vtxPnt(msh, i, j + 1);
        double s, t;
        glbFacST(p, p0, p1, p2, &s, &t);
        kq::dbgLine("s=%f t=%f", s, t);
        u = lower ? i + s + t : i + s;
        v = lower ? j + t : j + s + t;
        break;
    }
    case ETOP_UBND: {
        const int32_t j = (pnt->topid - 1) / nu, i = pnt->topid - nu * j - 1;
        u = i + glbFrac(p, vtxPnt(msh, i, j), vtxPnt(msh, i + 1, j));
        v = j;
        break;
    }
    case ETOP_VBND: {
        const int32_t k = (pnt->topid - 1) / (nu + 1), r = pnt->topid - (nu + 1) * k - 1;
        u = r;
        v = k + glbFrac(p, vtxPnt(msh, r, k), vtxPnt(msh, r, k + 1));
        break;
    }
    case ETOP_DIAG: {
        const int32_t j = (pnt->topid - 1) / nu, i = pnt->topid - nu * j - 1;
        const double fr = glbFrac(p, vtxPnt(msh, i, j), vtxPnt(msh, i + 1, j + 1));
        u = i + fr;
        v = j + fr;
        break;
    }
    case ETOP_VTX: {
        const int32_t j = (pnt->topid - 1) / (nu + 1);
        u = pnt->topid - (nu + 1) * j - 1;
        v = j;
        break;
    }
    default: return f.ret(EPTMHPRM_TYPE);
    }
    mprmA[0] = u;
    mprmA[1] = v;
    kq::dbgLine("mprmA=[%f,%f]", u, v);
    return f.ret(EPTMHPRM_OK);
}
