// The contact of a loop with itself: stretches where it runs back along
// another part of itself within the check distance.
#include <limits>

#include "KQglbEdgInt.h"
#include "KQglbSfDst.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

// Looks for boundaries of one loop that run along each other within chkTol, for each kept loop of
// the first group. glbLoop compares the boundary pairs through KQglbMrg2Edg, has KQglbChkNeaEg
// resolve the recorded entries, then marks boundaries as covered or notes divisions in the shared
// GrpWork. If the caller gives a table, the host's rows receive touch flags and the largest
// distance. The noted divisions are carried out by KQglbSetDivPl only after the last loop has been
// tested, since they refer to boundaries by index.
constexpr RsTrcDsc kDsc{579099, "KQglbChkAtariSf"};

int32_t glbOwn(int32_t sts, const char* label, int32_t callee = 0) { return errIn(kDsc.name, sts, label, callee); }
int32_t glbM(int32_t sts, const char* label, int32_t callee) { return errCallee(kDsc.name, sts, label, callee); }

// The host's row of a boundary (null when there is no table or the row
// lies beyond it); 0, or a failure status.
int32_t glbRow(const edgBndInf& B, elmInfTbl* tbl, elmInf** row) {
    *row = nullptr;
    VAdirRec* rec = nullptr;
    int32_t id = B.bndId;
    const int32_t rc = VAdirGetTop(B.bndId, &rec);
    if (rc == 0 && rec) {
        // The first integer of the top record replaces the boundary id as the source of the row
        // number. When there is no such record, which is no failure, the boundary id itself is
        // used.
        if (rec->data) id = static_cast<const int32_t*>(rec->data)[0];
        if (int32_t fr = VAdirWkFree01(1, reinterpret_cast<void**>(&rec)); fr != 0)
            return glbOwn(CHKATARI_WKFREE, "VAdirWkFree01", fr);
    } else if (rc != VADIR_ERR_NOREC) {
        return glbOwn(CHKATARI_TOP, "VAdirGetTop", rc);
    }
    // Only the low 24 bits number the row, so 0x01000005 gives row 5; the masked value cannot be
    // negative, and the upper bound is the only one to test.
    const int32_t n = id & 0xFFFFFF;
    if (tbl && tbl->rows && n < tbl->numRow) *row = &tbl->rows[n];
    return 0;
}

int32_t glbLoop(edgGSfInf& G, int32_t l, const double* tolA, double chkTol, double chkVal, elmInfTbl* tbl,
                GrpWork& W, grpSrfInf** sfInfSPP) {
    edgLopInf& L = G.lopSP[l];
    MrgTurn T(kDsc.trcno);
    const char* label = nullptr;
    // The loop enters the turn twice, as self and as its own partner in list[0], so that the two
    // boundaries of a pair write to separate records.
    if (T.begin(l, L, &label) != 0 || T.add(l, L, false, &label) != 0) return glbOwn(CHKSFDST_MEM, label);
    for (int32_t a = 0; a < L.numBnd; ++a) {
        // Starting at a + 1 takes each pair once and never a boundary with itself: four boundaries
        // give six pairs.
        for (int32_t b = a + 1; b < L.numBnd; ++b) {
            edgBndInf& A = L.bndSP[a];
            edgBndInf& B = L.bndSP[b];
            if (glbChkBoxOvl(A.box, B.box, chkTol) != 2) continue;
            T.self->mrgflg = 1;
            T.list[0].mrgflg = 1;
            auto settled = [](const edgBndInf& x) { return x.outFlg == EDG_OUT_NOT || x.outFlg == EDG_OUT_COVERED; };
            const int32_t oa = A.lopno, ob = B.lopno;
            const bool ka = settled(A), kb = settled(B);
            // KQglbMrg2Edg copies lopno into the entries it appends, so both must name this loop
            // before the call. If the pair does not merge, a boundary settled earlier gets its
            // former partner back.
            A.lopno = l;
            B.lopno = l;
            const int32_t rc = KQglbMrg2Edg(&L, &L, &A, &B, a, b, const_cast<double*>(tolA), chkTol,
                                            &T.self->bndmrgInfSPP[a], &T.self->bndmrgInfSPP[b]);
            if (rc < 0) return glbM(CHKSFDST_MRG, "KQglbMrg2Edg", rc);
            if (rc == MRG2EDG_NOT) {
                if (ka) A.lopno = oa;
                if (kb) B.lopno = ob;
            }
        }
    }
    if (T.self->mrgflg) {
        lopMrgInf* self = T.self;
        if (int32_t rc = KQglbChkNeaEg(&L, &self); rc != 0) return glbM(CHKSFDST_NEAEG, "KQglbChkNeaEg", rc);
        lopMrgInf* part = &T.list[0];
        if (part->mrgflg)
            if (int32_t rc = KQglbChkNeaEg(&L, &part); rc != 0) return glbM(CHKSFDST_NEAEG, "KQglbChkNeaEg", rc);
        LopDiv* ld = W.lopDiv(l);
        for (int32_t b = 0; b < L.numBnd; ++b) {
            bndMrgInf* m = T.self->bndmrgInfSPP[b];
            edgBndInf& B = L.bndSP[b];
            elmInf* row = nullptr;
            if (int32_t rc = glbRow(B, tbl, &row); rc != 0) return rc;
            // A row with skipFlg 1 keeps its boundary from being marked or divided.
            if (row && row->skipFlg == 1) continue;
            double maxd = std::numeric_limits<double>::lowest();
            for (int32_t k = 0; m && k < m->mrgnum; ++k) {
                // Resolved-away entries carry MRG_NONE and have no effect.
                if (m->lopno[k] != l || m->outflg[k] == MRG_NONE) continue;
                B.lopno = m->lopno[k];
                B.wsrfId = m->srfId[k];
                if (m->outflg[k] == MRG_WHOLE) {
                    B.outFlg = EDG_OUT_COVERED;
                    // Whole covers alone feed the distance. Without one, maxd stays at the lowest
                    // double and the row's maxDist is not written.
                    if (m->dist[k] > maxd) maxd = m->dist[k];
                } else {
                    const int32_t rc = entryDiv(B, *m, k, ld, b);
                    if (rc < 0) return glbM(CHKSFDST_CREDIV, "KQglbCreDivPl", rc);
                }
                if (row) row->touchFlg = row->touchFlg2 = 1;
            }
            if (row && maxd > 1.0e-14) row->maxDist = maxd;
        }
        if (int32_t rc = pairTouch(kDsc.name, &L, &L, l, l, ld, ld, tolA, chkTol, chkVal, sfInfSPP); rc != 0) return rc;
    }
    if (T.release(&label) != 0) return glbOwn(CHKSFDST_FREE, label, -2);
    return 0;
}

}  // namespace

// A missing group, group pointer or tolerance is answered with CHKATARI_OK, as nothing can be
// tested.
extern "C" int32_t KQglbChkAtariSf(edgGSfInf** grpSPP, double unused, double* tolA, double chkTol, double chkVal,
                                   elmInfTbl* tbl, grpSrfInf** sfInfSPP) {
    kq::Frame frm(kDsc);
    (void)unused;
    kq::dbgLine("chkTol = %f, chkVal = %f", chkTol, chkVal);
    if (!grpSPP || !*grpSPP || !tolA) return frm.ret(CHKATARI_OK);
    edgGSfInf& G = (*grpSPP)[0];
    GrpWork W;
    const char* label = nullptr;
    if (int32_t rc = W.make(kDsc.trcno, G, sfInfSPP ? *sfInfSPP : nullptr, &label); rc != 0)
        return frm.ret(glbOwn(rc == -8 ? CHKSFDST_SFSET : CHKSFDST_MEM, label));
    for (int32_t l = 0; l < G.numLop && G.lopSP; ++l) {
        if (G.lopSP[l].numBnd <= 0 || !G.lopSP[l].bndSP) continue;
        if (int32_t rc = glbLoop(G, l, tolA, chkTol, chkVal, tbl, W, sfInfSPP); rc != 0) return frm.ret(rc);
    }
    if (int32_t rc = KQglbSetDivPl(1, tolA, W.div, grpSPP); rc < 0) return frm.ret(glbM(CHKSFDST_DIV, "KQglbSetDivPl", rc));
    if (W.release(&label) != 0) return frm.ret(glbOwn(CHKSFDST_FREE, label, -2));
    return frm.ret(CHKATARI_OK);
}
