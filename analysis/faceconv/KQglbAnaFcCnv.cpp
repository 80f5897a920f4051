/*
 * Reads a face record and its loops from the database, converts them in one call to a kernel
 * surface, and reports the first step that failed. Everything read is parked in one holder whose
 * destructor releases it on return, so the early returns need no cleanup of their own. Only the
 * surface outlives the call.
 */
#include "KQglbAnaFcCnv.h"

#include <vector>

#include "KQglbMem.h"
#include "dozur.h"
#include "entsup.h"
#include "rtsup.h"
#include "vadir.h"

namespace kq {
namespace {

// What the database handed out for one face, released on every path.
struct FcHeld {
    VAdirRec* rec = nullptr;
    int32_t* lopIds = nullptr;
    int32_t nlop = 0;
    RsPtr<int32_t> cnt;   // items per loop
    RsPtr<void**> dat;    // each loop's list B
    ~FcHeld() {
        if (dat)
            for (int32_t k = 0; k < nlop; ++k)
                if (dat.get()[k]) {
                    // The count stored for the loop tells how many items to free; the list that
                    // held them goes after them.
                    VAdirWkFree01(cnt.get()[k], reinterpret_cast<void**>(dat.get()[k]));
                    RsMemFree(dat.get()[k]);
                }
        if (lopIds) VAdirWkFree02(lopIds);
        if (rec) VAdirWkFree01(1, reinterpret_cast<void**>(&rec));
    }
};

}  // namespace

FcStep anaFaceConv(int32_t srfid, const double tolA[2], uint32_t owner, ysrfSP** out) {
    *out = nullptr;
    // Must outlive the conversion, which reads the record, counts and lists through it.
    FcHeld h;
    // Face record and its loops
    if (VAdirGetGeo(srfid, 1, &h.rec) != 0 || !h.rec) return FcStep::GetGeo;
    if (VAdirInqFacLp(srfid, &h.nlop, &h.lopIds) != 0 || h.nlop < 0) {
        h.nlop = 0;
        return FcStep::InqFacLp;
    }
    const int32_t nlop = h.nlop;
    h.cnt = rsAlloc<int32_t>(owner, static_cast<size_t>(nlop), true);
    if (!h.cnt) return FcStep::AllocCnt;
    h.dat = rsAlloc<void**>(owner, static_cast<size_t>(nlop), true);
    if (!h.dat) return FcStep::AllocDat;

    // Parameter-space data of each loop; the scratch list goes at once
    for (int32_t k = 0; k < nlop; ++k) {
        int32_t n = 0;
        void** scratch = nullptr;
        void** data = nullptr;
        const int32_t st = VAdirGetLop(h.lopIds[k], &n, &scratch, &data);
        if (scratch) {
            VAdirWkFree01(n, scratch);
            RsMemFree(scratch);
        }
        // This loop's list is not in the holder yet, so it is freed here; those of earlier loops
        // are left to the destructor.
        if (st != 0) {
            if (data) {
                VAdirWkFree01(n, data);
                RsMemFree(data);
            }
            return FcStep::GetLop;
        }
        h.cnt.get()[k] = n;
        h.dat.get()[k] = data;
    }

    // Conversion
    ysrfSP* srf = nullptr;
    if (DOzurChgSrfSY(h.rec, nlop, h.cnt.get(), h.dat.get(), tolA, &srf) != 0 || !srf) {
        // A surface handed back along with an error is dropped, so *out stays null.
        if (srf) EsFreeSrf(srf);
        return FcStep::ChgSrf;
    }
    *out = srf;
    return FcStep::None;
}

}  // namespace kq
