// Faces of the model from the finished grid: every face a trimming loop
// does not cross is classified inside or outside by scan lines, where
// crossed faces are walls and only the first free face after a wall is
// tested against the loops.
#include <cmath>
#include <cstring>

#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbMsh.h"
#include "KQglbMshTxt.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77722, "KQglbNFacCre"};

using kq::kTwoPi;

// (u, v) box of the trimming loops as the alignment reads them.
struct glbBox {
    double lo[2] = {kTwoPi, kTwoPi}, hi[2] = {-kTwoPi, -kTwoPi};
    void add(int k, double x) {
        lo[k] = std::fmin(lo[k], x);
        hi[k] = std::fmax(hi[k], x);
    }
    bool empty() const { return lo[0] > hi[0] || lo[1] > hi[1]; }
};

glbBox glbLoopBox(const ysrfSP* srf) {
    glbBox b;
    for (int32_t l = 0; l < srf->nlop; ++l) {
        const FkTrmLop& lp = srf->lopA[l];
        for (int32_t k = 0; k < lp.ncrv; ++k) {
            const ycrvSP* c = lp.crvA[k];
            if (!c || !c->def) continue;
            if (c->def->kind == FK_CRV_BSPL) {
                const auto* d = static_cast<const FkBspCrvDat*>(c->def->data);
                const int32_t st = d->wflg == 1 ? 4 : 3;
                for (int32_t i = 0; i < d->ncp; ++i) {
                    b.add(0, d->cpA[i * st]);
                    b.add(1, d->cpA[i * st + 1]);
                }
            } else if (c->def->kind == FK_CRV_LINE) {
                // A line mostly along u gives its u interval at its v, one
                // mostly along v its v interval at its u; a line running
                // backwards along them counts as well.
                const auto* d = static_cast<const FkLinDat*>(c->def->data);
                double s[3], e[3];
                if (FkCrvEndPnt(c, 0, s) != 0 || FkCrvEndPnt(c, 1, e) != 0) continue;
                if (std::fabs(d->dir[0]) > 0.5) {
                    b.add(0, s[0]);
                    b.add(0, e[0]);
                    b.add(1, s[1]);
                }
                if (std::fabs(d->dir[1]) > 0.5) {
                    b.add(0, s[0]);
                    b.add(1, s[1]);
                    b.add(1, e[1]);
                }
            }
        }
    }
    return b;
}

// Whether v of the surface is shifted with the loops: the sphere, and a
// tabulated or revolved surface whose generating curve is a conic.
bool glbVPeriodic(const ysrfSP* srf) {
    const FkSrfDef* d = srf->bsrf_p;
    const ycrvSP* g = nullptr;
    if (d->kind == FK_SRF_SPHERE) return true;
    if (d->kind == FK_SRF_TABCYL && d->data) g = static_cast<const FkTbcDat*>(d->data)->crv;
    if (d->kind == FK_SRF_REVOL && d->data) g = static_cast<const FkRvlDat*>(d->data)->prof;
    return g && g->def && g->def->kind != FK_CRV_LINE && g->def->kind != FK_CRV_BSPL;
}

// Shifts the area by whole periods onto the loops' box while the call
// runs and puts it back on every path; cu, cv count the periods.
struct glbArea {
    ysrfSP* srf = nullptr;
    double saved[4] = {0, 0, 0, 0};
    int32_t cu = 0, cv = 0;

    explicit glbArea(ysrfSP* s) {
        const int32_t kind = kq::msh::srfKind(s);
        if (kind < FK_SRF_TABCYL || kind > FK_SRF_SPHERE || !s->prmA) return;
        double* a = s->prmA;
        kq::dbgLine("\tsrf u=[%f, %f]  v=[%f, %f]", a[0], a[1], a[2], a[3]);
        const glbBox b = glbLoopBox(s);
        kq::dbgLine("\tbnd u=[%f, %f]  v=[%f, %f]", b.lo[0], b.hi[0], b.lo[1], b.hi[1]);
        // With no curve in the box the loops give no period to align to.
        if (b.empty()) return;
        srf = s;
        std::memcpy(saved, a, sizeof saved);
        if (kind != FK_SRF_TABCYL) glbShift(a, 0, b, &cu);
        if (glbVPeriodic(s)) glbShift(a, 2, b, &cv);
        if (cu || cv) {
            kq::dbgLine("\torg u=[%f, %f]  v=[%f, %f]", saved[0], saved[1], saved[2], saved[3]);
            kq::dbgLine("\truv u=[%f, %f]  v=[%f, %f]", a[0], a[1], a[2], a[3]);
        }
    }
    ~glbArea() {
        if (srf) std::memcpy(srf->prmA, saved, sizeof saved);
    }
    static void glbShift(double* a, int k, const glbBox& b, int32_t* n) {
        const int d = k / 2;
        for (int g = 0; b.lo[d] > a[k + 1] && g < 64; ++g) {
            a[k] += kTwoPi;
            a[k + 1] += kTwoPi;
            ++*n;
        }
        for (int g = 0; a[k] > b.hi[d] && g < 64; ++g) {
            a[k] -= kTwoPi;
            a[k + 1] -= kTwoPi;
            --*n;
        }
    }
};

struct glbScan {
    ysrfSP* srf;
    mshRec* m;
    double* tolA;
    double* prmtolA;
    const glbArea* area;
    bool byCol;
    int32_t tests = 0;

    // Face index of chain position k of chain c (a column, or a row).
    int32_t idx(int32_t c, int32_t k) const {
        const int32_t nu = m->unum;
        if (byCol) return 2 * ((k / 2) * nu + c) + (k % 2 == 0 ? 1 : 0);
        return 2 * (c * nu + k / 2) + (k % 2 == 0 ? 0 : 1);
    }
    int32_t len() const { return byCol ? 2 * m->vnum : 2 * m->unum; }

    // The inside test of one sample, shifted with the area.
    uint8_t test(double u, double v) {
        const double uv[2] = {u + kTwoPi * area->cu, v + kTwoPi * area->cv};
        const int32_t st = FkSrfUvInOut(srf, uv, tolA);
        ++tests;
        return st == 2 ? FAC_OUTSIDE : FAC_INSIDE;
    }

    // Whether a lone free face touches a collapsed side.
    bool atPole(int32_t c, int32_t r, bool upper) const {
        const double* U = m->uprmSP;
        const double* V = m->vprmSP;
        if (upper)
            return (m->US == 1 && std::fabs(U[c] - m->usprm) < prmtolA[0]) ||
                   (m->VE == 1 && std::fabs(V[r + 1] - m->veprm) < prmtolA[1]);
        return (m->UE == 1 && std::fabs(U[c + 1] - m->ueprm) < prmtolA[0]) ||
               (m->VS == 1 && std::fabs(V[r] - m->vsprm) < prmtolA[1]);
    }

    // The state of the first free face after a wall, at position k of
    // chain ch.
    uint8_t judge(int32_t ch, int32_t k) {
        uint8_t* fl = m->facflgSP;
        const int32_t n = len();
        int32_t p = k + 1;
        while (p < n && fl[idx(ch, p)] != FAC_CROSSED) ++p;
        if (p >= n || k == n - 1) return FAC_OUTSIDE;
        const double* U = m->uprmSP;
        const double* V = m->vprmSP;
        const int32_t c = byCol ? ch : k / 2, r = byCol ? k / 2 : ch;
        const bool upper = byCol ? k % 2 == 1 : k % 2 == 0;
        kq::dbgLine("\tsno[1]=%d", k);
        kq::dbgLine("\tsno[2]=%d  eno[1]=%d", k, p);
        uint8_t st;
        if (p - k >= 2) {
            const int32_t pp = p % 2 == 0 ? p / 2 : (p + 1) / 2;
            st = byCol ? test((U[c] + U[c + 1]) / 2, (V[r] + V[pp]) / 2)
                       : test((U[c] + U[pp]) / 2, (V[r] + V[r + 1]) / 2);
        } else if (atPole(c, r, upper)) {
            return FAC_OUTSIDE;
        } else if (upper) {
            st = test((2 * U[c] + U[c + 1]) / 3, (V[r] + 2 * V[r + 1]) / 3);
        } else {
            st = test((U[c] + 2 * U[c + 1]) / 3, (2 * V[r] + V[r + 1]) / 3);
        }
        if (byCol) {
            kq::dbgLine("\teno[2]=%d  FkSrfUvInOut=%d", p, st);
        } else {
            kq::dumpI("U pos =", k);
            kq::dumpI("U FkSrfUvInOut =", st);
        }
        return st;
    }

    // One chain: walls, the judged face after each, its state carried on.
    void chain(int32_t ch) {
        uint8_t* fl = m->facflgSP;
        int32_t chk = 2;
        uint8_t state = FAC_OUTSIDE;
        for (int32_t k = 0; k < len(); ++k) {
            uint8_t& s = fl[idx(ch, k)];
            if (byCol)
                kq::dbgLine("U=%d V=%d pos=%d flg=%d chkflg=%d bflg=%d", ch + 1, k, idx(ch, k), s,
                            chk, state);
            if (s == FAC_CROSSED) {
                chk = 1;
            } else if (chk != 1) {
                s = state;
            } else {
                s = judge(ch, k);
                state = s;
                // Outside to the chain's end when no wall follows.
                if (!(s == FAC_OUTSIDE && glbNoWall(ch, k))) chk = 2;
            }
        }
    }
    bool glbNoWall(int32_t ch, int32_t k) const {
        for (int32_t p = k + 1; p < len(); ++p)
            if (m->facflgSP[idx(ch, p)] == FAC_CROSSED) return false;
        return true;
    }

    // Ends pass across the scan: faces before the first and after the last
    // wall of every cross line are outside.
    void ends() {
        const bool col = !byCol;  // the cross lines run the other way
        glbScan x = *this;
        x.byCol = col;
        const int32_t nch = col ? m->unum : m->vnum;
        uint8_t* fl = m->facflgSP;
        for (int32_t ch = 0; ch < nch; ++ch) {
            const int32_t n = x.len();
            int32_t k = 0;
            for (; k < n && fl[x.idx(ch, k)] != FAC_CROSSED; ++k) fl[x.idx(ch, k)] = FAC_OUTSIDE;
            if (k == n) continue;
            for (int32_t b = n - 1; b >= 0 && fl[x.idx(ch, b)] != FAC_CROSSED; --b)
                fl[x.idx(ch, b)] = FAC_OUTSIDE;
        }
    }
};
}  // namespace

extern "C" KQGLB_API int32_t KQglbNFacCre(RsPool* /*pool*/, ysrfSP* srf, mshRec* msh,
                                          double* tolA, double* prmtolA, double /*spare*/,
                                          int32_t* vtxnumP, mdlVtx** vtxP, int32_t* facnumP,
                                          mdlFac** facP) {
    kq::Frame f(kDsc);
    *vtxnumP = 0;
    *vtxP = nullptr;
    *facnumP = 0;
    *facP = nullptr;
    const int32_t nu = msh->unum, nv = msh->vnum, nfac = 2 * nu * nv;

    // The face array
    auto* fac = static_cast<mdlFac*>(kq::xcalloc(size_t(nfac), sizeof(mdlFac)));
    if (!fac) return f.ret(NFACCRE_NOMEM);
    kq::dbgLine("unum:%d vnum:%d us:%d ue:%d vs:%d ve:%d", nu, nv, msh->US, msh->UE, msh->VS,
                msh->VE);

    // Area aligned with the loops for the duration of the call
    {
        const glbArea area(srf);

        // Scan lines along the direction with fewer cells, then the ends
        glbScan s{srf, msh, tolA, prmtolA, &area, nu <= nv};
        const int32_t nch = s.byCol ? nu : nv;
        for (int32_t ch = 0; ch < nch; ++ch) s.chain(ch);
        s.ends();
        kq::dumpI("cnt", s.tests);
    }

    // Faces in cell order
    for (int32_t r = 0; r < nv; ++r)
        for (int32_t c = 0; c < nu; ++c) {
            const int32_t m = r * nu + c + 1;
            const int32_t ll = r * (nu + 1) + c + 1, lr = ll + 1, ul = ll + nu + 1, ur = ll + nu + 2;
            mdlFac& up = fac[2 * m - 2];
            mdlFac& lo = fac[2 * m - 1];
            up.vldflg = msh->facflgSP[2 * m - 2];
            up.vtxno[0] = ll;
            up.vtxno[1] = ur;
            up.vtxno[2] = ul;
            lo.vldflg = msh->facflgSP[2 * m - 1];
            lo.vtxno[0] = ll;
            lo.vtxno[1] = lr;
            lo.vtxno[2] = ur;
        }
    if (kq::dbgOn()) {
        KQglbNFacSnp(kq::mshtxt::kFacTtl, nfac, fac);
        KQglbNVtxSnp(kq::mshtxt::kFacVtx, msh->vtxnum, msh->vtxSP);
    }
    *vtxnumP = msh->vtxnum;
    *vtxP = msh->vtxSP;
    *facnumP = nfac;
    *facP = fac;
    return f.ret(NFACCRE_OK);
}
