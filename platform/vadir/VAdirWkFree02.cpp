#include "pffault.h"
#include "rtsup.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirWkFree02(void* list) {
    int32_t sts = 0;
    if (PfFault("VAdirWkFree02", 0, &sts)) return sts;
    if (!list) return VADIR_OK;

    // A stored polyline header takes its point array with it.
    auto* hdr = static_cast<bndlinSP*>(list);
    if (vadb::plyTakeBack(hdr)) {
        int32_t r = RsMemFree(hdr->pntSP);
        if (r != 0) {
            // Both stay owned and linked, so a later release can take them.
            vadb::plyHandedOut(hdr);
            return r;
        }
        hdr->pntSP = nullptr;
    }
    return RsMemFree(list);
}
