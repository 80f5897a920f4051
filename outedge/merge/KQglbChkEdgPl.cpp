// Merge of coincident boundaries over all loops of the edge information.
#include <vector>

#include "KQglbEdgInt.h"
#include "KQglbMem.h"
#include "KQglbMrg.h"

using namespace kq::oe;

namespace {

// Finds boundaries that coincide across the loops of all groups, marks the covered ones not outer
// and records where the others must be divided. Loops take turns: glbTurn tests a loop against
// itself and later loops, has KQglbChkNeaEg resolve the merge entries, then lets glbApply write
// flags, divisions and adjacency links. Marks from one turn count in the next, because glbTestable
// passes marked boundaries over. The division records live through all turns and go to
// KQglbSetDivPl at the end, while merge records last one turn.
constexpr RsTrcDsc kDsc{74566, "KQglbChkEdgPl"};

int32_t glbOwn(int32_t sts, const char* label) { return errIn(kDsc.name, sts, label, 0); }

// The division records of all groups: the group array, and one array of
// every group's loop records and one of every loop's boundary records
// (the per-group and per-loop pointers point into them), so that they
// cost three areas whatever the number of loops.
struct DivRecs {
    // glbMakeDiv allocates this area first and glbFreeDiv takes a null here as nothing to release,
    // so the other two must not be set without it.
    GSfDiv* div = nullptr;
    LopDiv* lops = nullptr;
    BndDiv* bnds = nullptr;
};

// Releases the division records of all groups; the label of the first
// failing release, or null.
const char* glbFreeDiv(int32_t numGrp, DivRecs& R) {
    if (!R.div) return nullptr;
    const char* bad = nullptr;
    auto rel = [&](void* p, const char* label) {
        // A failed release does not stop the others; the first label is kept for the message.
        if (p && RsMemFree(p) != 0 && !bad) bad = label;
    };
    // The arrays hanging from the boundary records go first, as their pointers are lost once bnds
    // is released. After a failed glbMakeDiv the zeroed numLop keeps this loop from running.
    for (int32_t g = 0; g < numGrp; ++g) {
        GSfDiv& G = R.div[g];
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
        }
    }
    rel(R.bnds, "RsMemFree BndDiv");
    rel(R.lops, "RsMemFree LopDiv");
    rel(R.div, "RsMemFree GSfDiv");
    // Emptied so that a second call finds nothing to release.
    R = DivRecs{};
    return bad;
}

// Division records of every group, loop and boundary, undivided.
int32_t glbMakeDiv(int32_t numGrp, const edgGSfInf* gsf, DivRecs& R) {
    R.div = static_cast<GSfDiv*>(RsMemCAlloc(kDsc.trcno, sizeof(GSfDiv) * static_cast<size_t>(numGrp)));
    if (!R.div) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc GSfDiv");
    // Counts with the same conditions as the filling pass below; if the two differed, nextLop or
    // nextBnd would run past its area.
    size_t nLop = 0, nBnd = 0;
    for (int32_t g = 0; g < numGrp; ++g) {
        if (gsf[g].numLop <= 0 || !gsf[g].lopSP) continue;
        nLop += static_cast<size_t>(gsf[g].numLop);
        for (int32_t l = 0; l < gsf[g].numLop; ++l)
            if (gsf[g].lopSP[l].numBnd > 0 && gsf[g].lopSP[l].bndSP) nBnd += static_cast<size_t>(gsf[g].lopSP[l].numBnd);
    }
    if (nLop > 0) {
        R.lops = static_cast<LopDiv*>(RsMemCAlloc(kDsc.trcno, sizeof(LopDiv) * nLop));
        if (!R.lops) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc LopDiv");
    }
    if (nBnd > 0) {
        R.bnds = static_cast<BndDiv*>(RsMemCAlloc(kDsc.trcno, sizeof(BndDiv) * nBnd));
        if (!R.bnds) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc BndDiv");
    }
    LopDiv* nextLop = R.lops;
    BndDiv* nextBnd = R.bnds;
    for (int32_t g = 0; g < numGrp; ++g) {
        R.div[g].numLop = gsf[g].numLop;
        if (gsf[g].numLop <= 0 || !gsf[g].lopSP) {
            R.div[g].numLop = 0;
            continue;
        }
        // Two groups, the first with loops of 4 and 3 boundaries, the second with one of 5, need 3
        // loop and 12 boundary records. The second group then starts at lops + 2 and its loop at
        // bnds + 7.
        R.div[g].lopDivSP = nextLop;
        nextLop += gsf[g].numLop;
        for (int32_t l = 0; l < gsf[g].numLop; ++l) {
            const edgLopInf& L = gsf[g].lopSP[l];
            LopDiv& ld = R.div[g].lopDivSP[l];
            // A loop without boundaries still uses up its LopDiv, so that index l means the same
            // loop in both arrays.
            if (L.numBnd <= 0 || !L.bndSP) continue;
            ld.bndDivSP = nextBnd;
            nextBnd += L.numBnd;
            ld.numBnd = L.numBnd;
            for (int32_t b = 0; b < L.numBnd; ++b) ld.bndDivSP[b] = {L.bndSP[b].bndId, 1, nullptr, nullptr, nullptr, nullptr, nullptr};
        }
    }
    return 0;
}

// The work records of one loop's turn, from the call's pools: its own
// merge record and the list of partner records (the first the loop
// itself, sharing its boundary records) from one, the entries the
// coincidence test appends to them from the other. Dropped by the pools'
// reset when the turn ends.
struct Turn {
    MrgPool& pool;
    MrgPool& entries;
    lopMrgInf* self = nullptr;
    lopMrgInf* list = nullptr;
    int32_t num = 0;
    int32_t cap = 0;
    Turn(MrgPool& p, MrgPool& e) : pool(p), entries(e) {}
    // Runs on the error returns of glbTurn too, so the next turn starts with empty pools. Nothing
    // taken from them may be kept beyond the turn.
    ~Turn() {
        pool.reset();
        entries.reset();
    }
    template <class T>
    T* take(size_t n) {
        // A count of zero still asks for one element, so a null result can be read as lack of
        // memory.
        return static_cast<T*>(pool.take(sizeof(T) * (n > 0 ? n : 1)));
    }
};

// A merge record per boundary of loop L, into ptrs (zeroed, numBnd long).
int32_t glbBndRecs(Turn& T, const edgLopInf& L, bndMrgInf** ptrs) {
    auto* m = T.take<bndMrgInf>(static_cast<size_t>(L.numBnd));
    if (!m) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc bndMrgInf");
    // Only bndId is filled in: the rest relies on the pool's memory being zero, as a mrgnum of 0
    // is what tells the coincidence test that a record has no entries yet.
    for (int32_t b = 0; b < L.numBnd; ++b) {
        m[b].bndId = L.bndSP[b].bndId;
        ptrs[b] = &m[b];
    }
    return 0;
}

bool glbTestable(const edgBndInf& b) { return b.outFlg != 0 && b.outFlg != EDG_OUT_NOT; }

// Marks and divisions of one loop from its resolved merge records, then
// its adjacency links.
int32_t glbApply(edgLopInf& L, const lopMrgInf& rec, LopDiv* ld, grpSrfInf** sfInfSPP, const SrfIndex& idx) {
    for (int32_t b = 0; b < L.numBnd && b < rec.numBnd; ++b) {
        bndMrgInf* m = rec.bndmrgInfSPP ? rec.bndmrgInfSPP[b] : nullptr;
        if (!m) continue;
        edgBndInf& B = L.bndSP[b];
        for (int32_t k = 0; k < m->mrgnum; ++k) {
            if (m->outflg[k] == MRG_NONE) continue;
            // Overwritten by each entry that has a class, so the last one decides which surface
            // addSfRlt links for a covered boundary.
            B.wsrfId = m->srfId[k];
            if (m->outflg[k] == MRG_WHOLE) {
                B.outFlg = EDG_OUT_NOT;
                continue;
            }
            if (!ld || !ld->bndDivSP) continue;
            BndDiv* d = &ld->bndDivSP[b];
            // Each end that falls inside the boundary adds one piece: an undivided boundary
            // (divnum 1) cut at both ends gets 3, cut at one end 2.
            const int32_t nd = d->divnum + (m->sdivflg[k] == 1) + (m->edivflg[k] == 1);
            const int32_t rc = KQglbCreDivPl(&B, nd, m->sdivflg[k], m->stPnt[k], m->sdivprm[k], m->edivflg[k],
                                             m->edPnt[k], m->edivprm[k], m->outflg[k], &d);
            if (rc < 0) return errCallee(kDsc.name, CHKEDGPL_CREDIV, "KQglbCreDivPl", rc);
        }
    }
    // Comes after the entries, because it reads the outFlg, wsrfId and division pieces they have
    // just set.
    if (int32_t rc = addSfRlt(&L, ld, sfInfSPP, &idx); rc < 0)
        return errCallee(kDsc.name, CHKEDGPL_SFRLT, "KQglbAddSfRlt", rc);
    return 0;
}

// One loop's turn, in three steps: collect entries for all pairs, resolve them, apply them. Flags
// change only in the last step, so the outcome of the pair tests does not hinge on marks made in
// the same turn.
int32_t glbTurn(int32_t numGrp, edgGSfInf* gsf, int32_t g, int32_t l, const double* tolA, GSfDiv* div,
                grpSrfInf** sfInfSPP, const SrfIndex& idx, Turn& T) {
    const double t = tolA[0];
    edgLopInf& L = gsf[g].lopSP[l];
    // Every pair of boxes that meet passes here: the trace test is made once.
    const bool dbg = kq::dbgOn();
    // Adds the record of loop l2 of group g2 to the list. The first call must be for the loop
    // itself, as it also creates T.self.
    auto addPartner = [&](int32_t g2, int32_t l2) -> int32_t {
        const edgLopInf& L2 = gsf[g2].lopSP[l2];
        if (!T.self) {
            T.self = T.take<lopMrgInf>(1);
            if (!T.self) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc lopMrgInf");
            *T.self = {g, l, 0, L.numBnd, nullptr};
            T.self->bndmrgInfSPP = T.take<bndMrgInf*>(static_cast<size_t>(L.numBnd));
            if (!T.self->bndmrgInfSPP) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc bndmrgInf");
            T.cap = 8;
            T.list = T.take<lopMrgInf>(static_cast<size_t>(T.cap));
            if (!T.list) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc gsLopMrgInf");
            T.num = 1;
            T.list[0] = {g2, l2, 0, L2.numBnd, nullptr};
            T.list[0].bndmrgInfSPP = T.take<bndMrgInf*>(static_cast<size_t>(L2.numBnd));
            if (!T.list[0].bndmrgInfSPP) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc bndmrgInf");
            if (int32_t rc = glbBndRecs(T, L, T.self->bndmrgInfSPP); rc != 0) return rc;
            // Both sides of a pair within the loop must write to the same records, so the pointers
            // are copied and no second set is made.
            for (int32_t b = 0; b < L.numBnd; ++b) T.list[0].bndmrgInfSPP[b] = T.self->bndmrgInfSPP[b];
            return 0;
        }
        if (T.num == T.cap) {
            auto* nl = T.take<lopMrgInf>(2 * static_cast<size_t>(T.cap));
            if (!nl) return glbOwn(CHKEDGPL_MEM, "RsMemRealloc gsLopMrgInf");
            // Just the loop records move. The boundary records stay in place, which they must,
            // since merge entries point at them. The old list remains in the pool until the turn
            // ends.
            for (int32_t i = 0; i < T.num; ++i) nl[i] = T.list[i];
            T.list = nl;
            T.cap *= 2;
        }
        T.list[T.num] = {g2, l2, 0, L2.numBnd, nullptr};
        ++T.num;
        T.list[T.num - 1].bndmrgInfSPP = T.take<bndMrgInf*>(static_cast<size_t>(L2.numBnd));
        if (!T.list[T.num - 1].bndmrgInfSPP) return glbOwn(CHKEDGPL_MEM, "RsMemAlloc bndmrgInf");
        return glbBndRecs(T, L2, T.list[T.num - 1].bndmrgInfSPP);
    };
    auto pairs = [&](int32_t g2, int32_t l2, lopMrgInf& rec) -> int32_t {
        edgLopInf& L2 = gsf[g2].lopSP[l2];
        const bool same = g2 == g && l2 == l;
        for (int32_t b = 0; b < L.numBnd; ++b) {
            edgBndInf& B = L.bndSP[b];
            if (glbChkBoxOvl(B.box, L2.box, t) != 2) continue;
            // Within one loop b2 starts after b, so a pair is met once and a boundary is not
            // tested against itself.
            for (int32_t b2 = same ? b + 1 : 0; b2 < L2.numBnd; ++b2) {
                edgBndInf& B2 = L2.bndSP[b2];
                if (!glbTestable(B) || !glbTestable(B2) || glbChkBoxOvl(B.box, B2.box, t) != 2) continue;
                // Set when a pair gets as far as the coincidence test, even if that test then adds
                // no entry.
                T.self->mrgflg = 1;
                rec.mrgflg = 1;
                if (dbg) {
                    kq::dbgLine("bndId:[%d] - [%d]", B.bndId, B2.bndId);
                    kq::dbgLine("[%d][%d][%d] - [%d][%d][%d]", g, l, b, g2, l2, b2);
                }
                const int32_t rc = chk2Edg(&B, &B2, const_cast<double*>(tolA), &T.self->bndmrgInfSPP[b],
                                           &rec.bndmrgInfSPP[b2], &T.entries);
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
        // Earlier loops had this pair in their own turn. With loops 0, 1 and 2 in one group, turn
        // 0 tests 0-0, 0-1 and 0-2, turn 1 tests 1-1 and 1-2, and turn 2 tests 2-2.
        for (int32_t l2 = g2 == g ? l + 1 : 0; l2 < gsf[g2].numLop; ++l2) {
            const edgLopInf& L2 = gsf[g2].lopSP[l2];
            if (L2.numBnd <= 0 || !L2.bndSP || glbChkBoxOvl(L2.box, L.box, t) != 2) continue;
            if (int32_t rc = addPartner(g2, l2); rc != 0) return rc;
            if (int32_t rc = pairs(g2, l2, T.list[T.num - 1]); rc != 0) return rc;
        }
    }
    if (T.self->mrgflg == 0) return 0;

    lopMrgInf* self = T.self;
    // A local copy of the pointer is passed, so T.self keeps its value whatever happens to self.
    if (int32_t rc = KQglbChkNeaEg(&L, &self); rc != 0) return errCallee(kDsc.name, CHKEDGPL_NEAEG, "KQglbChkNeaEg", rc);
    // These records were resolved through self just now. Only the list's pointers are cleared;
    // T.self has its own array and still reaches them for glbApply.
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
    // All loops of the turn have been resolved by now, so KQglbChkNeaEg has not seen a loop
    // already altered by this step.
    if (int32_t rc = glbApply(L, *T.self, lopDiv(g, l), sfInfSPP, idx); rc != 0) return rc;
    for (int32_t i = 1; i < T.num; ++i) {
        if (!T.list[i].mrgflg) continue;
        const lopMrgInf& rec = T.list[i];
        if (int32_t rc = glbApply(gsf[rec.grpNo].lopSP[rec.lopNo], rec, lopDiv(rec.grpNo, rec.lopNo), sfInfSPP, idx);
            rc != 0)
            return rc;
    }
    return 0;
}

}  // namespace

extern "C" int32_t KQglbChkEdgPl(int32_t numGrpSrf, double* tolA, edgGSfInf** grpSPP, grpSrfInf** sfInfSPP) {
    kq::Frame frm(kDsc);
    kq::dbgLine("numGrpSrf = %d", numGrpSrf);
    if (!tolA || !grpSPP || !*grpSPP || numGrpSrf <= 0) return frm.ret(CHKEDGPL_OK);
    edgGSfInf* gsf = *grpSPP;

    // Division records: one per group, loop and boundary.
    DivRecs R;
    // Usable from the first step on, because R starts empty and glbFreeDiv accepts that.
    auto fail = [&](int32_t sts) {
        glbFreeDiv(numGrpSrf, R);
        return frm.ret(sts);
    };
    if (int32_t rc = glbMakeDiv(numGrpSrf, gsf, R); rc != 0) return fail(rc);
    GSfDiv* div = R.div;

    // The surfaces by id for the adjacency links, and the pools of the
    // turns' merge records and of their entries.
    SrfIndex idx;
    if (!idx.build(kDsc.trcno, sfInfSPP ? *sfInfSPP : nullptr)) return fail(glbOwn(CHKEDGPL_MEM, "RsMemAlloc srfInf"));
    MrgPool pool(kDsc.trcno), entries(kDsc.trcno);

    for (int32_t g = 0; g < numGrpSrf; ++g) {
        for (int32_t l = 0; l < gsf[g].numLop && gsf[g].lopSP; ++l) {
            const edgLopInf& L = gsf[g].lopSP[l];
            if (L.numBnd <= 0 || !L.bndSP) continue;
            // Made anew for each loop, so its destructor resets the pools before the next turn,
            // while the pools themselves are shared by all turns.
            Turn T(pool, entries);
            if (int32_t rc = glbTurn(numGrpSrf, gsf, g, l, tolA, div, sfInfSPP, idx, T); rc != 0) return fail(rc);
        }
    }
    // Released by hand so that a failure can be reported with its own label.
    if (pool.release() != 0) return fail(errIn(kDsc.name, CHKEDGPL_FREE, "RsMemFree bndmrgInf", -2));
    if (entries.release() != 0) return fail(errIn(kDsc.name, CHKEDGPL_FREE, "RsMemFree mrgInf", -2));
    if (idx.release() != 0) return fail(errIn(kDsc.name, CHKEDGPL_FREE, "RsMemFree srfInf", -2));

    // Has to wait for the last turn, since a turn can add divisions to its own loop and to later
    // ones.
    if (int32_t rc = KQglbSetDivPl(numGrpSrf, tolA, div, grpSPP); rc < 0)
        return fail(errCallee(kDsc.name, CHKEDGPL_SETDIV, "KQglbSetDivPl", rc));
    if (const char* bad = glbFreeDiv(numGrpSrf, R)) return frm.ret(errIn(kDsc.name, CHKEDGPL_FREE, bad, -2));
    return frm.ret(CHKEDGPL_OK);
}
