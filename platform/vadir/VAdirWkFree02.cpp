#include "pffault.h"
#include "rtsup.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQGLB_API int32_t VAdirWkFree02(void* list) {
    int32_t sts = 0;
    if (PfFault("VAdirWkFree02", 0, &sts)) return sts;
    if (!list) return VADIR_OK;

    // A stored polyline header takes its point array with it.
    auto* hdr = static_cast<bndlinSP*>(list);
    if (vadb::plyTakeBack(hdr)) {
        int32_t r = RsMemFree(hdr->pntSP);
        hdr->pntSP = nullptr;
        if (r != 0) {
            RsMemFree(hdr);
            return r;
        }
    }
    return RsMemFree(list);
}
