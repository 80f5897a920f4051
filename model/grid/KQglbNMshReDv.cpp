// Re-division of the rows of a free-form mesh, cell by cell, by the twist
// of the offset cells: coarse breakpoint rows of a twisted patch are
// refined until the cell diagonals pass within the chord tolerance.
#include <algorithm>
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbMsh.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77816, "KQglbNMshReDv"};

// A pool block that goes back to its pool unless kept.
struct glbPoolBlk {
    void* p = nullptr;
    ~glbPoolBlk() { RsPoolFree(p); }
    void* keep() {
        void* q = p;
        p = nullptr;
        return q;
    }
};

// Counts per column and row from the twist of every cell that meets the
// outer loop's box; -5 when an evaluation fails.
int32_t glbCount(ysrfSP* srf, const plopSP* lop, const mshRec* msh, int32_t OfsDir,
                 double OfsVal, double* tolA, double chktol, int32_t* cu, int32_t* cv,
                 bool* capped) {
    const double* U = msh->uprmSP;
    const double* V = msh->vprmSP;
    const double lo0 = lop ? lop->uvmin[0] : -HUGE_VAL, hi0 = lop ? lop->uvmax[0] : HUGE_VAL;
    const double lo1 = lop ? lop->uvmin[1] : -HUGE_VAL, hi1 = lop ? lop->uvmax[1] : HUGE_VAL;
    for (int32_t j = 0; j < msh->vnum; ++j) {
        if (V[j + 1] < lo1 || V[j] > hi1) continue;
        bool carry = false;
        double p[4][3], m[4][3];
        for (int32_t i = 0; i < msh->unum; ++i) {
            if (U[i] > hi0) break;
            if (U[i + 1] < lo0) {
                carry = false;
                continue;
            }
            // Left corners from the cell before in the row
            const double cu4[4] = {U[i], U[i + 1], U[i], U[i + 1]};
            const double cv4[4] = {V[j], V[j], V[j + 1], V[j + 1]};
            for (int32_t k : {1, 3, 0, 2}) {
                if (carry && (k == 0 || k == 2)) continue;
                double uv[2] = {cu4[k], cv4[k]};
                if (KQglbCSfPtNrm(srf, uv, 1, tolA, p[k], m[k]) < 0) return NMSHREDV_EVAL;
            }
            int32_t n = 0;
            const int32_t dst = KQglbNMshDvNm(srf, p[0], m[0], p[1], m[1], p[2], m[2], p[3], m[3],
                                              OfsDir, OfsVal, tolA, chktol, &n);
            if (dst < 0) return NMSHREDV_EVAL;
            if (dst == NMSHDVNM_CAPPED) *capped = true;
            cu[i] = std::max(cu[i], n);
            cv[j] = std::max(cv[j], n);
            kq::msh::copy3(p[1], p[0]);
            kq::msh::copy3(m[1], m[0]);
            kq::msh::copy3(p[3], p[2]);
            kq::msh::copy3(m[3], m[2]);
            carry = true;
        }
    }
    return NMSHREDV_OK;
}

// The row with c equal values inside each interval; n + sum(c) + 1 values.
double* glbNewRow(RsPool* pool, int32_t n, const double* r, const int32_t* c, int32_t* nnew) {
    int32_t total = n;
    for (int32_t i = 0; i < n; ++i) total += c[i];
    auto* out = static_cast<double*>(RsPoolAlloc(pool, sizeof(double) * size_t(total + 1)));
    if (!out) return nullptr;
    int32_t k = 0;
    for (int32_t i = 0; i < n; ++i) {
        out[k++] = r[i];
        for (int32_t m = 1; m <= c[i]; ++m) out[k++] = r[i] + m * (r[i + 1] - r[i]) / (c[i] + 1);
    }
    out[k] = r[n];
    *nnew = total;
    return out;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbNMshReDv(RsPool* pool, pcRec* pc, ysrfSP* srf, plopSP* lop,
                                           int32_t OfsDir, double OfsVal, double* tolA,
                                           double* /*prmtolA*/, double chktol, mshRec* msh) {
    kq::Frame f(kDsc);
    kq::dumpI("patch unum =", pc->unum);
    kq::dumpI("patch vnum =", pc->vnum);
    kq::dumpI("mesh  unum =", msh->unum);
    kq::dumpI("mesh  vnum =", msh->vnum);
    if (msh->unum < 1 || msh->vnum < 1) return f.ret(NMSHREDV_COUNT);
    if (kq::msh::srfKind(srf) != FK_SRF_BSPL) return f.ret(NMSHREDV_NONE);
    if (pc->unum > 2 && pc->vnum > 2 && msh->unum > 2 * pc->unum && msh->vnum > 2 * pc->vnum)
        return f.ret(NMSHREDV_NONE);

    // Counts per column and per row
    glbPoolBlk bu, bv;
    bu.p = RsPoolCAlloc(pool, sizeof(int32_t) * size_t(msh->unum));
    bv.p = RsPoolCAlloc(pool, sizeof(int32_t) * size_t(msh->vnum));
    if (!bu.p || !bv.p) return f.ret(NMSHREDV_NOMEM);
    auto* cu = static_cast<int32_t*>(bu.p);
    auto* cv = static_cast<int32_t*>(bv.p);
    bool capped = false;
    const int32_t st = glbCount(srf, lop, msh, OfsDir, OfsVal, tolA, chktol, cu, cv, &capped);
    if (st != 0) return f.ret(st);

    // New rows, swapped in only when both exist
    int32_t nu = 0, nv = 0;
    glbPoolBlk ru, rv;
    ru.p = glbNewRow(pool, msh->unum, msh->uprmSP, cu, &nu);
    rv.p = glbNewRow(pool, msh->vnum, msh->vprmSP, cv, &nv);
    if (!ru.p || !rv.p) return f.ret(NMSHREDV_NOMEM);
    RsPoolFree(msh->uprmSP);
    RsPoolFree(msh->vprmSP);
    msh->uprmSP = static_cast<double*>(ru.keep());
    msh->vprmSP = static_cast<double*>(rv.keep());
    msh->unum = nu;
    msh->vnum = nv;
    kq::dumpI("unum =", nu);
    kq::dumpI("vnum =", nv);
    return f.ret(capped ? NMSHREDV_CAPPED : NMSHREDV_OK);
}
