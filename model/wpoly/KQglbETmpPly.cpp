// Polyline 1 of one loop: the loop's boundary-line points with their
// parameters on this surface, their surface points and normals, each
// placed on the mesh, and coincident points merged.
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "KQglbEPrjGeo.h"
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"
#include "KQglbWPlyGrow.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77798, "KQglbETmpPly"};

using namespace kq::geo;
namespace txt = kq::txt;

// A parameter this far outside the range is the range's end itself; one
// farther out lies a period away.
constexpr double kNear = 0.1;
// Squared distances of the range-end retry.
constexpr double kRetryD2 = 0.01;
using kq::kTwoPi;

// Kernel statuses of the refinement that name a cause of their own.
constexpr int32_t kFkNoMem = -10;
constexpr int32_t kFkPrj1 = -50;
constexpr int32_t kFkPrj2 = -1;

bool glbPlain(uint8_t code) { return code == SEC_OUT || code == SEC3_IN || code == SECO_IN; }

double glbSq(const double* a, const double* b) {
    double d[3];
    sub3(a, b, d);
    return dot3(d, d);
}

int32_t glbCrvKind(const ycrvSP* c) { return c && c->def ? c->def->kind : 0; }

// A parameter outside a periodic range, moved onto it or a period away.
double glbPeriodic(double x, double lo, double hi) {
    if (x < lo) return lo - x <= kNear ? lo : x + kTwoPi;
    if (x > hi) return x - hi <= kNear ? hi : x - kTwoPi;
    return x;
}

// One range-end retry: a parameter beyond one end of the range may belong
// to the other end of a closed surface. The point is projected from the
// other end; when it lies on the surface there and far from the near end,
// the projection's parameters are taken. The projection is given the
// surface record, not its bare definition, so that a periodic parameter
// comes back in the period nearest the surface's area: from a definition
// alone it comes in the natural period, which on a partial range can lie
// a period away from the end it belongs to.
int32_t glbRetry(const ysrfSP* srf, const double* point, const double* prjtolA,
                 const double* start, const double* nearuv, double* uv) {
    double puv[2] = {}, foot[3] = {};
    int32_t st = FkPntPrjSrfSt(srf, point, start, prjtolA, puv, foot);
    if (st < 0) {
        kq::dbgLine("\t ERROR FkPntPrjSrfSt status(%d)", st);
        return st;
    }
    double d2 = glbSq(point, foot);
    if (!(d2 < kRetryD2)) return 0;
    FkSrfEvl ev{};
    st = FkSrfEval(srf, nearuv, 0, &ev, nullptr);
    if (st < 0) {
        kq::dbgLine("\t ERROR FkSrfEval status(%d)", st);
        return st;
    }
    if (glbSq(point, ev.pnt) > d2 + kRetryD2) {
        uv[0] = puv[0];
        uv[1] = puv[1];
    }
    return 0;
}

// Periodic directions of a surface: u on revolutions, cylinders, cones
// and spheres, and along the directrix of a tabulated cylinder unless that
// is a line or a free-form curve; v along a revolution's profile unless
// that is a line or a free-form curve.
void glbPeriodicDirs(const FkSrfDef* def, bool* per) {
    per[0] = per[1] = false;
    if (!def) return;
    int32_t kind = def->kind;
    per[0] = kind == FK_SRF_REVOL || kind == FK_SRF_CYL || kind == FK_SRF_CONE ||
             kind == FK_SRF_SPHERE;
    if (kind == FK_SRF_TABCYL) {
        int32_t ck = glbCrvKind(static_cast<const FkTbcDat*>(def->data)->crv);
        per[0] = ck != FK_CRV_LINE && ck != FK_CRV_BSPL;
    }
    if (kind == FK_SRF_REVOL) {
        int32_t pk = glbCrvKind(static_cast<const FkRvlDat*>(def->data)->prof);
        per[1] = pk != FK_CRV_LINE && pk != FK_CRV_BSPL;
    }
}

}  // namespace

// (u, v) of a boundary-line point on this surface: moved into the mesh
// range, across the seam of a periodic direction where it belongs there.
int32_t glbETmpPyUV(ysrfSP* srf, const double* uvin, const double* point, const double* prjtolA,
                    double* uvout, double umin, double umax, double vmin, double vmax) {
    double u = uvin[0], v = uvin[1];
    const FkSrfDef* def = srf->bsrf_p;
    int32_t kind = def ? def->kind : 0;
    auto clamp = [&]() {
        uvout[0] = u < umin ? umin : (u > umax ? umax : u);
        uvout[1] = v < vmin ? vmin : (v > vmax ? vmax : v);
    };
    if (kind == FK_SRF_PLANE || !def) {
        clamp();
        return 0;
    }

    // Periodic directions.
    bool per[2];
    glbPeriodicDirs(def, per);
    if (per[0]) u = glbPeriodic(u, umin, umax);
    if (per[1]) v = glbPeriodic(v, vmin, vmax);

    // Range-end retries, u first, then v with the u now held.
    double uv[2] = {u, v};
    if (u < umin || u > umax) {
        double start[2] = {u < umin ? umax : umin, v};
        double nearuv[2] = {u < umin ? umin : umax, v};
        int32_t st = glbRetry(srf, point, prjtolA, start, nearuv, uv);
        if (st < 0) return st;
        u = uv[0];
        v = uv[1];
    }
    if (v < vmin || v > vmax) {
        double start[2] = {u, v < vmin ? vmax : vmin};
        double nearuv[2] = {u, v < vmin ? vmin : vmax};
        int32_t st = glbRetry(srf, point, prjtolA, start, nearuv, uv);
        if (st < 0) return st;
        u = uv[0];
        v = uv[1];
    }
    clamp();
    return 0;
}

namespace {

int32_t glbUvStatus(int32_t st) {
    if (st == kFkNoMem) return ETMPPLY_NOMEM;
    if (st == kFkPrj1 || st == kFkPrj2) return ETMPPLY_PRJ;
    return ETMPPLY_KERNEL;
}

// What happens to a candidate that coincides with the last stored point.
enum Coin { COIN_STORE, COIN_DROP, COIN_MERGE };

Coin glbCoincide(const etmpPnt& P, const etmpPnt& c, uint8_t ccode) {
    bool pv = P.vtxid != 0, cv = c.vtxid != 0;
    if (pv == cv) {
        if (!glbPlain(P.outflg) && !glbPlain(ccode)) return COIN_STORE;
        return glbPlain(ccode) ? COIN_DROP : COIN_MERGE;
    }
    if (cv) return glbPlain(P.outflg) ? COIN_MERGE : COIN_STORE;
    return glbPlain(ccode) ? COIN_DROP : COIN_STORE;
}

// The seams of the mesh range: the periodic directions whose range spans
// a whole period, where the range's two ends are one line in space.
struct Seam {
    bool closed[2];
    double lo[2], hi[2];
    double tol;  // a parameter this close to an end lies on the seam

    bool on(int d, double x) const {
        return closed[d] && (std::fabs(x - lo[d]) <= tol || std::fabs(hi[d] - x) <= tol);
    }
};

Seam glbSeams(const ysrfSP* srf, double umin, double umax, double vmin, double vmax,
              const double* prjtolA) {
    Seam sm{};
    bool per[2];
    glbPeriodicDirs(srf->bsrf_p, per);
    sm.lo[0] = umin, sm.hi[0] = umax, sm.lo[1] = vmin, sm.hi[1] = vmax;
    sm.tol = prjtolA[0];
    for (int d = 0; d < 2; ++d) sm.closed[d] = per[d] && sm.hi[d] - sm.lo[d] >= kTwoPi - sm.tol;
    return sm;
}

// A point on a seam has two parameters there, and the projection gives
// the range start for both, so the point itself cannot say which one its
// loop means. A point that its line reaches from off the seam, or leaves
// for it, takes the end nearer that neighbour, so that the line does not
// jump a period. A point of a stretch along the seam takes the end that
// puts the face on the loop's left in (u, v), where every loop keeps it:
// going up in v along a u seam the face lies below in u, so the seam is
// the range end; going down it is the range start (and the mirror for a
// v seam). Without either clue the parameter stays.
void glbSeamSide(const Seam& sm, const bndlinSP& ln, int32_t k, bool rside, double* uv) {
    auto par = [&](int32_t i) { return rside ? ln.pntSP[i].rsprm : ln.pntSP[i].lsprm; };
    const int32_t nb[2] = {k == 0 ? k + 1 : k - 1, k == 0 ? k - 1 : k + 1};
    for (int d = 0; d < 2; ++d) {
        if (!sm.on(d, uv[d])) continue;
        const double lo = sm.lo[d], hi = sm.hi[d];
        bool done = false;
        for (int32_t i : nb) {
            if (i < 0 || i >= ln.npnt) continue;
            double x = glbPeriodic(par(i)[d], lo, hi);
            if (sm.on(d, x)) continue;
            uv[d] = x - lo < hi - x ? lo : hi;
            done = true;
            break;
        }
        const int o = 1 - d;
        for (int32_t i : nb) {
            if (done) break;
            if (i < 0 || i >= ln.npnt) continue;
            double step = i > k ? par(i)[o] - par(k)[o] : par(k)[o] - par(i)[o];
            if (std::fabs(step) <= sm.tol) continue;
            uv[d] = (step > 0) == (d == 0) ? hi : lo;
            done = true;
        }
    }
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbETmpPly(RsPool* pool, int32_t srfid, ysrfSP* srf,
                                          mshRec* mesh, lopLn* loop, int32_t lpidx,
                                          double* tolA, double* prjtolA, double pnttol,
                                          etmpPly* out) {
    kq::Frame f(kDsc);
    if (!out) return f.ret(ETMPPLY_NOMEM);
    out->pntnum = 0;
    if (!srf || !mesh || !loop || !tolA || !prjtolA || !mesh->uprmSP || !mesh->vprmSP ||
        mesh->unum < 1 || mesh->vnum < 1 || (loop->nbnd > 0 && !loop->bndSP))
        return f.ret(ETMPPLY_PMSH);

    // The loop and the mesh range.
    out->lpno = lpidx;
    out->bndnum = loop->nbnd;
    const double umin = mesh->uprmSP[0], umax = mesh->uprmSP[mesh->unum];
    const double vmin = mesh->vprmSP[0], vmax = mesh->vprmSP[mesh->vnum];
    kq::dbgLine("Mesh - U:[%.9g, %.9g ] V:[%.9g, %.9g]", umin, umax, vmin, vmax);
    const Seam seam = glbSeams(srf, umin, umax, vmin, vmax, prjtolA);

    int32_t n = 0;
    double run = 0.0;
    // Whatever happens, the polyline holds the points stored so far.
    struct Publish {
        etmpPly* o;
        int32_t* n;
        ~Publish() { o->pntnum = *n; }
    } publish{out, &n};

    for (int32_t j = 0; j < loop->nbnd; ++j) {
        const bndlinSP& ln = loop->bndSP[j];
        if (ln.npnt > 0 && !ln.pntSP) continue;
        const bool rside = ln.rsfid == srfid;
        int32_t own = 1;
        for (int32_t k = 0; k < ln.npnt; ++k) {
            const bndlinPnt& bp = ln.pntSP[k];
            const bool lastLine = j == loop->nbnd - 1;
            const bool lastPnt = k == ln.npnt - 1;

            // The candidate, built in slot n.
            if (kq::wply::room(pool, out, n) == kq::wply::ROOM_FAILED) return f.ret(ETMPPLY_NOMEM);
            etmpPnt c{};
            int32_t st = glbETmpPyUV(srf, rside ? bp.rsprm : bp.lsprm, bp.pntA, prjtolA, c.uvA,
                                     umin, umax, vmin, vmax);
            if (st < 0) return f.ret(glbUvStatus(st));
            glbSeamSide(seam, ln, k, rside, c.uvA);

            // A line's end is the next line's start.
            if (lastPnt && !lastLine) continue;

            c.pntno = n + 1;
            c.prm = run;
            c.bndno = lastPnt && lastLine ? loop->nbnd : j + 1;
            c.bndid = lastPnt && lastLine ? 0 : ln.bndid;
            c.vtxid = lastPnt && lastLine ? ln.evtxid : (k == 0 ? ln.svtxid : 0);

            // Its surface point and normal, and its place on the mesh.
            if (KQglbCSfPtNrm(srf, c.uvA, 1, tolA, c.pntA, c.nrmA) < 0)
                return f.ret(ETMPPLY_PTNRM);
            mshInf cell{};
            if (KQglbEInqPMsh(mesh, c.uvA, &cell) != 0) return f.ret(ETMPPLY_PMSH);
            etmpPnt placed{};
            if (KQglbEPrjPtFc(mesh, &cell, &c, prjtolA, pnttol, &placed) != 0)
                return f.ret(ETMPPLY_PRJFC);
            c = placed;
            out->tpntSP[n] = c;

            // A point on the last one's place is dropped, merged or kept by
            // the vertex ids and section states of the two.
            if (n > 0) {
                etmpPnt& P = out->tpntSP[n - 1];
                bool same = (P.toptyp == ETOP_VTX && c.toptyp == ETOP_VTX && P.topid == c.topid) ||
                            dist3(P.pntA, c.pntA) < pnttol;
                if (same) {
                    Coin what = glbCoincide(P, c, bp.outflg);
                    if (what == COIN_DROP) continue;
                    if (what == COIN_MERGE) {
                        P.bndno = c.bndno;
                        P.toptyp = c.toptyp;
                        P.bndid = c.bndid;
                        P.vtxid = c.vtxid;
                        P.topid = c.topid;
                        P.uvA[0] = c.uvA[0];
                        P.uvA[1] = c.uvA[1];
                        copy3(c.pntA, P.pntA);
                        copy3(c.nrmA, P.nrmA);
                        P.orgflg = 1;
                        P.dgnflg = 0;
                        P.bptno = own++;
                        continue;
                    }
                }
            }

            // Stored.
            etmpPnt& s = out->tpntSP[n];
            s.orgflg = 1;
            s.dgnflg = 0;
            s.outflg = bp.outflg;
            s.bptno = own++;
            ++n;
            run += 1.0;
        }
    }

    out->pntnum = n;
    if (kq::dbgOn()) {
        KQglbETPlySnp(txt::kTxtPly1, out);
        KQglbEWPlySnp(txt::kTxtPly1, out);
    }
    return f.ret(n < 3 ? ETMPPLY_FEW : ETMPPLY_OK);
}
