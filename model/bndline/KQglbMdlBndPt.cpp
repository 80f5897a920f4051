// Initial points of an edge's boundary line: the curve approximated, the
// ends of its sections merged in, every point evaluated on the curve and
// on the faces beside it, section states, refinement, close points marked
// and undetermined tangents repaired.
#include <cmath>
#include <cstring>

#include "KQglbBnd.h"
#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"
#include "KQglbJobd.h"
#include "entsup.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {75643, "KQglbMdlBndPt"};
const uint32_t kOwn = kDsc.trcno;

using kq::kPi;
using kq::kTwoPi;

// A parameter this close to another names the same point.
constexpr double kPrmTol = 0.001;

// Largest polyline the approximation may make of one edge.
constexpr int32_t kMaxApx = 1000;

// Modes of the section states of one call.
enum { MODE_NORESULT = 0, MODE_NOSEC = 1, MODE_WHOLE = 2, MODE_MERGED = 3 };

using namespace kq::bnd;

int32_t glbGenKind(const ysrfSP* srf) {
    const FkSrfDef* def = srf->bsrf_p;
    const ycrvSP* c = nullptr;
    if (def->kind == FK_SRF_REVOL && def->data) c = static_cast<const FkRvlDat*>(def->data)->prof;
    if (def->kind == FK_SRF_TABCYL && def->data) c = static_cast<const FkTbcDat*>(def->data)->crv;
    return c && c->def ? c->def->kind : 0;
}

// One periodic value outside [lo, hi] brought back by whole periods
// towards the middle; snapped to the nearer end only when that still
// leaves it outside (a value the shift brought inside is already right).
double glbWrap(double x, double lo, double hi) {
    double m = (lo + hi) * 0.5;
    if (x < lo)
        while (m - kPi > x) x += kTwoPi;
    else if (x > hi)
        while (x > m + kPi) x -= kTwoPi;
    if (x < lo || x > hi) x = std::fabs(hi - x) > std::fabs(x - lo) ? lo : hi;
    return x;
}

// Brings a projected start parameter back into the face's box.
void glbMdlBndUVRg(const ysrfSP* srf, const double* uv, double* nuv) {
    nuv[0] = uv[0];
    nuv[1] = uv[1];
    const double* a = srf->prmA;
    if (!a) return;
    int32_t kind = srf->bsrf_p->kind;
    int32_t gk = glbGenKind(srf);
    bool curved = gk != FK_CRV_LINE && gk != FK_CRV_BSPL;
    bool uper = kind == FK_SRF_REVOL || kind == FK_SRF_CYL || kind == FK_SRF_CONE ||
                kind == FK_SRF_SPHERE || (kind == FK_SRF_TABCYL && curved);
    if (uper && (nuv[0] < a[0] || nuv[0] > a[1])) nuv[0] = glbWrap(nuv[0], a[0], a[1]);
    if (kind == FK_SRF_REVOL && curved && (nuv[1] < a[2] || nuv[1] > a[3]))
        nuv[1] = glbWrap(nuv[1], a[2], a[3]);
    kq::dumpD("nuvA", nuv, 2, 2);
}

// Approximation parameters of the curve in a new area of *n values
// (room for at least three).
int32_t glbApxPrm(ycrvSP* crv, double apxtol, const double* tolA, kq::RsPtr<double>& w,
                  int32_t* n) {
    *n = 0;
    if (crv->def->kind == FK_CRV_LINE) {
        double ts, te;
        if (FkCrvPrmRng(crv, &ts, &te) != 0) return MDLBNDPT_EVAL;
        w = kq::rsAlloc<double>(kOwn, 2);
        if (!w) return MDLBNDPT_NOMEM2;
        w.get()[0] = ts;
        w.get()[1] = te;
        *n = 2;
        return MDLBNDPT_OK;
    }
    double tol[2] = {apxtol, tolA[1]};
    int32_t unread = 0, cnt = 0;
    double* pnts = nullptr;
    double* prms = nullptr;
    int32_t r = FkCrvPlyApx(crv, 1, 0.0, 0.0, 0, 0.0, 1, tol, kMaxApx, &unread, &cnt, &pnts, &prms);
    if (r < 0 || r > 3) {
        EsFreeWork(pnts);
        EsFreeWork(prms);
        return MDLBNDPT_EVAL;
    }
    if (EsFreeWork(pnts) != 0) {
        EsFreeWork(prms);
        return MDLBNDPT_FREE3;
    }
    w = kq::rsAlloc<double>(kOwn, static_cast<size_t>(cnt < 3 ? 3 : cnt));
    if (!w) {
        EsFreeWork(prms);
        return MDLBNDPT_NOMEM4;
    }
    if (cnt > 0) std::memcpy(w.get(), prms, sizeof(double) * static_cast<size_t>(cnt));
    if (EsFreeWork(prms) != 0) return MDLBNDPT_FREE4;
    if (cnt == 2) {
        w.get()[2] = w.get()[1];
        w.get()[1] = (w.get()[0] + w.get()[2]) * 0.5;
        cnt = 3;
    }
    *n = cnt;
    return cnt >= 2 ? MDLBNDPT_OK : MDLBNDPT_EVAL;
}

// Section ends merged into the approximation parameters. An end close to
// an approximation point in space takes that point's place rather than
// making a point closer than dsttol to it.
int32_t glbMerge(const ycrvSP* crv, kq::RsPtr<double>& w, int32_t* n, const double* par,
                 int32_t ns, double dd) {
    int32_t nw = *n, ne = 2 * ns;
    auto outp = kq::rsAlloc<double>(kOwn, static_cast<size_t>(nw + ne));
    if (!outp) return MDLBNDPT_NOMEM3;
    const double* wv = w.get();
    double* o = outp.get();
    int32_t m = 0, k = 0;
    bool mark = false;
    for (int32_t i = 0; i + 1 < nw; ++i) {
        double wi = wv[i];
        if (!mark)
            o[m++] = wi;
        else {
            wi = o[m - 1];
            mark = false;
        }
        for (; k < ne; ++k) {
            double c = par[k];
            if (wv[i + 1] <= c + kPrmTol) break;
            if (!(c - kPrmTol > wi && c - kPrmTol > o[m - 1])) continue;
            double pa[3], pc[3], pb[3];
            if (FkCrvEval(crv->def, wi, 0, pa, nullptr) != 0 ||
                FkCrvEval(crv->def, c, 0, pc, nullptr) != 0 ||
                FkCrvEval(crv->def, wv[i + 1], 0, pb, nullptr) != 0)
                continue;
            double d1 = distSq3(pc, pa), d2 = distSq3(pc, pb);
            if (d1 >= dd && d2 >= dd) {
                o[m++] = c;
            } else if (d1 > dd && d2 < dd) {
                o[m++] = c;
                mark = true;
            } else if (d1 < dd && d2 > dd) {
                o[m - 1] = c;
            } else {
                o[m - 1] = c;
                mark = true;
            }
        }
    }
    if (!mark) o[m++] = wv[nw - 1];
    if (RsMemFree(w.release()) < 0) return MDLBNDPT_FREE1;
    w = std::move(outp);
    *n = m;
    return MDLBNDPT_OK;
}

// Section-state codes of the points from the sections.
void glbSecCodes(bndlinPnt* p, int32_t n, int32_t mode, const double* par, const int32_t* secf,
                 int32_t ns) {
    if (mode == MODE_WHOLE) {
        bool f3 = secf[0] == 3;
        for (int32_t i = 0; i < n; ++i)
            p[i].outflg = i == 0 ? (f3 ? SEC3_FIRST : SECO_FIRST)
                          : i == n - 1 ? (f3 ? SEC3_LAST : SECO_LAST)
                                       : (f3 ? SEC3_IN : SECO_IN);
        return;
    }
    if (mode != MODE_MERGED) return;
    for (int32_t i = 0; i < n; ++i) {
        uint8_t& c = p[i].outflg;
        for (int32_t e = 0; e < 2 * ns; ++e) {
            if (std::fabs(par[e] - p[i].prm) > kPrmTol) continue;
            bool start = e % 2 == 0, f3 = secf[e / 2] == 3;
            if (f3 && start)
                c = c == SECO_LAST ? SECO_TO_3 : c == SEC3_LAST ? SEC3_IN : SEC3_FIRST;
            else if (f3)
                c = SEC3_LAST;
            else if (start)
                c = c == SEC3_LAST ? SEC3_TO_O : c == SECO_LAST ? SECO_IN : SECO_FIRST;
            else
                c = SECO_LAST;
        }
    }
}

// Points closer than dsttol to the one before are marked; at the last
// pair the earlier one, since the line's ends are never marked.
void glbNearMark(bndlinPnt* p, int32_t n, double dd) {
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (distSq3(p[i].pntA, p[i + 1].pntA) >= dd) continue;
        int32_t j = i + 1 == n - 1 ? i : i + 1;
        if (j == 0 || j == n - 1) continue;
        p[j].insflg = 1;
        p[j].nearflg = 1;
    }
}

// Tangents of points whose curve derivative was degenerate.
void glbTanFix(bndlinPnt* p, int32_t n) {
    if (p[0].vecflg == 1) {
        int32_t j = 1;
        while (j < n && p[j].vecflg == 1) ++j;
        if (j == n) {
            double c[3];
            sub3(p[n - 1].pntA, p[0].pntA, c);
            unit3(c, c);
            for (int32_t i = 0; i < n; ++i) {
                std::memcpy(p[i].tanA, c, sizeof c);
                p[i].vecflg = 0;
            }
            return;
        }
        std::memcpy(p[0].tanA, p[j].tanA, sizeof p[0].tanA);
        p[0].vecflg = 0;
    }
    for (int32_t i = 1; i < n; ++i) {
        if (p[i].vecflg != 1) continue;
        const bndlinPnt* from = i + 1 < n && p[i + 1].vecflg == 0 ? &p[i + 1]
                                : p[i - 1].vecflg == 0             ? &p[i - 1]
                                                                   : nullptr;
        if (!from) continue;
        std::memcpy(p[i].tanA, from->tanA, sizeof p[i].tanA);
        p[i].vecflg = 0;
    }
}

// The work line owns its array, which the refinements replace.
struct WrkLine {
    bndlinSP b{};
    WrkLine() = default;
    WrkLine(const WrkLine&) = delete;
    WrkLine& operator=(const WrkLine&) = delete;
    ~WrkLine() { RsMemFree(b.pntSP); }
};
}  // namespace

extern "C" KQGLB_API int32_t KQglbMdlBndPt(int32_t bndid, ycrvSP* crv, int32_t lrflg,
                                           ysrfSP* lysfSP, ysrfSP* rysfSP, int32_t ofsdir,
                                           double ofsval, double chktol, double dsttol,
                                           double apxtol, double* tolA, bndlinSP* bndP) {
    kq::Frame frame(kDsc);
    kq::dumpI("bndId", bndid);
    kq::dumpI("lrflg", lrflg);
    kq::dumpD("chktol", chktol);
    kq::dumpD("dsttol", dsttol);
    kq::dumpD("tolA", tolA, 2, 2);
    bool left = lrflg == BNDFACE_LEFT || lrflg == BNDFACE_BOTH,
         right = lrflg == BNDFACE_RIGHT || lrflg == BNDFACE_BOTH;
    if ((left && !lysfSP) || (right && !rysfSP)) return frame.ret(MDLBNDPT_TOL);
    double dd = dsttol * dsttol;

    // Parameter tolerances of the faces.
    double lpt[2] = {0.001, 0.001}, rpt[2] = {0.001, 0.001};
    int32_t oc = ofsCode(ofsdir);
    if (left && KQglbNPrTolEx(lysfSP, tolA, 0.001, oc, ofsval, lpt) != 0) return frame.ret(MDLBNDPT_TOL);
    if (right && KQglbNPrTolEx(rysfSP, tolA, 0.001, oc, ofsval, rpt) != 0) return frame.ret(MDLBNDPT_TOL);
    if (crv->def->kind == FK_CRV_BSPL && (!crv->trm_p || crv->trm_p->type != FK_TRM_WHOLE))
        return frame.ret(MDLBNDPT_TOL);

    // Approximation parameters.
    kq::RsPtr<double> w;
    int32_t n = 0;
    int32_t st = glbApxPrm(crv, apxtol, tolA, w, &n);
    if (st != MDLBNDPT_OK) return frame.ret(st);
    kq::dumpD("wbkpP", w.get(), n);

    // Sections of the edge. A failure to read them, for want of memory
    // too, fails the line: reading it as "no sections" would silently
    // drop the states.
    int32_t mode = MODE_NORESULT;
    kq::RsPtr<double> par;
    kq::RsPtr<int32_t> secf;
    int32_t ns = 0;
    const camSet* cs = KQjobdCommon.camSetSP;
    if (cs && cs->outEdgSP) {
        uint8_t of = 0;
        double* pa = nullptr;
        int32_t* sf = nullptr;
        int32_t r = KQglbGetEdgSc(bndid, &of, &ns, &pa, &sf);
        par.reset(pa);
        secf.reset(sf);
        if (r != 0) return frame.ret(MDLBNDPT_SECTION);
        mode = of == EDGSC_NONE ? MODE_NOSEC : of == EDGSC_WHOLE ? MODE_WHOLE : MODE_MERGED;
        kq::dumpD("parAP", par.get(), 2 * ns, 2);
        kq::dumpI("secF", secf.get(), ns);
    }

    // Section ends into the parameters.
    if (mode == MODE_MERGED) {
        st = glbMerge(crv, w, &n, par.get(), ns, dd);
        if (st != MDLBNDPT_OK) return frame.ret(st);
        kq::dumpD("nbkpP", w.get(), n);
    }

    // Ends of the curve.
    double sp[3], ep[3];
    if (FkCrvEndPnt(crv, 0, sp) != 0 || FkCrvEndPnt(crv, 1, ep) != 0) return frame.ret(MDLBNDPT_EVAL);
    kq::dbgLine("%f", std::sqrt(distSq3(sp, ep)));

    // Work points, each evaluated from the one before.
    bool straight = crv->def->kind == FK_CRV_LINE && n == 2;
    int32_t np = straight ? 3 : n;
    auto wrk = kq::rsAlloc<bndlinPnt>(kOwn, static_cast<size_t>(np < 3 ? 3 : np), true);
    if (!wrk) return frame.ret(MDLBNDPT_NOMEM);
    bndlinPnt* p = wrk.get();
    double luv[2] = {0.0, 0.0}, ruv[2] = {0.0, 0.0};
    {
        double P[3], D[3];
        if (FkCrvEval(crv->def, w.get()[0], 1, P, D) != 0) return frame.ret(MDLBNDPT_EVAL);
        if (left) {
            if (FkPntPrjSrf(lysfSP->bsrf_p, P, tolA, luv) < 0) return frame.ret(MDLBNDPT_PROJECT);
            glbMdlBndUVRg(lysfSP, luv, luv);
        }
        if (right) {
            if (FkPntPrjSrf(rysfSP->bsrf_p, P, tolA, ruv) < 0) return frame.ret(MDLBNDPT_PROJECT);
            glbMdlBndUVRg(rysfSP, ruv, ruv);
        }
    }
    for (int32_t i = 0; i < np; ++i) {
        double t = straight ? (i == 0 ? w.get()[0] : i == 2 ? w.get()[1] : (w.get()[0] + w.get()[1]) * 0.5)
                            : w.get()[i];
        int32_t ins = straight && i == 1 ? 1 : 0;
        if (KQglbPlyDiv(t, crv, lrflg, lysfSP, rysfSP, left ? 1 : 0, luv, right ? 1 : 0, ruv, ins,
                        tolA, lpt, rpt, &p[i]) != 0)
            return frame.ret(MDLBNDPT_EVAL);
        std::memcpy(luv, p[i].lsprm, sizeof luv);
        std::memcpy(ruv, p[i].rsprm, sizeof ruv);
    }
    relink(p, np);

    // Section states.
    glbSecCodes(p, np, mode, par.get(), secf.get(), ns);
    if (mode != MODE_NORESULT) {
        if (RsMemFree(par.release()) < 0) return frame.ret(MDLBNDPT_FREE2);
        if (RsMemFree(secf.release()) < 0) return frame.ret(MDLBNDPT_FREE3);
    }

    // Refinement along the normals, then horizontally.
    WrkLine wl;
    wl.b.npnt = np;
    wl.b.pntSP = wrk.release();
    boxInit(wl.b.boxA);
    if (KQglbMdlBndCk(crv, lrflg, lysfSP, rysfSP, ofsdir, ofsval, chktol, dsttol, apxtol, tolA, lpt,
                      rpt, &wl.b) != 0 ||
        KQglbMdlBndDv(crv, lrflg, lysfSP, rysfSP, ofsdir, ofsval, chktol, dsttol, apxtol, tolA, lpt,
                      rpt, &wl.b) != 0)
        return frame.ret(MDLBNDPT_REFINE);

    // Close points.
    n = wl.b.npnt;
    glbNearMark(wl.b.pntSP, n, dd);

    // The line's own array, with its box.
    auto arr = kq::rsAlloc<bndlinPnt>(kOwn, static_cast<size_t>(n) + 1, true);
    if (!arr) return frame.ret(MDLBNDPT_NOMEM);
    double box[6];
    boxInit(box);
    for (int32_t i = 0; i < n; ++i) {
        arr.get()[i] = wl.b.pntSP[i];
        boxAdd(box, arr.get()[i].pntA);
    }
    relink(arr.get(), n);

    // Tangents.
    glbTanFix(arr.get(), n);
    if (kq::dbgOn())
        for (int32_t i = 0; i < n; ++i) kq::dumpD("tanA", arr.get()[i].tanA, 3, 3);

    // Release the parameters, then hand the points to the line.
    if (RsMemFree(w.release()) < 0) return frame.ret(MDLBNDPT_FREE5);
    bndP->pntSP = arr.release();
    bndP->npnt = n;
    bndP->rsv0 = 0;
    std::memcpy(bndP->boxA, box, sizeof box);
    return frame.ret(MDLBNDPT_OK);
}
