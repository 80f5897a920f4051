/*
 * Builds a new untrimmed surface from a record: dozurRecordFace finds the face and its side, and
 * dozurFaceSurface makes the surface from both. A non-null out receives null first, so it stays
 * null on every failure.
 */
#include "dozur.h"
#include "dozur_int.h"
#include "pffault.h"

extern "C" KQPLAT_API int32_t DOzurChgBSfSY(const VAdirRec* rec, const double tolA[2],
                                           ysrfSP** out) {
    int32_t sts = 0;
    if (out) *out = nullptr;
    if (PfFault("DOzurChgBSfSY", 0, &sts)) return sts;
    if (!out) return DOZUR_ERR_ARG;
    (void)tolA;

    const ysrfSP* face = nullptr;
    int32_t srfside = 0;
    if ((sts = dozurRecordFace(rec, &face, &srfside)) != DOZUR_OK) return sts;

    // A copy of the face's surface, untrimmed.
    ysrfSP* s = dozurFaceSurface(face, srfside);
    if (!s) return DOZUR_ERR_MEM;
    *out = s;
    return DOZUR_OK;
}
