// Two-boundary coincidence test: which part of each boundary the other
// covers, and the merge entries that say so.
#include <cmath>
#include <cstring>
#include <type_traits>

#include "KQglbEdgInt.h"
#include "KQglbMem.h"
#include "KQglbMrg.h"
#include "fk.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74567, "KQglbChk2Edg"};

struct Prj {
    double foot[3] = {0, 0, 0};
    double prm = 0.0;
    int32_t div = 0;  // 1: falls inside the boundary within 3 t
    int32_t on = 0;   // 1 on its start, 2 on its end, 3 beyond its start, 4 beyond its end
};

// Projection of pnt on boundary b (its whole point list).
int32_t glbPrjEdgPt(const edgBndInf& b, const double* pnt, const double* tolA, Prj* r) {
    const double t = tolA[0];
    double best = 1.0e9;
    int32_t endflg = 0;
    const int32_t last = b.numPnt - 1;
    if (b.numPnt == 1) copy3(r->foot, b.pntsSP[0].pnt), best = dist3(pnt, b.pntsSP[0].pnt), endflg = best > t;
    for (int32_t i = 0; i < last; ++i) {
        if (i > 0 && segBoxDist(pnt, b.pntsSP[i].pnt, b.pntsSP[i + 1].pnt) >= best) continue;
        double f[3], s = 0.0, d = 0.0;
        int32_t e = 0;
        if (FkPntNeaSeg(3, pnt, 3, b.pntsSP[i].pnt, b.pntsSP[i + 1].pnt, tolA[0], tolA[1], f, &s, &e, &d) < 0)
            return -3;
        if (d < best) best = d, r->prm = i + s, copy3(r->foot, f), endflg = e;
    }
    auto d2 = [](const double* a, const double* c) {
        return (a[0] - c[0]) * (a[0] - c[0]) + (a[1] - c[1]) * (a[1] - c[1]) + (a[2] - c[2]) * (a[2] - c[2]);
    };
    if (std::fabs(r->prm) < 0.01 && d2(r->foot, b.spnt) <= 1.0e-4) r->prm = 0.0;
    else if (std::fabs(last - r->prm) < 0.01 && d2(r->foot, b.epnt) <= 1.0e-4) r->prm = last;
    if (kq::dbgOn()) {
        kq::dbgLine("altflg:%d, dist = %.16f", endflg, best);
        kq::dbgLine("prm = %.16f", r->prm);
        kq::dbgLine("Pnt:( %10.5f,%10.5f,%10.5f )", r->foot[0], r->foot[1], r->foot[2]);
    }
    if (r->prm == 0.0 && best <= t) r->on = 1;
    else if (r->prm > 0.0 && r->prm < last && best <= 3.0 * t) r->div = 1;
    else if (r->prm == last && best <= t) r->on = 2;
    else if (endflg == 1) r->on = r->prm == 0.0 ? 3 : r->prm == last ? 4 : 0;
    return 0;
}

// Entry n - 1 of m written, arrays already n long.
int32_t glbSet(bndMrgInf* m, size_t n, int32_t sdiv, int32_t ediv, const double* sp, const double* ep, double sprm,
               double eprm, double dist, int32_t cls, int32_t srfId, bndMrgInf* partner) {
    const size_t k = n - 1;
    m->sdivflg[k] = sdiv;
    m->edivflg[k] = ediv;
    copy3(m->stPnt[k], sp);
    copy3(m->edPnt[k], ep);
    m->sdivprm[k] = sprm;
    m->edivprm[k] = eprm;
    m->dist[k] = dist;
    m->outflg[k] = cls;
    m->lopno[k] = 0;
    m->srfId[k] = srfId;
    m->mrgInf[k] = partner;
    m->mrgnum = static_cast<int32_t>(n);
    return 0;
}

// Room for one more entry in m's arrays, all in one block of the pool:
// capacity 2 at the first entry, doubled when full (the capacity follows
// from mrgnum, so the record needs no field for it). Old entries are
// copied; the old block stays in the pool until its reset.
bool glbPoolGrow(bndMrgInf* m, MrgPool* pool) {
    const size_t m0 = static_cast<size_t>(m->mrgnum);
    if (m0 != 0 && (m0 < 2 || (m0 & (m0 - 1)) != 0)) return true;
    const size_t cap = m0 == 0 ? 2 : 2 * m0;
    auto* blk = static_cast<unsigned char*>(pool->take(cap * (2 * sizeof(double[3]) + 3 * sizeof(double) +
                                                             sizeof(bndMrgInf*) + 5 * sizeof(int32_t))));
    if (!blk) return false;
    auto carve = [&](auto*& arr, size_t each) {
        using T = std::remove_reference_t<decltype(*arr)>;
        T* p = reinterpret_cast<T*>(blk);
        if (m0) std::memcpy(static_cast<void*>(p), static_cast<const void*>(arr), each * m0);
        arr = p;
        blk += each * cap;
    };
    // Widest first, so that every array keeps its alignment.
    carve(m->stPnt, sizeof(double[3]));
    carve(m->edPnt, sizeof(double[3]));
    carve(m->sdivprm, sizeof(double));
    carve(m->edivprm, sizeof(double));
    carve(m->dist, sizeof(double));
    carve(m->mrgInf, sizeof(bndMrgInf*));
    carve(m->sdivflg, sizeof(int32_t));
    carve(m->edivflg, sizeof(int32_t));
    carve(m->outflg, sizeof(int32_t));
    carve(m->lopno, sizeof(int32_t));
    carve(m->srfId, sizeof(int32_t));
    return true;
}

// One more entry in rec (arrays created at the first, grown after; from
// pool when given); the record is unchanged on failure.
int32_t glbAppend(bndMrgInf* m, int32_t sdiv, int32_t ediv, const double* sp, const double* ep, double sprm,
                  double eprm, double dist, int32_t cls, int32_t srfId, bndMrgInf* partner, MrgPool* pool) {
    const size_t n = static_cast<size_t>(m->mrgnum) + 1;
    if (pool) {
        if (!glbPoolGrow(m, pool)) return errIn(kDsc.name, CHK2EDG_MEM, "RsMemAlloc sdivflg", 0);
        return glbSet(m, n, sdiv, ediv, sp, ep, sprm, eprm, dist, cls, srfId, partner);
    }
    struct Arr {
        void** slot;
        size_t size;
        const char* label;
    } arrs[] = {{reinterpret_cast<void**>(&m->sdivflg), sizeof(int32_t), "RsMemAlloc sdivflg"},
                {reinterpret_cast<void**>(&m->edivflg), sizeof(int32_t), "RsMemAlloc edivflg"},
                {reinterpret_cast<void**>(&m->stPnt), sizeof(double[3]), "RsMemAlloc stPnt"},
                {reinterpret_cast<void**>(&m->edPnt), sizeof(double[3]), "RsMemAlloc edPnt"},
                {reinterpret_cast<void**>(&m->sdivprm), sizeof(double), "RsMemAlloc sdivprm"},
                {reinterpret_cast<void**>(&m->edivprm), sizeof(double), "RsMemAlloc edivprm"},
                {reinterpret_cast<void**>(&m->dist), sizeof(double), "RsMemAlloc dist"},
                {reinterpret_cast<void**>(&m->outflg), sizeof(int32_t), "RsMemAlloc outflg"},
                {reinterpret_cast<void**>(&m->lopno), sizeof(int32_t), "RsMemAlloc lopno"},
                {reinterpret_cast<void**>(&m->srfId), sizeof(int32_t), "RsMemAlloc srfId"},
                {reinterpret_cast<void**>(&m->mrgInf), sizeof(bndMrgInf*), "RsMemAlloc mrgInf"}};
    // A grown array keeps its old entries; one that fails leaves the
    // others larger than mrgnum needs, which is harmless.
    for (Arr& a : arrs) {
        void* p = *a.slot ? RsMemRealloc(*a.slot, a.size * n) : RsMemAlloc(kDsc.trcno, a.size * n);
        if (!p) return errIn(kDsc.name, CHK2EDG_MEM, a.label, 0);
        *a.slot = p;
    }
    return glbSet(m, n, sdiv, ediv, sp, ep, sprm, eprm, dist, cls, srfId, partner);
}

// Classes 5 to 8 become 1 or 3 without the division flag they drop.
void glbFold(int32_t* cls, int32_t* sdiv, int32_t* ediv) {
    switch (*cls) {
        case 5: *cls = MRG_START, *sdiv = 0; break;
        case 6: *cls = MRG_START, *ediv = 0; break;
        case 7: *cls = MRG_END, *sdiv = 0; break;
        case 8: *cls = MRG_END, *ediv = 0; break;
        default: break;
    }
}

// The on-flag correction for one side (x: the other's ends on this one;
// y: this one's ends on the other). False: the pair is rejected.
bool glbCorrect(Prj& xs, Prj& xe, const Prj& ys, const Prj& ye) {
    const int32_t divY = ys.div + ye.div;
    if (divY == 2) {
        if (ye.prm >= ys.prm) xs.on = 3, xe.on = 4;
        else xs.on = 4, xe.on = 3;
        return true;
    }
    if (ys.on == 1 && ye.div == 1) return xe.on = 4, true;
    if (ye.on == 1 && ys.div == 1) return xe.on = 3, true;
    if (ys.on == 2 && ye.div == 1) return xs.on = 4, true;
    if (ye.on == 2 && ys.div == 1) return xs.on = 3, true;
    return false;
}

bool glbLoose(const Prj& s, const Prj& e) {
    const int32_t divcnt = s.div + e.div;
    return (s.div == 0 && s.on == 0) || (e.div == 0 && e.on == 0) || (divcnt != 2 && s.prm == e.prm);
}

}  // namespace

namespace kq::oe {

int32_t chk2Edg(edgBndInf* A, edgBndInf* B, double* tolA, bndMrgInf** mrgA, bndMrgInf** mrgB, MrgPool* pool) {
    kq::Frame frm(kDsc);
    if (!A || !B || !tolA || !mrgA || !mrgB || !*mrgA || !*mrgB || A->numPnt < 1 || B->numPnt < 1 ||
        !A->pntsSP || !B->pntsSP)
        return frm.ret(CHK2EDG_OK);
    // Called for every pair of boxes that meet: the trace test is made once.
    const bool dbg = kq::dbgOn();
    if (dbg) {
        kq::dbgLine("bndId:[%d] - [%d]", A->bndId, B->bndId);
        kq::dbgLine("srfId:[%d] - [%d]", A->srfId, B->srfId);
        kq::dbgLine("mrgnum:%d, wmrgnum:%d", (*mrgA)->mrgnum, (*mrgB)->mrgnum);
    }
    Prj s1, e1, s2, e2;  // 1: B's ends on A; 2: A's ends on B
    if (glbPrjEdgPt(*A, B->spnt, tolA, &s1) != 0) return frm.ret(errIn(kDsc.name, CHK2EDG_NEAR, "FkPntNeaSeg stPnt", 0));
    if (glbPrjEdgPt(*A, B->epnt, tolA, &e1) != 0) return frm.ret(errIn(kDsc.name, CHK2EDG_NEAR, "FkPntNeaSeg edPnt", 0));
    if (glbPrjEdgPt(*B, A->spnt, tolA, &s2) != 0) return frm.ret(errIn(kDsc.name, CHK2EDG_NEAR, "FkPntNeaSeg stPnt", 0));
    if (glbPrjEdgPt(*B, A->epnt, tolA, &e2) != 0) return frm.ret(errIn(kDsc.name, CHK2EDG_NEAR, "FkPntNeaSeg edPnt", 0));
    const int32_t divcnt1 = s1.div + e1.div, divcnt2 = s2.div + e2.div;
    bool ok = true;
    if (glbLoose(s1, e1)) ok = glbCorrect(s1, e1, s2, e2);
    else if (glbLoose(s2, e2)) ok = glbCorrect(s2, e2, s1, e1);
    if (dbg) {
        kq::dbgLine("stprm1:%.16f, edprm1:%.16f", s1.prm, e1.prm);
        kq::dbgLine("stdivFlg1:%d, eddivFlg1;%d", s1.div, e1.div);
        kq::dbgLine("stonflg1:%d, edonflg1:%d", s1.on, e1.on);
        kq::dbgLine("stprm2:%.16f, edprm2:%.16f", s2.prm, e2.prm);
        kq::dbgLine("stdivFlg2:%d, eddivFlg2;%d", s2.div, e2.div);
        kq::dbgLine("stonflg2:%d, edonflg2:%d", s2.on, e2.on);
    }
    if (!ok) return frm.ret(CHK2EDG_OK);

    double o1[2], o2[2];
    int32_t cls1 = 0, cls2 = 0;
    int32_t rc = KQglbChkAdjEg(A, A->numPnt, A->pntsSP, B, B->numPnt, B->pntsSP, s2.foot, e2.foot, s2.prm, e2.prm,
                               s2.div, e2.div, s1.div, e1.div, s2.on, e2.on, tolA, o1, &cls1);
    if (rc == 0)
        rc = KQglbChkAdjEg(B, B->numPnt, B->pntsSP, A, A->numPnt, A->pntsSP, s1.foot, e1.foot, s1.prm, e1.prm,
                           s1.div, e1.div, s2.div, e2.div, s1.on, e1.on, tolA, o2, &cls2);
    if (rc != 0) return frm.ret(errIn(kDsc.name, CHK2EDG_ADJ, "KQglbChkAdjEg", rc));
    const double dist1 = o1[0], dist2 = o2[0];
    if (dbg) {
        kq::dbgLine("dist1:%.16f, dist2:%.16f", dist1, dist2);
        kq::dbgLine("outflg1:%d, outflg2:%d", cls1, cls2);
    }
    const double lim = 5.0 * tolA[0];
    if (dist1 > lim || dist2 > lim) return frm.ret(CHK2EDG_OK);
    if ((cls1 == MRG_MIDDLE && divcnt1 != 2) || (cls2 == MRG_MIDDLE && divcnt2 != 2)) return frm.ret(CHK2EDG_OK);
    if (((cls1 == MRG_START || cls1 == MRG_END) && divcnt1 == 0) ||
        ((cls2 == MRG_START || cls2 == MRG_END) && divcnt2 == 0))
        return frm.ret(CHK2EDG_OK);
    if (cls1 != MRG_NONE) {
        int32_t sd = s1.div, ed = e1.div;
        glbFold(&cls1, &sd, &ed);
        if (int32_t r = glbAppend(*mrgA, sd, ed, s1.foot, e1.foot, s1.prm, e1.prm, dist2, cls1, B->srfId, *mrgB, pool); r != 0)
            return frm.ret(r);
    }
    if (cls2 != MRG_NONE) {
        int32_t sd = s2.div, ed = e2.div;
        glbFold(&cls2, &sd, &ed);
        if (int32_t r = glbAppend(*mrgB, sd, ed, s2.foot, e2.foot, s2.prm, e2.prm, dist1, cls2, A->srfId, *mrgA, pool); r != 0)
            return frm.ret(r);
    }
    if (dbg) kq::dbgLine("mrgnum:%d, wmrgnum:%d", (*mrgA)->mrgnum, (*mrgB)->mrgnum);
    return frm.ret(CHK2EDG_OK);
}

}  // namespace kq::oe

extern "C" int32_t KQglbChk2Edg(edgBndInf* A, edgBndInf* B, double* tolA, bndMrgInf** mrgA,
                                bndMrgInf** mrgB) {
    return chk2Edg(A, B, tolA, mrgA, mrgB, nullptr);
}
