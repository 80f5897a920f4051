// Offset direction of a placed boundary point from the grid vertices and
// their normals.
#include <cmath>
#include <cstring>

#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77793, "KQglbEPlyNrm"};

using namespace kq::gau;

// Offset distance of the model; false for an unknown offset side.
bool glbOfsDist(int32_t OfsDir, double OfsVal, double* d) {
    switch (OfsDir) {
    case 1: *d = OfsVal; return true;
    case 2: *d = -OfsVal; return true;
    case 3: {
        *d = OfsVal;
        const camSet& cs = settings();
        if (cs.flgInfSP && cs.flgInfSP->ofsFlgP) *d = cs.addOfsVal;
        // No extra offset on the job (0): the direction is still the
        // model's own offset side, so the model's distance divides.
        if (std::fabs(*d) < 1e-12) *d = OfsVal;
        return true;
    }
    default: return false;
    }
}

// (Q - p) / d with Q the point at the same grid position on the grid moved
// by d; with no distance at all the limit, the interpolated normal.
void glbDir(const double* p, const double* base, const double* nrm, double d, double* out) {
    if (std::fabs(d) < 1e-12) {
        copy3(nrm, out);
        return;
    }
    const double r = 1.0 / d;
    for (int k = 0; k < 3; ++k) out[k] = (base[k] + d * nrm[k] - p[k]) * r;
}

bool glbVtxOk(const mshRec* m, int32_t v) { return v >= 1 && v <= m->vtxnum && m->vtxSP; }

// In a cell beside a collapsed side two corners coincide in space (the
// apex or pole), the cell is one triangle there, and its diagonal runs
// along a cell side: the position of a point in space cannot tell on
// which side of the diagonal it lies, yet the two copies of the apex carry
// the normals of their own columns. A point in such a cell (in a face or
// on the diagonal) is placed by its barycentric weights in the space
// triangle (apex, X, Y), X and Y the other corners; the apex takes the
// normals of its two copies blended as X and Y weigh, each copy the
// weight of the corner beside it, so that a point on the side towards X
// gets X's column alone. False for any other placement or cell.
bool glbDgnCell(const mshRec* m, const etmpPnt* pnt, double* base, double* nrm) {
    if (!m->dgnfacSP || (pnt->toptyp != ETOP_FACE && pnt->toptyp != ETOP_DIAG)) return false;
    const int32_t un = m->unum;
    const int32_t c = pnt->toptyp == ETOP_FACE ? (pnt->topid + 1) / 2 : pnt->topid;
    if (c < 1 || c > un * m->vnum) return false;
    if (m->dgnfacSP[2 * c - 2] == 0 && m->dgnfacSP[2 * c - 1] == 0) return false;
    const int32_t r = (c - 1) / un, L = c + r;
    // The corners round the cell: LL, LR, UR, UL.
    const int32_t q[4] = {L, L + 1, L + un + 2, L + un + 1};
    for (int32_t v : q)
        if (!glbVtxOk(m, v)) return false;
    // The collapsed side: the shortest of the four.
    int32_t k = 0;
    double best = HUGE_VAL;
    for (int32_t i = 0; i < 4; ++i) {
        const double l = dist(vpnt(m, q[i]), vpnt(m, q[(i + 1) % 4]));
        if (l < best) best = l, k = i;
    }
    const int32_t A = q[k], B = q[(k + 1) % 4];  // the two copies of the apex
    const int32_t X = q[(k + 2) % 4], Y = q[(k + 3) % 4];  // X beside B, Y beside A
    const double *P0 = vpnt(m, A), *PX = vpnt(m, X), *PY = vpnt(m, Y);
    double a[3], b[3], w[3];
    sub(PX, P0, a);
    sub(PY, P0, b);
    sub(pnt->pntA, P0, w);
    const double aa = dot(a, a), bb = dot(b, b), ab = dot(a, b), den = aa * bb - ab * ab;
    if (!(den > 1e-300)) return false;
    double s = (dot(w, a) * bb - dot(w, b) * ab) / den;
    double t = (dot(w, b) * aa - dot(w, a) * ab) / den;
    s = std::fmin(1.0, std::fmax(0.0, s));
    t = std::fmin(1.0, std::fmax(0.0, t));
    if (s + t > 1.0) {
        const double e = (s + t - 1.0) / 2.0;
        s -= e;
        t = 1.0 - s;
    }
    const double wa = s + t > 0.0 ? s / (s + t) : 0.5;  // B's share of the apex
    for (int32_t i = 0; i < 3; ++i) {
        base[i] = P0[i] + s * a[i] + t * b[i];
        const double n0 = wa * vnrm(m, B)[i] + (1.0 - wa) * vnrm(m, A)[i];
        nrm[i] = (1.0 - s - t) * n0 + s * vnrm(m, X)[i] + t * vnrm(m, Y)[i];
    }
    return true;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEPlyNrm(mshRec* msh, int32_t OfsDir, double OfsVal, etmpPnt* pnt) {
    kq::Frame f(kDsc);
    double d = 0.0;
    if (!glbOfsDist(OfsDir, OfsVal, &d)) return f.ret(EPLYNRM_OFSDIR);
    if (!msh || !pnt) return f.ret(EPLYNRM_TOPTYP);
    kq::dbgLine("dist=%f toptyp=%d topid=%d", d, pnt->toptyp, pnt->topid);

    const int32_t un = msh->unum, id = pnt->topid;
    const double* p = pnt->pntA;
    double base[3] = {0, 0, 0}, nrm[3] = {0, 0, 0}, out[3];

    // Grid vertex: its own unit normal.
    if (pnt->toptyp == ETOP_VTX) {
        if (!glbVtxOk(msh, id)) return f.ret(EPLYNRM_TOPTYP);
        copy3(vnrm(msh, id), pnt->nrmA);
        kq::dbgLine("nrm=%f %f %f", pnt->nrmA[0], pnt->nrmA[1], pnt->nrmA[2]);
        return f.ret(EPLYNRM_OK);
    }

    // Beside a collapsed side: by the point's parameters.
    if (glbDgnCell(msh, pnt, base, nrm)) {
        glbDir(p, base, nrm, d, out);
        copy3(out, pnt->nrmA);
        kq::dbgLine("collapsed cell nrm=%f %f %f", out[0], out[1], out[2]);
        return f.ret(EPLYNRM_OK);
    }

    // Grid line: linear along it.
    if (pnt->toptyp == ETOP_UBND || pnt->toptyp == ETOP_VBND || pnt->toptyp == ETOP_DIAG) {
        int32_t i = 0, j = 0;
        if (pnt->toptyp == ETOP_UBND) {
            i = id + (id - 1) / un;
            j = i + 1;
        } else if (pnt->toptyp == ETOP_VBND) {
            i = id;
            j = id + un + 1;
        } else {
            i = id + (id - 1) / un;
            j = i + un + 2;
        }
        if (id < 1 || !glbVtxOk(msh, i) || !glbVtxOk(msh, j)) return f.ret(EPLYNRM_TOPTYP);
        const double *pi = vpnt(msh, i), *pj = vpnt(msh, j);
        const double l = dist(pj, pi);
        const double t = l > 0.0 ? dist(p, pi) / l : 0.0;
        for (int k = 0; k < 3; ++k) {
            base[k] = pi[k] + t * (pj[k] - pi[k]);
            nrm[k] = vnrm(msh, i)[k] + t * (vnrm(msh, j)[k] - vnrm(msh, i)[k]);
        }
        glbDir(p, base, nrm, d, out);
        copy3(out, pnt->nrmA);
        kq::dbgLine("t=%f nrm=%f %f %f", t, out[0], out[1], out[2]);
        return f.ret(EPLYNRM_OK);
    }

    // Face: barycentric position, pulled onto the triangle.
    if (pnt->toptyp != ETOP_FACE || id < 1) return f.ret(EPLYNRM_TOPTYP);
    const int32_t m = (id + 1) / 2, L = m + (m - 1) / un;
    int32_t v1 = L, v2, v3;
    if (id % 2 == 1) {
        v2 = L + un + 2;
        v3 = L + un + 1;
    } else {
        v2 = L + 1;
        v3 = L + un + 2;
    }
    if (!glbVtxOk(msh, v1) || !glbVtxOk(msh, v2) || !glbVtxOk(msh, v3)) return f.ret(EPLYNRM_TOPTYP);
    kq::dumpI("pnt1no", v1);
    kq::dumpI("pnt2no", v2);
    kq::dumpI("pnt3no", v3);
    const double *P1 = vpnt(msh, v1), *P2 = vpnt(msh, v2), *P3 = vpnt(msh, v3);
    kq::dumpD("pnt1", P1, 3, 3);
    kq::dumpD("pnt2", P2, 3, 3);
    kq::dumpD("pnt3", P3, 3, 3);
    double a[3], b[3], w[3];
    sub(P2, P1, a);
    sub(P3, P1, b);
    sub(p, P1, w);
    kq::dumpD("vec1", a, 3, 3);
    kq::dumpD("vec2", b, 3, 3);
    const double aa = dot(a, a), bb = dot(b, b), ab = dot(a, b), wa = dot(w, a), wb = dot(w, b);
    const double den = aa * bb - ab * ab;
    double s, t;
    if (den > 1e-300) {
        s = (wa * bb - wb * ab) / den;
        t = (wb * aa - wa * ab) / den;
        if (s < 0.0) t = bb > 0.0 ? wb / bb : 0.0;
        if (t < 0.0) s = aa > 0.0 ? wa / aa : 0.0;
    } else {
        // A triangle without area gives no barycentric frame: the point is
        // taken along its first edge.
        s = aa > 0.0 ? wa / aa : 0.0;
        t = 0.0;
    }
    s = std::fmin(1.0, std::fmax(0.0, s));
    t = std::fmin(1.0, std::fmax(0.0, t));
    if (s + t > 1.0) {
        s = s - (s + t - 1.0) / 2.0;
        t = 1.0 - s;
    }
    kq::dumpD("uprm", s);
    kq::dumpD("vprm", t);
    const double *N1 = vnrm(msh, v1), *N2 = vnrm(msh, v2), *N3 = vnrm(msh, v3);
    for (int k = 0; k < 3; ++k) {
        base[k] = P1[k] + s * (P2[k] - P1[k]) + t * (P3[k] - P1[k]);
        nrm[k] = N1[k] + s * (N2[k] - N1[k]) + t * (N3[k] - N1[k]);
    }
    glbDir(p, base, nrm, d, out);
    copy3(out, pnt->nrmA);
    kq::dbgLine("nrm=%f %f %f", out[0], out[1], out[2]);
    return f.ret(EPLYNRM_OK);
}
