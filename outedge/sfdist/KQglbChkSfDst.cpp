// Loops of different surface sets lying within the check distance of each
// other: merged, divided, short contacts given back, loops closed again.
#include "KQglbEdgInt.h"
#include "KQglbSfDst.h"

using namespace kq::oe;

namespace {

// Finds loops of the first group that belong to different surface sets yet lie within chkTol of
// each other. In its turn a loop meets the later ones: glbTurn merges near boundary pairs through
// KQglbMrg2Edg, has the entries resolved by KQglbChkNeaEg, and uses glbApply and pairTouch on both
// loops. Whole covers mark a boundary out at once, while divisions are gathered in GrpWork and
// carried out by KQglbSetDivPl after the last turn. KQglbChkEdgLp then works on the changed loops,
// and its status becomes the result.
constexpr RsTrcDsc kDsc{74580, "KQglbChkSfDst"};

int32_t glbOwn(int32_t sts, const char* label, int32_t callee = 0) { return errIn(kDsc.name, sts, label, callee); }
// (m): a callee's -1 and -2 in the memory forms.
int32_t glbM(int32_t sts, const char* label, int32_t callee) { return errCallee(kDsc.name, sts, label, callee); }

// glbApply marks a wholly covered boundary EDG_OUT_NOT, so it takes no part in the turns that
// follow.
bool glbTestable(const edgBndInf& b) { return b.outFlg != 0 && b.outFlg != EDG_OUT_NOT; }

// The resolved entries of one loop's boundaries (those naming partner loop
// `only`, or all when only < 0) as marks and divisions.
int32_t glbApply(edgLopInf& L, const lopMrgInf& rec, LopDiv* ld, int32_t only) {
    for (int32_t b = 0; b < L.numBnd && b < rec.numBnd; ++b) {
        bndMrgInf* m = rec.bndmrgInfSPP ? rec.bndmrgInfSPP[b] : nullptr;
        if (!m) continue;
        edgBndInf& B = L.bndSP[b];
        for (int32_t k = 0; k < m->mrgnum; ++k) {
            if (m->outflg[k] == MRG_NONE || (only >= 0 && m->lopno[k] != only)) continue;
            // Where several entries apply, the last one leaves its loop and surface on the
            // boundary.
            B.lopno = m->lopno[k];
            B.wsrfId = m->srfId[k];
            if (m->outflg[k] == MRG_WHOLE) {
                B.outFlg = EDG_OUT_NOT;
                continue;
            }
            const int32_t rc = entryDiv(B, *m, k, ld, b);
            if (rc < 0) return glbM(CHKSFDST_CREDIV, "KQglbCreDivPl", rc);
        }
    }
    return 0;
}

// Loop i's turn against every later loop of another surface set.
int32_t glbTurn(edgGSfInf& G, int32_t i, const double* tolA, double chkTol, double chkVal, GrpWork& W,
                grpSrfInf** sfInfSPP) {
    edgLopInf& L = G.lopSP[i];
    MrgTurn T(kDsc.trcno);
    const char* label = nullptr;
    // Only later loops are visited, which takes each pair of loops once; both sides are handled in
    // the same turn.
    for (int32_t j = i + 1; j < G.numLop; ++j) {
        edgLopInf& L2 = G.lopSP[j];
        if (L2.numBnd <= 0 || !L2.bndSP || glbChkBoxOvl(L.box, L2.box, chkTol) != 2) continue;
        const int32_t ext = KQglbChkSfExt(0.0, chkTol, &W.sets->lopSP[i], &W.sets->lopSP[j], 0, nullptr);
        if (ext < 0) return glbOwn(CHKSFDST_SFEXT, "KQglbChkSfExt", ext);
        if (ext != CHKSFEXT_OTHER) continue;
        // The turn is begun with the first partner that passes the tests, so T.self stays null
        // when there is none.
        if (!T.self && T.begin(i, L, &label) != 0) return glbOwn(CHKSFDST_MEM, label);
        if (T.add(j, L2, false, &label) != 0) return glbOwn(CHKSFDST_MEM, label);
        lopMrgInf& rec = T.list[T.num - 1];
        for (int32_t b = 0; b < L.numBnd; ++b) {
            edgBndInf& B = L.bndSP[b];
            // Testing the boundary against the box of the whole partner loop saves the inner walk
            // for boundaries far from it.
            if (glbChkBoxOvl(B.box, L2.box, chkTol) != 2) continue;
            for (int32_t c = 0; c < L2.numBnd; ++c) {
                edgBndInf& C = L2.bndSP[c];
                if (!glbTestable(B) || !glbTestable(C) || glbChkBoxOvl(B.box, C.box, chkTol) != 2) continue;
                // The marks are set before the surfaces are compared. A near pair on one and the
                // same surface therefore adds no entry, but still sends its two loops on to
                // pairTouch.
                T.self->mrgflg = 1;
                rec.mrgflg = 1;
                if (B.srfId == C.srfId) continue;
                kq::dbgLine("bndId:[%d] - [%d]", B.bndId, C.bndId);
                kq::dbgLine("[%d][%d] - [%d][%d]", i, b, j, c);
                // Each boundary is told its partner's loop first, because KQglbMrg2Edg copies
                // lopno into the entries.
                B.lopno = j;
                C.lopno = i;
                const int32_t rc = KQglbMrg2Edg(&L, &L2, &B, &C, b, c, const_cast<double*>(tolA), chkTol,
                                                &T.self->bndmrgInfSPP[b], &rec.bndmrgInfSPP[c]);
                if (rc < 0) return glbM(CHKSFDST_MRG, "KQglbMrg2Edg", rc);
            }
        }
    }
    if (T.self && T.self->mrgflg) {
        lopMrgInf* self = T.self;
        if (int32_t rc = KQglbChkNeaEg(&L, &self); rc != 0) return glbM(CHKSFDST_NEAEG, "KQglbChkNeaEg", rc);
        for (int32_t p = 0; p < T.num; ++p) {
            if (!T.list[p].mrgflg) continue;
            lopMrgInf* rec = &T.list[p];
            if (int32_t rc = KQglbChkNeaEg(&G.lopSP[rec->lopNo], &rec); rc != 0)
                return glbM(CHKSFDST_NEAEG, "KQglbChkNeaEg", rc);
        }
        for (int32_t p = 0; p < T.num; ++p) {
            const lopMrgInf& rec = T.list[p];
            if (!rec.mrgflg) continue;
            edgLopInf* Lp = &G.lopSP[rec.lopNo];
            // Loop i's record holds entries for all partners of the turn, so it is filtered by the
            // current one. The partner's record was filled against loop i alone and is applied in
            // full.
            if (int32_t rc = glbApply(L, *T.self, W.lopDiv(i), rec.lopNo); rc != 0) return rc;
            if (int32_t rc = glbApply(*Lp, rec, W.lopDiv(rec.lopNo), -1); rc != 0) return rc;
            LopDiv* di = W.lopDiv(i);
            LopDiv* dp = W.lopDiv(rec.lopNo);
            if (int32_t rc = pairTouch(kDsc.name, &L, Lp, i, rec.lopNo, di, dp, tolA, chkTol, chkVal, sfInfSPP); rc != 0)
                return rc;
        }
    }
    if (T.release(&label) != 0) return glbOwn(CHKSFDST_FREE, label, -2);
    return 0;
}

}  // namespace

extern "C" int32_t KQglbChkSfDst(edgGSfInf** grpSPP, double minlop, double* tolA, double chkTol, double chkVal,
                                 grpSrfInf** sfInfSPP) {
    kq::Frame frm(kDsc);
    kq::dbgLine("chkTol = %f, chkVal = %f", chkTol, chkVal);
    if (!grpSPP || !*grpSPP || !tolA) return frm.ret(CHKEDGLP_NOCAND);
    edgGSfInf& G = (*grpSPP)[0];
    {
        // The block ends the life of the work data before KQglbChkEdgLp changes the loops.
        GrpWork W;
        const char* label = nullptr;
        if (int32_t rc = W.make(kDsc.trcno, G, sfInfSPP ? *sfInfSPP : nullptr, &label); rc != 0)
            return frm.ret(glbOwn(rc == -8 ? CHKSFDST_SFSET : CHKSFDST_MEM, label));
        for (int32_t i = 0; i < G.numLop && G.lopSP; ++i) {
            if (G.lopSP[i].numBnd <= 0 || !G.lopSP[i].bndSP) continue;
            if (int32_t rc = glbTurn(G, i, tolA, chkTol, chkVal, W, sfInfSPP); rc != 0) return frm.ret(rc);
        }
        if (int32_t rc = KQglbSetDivPl(1, tolA, W.div, grpSPP); rc < 0)
            return frm.ret(glbM(CHKSFDST_DIV, "KQglbSetDivPl", rc));
        if (W.release(&label) != 0) return frm.ret(glbOwn(CHKSFDST_FREE, label, -2));
    }
    // One group is passed on, the same one that was tested above.
    int32_t one = 1;
    const int32_t rc = KQglbChkEdgLp(&one, grpSPP, minlop, tolA, chkTol);
    if (rc < 0) return frm.ret(glbM(CHKSFDST_LOOP, "KQglbChkEdgLp", rc));
    return frm.ret(rc);
}
