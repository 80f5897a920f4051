// Helpers of the checks between loops farther apart than the joining
// distance (different surface sets, a loop with itself): the division
// records and the surface-set table of one group, the merge records of a
// loop's turn, and the appending of a merge entry.
#ifndef KQGLB_OUTEDGE_SFDST_H
#define KQGLB_OUTEDGE_SFDST_H

#include <cstdint>

#include "KQglbOutEdg.h"

namespace kq::oe {

// One more entry in the merge record m (arrays created at the first,
// grown after), owner trcno; 0, or -1 with the label of the failing array
// at *label. The record keeps its entries on failure.
int32_t mrgAppend(uint32_t trcno, bndMrgInf* m, int32_t sdiv, int32_t ediv, const double* sp,
                  const double* ep, double sprm, double eprm, double dist, int32_t cls, int32_t lopno,
                  int32_t srfId, bndMrgInf* partner, const char** label);

// The division of merge entry k of m (a partial cover) added to boundary
// b's record in ld (KQglbCreDivPl); 0 when the loop has no record there,
// else the callee's status.
int32_t entryDiv(edgBndInf& B, const bndMrgInf& m, int32_t k, LopDiv* ld, int32_t b);

// After a pair of loops is marked: with chkVal 0 the surface relations of
// both loops (KQglbAddSfRlt), else the short contacts given back
// (KQglbChkMrgPl). 0, or the caller's status with the line printed under
// name: CHKSFDST_DIV (relations of loop 1), CHKSFDST_CONTACT.
int32_t pairTouch(const char* name, edgLopInf* L1, edgLopInf* L2, int32_t no1, int32_t no2, LopDiv* d1, LopDiv* d2,
                  const double* tolA, double chkTol, double chkVal, grpSrfInf** sfInfSPP);

// Division records of group G (one GSfDiv, a LopDiv per loop, a BndDiv
// per boundary, undivided) and the surface-set table (per loop the
// surfaces connected in sfInf to its boundaries' surfaces, and the loop
// box), owned by trcno. Released on every way out unless taken.
struct GrpWork {
    GSfDiv* div = nullptr;
    OutEdg* sets = nullptr;
    ~GrpWork();
    // 0; -1 with the label at *label; -8 when the surface inquiry fails.
    int32_t make(uint32_t trcno, const edgGSfInf& G, const grpSrfInf* sfInf, const char** label);
    // 0, or -2 with the label of the first failing release.
    int32_t release(const char** label);
    LopDiv* lopDiv(int32_t l) { return div && div->lopDivSP ? &div->lopDivSP[l] : nullptr; }
};

// The merge records of one loop's turn: the loop's own record and the
// partner list. With selfShared the first partner is the loop itself,
// whose boundary records belong to the loop record.
struct MrgTurn {
    uint32_t trcno = 0;
    lopMrgInf* self = nullptr;
    lopMrgInf* list = nullptr;
    int32_t num = 0;
    explicit MrgTurn(uint32_t t) : trcno(t) {}
    ~MrgTurn() {
        const char* l = nullptr;
        release(&l);
    }
    // The loop record for loop lopNo of L; -1 with the label.
    int32_t begin(int32_t lopNo, const edgLopInf& L, const char** label);
    // A partner record for loop lopNo of L2 (fresh boundary records, or
    // with shareSelf those of the loop record); -1 with the label.
    int32_t add(int32_t lopNo, const edgLopInf& L2, bool shareSelf, const char** label);
    // 0, or -2 with "KQglbFreMrgInf lop" / "KQglbFreMrgInf gslop".
    int32_t release(const char** label);
};

}  // namespace kq::oe

#endif
