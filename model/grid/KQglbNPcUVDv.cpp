// Extra grid lines per patch, so that the grid follows the offset surface
// within the chord tolerance: a twist pass over the patches of a free-form
// surface and a chord pass along iso-curves in each divided direction.
#include <algorithm>
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbMsh.h"
#include "KQglbTrc.h"
#include "entsup.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77735, "KQglbNPcUVDv"};

// Iso-curve approximations stop here; a denser curve is not worth the
// time for a count that is capped anyway.
constexpr int32_t kMaxApx = 2000;

// Kernel answers of the chord samples: no point at the sample (outside
// the knots), an iso-curve collapsed to a point, and no memory; the
// approximation's answers for a curve it cannot approximate.
constexpr int32_t kIsoNone = 2;
constexpr int32_t kIsoDegen = 4;
constexpr int32_t kFkNoMem = -10;
constexpr int32_t kApxNone1 = 4;
constexpr int32_t kApxNone2 = 5;

// A kernel failure of a sample: no memory, or a failure of its own; only
// the no-point answers skip a sample.
int32_t glbKernelFail(int32_t st) { return st == kFkNoMem ? NPCUVDV_NOMEM : NPCUVDV_EVAL; }

struct glbCtx {
    ysrfSP* srf;
    int32_t OfsDir;
    double OfsVal;
    double* tolA;
    double* prmtolA;
    double chktol;
    double wtolA[2];
    const plopSP* lop;
    bool bspl;
};

// The offset points of both sides at (u, v); false when the evaluation
// fails.
struct glbOfs {
    double p[3], q[2][3];
};
bool glbEvl(const glbCtx& c, double u, double v, glbOfs* o) {
    double uv[2] = {u, v}, n[3];
    if (KQglbCSfPtNrm(c.srf, uv, 1, c.tolA, o->p, n) < 0) return false;
    kq::msh::ofsPnt(o->p, n, c.OfsDir, c.OfsVal, 1, o->q[0]);
    kq::msh::ofsPnt(o->p, n, c.OfsDir, c.OfsVal, -1, o->q[1]);
    return true;
}

bool glbMeets(double a, double b, double lo, double hi) { return b >= lo && a <= hi; }

// Extra divisions of the curve piece A→C whose middle sample is B.
int32_t glbNPcUVDvNm(const double* A, const double* B, const double* C, int32_t* count,
                     double tol) {
    using namespace kq::msh;
    *count = 0;
    double e[3], fb[3], gb[3], x[3];
    sub(C, A, e);
    if (!(tol <= chordDev(B, A, C))) return 0;
    sub(B, A, fb);
    sub(C, B, gb);
    const double lf = len(fb), lg = len(gb);
    double s = 0.0;
    if (lf > 0.0) {
        cross(fb, e, x);
        s += len(x) / lf;
    }
    if (lg > 0.0) {
        cross(gb, e, x);
        s += len(x) / lg;
    }
    const double n = tol > 0.0 ? std::trunc(std::sqrt(s / (8.0 * tol))) + 1.0 : 15.0;
    *count = n < 2.0 ? 1 : (n >= 16.0 ? 15 : int32_t(n));
    return 0;
}

// The values of row[0 .. n-2] inside [a, b] and at least ptol from both
// ends, framed by a and b.
int32_t glbNPcUVSel(int32_t n, const double* row, int32_t* count, double* values, double a,
                    double b, double ptol) {
    *count = 0;
    if (a > b) return -1;
    int32_t k = 0;
    values[k++] = a;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const double x = row[i];
        if (x > b) break;
        if (x >= a && x - a >= ptol && b - x >= ptol) values[k++] = x;
    }
    values[k++] = b;
    *count = k;
    return 0;
}

// Segment count of one piece for the sides in use.
int32_t glbSegCnt(const glbCtx& c, const glbOfs& A, const glbOfs& B, const glbOfs& C) {
    int32_t n0 = 0, n1 = 0;
    glbNPcUVDvNm(A.q[0], B.q[0], C.q[0], &n0, c.chktol);
    if (c.OfsDir == 3) glbNPcUVDvNm(A.q[1], B.q[1], C.q[1], &n1, c.chktol);
    return std::max(n0, n1);
}

// Owns what one chord sample takes from the kernel and the runtime.
struct glbSample {
    ycrvSP* crv = nullptr;
    double* pnts = nullptr;
    double* prms = nullptr;
    double* pre = nullptr;
    ~glbSample() {
        EsFreeWork(pnts);
        EsFreeWork(prms);
        RsMemFree(pre);
        EsFreeCrv(crv);
    }
};

// Chord pass along one direction: dir 0 divides the u patches along
// iso-curves at fixed v, dir 1 the v patches at fixed u. 0, -1 or -3.
int32_t glbChord(const glbCtx& c, const pcRec* pc, int32_t dir, pcDvInf* lst) {
    const int32_t na = dir == 0 ? pc->unum : pc->vnum;       // patches divided
    const double* ra = dir == 0 ? pc->uprmSP : pc->vprmSP;
    const int32_t ns = dir == 0 ? pc->vnum : pc->unum;       // patches sampled across
    const double* rs = dir == 0 ? pc->vprmSP : pc->uprmSP;
    const int32_t ia = dir == 0 ? 0 : 1, is = 1 - ia;
    const double ptol = c.prmtolA[ia];
    for (int32_t j = 0; j < ns; ++j) {
        const double sa = rs[j], sb = rs[j + 1];
        if (c.bspl && c.lop && !glbMeets(sa, sb, c.lop->uvmin[is], c.lop->uvmax[is])) continue;
        const double lines[3] = {sa + (sb - sa) / 10.0, sa + (sb - sa) * 0.5, sb - (sb - sa) / 10.0};
        for (double s : lines) {
            glbSample smp;
            // The iso-curve and its polyline; a straight one needs no lines.
            // Only the kernel's no-point answers skip a sample: any other
            // failure would leave a coarser grid behind a status of 0.
            const int32_t ist = FkSrfIsoCrv(c.srf, s, dir == 0 ? 1 : 0, c.tolA, &smp.crv);
            if (ist == kIsoNone || ist == kIsoDegen) continue;
            if (ist < 0) return glbKernelFail(ist);
            if (ist != 0 || !smp.crv) return NPCUVDV_EVAL;
            if (smp.crv->def && smp.crv->def->kind == FK_CRV_LINE) continue;
            int32_t unread = 0, n = 0;
            const int32_t ast = FkCrvPlyApx(smp.crv, 1, 0.0, 0.0, 0, 0.0, 0, c.wtolA, kMaxApx,
                                            &unread, &n, &smp.pnts, &smp.prms);
            if (ast == kApxNone1 || ast == kApxNone2) continue;
            if (ast < 0) return glbKernelFail(ast);
            if (!smp.prms) n = 0;
            const double* prm = smp.prms;
            // A polyline too coarse to judge is re-checked on the offset surface
            if (n == 2 || (na == 1 && n >= 1 && n <= 3)) {
                int32_t cnt = 0;
                const int32_t pst = KQglbNPrPreCk(c.srf, dir == 0 ? 2 : 1, s, n, smp.prms,
                                                  c.OfsDir, c.OfsVal, c.tolA, c.prmtolA,
                                                  c.chktol, &cnt, &smp.pre);
                if (pst == NPRPRECK_NOMEM) return NPCUVDV_NOMEM;
                if (pst == NPRPRECK_EVAL) return NPCUVDV_EVAL;
                if (pst < 0 || pst == NPRPRECK_SHORT) continue;
                if (pst == NPRPRECK_OK) {
                    prm = smp.pre;
                    n = cnt;
                }
            }
            // Each divided patch: the polyline's values inside it, and the
            // chord deviation of each piece between them
            auto sel = kq::rsAlloc<double>(kDsc.trcno, size_t(n) + 2);
            if (!sel) return NPCUVDV_NOMEM;
            for (int32_t i = 0; i < na; ++i) {
                const double a = ra[i], b = ra[i + 1];
                if (c.bspl && c.lop && !glbMeets(a, b, c.lop->uvmin[ia], c.lop->uvmax[ia]))
                    continue;
                int32_t k = 0;
                if (glbNPcUVSel(n, prm, &k, sel.get(), a, b, ptol) != 0) continue;
                int32_t sum = 0;
                glbOfs A, B, C;
                auto at = [&](double x, glbOfs* o) {
                    return dir == 0 ? glbEvl(c, x, s, o) : glbEvl(c, s, x, o);
                };
                if (!at(sel.get()[0], &A)) return NPCUVDV_EVAL;
                for (int32_t m = 0; m + 1 < k; ++m) {
                    const double x0 = sel.get()[m], x1 = sel.get()[m + 1];
                    if (!at(x1, &C)) return NPCUVDV_EVAL;
                    if (kq::msh::dist(A.q[0], C.q[0]) > 1e-14) {
                        if (!at((x0 + x1) * 0.5, &B)) return NPCUVDV_EVAL;
                        sum += glbSegCnt(c, A, B, C);
                    }
                    A = C;
                }
                lst[i].dvnum = std::max(lst[i].dvnum, sum + k - 2);
            }
        }
    }
    return NPCUVDV_OK;
}

// Twist pass over the patches of a free-form surface that meet the outer
// loop's box; an evaluation failure gives -11 and the pass goes on.
int32_t glbTwist(const glbCtx& c, const pcRec* pc, pcDvInf* lu, pcDvInf* lv) {
    int32_t sts = NPCUVDV_OK;
    const double* U = pc->uprmSP;
    const double* V = pc->vprmSP;
    const double lo0 = c.lop ? c.lop->uvmin[0] : -HUGE_VAL, hi0 = c.lop ? c.lop->uvmax[0] : HUGE_VAL;
    const double lo1 = c.lop ? c.lop->uvmin[1] : -HUGE_VAL, hi1 = c.lop ? c.lop->uvmax[1] : HUGE_VAL;
    for (int32_t i = 0; i < pc->unum; ++i) {
        if (!glbMeets(U[i], U[i + 1], lo0, hi0)) continue;
        bool carry = false;
        double p[4][3], m[4][3];
        for (int32_t j = 0; j < pc->vnum; ++j) {
            if (V[j] > hi1) break;
            if (V[j + 1] < lo1) continue;
            // Lower corners from the patch below when it was evaluated
            bool ok = true;
            const double cu[4] = {U[i], U[i + 1], U[i], U[i + 1]};
            const double cv[4] = {V[j], V[j], V[j + 1], V[j + 1]};
            for (int32_t k = carry ? 2 : 0; k < 4 && ok; ++k) {
                double uv[2] = {cu[k], cv[k]};
                ok = KQglbCSfPtNrm(c.srf, uv, 1, c.tolA, p[k], m[k]) >= 0;
            }
            if (!ok) {
                sts = NPCUVDV_TWIST;
                carry = false;
                continue;
            }
            int32_t n = 0;
            if (KQglbNMshDvNm(c.srf, p[0], m[0], p[1], m[1], p[2], m[2], p[3], m[3], c.OfsDir,
                              c.OfsVal, c.tolA, c.chktol, &n) < 0)
                sts = NPCUVDV_TWIST;
            if (lu) lu[i].dvnum = std::max(lu[i].dvnum, n);
            if (lv) lv[j].dvnum = std::max(lv[j].dvnum, n);
            for (int k = 0; k < 2; ++k) {
                kq::msh::copy3(p[k + 2], p[k]);
                kq::msh::copy3(m[k + 2], m[k]);
            }
            carry = true;
        }
    }
    return sts;
}

// Equally spaced values inside every patch with a count.
bool glbFillVal(RsPool* pool, int32_t n, const double* r, pcDvInf* lst) {
    for (int32_t i = 0; i < n; ++i) {
        const int32_t c = lst[i].dvnum;
        if (c <= 0) continue;
        auto* v = static_cast<double*>(RsPoolAlloc(pool, sizeof(double) * size_t(c)));
        if (!v) return false;
        for (int32_t k = 1; k <= c; ++k) v[k - 1] = r[i] + k * (r[i + 1] - r[i]) / (c + 1);
        lst[i].dvprmSP = v;
    }
    return true;
}

// Returns a list and its values to the pool unless it was handed out.
struct glbLstOwn {
    pcDvInf* lst = nullptr;
    int32_t n = 0;
    ~glbLstOwn() {
        if (!lst) return;
        for (int32_t i = 0; i < n; ++i) RsPoolFree(lst[i].dvprmSP);
        RsPoolFree(lst);
    }
    pcDvInf* release() {
        pcDvInf* p = lst;
        lst = nullptr;
        return p;
    }
};
}  // namespace

extern "C" KQGLB_API int32_t KQglbNPcUVDv(RsPool* pool, pcRec* pc, ysrfSP* srf, plopSP* lop,
                                          int32_t OfsDir, double OfsVal, double* tolA,
                                          double* prmtolA, double chktol, double plytol,
                                          pcDvInf** dvuP, pcDvInf** dvvP) {
    kq::Frame f(kDsc);
    *dvuP = nullptr;
    *dvvP = nullptr;
    if (!pc || pc->unum < 1 || pc->vnum < 1) return f.ret(NPCUVDV_COUNT);
    const glbCtx c{srf, OfsDir, OfsVal, tolA, prmtolA, chktol, {plytol, tolA[1]}, lop,
                   kq::msh::srfKind(srf) == FK_SRF_BSPL};
    kq::dbgLine("\tofsdir=%d ofs=%f", OfsDir, OfsVal);
    kq::dbgLine("\ttolA[%f,%f] ptolA[%f,%f] chktol=%f plytol=%f", tolA[0], tolA[1], prmtolA[0],
                prmtolA[1], chktol, plytol);
    kq::dbgLine("\twtolA[%f,%f]", c.wtolA[0], c.wtolA[1]);
    kq::dbgLine("Unum : %d Vnum : %d", pc->unum, pc->vnum);

    // Division lists of the divided directions
    glbLstOwn lu, lv;
    if (pc->udvtyp == 1) {
        lu.lst = static_cast<pcDvInf*>(RsPoolCAlloc(pool, sizeof(pcDvInf) * size_t(pc->unum)));
        if (!lu.lst) return f.ret(NPCUVDV_NOMEM);
        lu.n = pc->unum;
    }
    if (pc->vdvtyp == 1) {
        lv.lst = static_cast<pcDvInf*>(RsPoolCAlloc(pool, sizeof(pcDvInf) * size_t(pc->vnum)));
        if (!lv.lst) return f.ret(NPCUVDV_NOMEM);
        lv.n = pc->vnum;
    }

    // Twist of the free-form patches
    int32_t sts = NPCUVDV_OK;
    if (c.bspl) sts = glbTwist(c, pc, lu.lst, lv.lst);

    // Chord deviation along u, then along v
    if (lu.lst) {
        const int32_t st = glbChord(c, pc, 0, lu.lst);
        if (st != 0) return f.ret(st);
    }
    if (lv.lst) {
        const int32_t st = glbChord(c, pc, 1, lv.lst);
        if (st != 0) return f.ret(st);
    }

    // The values
    if ((lu.lst && !glbFillVal(pool, pc->unum, pc->uprmSP, lu.lst)) ||
        (lv.lst && !glbFillVal(pool, pc->vnum, pc->vprmSP, lv.lst)))
        return f.ret(NPCUVDV_NOMEM);
    for (int32_t i = 0; lu.lst && i < pc->unum; ++i) kq::dbgLine("U=%d dvnum=%d", i + 1, lu.lst[i].dvnum);
    for (int32_t j = 0; lv.lst && j < pc->vnum; ++j) kq::dbgLine("V=%d dvnum=%d", j + 1, lv.lst[j].dvnum);
    if (sts != 0) return f.ret(sts);
    *dvuP = lu.release();
    *dvvP = lv.release();
    return f.ret(NPCUVDV_OK);
}
