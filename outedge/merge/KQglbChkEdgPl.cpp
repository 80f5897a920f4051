// Merge of coincident boundaries over all loops of the edge information.
#include <vector>

#include "KQglbEdgInt.h"
#include "KQglbMem.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74566, "KQglbChkEdgPl"};

int32_t glbOwn(int32_t sts, const char* label) { return errIn(kDsc.name, sts, label, 0); }

// Releases the division records of all groups; the label of the first
// failing release, or null.
const char* glbFreeDiv(int32_t numGrp, GSfDiv* div) {
    if (!div) return nullptr;
    const char* bad = nullptr;
    auto rel = [&](void* p, const char* label) {
        if (p && RsMemFree(p) != 0 && !bad) bad = label;
    };
    for (int32_t g = 0; g < numGrp; ++g) {
        GSfDiv& G = div[g];
        for (int32_t l = 0; l < G.numLop && G.lopDivSP; ++l) {
            LopDiv& L = G.lopDivSP[l];
            for (int32_t b = 0; b < L.numBnd && L.bndDivSP; ++b) {
                BndDiv& d = L.bndDivSP[b];
                rel(d.divprm, "RsMemFree divprm");
                rel(d.divPly, "RsMemFree divPlyA");
                rel(d.outflg, "RsMemFree outflg");
                rel(d.lopno, "RsMemFree lopno");
                rel(d.srfId, "RsMemFree srfId");
            }
            rel(L.bndDivSP, "RsMemFree BndDiv");
        }
        rel(G.lopDivSP, "RsMemFree LopDiv");
    }
    rel(div, "RsMemFree GSfDiv");
    return bad;
}

// The work records of one loop's turn: its own merge record and the list
// of partner records (the first the loop itself, sharing its boundary
// records), released whatever way the turn ends.
struct Turn {
    lopMrgInf* self = nullptr;
    lopMrgInf* list = nullptr;
    int32_t num = 0;
    ~Turn() { release(); }
    // 0, or the status of a failing release (labels printed here).
    int32_t release() {
        int32_t sts = 0;
        if (list && num > 0 && list[0].bndmrgInfSPP)
            for (int32_t b = 0; b < list[0].numBnd; ++b) list[0].bndmrgInfSPP[b] = nullptr;
        if (self) {
            lopMrgInf* s = self;
            self = nullptr;
            if (KQglbFreMrgInf(1, s) != 0) sts = errCallee(kDsc.name, CHKEDGPL_FREE, "KQglbFreMrgInf lop", -2);
        }
        if (list) {
            lopMrgInf* l = list;
            list = nullptr;
            if (KQglbFreMrgInf(num, l) != 0 && sts == 0)
                sts = errCallee(kDsc.name, CHKEDGPL_FREE, "KQglbFreMrgInf gslop", -2);
        }
        num = 0;
        return sts;
    }
};

// A merge record per boundary of loop L, into ptrs (zeroed, numBnd long).
int32_t glbBndRecs(const edgLopInf& L, bndMrgInf** ptrs) {
    for (int32_t b = 0; b < L.numBnd; ++b) {
        auto* m = static_cast<bndMrgInf*>(RsMemCAlloc(kDsc.trcno, sizeof(bndMrgInf)));
        if (!m) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc bndMrgInf");
        m->bndId = L.bndSP[b].bndId;
        ptrs[b] = m;
    }
    return 0;
}

bndMrgInf** glbPtrs(int32_t n) {
    return static_cast<bndMrgInf**>(RsMemCAlloc(kDsc.trcno, sizeof(bndMrgInf*) * static_cast<size_t>(n > 0 ? n : 1)));
}

bool glbTestable(const edgBndInf& b) { return b.outFlg != 0 && b.outFlg != EDG_OUT_NOT; }

// Marks and divisions of one loop from its resolved merge records, then
// its adjacency links.
int32_t glbApply(edgLopInf& L, const lopMrgInf& rec, LopDiv* ld, grpSrfInf** sfInfSPP) {
    for (int32_t b = 0; b < L.numBnd && b < rec.numBnd; ++b) {
        bndMrgInf* m = rec.bndmrgInfSPP ? rec.bndmrgInfSPP[b] : nullptr;
        if (!m) continue;
        edgBndInf& B = L.bndSP[b];
        for (int32_t k = 0; k < m->mrgnum; ++k) {
            if (m->outflg[k] == MRG_NONE) continue;
            B.wsrfId = m->srfId[k];
            if (m->outflg[k] == MRG_WHOLE) {
                B.outFlg = EDG_OUT_NOT;
                continue;
            }
            if (!ld || !ld->bndDivSP) continue;
            BndDiv* d = &ld->bndDivSP[b];
            const int32_t nd = d->divnum + (m->sdivflg[k] == 1) + (m->edivflg[k] == 1);
            const int32_t rc = KQglbCreDivPl(&B, nd, m->sdivflg[k], m->stPnt[k], m->sdivprm[k], m->edivflg[k],
                                             m->edPnt[k], m->edivprm[k], m->outflg[k], &d);
            if (rc < 0) return errCallee(kDsc.name, CHKEDGPL_CREDIV, "KQglbCreDivPl", rc);
        }
    }
    if (int32_t rc = KQglbAddSfRlt(&L, ld, sfInfSPP); rc < 0)
        return errCallee(kDsc.name, CHKEDGPL_SFRLT, "KQglbAddSfRlt", rc);
    return 0;
}

int32_t glbTurn(int32_t numGrp, edgGSfInf* gsf, int32_t g, int32_t l, const double* tolA, GSfDiv* div,
                grpSrfInf** sfInfSPP, Turn& T) {
    const double t = tolA[0];
    edgLopInf& L = gsf[g].lopSP[l];
    auto addPartner = [&](int32_t g2, int32_t l2) -> int32_t {
        const edgLopInf& L2 = gsf[g2].lopSP[l2];
        if (!T.self) {
            T.self = static_cast<lopMrgInf*>(RsMemCAlloc(kDsc.trcno, sizeof(lopMrgInf)));
            if (!T.self) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc lopMrgInf");
            *T.self = {g, l, 0, L.numBnd, nullptr};
            T.self->bndmrgInfSPP = glbPtrs(L.numBnd);
            if (!T.self->bndmrgInfSPP) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc bndmrgInf");
            T.list = static_cast<lopMrgInf*>(RsMemCAlloc(kDsc.trcno, sizeof(lopMrgInf)));
            if (!T.list) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc gsLopMrgInf");
            T.num = 1;
            T.list[0] = {g2, l2, 0, L2.numBnd, nullptr};
            T.list[0].bndmrgInfSPP = glbPtrs(L2.numBnd);
            if (!T.list[0].bndmrgInfSPP) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc bndmrgInf");
            if (int32_t rc = glbBndRecs(L, T.self->bndmrgInfSPP); rc != 0) return rc;
            for (int32_t b = 0; b < L.numBnd; ++b) T.list[0].bndmrgInfSPP[b] = T.self->bndmrgInfSPP[b];
            return 0;
        }
        auto* nl = static_cast<lopMrgInf*>(RsMemRealloc(T.list, sizeof(lopMrgInf) * static_cast<size_t>(T.num + 1)));
        if (!nl) return glbOwn(CHKEDGPL_MEM, "RsMemRealloc gsLopMrgInf");
        T.list = nl;
        T.list[T.num] = {g2, l2, 0, L2.numBnd, nullptr};
        ++T.num;
        T.list[T.num - 1].bndmrgInfSPP = glbPtrs(L2.numBnd);
        if (!T.list[T.num - 1].bndmrgInfSPP) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc bndmrgInf");
        return glbBndRecs(L2, T.list[T.num - 1].bndmrgInfSPP);
    };
    auto pairs = [&](int32_t g2, int32_t l2, lopMrgInf& rec) -> int32_t {
        edgLopInf& L2 = gsf[g2].lopSP[l2];
        const bool same = g2 == g && l2 == l;
        for (int32_t b = 0; b < L.numBnd; ++b) {
            edgBndInf& B = L.bndSP[b];
            if (glbChkBoxOvl(B.box, L2.box, t) != 2) continue;
            for (int32_t b2 = same ? b + 1 : 0; b2 < L2.numBnd; ++b2) {
                edgBndInf& B2 = L2.bndSP[b2];
                if (!glbTestable(B) || !glbTestable(B2) || glbChkBoxOvl(B.box, B2.box, t) != 2) continue;
                T.self->mrgflg = 1;
                rec.mrgflg = 1;
                kq::dbgLine("bndId:[%d] - [%d]", B.bndId, B2.bndId);
                kq::dbgLine("[%d][%d][%d] - [%d][%d][%d]", g, l, b, g2, l2, b2);
                const int32_t rc = KQglbChk2Edg(&B, &B2, const_cast<double*>(tolA), &T.self->bndmrgInfSPP[b],
                                                &rec.bndmrgInfSPP[b2]);
                if (rc < 0) return errCallee(kDsc.name, CHKEDGPL_2EDG, "KQglbChk2Edg", rc);
            }
        }
        return 0;
    };

    // The loop itself is its own first partner.
    if (int32_t rc = addPartner(g, l); rc != 0) return rc;
    if (int32_t rc = pairs(g, l, T.list[0]); rc != 0) return rc;
    for (int32_t g2 = g; g2 < numGrp; ++g2) {
        if (gsf[g2].numLop <= 0 || !gsf[g2].lopSP || glbChkBoxOvl(gsf[g2].box, L.box, t) != 2) continue;
        for (int32_t l2 = g2 == g ? l + 1 : 0; l2 < gsf[g2].numLop; ++l2) {
            const edgLopInf& L2 = gsf[g2].lopSP[l2];
            if (L2.numBnd <= 0 || !L2.bndSP || glbChkBoxOvl(L2.box, L.box, t) != 2) continue;
            if (int32_t rc = addPartner(g2, l2); rc != 0) return rc;
            if (int32_t rc = pairs(g2, l2, T.list[T.num - 1]); rc != 0) return rc;
        }
    }
    if (T.self->mrgflg == 0) return T.release();

    lopMrgInf* self = T.self;
    if (int32_t rc = KQglbChkNeaEg(&L, &self); rc != 0) return errCallee(kDsc.name, CHKEDGPL_NEAEG, "KQglbChkNeaEg", rc);
    for (int32_t b = 0; b < T.list[0].numBnd; ++b) T.list[0].bndmrgInfSPP[b] = nullptr;
    for (int32_t i = 1; i < T.num; ++i) {
        if (!T.list[i].mrgflg) continue;
        lopMrgInf* rec = &T.list[i];
        if (int32_t rc = KQglbChkNeaEg(&gsf[rec->grpNo].lopSP[rec->lopNo], &rec); rc != 0)
            return errCallee(kDsc.name, CHKEDGPL_NEAEG, "KQglbChkNeaEg", rc);
    }
    auto lopDiv = [&](int32_t gg, int32_t ll) -> LopDiv* {
        return div[gg].lopDivSP ? &div[gg].lopDivSP[ll] : nullptr;
    };
    if (int32_t rc = glbApply(L, *T.self, lopDiv(g, l), sfInfSPP); rc != 0) return rc;
    for (int32_t i = 1; i < T.num; ++i) {
        if (!T.list[i].mrgflg) continue;
        const lopMrgInf& rec = T.list[i];
        if (int32_t rc = glbApply(gsf[rec.grpNo].lopSP[rec.lopNo], rec, lopDiv(rec.grpNo, rec.lopNo), sfInfSPP); rc != 0)
            return rc;
    }
    return T.release();
}

}  // namespace

extern "C" int32_t KQglbChkEdgPl(int32_t numGrpSrf, double* tolA, edgGSfInf** grpSPP, grpSrfInf** sfInfSPP) {
    kq::Frame frm(kDsc);
    kq::dbgLine("numGrpSrf = %d", numGrpSrf);
    if (!tolA || !grpSPP || !*grpSPP || numGrpSrf <= 0) return frm.ret(CHKEDGPL_OK);
    edgGSfInf* gsf = *grpSPP;

    // Division records: one per group, loop and boundary.
    auto* div = static_cast<GSfDiv*>(RsMemCAlloc(kDsc.trcno, sizeof(GSfDiv) * static_cast<size_t>(numGrpSrf)));
    if (!div) return frm.ret(glbOwn(CHKEDGPL_MEM, "RsMemAlloc GSfDiv"));
    auto fail = [&](int32_t sts) {
        glbFreeDiv(numGrpSrf, div);
        return frm.ret(sts);
    };
    for (int32_t g = 0; g < numGrpSrf; ++g) {
        div[g].numLop = gsf[g].numLop;
        if (gsf[g].numLop <= 0 || !gsf[g].lopSP) {
            div[g].numLop = 0;
            continue;
        }
        div[g].lopDivSP = static_cast<LopDiv*>(RsMemCAlloc(kDsc.trcno, sizeof(LopDiv) * static_cast<size_t>(gsf[g].numLop)));
        if (!div[g].lopDivSP) return fail(glbOwn(CHKEDGPL_MEM, "RsMemAlloc LopDiv"));
        for (int32_t l = 0; l < gsf[g].numLop; ++l) {
            const edgLopInf& L = gsf[g].lopSP[l];
            LopDiv& ld = div[g].lopDivSP[l];
            if (L.numBnd <= 0 || !L.bndSP) continue;
            ld.bndDivSP = static_cast<BndDiv*>(RsMemCAlloc(kDsc.trcno, sizeof(BndDiv) * static_cast<size_t>(L.numBnd)));
            if (!ld.bndDivSP) return fail(glbOwn(CHKEDGPL_MEM, "RsMemAlloc BndDiv"));
            ld.numBnd = L.numBnd;
            for (int32_t b = 0; b < L.numBnd; ++b) ld.bndDivSP[b] = {L.bndSP[b].bndId, 1, nullptr, nullptr, nullptr, nullptr, nullptr};
        }
    }

    for (int32_t g = 0; g < numGrpSrf; ++g) {
        for (int32_t l = 0; l < gsf[g].numLop && gsf[g].lopSP; ++l) {
            const edgLopInf& L = gsf[g].lopSP[l];
            if (L.numBnd <= 0 || !L.bndSP) continue;
            Turn T;
            if (int32_t rc = glbTurn(numGrpSrf, gsf, g, l, tolA, div, sfInfSPP, T); rc != 0) return fail(rc);
        }
    }

    if (int32_t rc = KQglbSetDivPl(numGrpSrf, tolA, div, grpSPP); rc < 0)
        return fail(errCallee(kDsc.name, CHKEDGPL_SETDIV, "KQglbSetDivPl", rc));
    if (const char* bad = glbFreeDiv(numGrpSrf, div)) return frm.ret(errIn(kDsc.name, CHKEDGPL_FREE, bad, -2));
    return frm.ret(CHKEDGPL_OK);
}
