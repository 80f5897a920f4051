// Member surfaces of composites with their outer-boundary records, and
// optionally their boundary curves stored as one group entity.
#include <algorithm>
#include <cstring>

#include "KQglbAna.h"
#include "vadir.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"
#include "dozur.h"
#include "esdrw.h"
#include "rtsup.h"

namespace {
const RsTrcDsc kDsc = {75408, "JVglbSpcCmpSf"};
constexpr int32_t kSrfInit = 5000, kSrfStep = 1000;
constexpr int32_t kCrvInit = 5000, kCrvStep = 1000;

// An i32 array of the caller's owner with its capacity.
struct IdArr {
    // A growable id list in two figures: n ids in use out of cap. There is no destructor, so the
    // array lives until release() or until its pointer is handed on.
    int32_t* p = nullptr;
    int32_t n = 0, cap = 0;
    bool make(int32_t c) {
        p = static_cast<int32_t*>(RsMemCAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(c)));
        cap = p ? c : 0;
        return p != nullptr;
    }
    // Room for more: a new zero-filled array of newcap, the ids copied.
    bool regrow(int32_t newcap) {
        // The new array is obtained before the old one is freed, so a failed growth leaves p, n
        // and cap as they were. newcap must be at least n.
        auto* q = static_cast<int32_t*>(RsMemCAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(newcap)));
        if (!q) return false;
        if (n) std::memcpy(q, p, sizeof(int32_t) * static_cast<size_t>(n));
        RsMemFree(p);
        p = q;
        cap = newcap;
        return true;
    }
    void release() {
        RsMemFree(p);
        p = nullptr;
        n = cap = 0;
    }
};

// The blocks DOzurOutBdy hands out for one surface.
struct SrfBlocks {
    int32_t* crv = nullptr;
    VAdirBdyRec* recs = nullptr;
    int32_t* flags = nullptr;
    // Runs at the end of a surface's pass, on a break as well, so whatever is to outlive the pass
    // has to be copied out before.
    ~SrfBlocks() {
        RsMemFree(crv);
        RsMemFree(recs);
        RsMemFree(flags);
    }
};

// Appends n items to the caller's array *arr holding have items.
template <class T>
bool appendTo(T** arr, int32_t have, const T* src, int32_t n) {
    // Nothing to add counts as success and leaves *arr alone, so it stays null while no surface
    // has given items.
    if (n <= 0) return true;
    const size_t bytes = sizeof(T) * static_cast<size_t>(have + n);
    // The result goes to q first: if the growth fails, *arr still points to the old block and its
    // items.
    void* q = *arr ? RsMemRealloc(*arr, bytes) : RsMemAlloc(kDsc.trcno, bytes);
    if (!q) return false;
    *arr = static_cast<T*>(q);
    std::memcpy(*arr + have, src, sizeof(T) * static_cast<size_t>(n));
    return true;
}

}  // namespace

// Walks composites, then their surfaces, and appends each surface's id, records and flags to the
// running lists. The status sts steers both loops: once it is set they end, and control falls
// through to the common release at the bottom.
extern "C" KQGLB_API int32_t KQglbSpcCmpSf(int32_t numcmp, VAdirCmpEnt* cmpidP, int32_t edgflg,
                                           double* tol, int32_t* numgsfP, int32_t** gsfidP,
                                           int32_t* gcvidP, int32_t* outsfP, VAdirBdyRec** recsP,
                                           int32_t** flgsP, int32_t* errP) {
    kq::Frame f(kDsc);
    if (!numgsfP || !gsfidP || !gcvidP || !outsfP || !recsP || !flgsP || !errP)
        return f.ret(SPCCMP_ERR_INQ);
    *numgsfP = 0;
    *gsfidP = nullptr;
    *outsfP = 0;
    *recsP = nullptr;
    *flgsP = nullptr;
    *errP = 0;
    kq::dumpI("numcmp = ", numcmp);
    if (cmpidP && numcmp > 0) kq::dumpI("*cmpidP = ", cmpidP->w, 4 * numcmp, 4, "%x");
    kq::dumpI("edgflg = ", edgflg);
    if (tol) kq::dumpD("tol = ", tol, 2, 2);

    int32_t sts = SPCCMP_OK;
    int32_t ncmp = numcmp;
    VAdirCmpEnt* cmps = cmpidP;
    VAdirCmpEnt* own = nullptr;
    IdArr sid, cid;
    // Curves are gathered only when the composites come from the inquiry below; edgflg 1 with a
    // list from the caller collects none.
    const bool gather = edgflg == 1 && numcmp == 0;
    if (numcmp == 0) {
        if (DOzurInqCmp(&ncmp, &own) != 0) sts = SPCCMP_ERR_INQ;
        // cmps only borrows the list. own stays null when the caller supplied one, so the release
        // at the end does not touch the caller's memory.
        cmps = own;
    }
    if (sts == 0 && (ncmp <= 0 || !cmps)) sts = SPCCMP_ERR_INQ;
    if (sts == 0 && (!sid.make(kSrfInit) || (gather && !cid.make(kCrvInit)))) sts = SPCCMP_ERR_MEM;

    for (int32_t c = 0; sts == 0 && c < ncmp; ++c) {
        int32_t ns = 0;
        VAdirCmpEnt* srfs = nullptr;
        if (EsInqCmpSrf(&cmps[c], &ns, &srfs) != 0) {
            sts = SPCCMP_ERR_INQ;
            break;
        }
        for (int32_t s = 0; sts == 0 && s < ns; ++s) {
            int32_t id = 0, nc = 0, nr = 0, np = 0;
            SrfBlocks b;
            if (DOzurOutBdy(&srfs[s], gather ? 1 : 0, tol, &id, &nc, &b.crv, &nr, &b.recs, &b.flags,
                            &np) != 0) {
                sts = SPCCMP_ERR_INQ;
                break;
            }
            // Records and flags are read as pairs under one count. If either block is absent the
            // surface adds no records, though its id is still listed.
            if (nr > 0 && (!b.recs || !b.flags)) nr = 0;
            // Records and flags grow alongside; a failed growth keeps what
            // was appended before.
            if (!appendTo(recsP, *outsfP, b.recs, nr) || !appendTo(flgsP, *outsfP, b.flags, nr)) {
                // *outsfP has not moved yet, so records appended without their flags lie beyond
                // the count.
                sts = SPCCMP_ERR_MEM;
                break;
            }
            if (sid.n == sid.cap && !sid.regrow(sid.cap + kSrfStep)) {
                sts = SPCCMP_ERR_MEM;
                break;
            }
            sid.p[sid.n++] = id;
            *numgsfP += 1;
            *outsfP += nr;
            *errP += np;
            if (gather && nc > 0 && b.crv) {
                // One growth is enough even for a large surface: with cap 5000, 4900 ids held and
                // 1500 to add, the larger of 6000 and 6400 is taken.
                if (cid.n + nc > cid.cap && !cid.regrow(std::max(cid.cap + kCrvStep, cid.n + nc))) {
                    sts = SPCCMP_ERR_MEM;
                    break;
                }
                std::memcpy(cid.p + cid.n, b.crv, sizeof(int32_t) * static_cast<size_t>(nc));
                cid.n += nc;
            }
        }
        RsMemFree(srfs);
    }

    if (sts == 0 && gather) {
        if (cid.n == 0) {
            sts = SPCCMP_NOCRV;
        } else {
            // The group entry points straight into cid's array, which is why cid is released only
            // after VAdirPutGeo.
            VAdirGrpDat g{VADIR_TYP_GROUP, cid.n, cid.p};
            VAdirRec rec{VADIR_TYP_GROUP, &g};
            if (VAdirPutGeo(0, &rec, gcvidP) != 0) sts = SPCCMP_NOCRV;
        }
    }
    RsMemFree(own);
    cid.release();
    // Only the id list is withdrawn; the records, flags and *outsfP keep what earlier surfaces
    // gave. Otherwise the id array passes to the caller.
    if (sts < 0) {
        // No surface list after a failure: neither the ids nor their count.
        sid.release();
        *numgsfP = 0;
    } else {
        *gsfidP = sid.p;
    }

    kq::dumpI("*numgsfP = ", *numgsfP);
    if (*gsfidP) kq::dumpI("**gsfidP = ", *gsfidP, *numgsfP, 4);
    kq::dumpI("*gcvidP = ", *gcvidP);
    kq::dumpI("*outsfP = ", *outsfP);
    kq::dumpI("*errP = ", *errP);
    return f.ret(sts);
}
