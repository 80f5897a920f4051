// Placement of one working-polyline point on the triangulated grid: the
// triangle of its cell it lies in, and the face, grid line, diagonal or
// vertex it is snapped onto.
#include <cmath>

#include "KQglbEPrjGeo.h"
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77797, "KQglbEPrjPtFc"};

using namespace kq::geo;
namespace txt = kq::txt;

// Where on an edge a point was found: at its start, at its end, inside.
enum { CLS_START = 1, CLS_END = 2, CLS_INSIDE = 3 };

// Snapping of s and t onto the triangle's corners and sides.
constexpr double kZero = 1e-14;
constexpr double kOne = 0.99999999999999;
// A collapsed side's vertex takes points this close to it in space.
constexpr double kPoleDist = 0.01;

// The triangle being worked on: corners A, B, C in space and parameters.
struct Tri {
    bool upper;
    const double* P[3];
    double uv[3][2];
    int32_t vtx[3];
};

void glbTriMake(const mshRec* mesh, const mshInf* c, bool upper, Tri& t) {
    t.upper = upper;
    double ulo = mesh->uprmSP[c->upos - 1], uhi = mesh->uprmSP[c->upos];
    double vlo = mesh->vprmSP[c->vpos - 1], vhi = mesh->vprmSP[c->vpos];
    if (upper) {
        int32_t v[3] = {c->vtxll, c->vtxur, c->vtxul};
        double uv[3][2] = {{ulo, vlo}, {uhi, vhi}, {ulo, vhi}};
        for (int k = 0; k < 3; ++k) {
            t.vtx[k] = v[k];
            t.uv[k][0] = uv[k][0];
            t.uv[k][1] = uv[k][1];
        }
    } else {
        int32_t v[3] = {c->vtxll, c->vtxlr, c->vtxur};
        double uv[3][2] = {{ulo, vlo}, {uhi, vlo}, {uhi, vhi}};
        for (int k = 0; k < 3; ++k) {
            t.vtx[k] = v[k];
            t.uv[k][0] = uv[k][0];
            t.uv[k][1] = uv[k][1];
        }
    }
    for (int k = 0; k < 3; ++k) t.P[k] = vtxPnt(mesh, t.vtx[k]);
}

// Rounds (u, v) onto the nearest edge of the triangle in parameter space;
// the edge's class says whether it landed on a corner or inside the edge.
int32_t glbRndEdg2(const double* uv, const double* prjtolA, const double* A, const double* B,
                   const double* C, const double* uvAP, const double* uvBP, const double* uvCP,
                   double* pntout, double* uvout, int32_t* edgout, int32_t* clsA,
                   double pnttol) {
    const double* P[3] = {A, B, C};
    const double* Q[3] = {uvAP, uvBP, uvCP};
    double cand[3][2] = {};
    double dist[3] = {};
    for (int k = 0; k < 3; ++k) {
        const double* s = Q[k];
        const double* e = Q[(k + 1) % 3];
        double d[2];
        double L = dir2(s, e, d);
        kq::dbgLine(txt::kTxtEdg2, k, s[0], s[1], e[0], e[1]);
        kq::dbgLine(txt::kTxtVec2, d[0], d[1], L);
        double foot[2] = {}, t = 0.0, dd = 0.0;
        int32_t st = FkPntPrjLin(2, uv, 2, s, d, prjtolA, foot, &t, &dd);
        kq::dbgLine(txt::kTxtNear, k, st, t, dd);
        if (st < 0) return EPRJPTFC_PRJLIN;
        if (t >= prjtolA[0] && t <= L - prjtolA[0]) {
            clsA[k] = CLS_INSIDE;
            cand[k][0] = foot[0];
            cand[k][1] = foot[1];
            dist[k] = dd;
        } else if (t > L - prjtolA[0]) {
            clsA[k] = CLS_END;
            cand[k][0] = e[0];
            cand[k][1] = e[1];
            dist[k] = dist2(uv, e);
        } else {
            clsA[k] = CLS_START;
            cand[k][0] = s[0];
            cand[k][1] = s[1];
            dist[k] = dist2(uv, s);
        }
    }
    int w = 0;
    for (int k = 1; k < 3; ++k)
        if (dist[k] < dist[w]) w = k;
    kq::dbgLine(txt::kTxtNearWin, w, dist[w], clsA[w]);

    const double* ps = P[w];
    const double* pe = P[(w + 1) % 3];
    const double* qs = Q[w];
    const double* qe = Q[(w + 1) % 3];
    uvout[0] = cand[w][0];
    uvout[1] = cand[w][1];
    if (clsA[w] == CLS_START) {
        copy3(ps, pntout);
    } else if (clsA[w] == CLS_END) {
        copy3(pe, pntout);
    } else {
        double L = dist2(qs, qe);
        double r = L > 0.0 ? dist2(uvout, qs) / L : 0.0;
        for (int k = 0; k < 3; ++k) pntout[k] = ps[k] + (pe[k] - ps[k]) * r;
        double ds = dist3(pntout, ps), de = dist3(pntout, pe);
        int32_t to = 0;
        if (ds + de < pnttol) {
            // An edge collapsed in space: the nearer corner in parameter
            // space names the point.
            to = dist2(uvout, qe) <= dist2(uvout, qs) ? CLS_END : CLS_START;
        } else if (ds < pnttol) {
            to = CLS_START;
        } else if (de < pnttol) {
            to = CLS_END;
        }
        if (to == CLS_START) {
            copy3(ps, pntout);
            uvout[0] = qs[0];
            uvout[1] = qs[1];
            clsA[w] = CLS_START;
        } else if (to == CLS_END) {
            copy3(pe, pntout);
            uvout[0] = qe[0];
            uvout[1] = qe[1];
            clsA[w] = CLS_END;
        }
    }
    *edgout = w;
    return 0;
}

// Signed distance in parameter space of (u, v) from the cell's diagonal,
// positive on the upper triangle's side.
double glbDiagSide(const mshRec* mesh, const mshInf* c, const double* uv) {
    double lo[2] = {mesh->uprmSP[c->upos - 1], mesh->vprmSP[c->vpos - 1]};
    double hi[2] = {mesh->uprmSP[c->upos], mesh->vprmSP[c->vpos]};
    double d[2], w[2] = {uv[0] - lo[0], uv[1] - lo[1]};
    dir2(lo, hi, d);
    return cross2(d, w);
}

// The point of the segment a–b nearest p in space.
void glbSegFoot(const double* a, const double* b, const double* p, double* foot) {
    double e[3], w[3];
    sub3(b, a, e);
    sub3(p, a, w);
    const double ee = dot3(e, e);
    const double f = ee > 0.0 ? std::fmin(1.0, std::fmax(0.0, dot3(w, e) / ee)) : 0.0;
    for (int k = 0; k < 3; ++k) foot[k] = a[k] + f * e[k];
}

// Distance in space of a point from the cell's diagonal segment.
double glbDiagDist(const mshRec* mesh, const mshInf* c, const double* pnt) {
    double foot[3];
    glbSegFoot(vtxPnt(mesh, c->vtxll), vtxPnt(mesh, c->vtxur), pnt, foot);
    return dist3(pnt, foot);
}

// Which triangle of the cell the point belongs to, by the side of the
// diagonal it lies on: in parameter space, or in space through the plane
// that holds the diagonal and the mean normal.
int32_t glbTriPick(const mshRec* mesh, const mshInf* c, const etmpPnt& p, bool dgup, bool dglo,
                   const double* nup, const double* nlo, const double* prjtolA, double pnttol,
                   bool* upper) {
    if (dgup != dglo) {
        // One face is a segment in space that runs along the diagonal:
        // next to an apex or a pole one of its sides has no length and the
        // other lies on the diagonal. Off that segment only the other face
        // has room for the point; on it space cannot tell the side from
        // the diagonal, and a point of the side (a seam running into the
        // apex) would be named on the diagonal, in the wrong face. There
        // the parameters decide: strictly on the collapsed face's side of
        // the diagonal, the point belongs to that face.
        bool collapsed = false;
        if (glbDiagDist(mesh, c, p.pntA) < pnttol) {
            const double s = glbDiagSide(mesh, c, p.uvA);
            collapsed = dgup ? s > prjtolA[0] : s < -prjtolA[0];
            if (collapsed) kq::dbgLine(dgup ? txt::kTxtFcSel2U : txt::kTxtFcSel2L);
        }
        *upper = dgup == collapsed;
        return 0;
    }
    if ((dgup && dglo) || dot3(nup, nlo) < 0.0) {
        *upper = glbDiagSide(mesh, c, p.uvA) >= 0.0;
        kq::dbgLine(*upper ? txt::kTxtFcSel2U : txt::kTxtFcSel2L);
        return 0;
    }
    const double* PLL = vtxPnt(mesh, c->vtxll);
    const double* PUR = vtxPnt(mesh, c->vtxur);
    double m[3] = {nup[0] + nlo[0], nup[1] + nlo[1], nup[2] + nlo[2]};
    double mu[3], e[3], eu[3], h[3], hu[3];
    unit3(m, mu);
    sub3(PUR, PLL, e);
    unit3(e, eu);
    cross3(mu, eu, h);
    unit3(h, hu);
    kq::dbgLine(txt::kTxtFcPln, PLL[0], PLL[1], PLL[2], hu[0], hu[1], hu[2]);
    double foot[3], sd = 0.0;
    int32_t st = FkPntPrjPln(p.pntA, PLL, hu, prjtolA[0], foot, &sd);
    kq::dbgLine(txt::kTxtFcPlnRes, st, sd);
    if (st < 0) return -1;
    *upper = !(st == 0 && sd <= 0.0);
    kq::dbgLine(*upper ? txt::kTxtFcSel3U : txt::kTxtFcSel3L);
    return 0;
}

// Nearest edge of the triangle to a space point; its class and candidate.
int32_t glbNearEdg3(const Tri& t, const double* pnt, const double* prjtolA, double pnttol,
                    int32_t* edg, int32_t* cls, double* cand, double* dmin) {
    int32_t w = -1;
    for (int k = 0; k < 3; ++k) {
        const double* s = t.P[k];
        const double* e = t.P[(k + 1) % 3];
        double d[3], du[3];
        sub3(e, s, d);
        double L = unit3(d, du);
        kq::dbgLine(txt::kTxtEdgSt3, k, s[0], s[1], s[2]);
        kq::dbgLine(txt::kTxtEdgEd3, k, e[0], e[1], e[2]);
        kq::dbgLine(txt::kTxtVec3, du[0], du[1], du[2], L);
        double foot[3] = {}, tt = 0.0, dd = 0.0;
        int32_t st = FkPntPrjLin(3, pnt, 3, s, du, prjtolA, foot, &tt, &dd);
        kq::dbgLine(txt::kTxtNear, k, st, tt, dd);
        if (st < 0) return EPRJPTFC_PRJLIN;
        int32_t c;
        double cp[3];
        if (tt >= pnttol && tt <= L - pnttol) {
            c = CLS_INSIDE;
            copy3(foot, cp);
        } else if (tt > L - pnttol) {
            c = CLS_END;
            copy3(e, cp);
            dd = dist3(pnt, e);
        } else {
            c = CLS_START;
            copy3(s, cp);
            dd = dist3(pnt, s);
        }
        if (w < 0 || dd < *dmin) {
            w = k;
            *dmin = dd;
            *cls = c;
            copy3(cp, cand);
        }
    }
    *edg = w;
    kq::dbgLine(txt::kTxtNearWin, w, *dmin, *cls);
    return 0;
}

// Parameters of a point on edge k of the triangle from its space position.
void glbEdgUv(const Tri& t, int32_t k, int32_t cls, const double* pnt, double* uv) {
    const double* qs = t.uv[k];
    const double* qe = t.uv[(k + 1) % 3];
    if (cls == CLS_START) {
        uv[0] = qs[0];
        uv[1] = qs[1];
    } else if (cls == CLS_END) {
        uv[0] = qe[0];
        uv[1] = qe[1];
    } else {
        double L = dist3(t.P[(k + 1) % 3], t.P[k]);
        double r = L > 0.0 ? dist3(pnt, t.P[k]) / L : 0.0;
        uv[0] = qs[0] + (qe[0] - qs[0]) * r;
        uv[1] = qs[1] + (qe[1] - qs[1]) * r;
    }
}

// A point given to a collapsed face goes onto the face's one side with a
// length (of the other two, one is the diagonal and one has none): its
// foot there in space, a corner when within pnttol of one, and its
// parameters along the side.
void glbSideSeat(const Tri& t, double pnttol, etmpPnt& r, int32_t* edg, int32_t* cls) {
    const int32_t diag = t.upper ? 0 : 2;
    int32_t k = -1;
    double best = -1.0;
    for (int32_t j = 0; j < 3; ++j) {
        const double l = j == diag ? -1.0 : dist3(t.P[j], t.P[(j + 1) % 3]);
        if (l > best) {
            best = l;
            k = j;
        }
    }
    const double* a = t.P[k];
    const double* b = t.P[(k + 1) % 3];
    double foot[3];
    glbSegFoot(a, b, r.pntA, foot);
    *cls = dist3(foot, a) < pnttol ? CLS_START : dist3(foot, b) < pnttol ? CLS_END : CLS_INSIDE;
    if (*cls == CLS_START) copy3(a, foot);
    if (*cls == CLS_END) copy3(b, foot);
    copy3(foot, r.pntA);
    glbEdgUv(t, k, *cls, r.pntA, r.uvA);
    *edg = k;
}

// Inside the triangle (in space, with the point on its plane) by the side
// of every edge it lies on.
bool glbInside3(const Tri& t, const double* q, const double* n) {
    for (int k = 0; k < 3; ++k) {
        double e[3], eu[3], w[3], wu[3], c[3];
        sub3(t.P[(k + 1) % 3], t.P[k], e);
        unit3(e, eu);
        sub3(q, t.P[k], w);
        unit3(w, wu);
        cross3(eu, wu, c);
        if (dot3(c, n) < 0.0) return false;
    }
    return true;
}

bool glbInside2(const Tri& t, const double* uv) {
    for (int k = 0; k < 3; ++k) {
        double d[2], w[2];
        dir2(t.uv[k], t.uv[(k + 1) % 3], d);
        dir2(t.uv[k], uv, w);
        if (cross2(d, w) < 0.0) return false;
    }
    return true;
}

// Names the mesh element of edge k, class cls, of the chosen triangle.
void glbName(const mshRec* mesh, const mshInf* c, const Tri& t, int32_t k, int32_t cls,
             etmpPnt& out) {
    int32_t m = (c->vpos - 1) * mesh->unum + c->upos;
    if (cls == CLS_START || cls == CLS_END) {
        out.toptyp = ETOP_VTX;
        out.topid = t.vtx[cls == CLS_START ? k : (k + 1) % 3];
        return;
    }
    if (t.upper) {
        if (k == 0) {
            out.toptyp = ETOP_DIAG;
            out.topid = m;
        } else if (k == 1) {
            out.toptyp = ETOP_UBND;
            out.topid = c->vpos * mesh->unum + c->upos;
        } else {
            out.toptyp = ETOP_VBND;
            out.topid = (c->vpos - 1) * (mesh->unum + 1) + c->upos;
        }
    } else {
        if (k == 0) {
            out.toptyp = ETOP_UBND;
            out.topid = (c->vpos - 1) * mesh->unum + c->upos;
        } else if (k == 1) {
            out.toptyp = ETOP_VBND;
            out.topid = (c->vpos - 1) * (mesh->unum + 1) + c->upos + 1;
        } else {
            out.toptyp = ETOP_DIAG;
            out.topid = m;
        }
    }
}

// A cell record whose position and corners belong to this grid.
bool glbCellOk(const mshRec* mesh, const mshInf* c) {
    if (!mesh->uprmSP || !mesh->vprmSP || !mesh->vtxSP) return false;
    if (c->upos < 1 || c->upos > mesh->unum || c->vpos < 1 || c->vpos > mesh->vnum) return false;
    return vtxOk(mesh, c->vtxll) && vtxOk(mesh, c->vtxlr) && vtxOk(mesh, c->vtxul) &&
           vtxOk(mesh, c->vtxur);
}

// The collapsed side the cell lies on, when the point is close to it.
bool glbPoleSnap(const mshRec* mesh, const mshInf* c, etmpPnt& out) {
    int32_t vn = 0;
    kq::dbgLine("us=%d ue=%d vs=%d ve=%d", mesh->US, mesh->UE, mesh->VS, mesh->VE);
    const int32_t last = (mesh->unum + 1) * (mesh->vnum + 1);
    if (mesh->US == 1 && c->upos == 1)
        vn = 1;
    else if (mesh->UE == 1 && c->upos == mesh->unum)
        vn = last;
    else if (mesh->VS == 1 && c->vpos == 1)
        vn = 1;
    else if (mesh->VE == 1 && c->vpos == mesh->vnum)
        vn = last;
    double dist = 0.02;
    if (vn != 0) dist = dist3(out.pntA, vtxPnt(mesh, vn));
    kq::dbgLine("uno=%d[%d] vno=%d[%d] dist=%f", c->upos, mesh->unum, c->vpos, mesh->vnum, dist);
    if (vn == 0 || !(dist < kPoleDist)) return false;
    copy3(vtxPnt(mesh, vn), out.pntA);
    vtxPrm(mesh, vn, out.uvA);
    out.toptyp = ETOP_VTX;
    out.topid = vn;
    return true;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEPrjPtFc(mshRec* mesh, mshInf* cell, etmpPnt* in,
                                           double* prjtolA, double pnttol, etmpPnt* out) {
    kq::Frame f(kDsc);
    if (!mesh || !cell || !in || !out || !prjtolA) return f.ret(EPRJPTFC_FCPL);

    // The copy of the point, unplaced.
    etmpPnt r = *in;
    r.toptyp = ETOP_NONE;
    r.topid = 0;
    *out = r;
    kq::dbgLine(txt::kTxtFcPnt, r.pntA[0], r.pntA[1], r.pntA[2]);
    if (!glbCellOk(mesh, cell)) return f.ret(EPRJPTFC_FCPL);

    // Normals of both triangles, and which of them collapse.
    const double* PLL = vtxPnt(mesh, cell->vtxll);
    const double* PLR = vtxPnt(mesh, cell->vtxlr);
    const double* PUL = vtxPnt(mesh, cell->vtxul);
    const double* PUR = vtxPnt(mesh, cell->vtxur);
    double nup[3], nlo[3];
    int32_t su = KQglbEGetFcPl(const_cast<double*>(PLL), const_cast<double*>(PUR),
                               const_cast<double*>(PUL), pnttol, nup);
    int32_t sl = KQglbEGetFcPl(const_cast<double*>(PLL), const_cast<double*>(PLR),
                               const_cast<double*>(PUR), pnttol, nlo);
    if (su < 0 || sl < 0) return f.ret(EPRJPTFC_FCPL);
    bool dgup = su == 1, dglo = sl == 1;

    // Next to a collapsed side, the side's single vertex takes the point.
    if ((dgup || dglo) && glbPoleSnap(mesh, cell, r)) {
        *out = r;
        kq::dbgLine(txt::kTxtFcRes, r.pntA[0], r.pntA[1], r.pntA[2], r.toptyp, r.topid);
        kq::dbgLine(txt::kTxtFcResUv, r.uvA[0], r.uvA[1]);
        return f.ret(EPRJPTFC_OK);
    }

    // The triangle of the cell.
    bool upper = true;
    if (glbTriPick(mesh, cell, r, dgup, dglo, nup, nlo, prjtolA, pnttol, &upper) < 0) {
        *out = r;
        return f.ret(EPRJPTFC_KERNEL);
    }
    Tri t;
    glbTriMake(mesh, cell, upper, t);
    const double* n = upper ? nup : nlo;

    int32_t edg = 0, cls = 0;
    bool round2 = false;
    if (dgup && dglo) {
        kq::dbgLine(txt::kTxtFcInDgn);
        round2 = true;
    } else if (upper ? dgup : dglo) {
        glbSideSeat(t, pnttol, r, &edg, &cls);
    } else {
        // Onto the triangle's plane, when the foot lies inside it.
        double foot[3];
        double q[3];
        int32_t ps = FkPntPrjPln(r.pntA, PLL, n, prjtolA[0], foot, nullptr);
        if (ps < 0) {
            *out = r;
            return f.ret(EPRJPTFC_KERNEL);
        }
        copy3(ps == 0 ? foot : r.pntA, q);
        kq::dbgLine(txt::kTxtFcPrj, ps, q[0], q[1], q[2]);
        bool inside = glbInside3(t, q, n);
        kq::dbgLine(inside ? txt::kTxtFcIn : txt::kTxtFcOut);
        if (inside) copy3(q, r.pntA);

        // The nearest edge in space.
        double cand[3] = {}, dmin = 0.0;
        if (glbNearEdg3(t, r.pntA, prjtolA, pnttol, &edg, &cls, cand, &dmin) < 0) {
            *out = r;
            return f.ret(EPRJPTFC_PRJLIN);
        }

        if (!inside || dmin < pnttol) {
            // Snap onto the nearest edge or corner.
            copy3(cand, r.pntA);
            glbEdgUv(t, edg, cls, r.pntA, r.uvA);
        } else {
            // Parameters inside the triangle from the point's position.
            const double *A = t.P[0], *B = t.P[1], *C = t.P[2];
            double ab[3], ac[3], aq[3];
            sub3(B, A, ab);
            sub3(C, A, ac);
            sub3(r.pntA, A, aq);
            double a = dot3(ab, ab), b = dot3(ab, ac), c = dot3(ac, ac);
            double d1 = dot3(aq, ab), d2 = dot3(aq, ac);
            double den = a * c - b * b;
            double s = den != 0.0 ? (d1 * c - d2 * b) / den : 0.0;
            double tt = den != 0.0 ? (d2 * a - d1 * b) / den : 0.0;
            if (s < 0.0) tt = d2 / c;
            if (tt < 0.0) s = d1 / a;
            if (s < kZero) s = 0.0;
            if (s > kOne) s = 1.0;
            if (tt < kZero) tt = 0.0;
            if (tt > kOne) tt = 1.0;
            int32_t corner = -1;
            edg = -1;
            if (s == 0.0) {
                if (tt == 0.0)
                    corner = 0;
                else if (tt == 1.0)
                    corner = 2;
                else
                    edg = 2;
            } else if (tt == 0.0) {
                if (s == 1.0)
                    corner = 1;
                else
                    edg = 0;
            } else if (s + tt > 1.0) {
                s -= (s + tt - 1.0) / 2.0;
                tt = 1.0 - s;
                edg = 1;
            } else if (s + tt > kOne) {
                s += (1.0 - s - tt) / 2.0;
                tt = 1.0 - s;
                edg = 1;
            }
            for (int k = 0; k < 2; ++k)
                r.uvA[k] = t.uv[0][k] + s * (t.uv[1][k] - t.uv[0][k]) +
                           tt * (t.uv[2][k] - t.uv[0][k]);
            kq::dbgLine(txt::kTxtFcPrm, r.uvA[0], r.uvA[1]);
            if (corner >= 0) {
                // A corner keeps the vertex's exact point and parameters.
                copy3(t.P[corner], r.pntA);
                r.uvA[0] = t.uv[corner][0];
                r.uvA[1] = t.uv[corner][1];
                edg = corner;
                cls = CLS_START;
            } else if (edg >= 0) {
                const double* qs = t.uv[edg];
                const double* qe = t.uv[(edg + 1) % 3];
                double L = dist2(qs, qe);
                double ratio = L > 0.0 ? dist2(r.uvA, qs) / L : 0.0;
                const double* ps3 = t.P[edg];
                const double* pe3 = t.P[(edg + 1) % 3];
                for (int k = 0; k < 3; ++k) r.pntA[k] = ps3[k] + (pe3[k] - ps3[k]) * ratio;
                cls = CLS_INSIDE;
            } else if (glbInside2(t, r.uvA)) {
                kq::dbgLine(txt::kTxtFc2In);
                r.toptyp = ETOP_FACE;
                int32_t m = (cell->vpos - 1) * mesh->unum + cell->upos;
                r.topid = upper ? 2 * m - 1 : 2 * m;
                *out = r;
                kq::dbgLine(txt::kTxtFcRes, r.pntA[0], r.pntA[1], r.pntA[2], r.toptyp, r.topid);
                kq::dbgLine(txt::kTxtFcResUv, r.uvA[0], r.uvA[1]);
                return f.ret(EPRJPTFC_OK);
            } else {
                kq::dbgLine(txt::kTxtFc2Out);
                double hv[2], ev[2];
                dir2(t.uv[0], r.uvA, hv);
                dir2(t.uv[0], t.uv[1], ev);
                kq::dbgLine("hvecA[%12.8f,%12.8f] evecA[%12.8f,%12.8f]", hv[0], hv[1], ev[0], ev[1]);
                round2 = true;
            }
        }
    }

    // Rounding onto the nearest edge in parameter space.
    if (round2) {
        int32_t clsA[3] = {};
        double uv[2] = {r.uvA[0], r.uvA[1]};
        if (glbRndEdg2(uv, prjtolA, t.P[0], t.P[1], t.P[2], t.uv[0], t.uv[1], t.uv[2], r.pntA,
                       r.uvA, &edg, clsA, pnttol) < 0) {
            *out = r;
            return f.ret(EPRJPTFC_ROUND);
        }
        cls = clsA[edg];
    }

    // The element the point now lies on.
    glbName(mesh, cell, t, edg, cls, r);
    *out = r;
    kq::dbgLine(txt::kTxtFcRes, r.pntA[0], r.pntA[1], r.pntA[2], r.toptyp, r.topid);
    kq::dbgLine(txt::kTxtFcResUv, r.uvA[0], r.uvA[1]);
    return f.ret(EPRJPTFC_OK);
}
