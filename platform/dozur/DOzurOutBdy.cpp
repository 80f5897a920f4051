/*
 * Looks up one member surface of a composite and hands out copies of its curve ids, boundary
 * records and flags, with its surface id and problem count. handOut makes each copy as an area of
 * its own. The outputs are filled only after all copies exist, so a failure leaves them cleared.
 */
#include <cstring>

#include "dozur.h"
#include "pffault.h"
#include "rtsup.h"
#include "vadir_ext.h"

namespace {

// A copy of n items in a fresh area (null with n 0); false when no memory.
template <class T>
bool handOut(const std::vector<T>& v, T** out) {
    *out = nullptr;
    // No items is a success with a null pointer, so a null result alone does not mean failure.
    if (v.empty()) return true;
    *out = static_cast<T*>(RsMemAlloc(DOZUR_OWNER, v.size() * sizeof(T)));
    if (!*out) return false;
    std::memcpy(*out, v.data(), v.size() * sizeof(T));
    return true;
}

}  // namespace

extern "C" KQPLAT_API int32_t DOzurOutBdy(const VAdirCmpEnt* srf, int32_t crvflg,
                                          const double* tol, int32_t* srfId, int32_t* ncrv,
                                          int32_t** crvIds, int32_t* nrec, VAdirBdyRec** recs,
                                          int32_t** flags, int32_t* nprob) {
    (void)tol;
    int32_t sts = 0;
    if (srfId) *srfId = 0;
    if (ncrv) *ncrv = 0;
    if (crvIds) *crvIds = nullptr;
    if (nrec) *nrec = 0;
    if (recs) *recs = nullptr;
    if (flags) *flags = nullptr;
    if (nprob) *nprob = 0;
    if (PfFault("DOzurOutBdy", 0, &sts)) return sts;
    if (!srf || !srfId || !ncrv || !crvIds || !nrec || !recs || !flags || !nprob)
        return DOZUR_ERR_ARG;
    int32_t ci = 0, si = 0;
    if (!vadb::cmpFind(srf, 2, &ci, &si)) return DOZUR_ERR_REC;
    const vadb::CmpSrf& s = vadb::composites()[static_cast<size_t>(ci)].srfs[static_cast<size_t>(si)];
    int32_t* c = nullptr;
    VAdirBdyRec* r = nullptr;
    int32_t* f = nullptr;
    // The locals start null and || stops at the first failure, so the frees below meet only
    // finished copies or nulls.
    if ((crvflg == 1 && !handOut(s.crvIds, &c)) || !handOut(s.recs, &r) || !handOut(s.flags, &f)) {
        RsMemFree(c);
        RsMemFree(r);
        RsMemFree(f);
        return DOZUR_ERR_MEM;
    }
    *srfId = s.srfId;
    // Any other crvflg leaves the curve count 0 and its array null, although both pointers are
    // still required.
    if (crvflg == 1) {
        *ncrv = static_cast<int32_t>(s.crvIds.size());
        *crvIds = c;
    }
    *nrec = static_cast<int32_t>(s.recs.size());
    *recs = r;
    *flags = f;
    *nprob = s.problems;
    return DOZUR_OK;
}
