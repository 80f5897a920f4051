#include "dozur.h"
#include "dozur_int.h"
#include "pffault.h"

extern "C" KQPLAT_API int32_t DOzurChgCrvSY(const VAdirRec* rec, const double tolA[2],
                                           ycrvSP** out) {
    int32_t sts = 0;
    if (out) *out = nullptr;
    if (PfFault("DOzurChgCrvSY", 0, &sts)) return sts;
    if (!out) return DOZUR_ERR_ARG;
    (void)tolA;  // the conversion is exact: no tolerance changes the curve

    // The curve the record stands for, and its sense.
    if (!rec) return DOZUR_ERR_ARG;
    const vadb::CrvDesc* desc = nullptr;
    const ysrfSP* uvSrf = nullptr;
    int32_t sense = 1;
    if (vadb::recordCurve(rec, &desc, &sense, &uvSrf) != VADIR_OK) return DOZUR_ERR_REC;

    // One construction per form, the same on every call.
    ycrvSP* crv = nullptr;
    sts = dozurDescCurve(*desc, uvSrf, sense == 2, &crv);
    if (sts != DOZUR_OK) return sts;
    *out = crv;
    return DOZUR_OK;
}
