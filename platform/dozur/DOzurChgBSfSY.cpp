#include "dozur.h"
#include "dozur_int.h"
#include "pffault.h"

extern "C" KQGLB_API int32_t DOzurChgBSfSY(const VAdirRec* rec, const double tolA[2],
                                           ysrfSP** out) {
    int32_t sts = 0;
    if (out) *out = nullptr;
    if (PfFault("DOzurChgBSfSY", 0, &sts)) return sts;
    if (!out) return DOZUR_ERR_ARG;
    (void)tolA;

    vadb::Ent e;
    if ((sts = dozurRecordStatus(rec, vadb::Kind::Face, &e, nullptr)) != DOZUR_OK) return sts;

    // A copy of the face's surface, untrimmed.
    ysrfSP* s = dozurFaceSurface(e);
    if (!s) return DOZUR_ERR_MEM;
    *out = s;
    return DOZUR_OK;
}
