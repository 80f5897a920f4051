// The work records of the checks between loops: merge entries, merge
// records of a turn, division records and surface sets of one group.
#include "KQglbEdgInt.h"
#include "KQglbSfDst.h"
#include "rtsup.h"

namespace kq::oe {

// Builds, fills and releases the bookkeeping used while pairs of loops are checked against each
// other. A group gets its division records and surface table from GrpWork::make, and a loop's turn
// gets its merge records from MrgTurn::begin and then add. Entries go into those records through
// mrgAppend, and entryDiv turns one entry into a division of the matching boundary. The makers
// hook each block into its owner as soon as it exists, so a failed call needs no cleanup of its
// own: the destructors call release, which copes with half-built records.
int32_t mrgAppend(uint32_t trcno, bndMrgInf* m, int32_t sdiv, int32_t ediv, const double* sp,
                  const double* ep, double sprm, double eprm, double dist, int32_t cls, int32_t lopno,
                  int32_t srfId, bndMrgInf* partner, const char** label) {
    // The size the arrays need after this call: with mrgnum 2, n is 3 and the new entry goes to
    // index 2.
    const size_t n = static_cast<size_t>(m->mrgnum) + 1;
    struct Arr {
        void** slot;
        size_t size;
        const char* alloc;
        const char* realloc;
    } arrs[] = {{reinterpret_cast<void**>(&m->sdivflg), sizeof(int32_t), "RsMemAlloc sdivflg", "RsMemRealloc sdivflg"},
                {reinterpret_cast<void**>(&m->edivflg), sizeof(int32_t), "RsMemAlloc edivflg", "RsMemRealloc edivflg"},
                {reinterpret_cast<void**>(&m->stPnt), sizeof(double[3]), "RsMemAlloc stPnt", "RsMemRealloc stPnt"},
                {reinterpret_cast<void**>(&m->edPnt), sizeof(double[3]), "RsMemAlloc edPntAP", "RsMemRealloc edPntAP"},
                {reinterpret_cast<void**>(&m->sdivprm), sizeof(double), "RsMemAlloc sdivprm", "RsMemRealloc sdivprm"},
                {reinterpret_cast<void**>(&m->edivprm), sizeof(double), "RsMemAlloc edivprm", "RsMemRealloc edivprm"},
                {reinterpret_cast<void**>(&m->dist), sizeof(double), "RsMemAlloc dist", "RsMemRealloc dist"},
                {reinterpret_cast<void**>(&m->outflg), sizeof(int32_t), "RsMemAlloc outflg", "RsMemRealloc outflg"},
                {reinterpret_cast<void**>(&m->lopno), sizeof(int32_t), "RsMemAlloc lopno", "RsMemRealloc lopno"},
                {reinterpret_cast<void**>(&m->srfId), sizeof(int32_t), "RsMemAlloc srfId", "RsMemRealloc srfId"},
                {reinterpret_cast<void**>(&m->mrgInf), sizeof(bndMrgInf*), "RsMemAlloc mrgInf", "RsMemRealloc mrgInf"}};
    // A grown array keeps its entries; one failing leaves the others a
    // little larger than mrgnum needs, which is harmless.
    for (Arr& a : arrs) {
        // Each array is tested on its own, so a record whose first append failed halfway can be
        // retried: the arrays already made are resized and the rest created.
        void* p = *a.slot ? RsMemRealloc(*a.slot, a.size * n) : RsMemAlloc(trcno, a.size * n);
        if (!p) {
            *label = *a.slot ? a.realloc : a.alloc;
            return -1;
        }
        *a.slot = p;
    }
    const size_t k = n - 1;
    m->sdivflg[k] = sdiv;
    m->edivflg[k] = ediv;
    copy3(m->stPnt[k], sp);
    copy3(m->edPnt[k], ep);
    m->sdivprm[k] = sprm;
    m->edivprm[k] = eprm;
    m->dist[k] = dist;
    m->outflg[k] = cls;
    m->lopno[k] = lopno;
    m->srfId[k] = srfId;
    m->mrgInf[k] = partner;
    // The count moves only after all arrays have grown and the entry is filled in, so an early
    // return leaves mrgnum describing complete entries.
    m->mrgnum = static_cast<int32_t>(n);
    return 0;
}

// A missing loop record, or a boundary index past its count, is not an error. GrpWork::make leaves
// loops without boundaries at count 0, and they end here.
int32_t entryDiv(edgBndInf& B, const bndMrgInf& m, int32_t k, LopDiv* ld, int32_t b) {
    if (!ld || !ld->bndDivSP || b >= ld->numBnd) return 0;
    BndDiv* d = &ld->bndDivSP[b];
    // Only a flag equal to 1 adds a piece: an undivided boundary (divnum 1) with sdivflg 1 and
    // edivflg 0 is passed on with 2, with both flags 1 it is 3.
    const int32_t nd = d->divnum + (m.sdivflg[k] == 1) + (m.edivflg[k] == 1);
    return KQglbCreDivPl(&B, nd, m.sdivflg[k], m.stPnt[k], m.sdivprm[k], m.edivflg[k], m.edPnt[k], m.edivprm[k],
                         m.outflg[k], &d);
}

int32_t pairTouch(const char* name, edgLopInf* L1, edgLopInf* L2, int32_t no1, int32_t no2, LopDiv* d1, LopDiv* d2,
                  const double* tolA, double chkTol, double chkVal, grpSrfInf** sfInfSPP) {
    // A failing relation prints the memory form for a callee's -1 only.
    auto rel = [&](int32_t sts, int32_t rc) {
        return rc == -1 ? errCallee(name, sts, "KQglbAddSfRlt", rc) : errIn(name, sts, "KQglbAddSfRlt", rc);
    };
    // The exact value 0.0 selects the relations. Loop 2 is reached only when loop 1 succeeded, and
    // what was added for loop 1 is not taken back if loop 2 fails.
    if (chkVal == 0.0) {
        if (int32_t rc = KQglbAddSfRlt(L1, d1, sfInfSPP); rc < 0) return rel(CHKSFDST_DIV, rc);
        if (int32_t rc = KQglbAddSfRlt(L2, d2, sfInfSPP); rc < 0) return rel(CHKSFDST_CONTACT, rc);
        return 0;
    }
    // The callee gets the addresses of this function's own parameters, so a pointer it changed
    // there would not reach the caller. Unlike the branch above, a null sfInfSPP is resolved here
    // before it is dereferenced.
    const int32_t rc = KQglbChkMrgPl(&L1, &L2, no1, no2, tolA[0], chkTol, chkVal, &d1, &d2, sfInfSPP ? *sfInfSPP : nullptr);
    return rc < 0 ? errCallee(name, CHKSFDST_CONTACT, "KQglbChkMrgPl", rc) : 0;
}

// The label is dropped here, so a caller that wants to report a failing release calls release
// itself first; the pointers are null afterwards and this second run does nothing.
GrpWork::~GrpWork() {
    const char* l = nullptr;
    release(&l);
}

// Expects an empty object, since div and sets are overwritten without a release. On failure the
// partly built records stay attached for release.
int32_t GrpWork::make(uint32_t trcno, const edgGSfInf& G, const grpSrfInf* sfInf, const char** label) {
    div = static_cast<GSfDiv*>(RsMemCAlloc(trcno, sizeof(GSfDiv)));
    if (!div) return *label = "RsMemAlloc GSfDiv", -1;
    const int32_t nl = G.lopSP ? G.numLop : 0;
    if (nl > 0) {
        div->lopDivSP = static_cast<LopDiv*>(RsMemCAlloc(trcno, sizeof(LopDiv) * static_cast<size_t>(nl)));
        if (!div->lopDivSP) return *label = "RsMemAlloc LopDiv", -1;
        // Set only once the array exists, because release walks numLop entries; the zeroed
        // allocation makes the entries not yet filled read as empty.
        div->numLop = nl;
        for (int32_t l = 0; l < nl; ++l) {
            const edgLopInf& L = G.lopSP[l];
            if (L.numBnd <= 0 || !L.bndSP) continue;
            LopDiv& ld = div->lopDivSP[l];
            ld.bndDivSP = static_cast<BndDiv*>(RsMemCAlloc(trcno, sizeof(BndDiv) * static_cast<size_t>(L.numBnd)));
            if (!ld.bndDivSP) return *label = "RsMemAlloc BndDiv", -1;
            ld.numBnd = L.numBnd;
            for (int32_t b = 0; b < L.numBnd; ++b) ld.bndDivSP[b] = {L.bndSP[b].bndId, 1, nullptr, nullptr, nullptr, nullptr, nullptr};
        }
    }
    sets = static_cast<OutEdg*>(RsMemCAlloc(trcno, sizeof(OutEdg)));
    if (!sets) return *label = "RsMemAlloc lopsrf", -1;
    for (int k = 0; k < 6; ++k) sets->box[k] = G.box[k];
    if (nl > 0) {
        sets->lopSP = static_cast<EdgLop*>(RsMemCAlloc(trcno, sizeof(EdgLop) * static_cast<size_t>(nl)));
        if (!sets->lopSP) return *label = "RsMemAlloc lopinf", -1;
        sets->numLop = nl;
        for (int32_t l = 0; l < nl; ++l) {
            const edgLopInf& L = G.lopSP[l];
            EdgLop& E = sets->lopSP[l];
            for (int k = 0; k < 6; ++k) E.box[k] = L.box[k];
            // The same count and list are passed for each boundary of the loop, so the surfaces of
            // the whole loop gather in one entry E, whose list release frees once.
            for (int32_t b = 0; b < L.numBnd && L.bndSP; ++b)
                if (KQglbInqSfInf(L.bndSP[b].srfId, sfInf, &E.numSrf, &E.srfId) != 0)
                    return *label = "KQglbInqSfInf lop", -8;
        }
    }
    return 0;
}

// Works from the innermost arrays outwards, because the counts and pointers needed to reach them
// lie in the outer blocks.
int32_t GrpWork::release(const char** label) {
    const char* bad = nullptr;
    // Null pointers are skipped, and the first failing label is kept while the remaining releases
    // still run.
    auto rel = [&](void* p, const char* l) {
        if (p && RsMemFree(p) != 0 && !bad) bad = l;
    };
    if (div) {
        for (int32_t l = 0; l < div->numLop && div->lopDivSP; ++l) {
            LopDiv& L = div->lopDivSP[l];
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
        rel(div->lopDivSP, "RsMemFree LopDiv");
        rel(div, "RsMemFree GSfDiv");
        div = nullptr;
    }
    if (sets) {
        // The table holds surface lists only; every release is tried, so
        // that one failing keeps nothing else.
        const char* before = bad;
        for (int32_t l = 0; l < sets->numLop && sets->lopSP; ++l) rel(sets->lopSP[l].srfId, "KQglbFreOutEdg");
        rel(sets->lopSP, "KQglbFreOutEdg");
        rel(sets, "KQglbFreOutEdg");
        if (!before && bad) bad = "KQglbFreOutEdg";
        sets = nullptr;
    }
    // The label is written only on failure, so a caller's earlier text survives a good release.
    if (bad) *label = bad;
    return bad ? -2 : 0;
}

namespace {
int32_t bndRecs(uint32_t trcno, const edgLopInf& L, bndMrgInf** ptrs) {
    for (int32_t b = 0; b < L.numBnd; ++b) {
        auto* m = static_cast<bndMrgInf*>(RsMemCAlloc(trcno, sizeof(bndMrgInf)));
        if (!m) return -1;
        m->bndId = L.bndSP[b].bndId;
        ptrs[b] = m;
    }
    return 0;
}
bndMrgInf** ptrArr(uint32_t trcno, int32_t n) {
    // At least one slot is requested, so that a null result means a failed allocation and not a
    // loop without boundaries.
    return static_cast<bndMrgInf**>(RsMemCAlloc(trcno, sizeof(bndMrgInf*) * static_cast<size_t>(n > 0 ? n : 1)));
}
}  // namespace

int32_t MrgTurn::begin(int32_t lopNo, const edgLopInf& L, const char** label) {
    self = static_cast<lopMrgInf*>(RsMemCAlloc(trcno, sizeof(lopMrgInf)));
    if (!self) return *label = "RsMemAlloc lopMrgInf", -1;
    *self = {0, lopNo, 0, L.numBnd, nullptr};
    self->bndmrgInfSPP = ptrArr(trcno, L.numBnd);
    if (!self->bndmrgInfSPP) return *label = "RsMemAlloc bndmrgInf", -1;
    if (bndRecs(trcno, L, self->bndmrgInfSPP) != 0) return *label = "RsMemAlloc bndMrgInf", -1;
    return 0;
}

int32_t MrgTurn::add(int32_t lopNo, const edgLopInf& L2, bool shareSelf, const char** label) {
    const size_t bytes = sizeof(lopMrgInf) * static_cast<size_t>(num + 1);
    // Growing may move the list, so references to earlier partner records do not survive a call.
    // The boundary records are separate blocks and keep their addresses.
    auto* nl = static_cast<lopMrgInf*>(list ? RsMemRealloc(list, bytes) : RsMemCAlloc(trcno, bytes));
    if (!nl) return *label = "RsMemAlloc gsLopMrgInf", -1;
    list = nl;
    // The record is counted before its pointer array is made, so that release also covers it if a
    // later step fails. A regrown list is not zeroed, hence the full assignment that follows.
    lopMrgInf& r = list[num++];
    r = {0, lopNo, 0, L2.numBnd, nullptr};
    r.bndmrgInfSPP = ptrArr(trcno, L2.numBnd);
    if (!r.bndmrgInfSPP) return *label = "RsMemAlloc bndmrgInf", -1;
    if (shareSelf) {
        // Needs a completed begin, and a loop with no more boundaries than the loop record has;
        // only the pointers are copied.
        for (int32_t b = 0; b < L2.numBnd; ++b) r.bndmrgInfSPP[b] = self->bndmrgInfSPP[b];
        return 0;
    }
    if (bndRecs(trcno, L2, r.bndmrgInfSPP) != 0) return *label = "RsMemAlloc bndMrgInf", -1;
    return 0;
}

int32_t MrgTurn::release(const char** label) {
    int32_t sts = 0;
    // Records shared with the loop record are released through it only.
    for (int32_t i = 0; i < num && self; ++i)
        for (int32_t b = 0; b < list[i].numBnd && list[i].bndmrgInfSPP; ++b)
            for (int32_t c = 0; c < self->numBnd; ++c)
                if (list[i].bndmrgInfSPP[b] && list[i].bndmrgInfSPP[b] == self->bndmrgInfSPP[c])
                    list[i].bndmrgInfSPP[b] = nullptr;
    if (self) {
        lopMrgInf* s = self;
        // Detached before the call, so that a second release, such as the destructor's, cannot
        // free it twice.
        self = nullptr;
        if (KQglbFreMrgInf(1, s) != 0) sts = -2, *label = "KQglbFreMrgInf lop";
    }
    if (list) {
        lopMrgInf* l = list;
        list = nullptr;
        // The call stands first in the condition, so the partner list is released even after the
        // loop record failed; the status test only keeps the first label.
        if (KQglbFreMrgInf(num, l) != 0 && sts == 0) sts = -2, *label = "KQglbFreMrgInf gslop";
    }
    num = 0;
    return sts;
}

}  // namespace kq::oe
