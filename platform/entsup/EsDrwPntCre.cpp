/*
 * Records a point entity by copying the record's attributes and coordinates, so later changes to
 * the record do not reach it. An injected fault is reported before the null check.
 */
#include "es_drw.h"
#include "pffault.h"

extern "C" KQPLAT_API int32_t EsDrwPntCre(EsPntRec* rec, int32_t a, int32_t b, int32_t c,
                                          int32_t d, int32_t e, int32_t* out) {
    (void)a, (void)b, (void)c, (void)d, (void)e;
    int32_t sts = 0;
    if (PfFault("EsDrwPntCre", 0, &sts)) return sts;
    if (!rec) return -1;
    EsDrwEnt en{};
    en.what = 2;
    en.kind = rec->kind;
    en.colour = rec->colour;
    en.style1 = rec->style1;
    en.style2 = rec->style2;
    for (int k = 0; k < 3; ++k) en.pnt[k] = rec->pnt[k];
    const int32_t id = esint::drwRecord(en);
    if (out) *out = id;
    return 0;
}
