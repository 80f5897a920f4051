// The mesh record of a surface: the patch rows with the extra lines of the
// mesh density, re-divided on a free-form surface, a line through each
// hole, face state bytes, collapsed sides, and on a free-form surface the
// rows limited to the outer loop's parameter box.
#include <algorithm>
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbMsh.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77723, "KQglbNInMhCre"};

// Returns the division lists to the pool on every path.
struct glbDvOwn {
    pcDvInf* lst = nullptr;
    int32_t n = 0;
    ~glbDvOwn() {
        if (!lst) return;
        for (int32_t i = 0; i < n; ++i) RsPoolFree(lst[i].dvprmSP);
        RsPoolFree(lst);
    }
};

// The row of one direction: each patch's start, its division values
// unless the direction is final, then the last patch's end.
double* glbMrgRow(RsPool* pool, int32_t np, const double* pr, uint8_t dvtyp, const pcDvInf* dv,
                  int32_t* nout) {
    int32_t n = np;
    if (dvtyp == 1 && dv)
        for (int32_t i = 0; i < np; ++i) n += dv[i].dvnum;
    auto* r = static_cast<double*>(RsPoolAlloc(pool, sizeof(double) * size_t(n + 1)));
    if (!r) return nullptr;
    int32_t k = 0;
    for (int32_t i = 0; i < np; ++i) {
        r[k++] = pr[i];
        if (dvtyp == 1 && dv)
            for (int32_t m = 0; m < dv[i].dvnum; ++m) r[k++] = dv[i].dvprmSP[m];
    }
    r[k] = pr[np];
    *nout = n;
    return r;
}

// Collapsed sides of the parameter rectangle from the degeneracy record.
void glbCollapse(const ysrfSP* srf, mshRec* m) {
    m->US = m->UE = m->VS = m->VE = 0;
    const int32_t kind = kq::msh::srfKind(srf);
    const bool doU = kind == FK_SRF_SPHERE || kind == FK_SRF_BSPL;
    const bool doV = doU || kind == FK_SRF_REVOL || kind == FK_SRF_CONE;
    const dgnInf* g = kq::msh::srfDgn(srf);
    if (!g || !srf->prmA) return;
    const double* a = srf->prmA;
    auto inside = [](double x, double b0, double b1) {
        return x >= std::min(b0, b1) && x <= std::max(b0, b1);
    };
    if (doU) {
        if (kq::msh::codeStart(g->ucode) && inside(g->uprmS, a[0], a[1])) {
            m->US = 1;
            m->usprm = g->uprmS;
        }
        if (kq::msh::codeEnd(g->ucode) && inside(g->uprmE, a[0], a[1])) {
            m->UE = 1;
            m->ueprm = g->uprmE;
        }
    }
    if (doV) {
        if (kq::msh::codeStart(g->vcode) && inside(g->vprmS, a[2], a[3])) {
            m->VS = 1;
            m->vsprm = g->vprmS;
        }
        if (kq::msh::codeEnd(g->vcode) && inside(g->vprmE, a[2], a[3])) {
            m->VE = 1;
            m->veprm = g->vprmE;
        }
    }
}

// Limits one row to [lo, hi] of the outer loop, keeping interior values at
// least p inside; clears a collapsed side cut away. false: no memory.
bool glbLimit(RsPool* pool, double lo, double hi, double p, double*& row, int32_t& n,
              int32_t& cs, double csprm, int32_t& ce, double ceprm) {
    if (!(p < hi - lo)) return true;
    const double* r = row;
    int32_t st = 0, ed = n;
    bool found = false;
    for (int32_t k = 0; k <= n; ++k) {
        if (k == 0) {
            found = lo <= r[0];
            continue;
        }
        if (!found && r[k] > lo + p) {
            found = true;
            st = k;
        }
        if (k == n) {
            ed = r[n] <= hi ? n : n - 1;
            break;
        }
        if (!(r[k] <= hi - p)) {
            ed = k - 1;
            break;
        }
    }
    kq::dbgLine("stNo=%d edNo=%d", st, ed);
    if (!(st > 0 || (ed < n && (st != 0 || ed != 0 || hi - r[0] > p)))) return true;

    // The rebuilt row
    const int32_t cnt = (st > 0) + (ed >= st ? ed - st + 1 : 0) + (ed < n);
    auto* out = static_cast<double*>(RsPoolAlloc(pool, sizeof(double) * size_t(std::max(cnt, 2))));
    if (!out) return false;
    int32_t k = 0;
    if (st > 0) out[k++] = lo;
    for (int32_t i = st; i <= ed; ++i) out[k++] = r[i];
    if (ed < n) out[k++] = hi;
    RsPoolFree(row);
    row = out;
    n = k - 1;
    if (cs == 1 && csprm + p < lo) cs = 0;
    if (ce == 1 && ceprm - p > hi) ce = 0;
    return true;
}

void glbDump(const char* title, const mshRec* m, const plopSP* lop, const ysrfSP* srf) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("%s", title);
    kq::dumpI("unum", m->unum);
    kq::dumpI("vnum", m->vnum);
    kq::dumpD("uprmSP", m->uprmSP, m->unum + 1, 5);
    kq::dumpD("vprmSP", m->vprmSP, m->vnum + 1, 5);
    kq::dbgLine("US=%d UE=%d VS=%d VE=%d", m->US, m->UE, m->VS, m->VE);
    if (lop)
        kq::dbgLine("loop box u=[%f, %f] v=[%f, %f]", lop->uvmin[0], lop->uvmax[0], lop->uvmin[1],
                    lop->uvmax[1]);
    if (srf && srf->prmA)
        kq::dbgLine("area u=[%f, %f] v=[%f, %f]", srf->prmA[0], srf->prmA[1], srf->prmA[2],
                    srf->prmA[3]);
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbNInMhCre(RsPool* pool, pcRec* pc, ysrfSP* srf, plopSP* lop,
                                           int32_t OfsDir, double OfsVal, double* tolA,
                                           double* prmtolA, double chktol, double plytol,
                                           mshRec** out) {
    kq::Frame f(kDsc);
    *out = nullptr;
    if (!pc || pc->unum < 1 || pc->vnum < 1) return f.ret(NINMHCRE_COUNT);

    // Division values of the patches
    glbDvOwn du, dv;
    {
        const int32_t st = KQglbNPcUVDv(pool, pc, srf, lop, OfsDir, OfsVal, tolA, prmtolA, chktol,
                                        plytol, &du.lst, &dv.lst);
        if (st == NPCUVDV_NOMEM) return f.ret(NINMHCRE_NOMEM);
        if (st != 0) return f.ret(NINMHCRE_DIVIDE);
        du.n = pc->unum;
        dv.n = pc->vnum;
    }

    // The record, handed out at once
    auto* m = static_cast<mshRec*>(RsPoolCAlloc(pool, sizeof(mshRec)));
    if (!m) return f.ret(NINMHCRE_NOMEM);
    *out = m;

    // Merged rows
    m->uprmSP = glbMrgRow(pool, pc->unum, pc->uprmSP, pc->udvtyp, du.lst, &m->unum);
    if (!m->uprmSP) return f.ret(NINMHCRE_NOMEM);
    m->vprmSP = glbMrgRow(pool, pc->vnum, pc->vprmSP, pc->vdvtyp, dv.lst, &m->vnum);
    if (!m->vprmSP) return f.ret(NINMHCRE_NOMEM);

    // Re-division of free-form rows
    int32_t sts = NINMHCRE_OK;
    {
        const int32_t st =
            KQglbNMshReDv(pool, pc, srf, lop, OfsDir, OfsVal, tolA, prmtolA, chktol, m);
        if (st < 0) return f.ret(NINMHCRE_REDIV);
        if (st == NMSHREDV_CAPPED) sts = NINMHCRE_CAPPED;
    }

    // A line through each hole
    if (KQglbNMshPrAd(pool, lop, tolA, prmtolA, m) < 0) return f.ret(NINMHCRE_HOLE);

    // Face state bytes
    m->facflgSP = static_cast<uint8_t*>(kq::xcalloc(size_t(2) * size_t(m->unum) * size_t(m->vnum), 1));
    if (!m->facflgSP) return f.ret(NINMHCRE_NOMEM);

    // Collapsed sides
    glbCollapse(srf, m);
    glbDump("mesh before limiting", m, lop, srf);

    // Free-form rows limited to the outer loop
    if (kq::msh::srfKind(srf) == FK_SRF_BSPL && lop) {
        if (!glbLimit(pool, lop->uvmin[0], lop->uvmax[0], prmtolA[0], m->uprmSP, m->unum, m->US,
                      m->usprm, m->UE, m->ueprm) ||
            !glbLimit(pool, lop->uvmin[1], lop->uvmax[1], prmtolA[1], m->vprmSP, m->vnum, m->VS,
                      m->vsprm, m->VE, m->veprm))
            return f.ret(NINMHCRE_NOMEM);
    }
    glbDump("mesh after limiting", m, lop, srf);
    return f.ret(sts);
}
