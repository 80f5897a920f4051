/* Release of kernel records part by part, for the entity library: the
 * public way to release a curve or a surface is EsFreeCrv / EsFreeSrf
 * (entsup.h), which hand the record to these. Null is accepted. */
#ifndef KQ_PLATFORM_FK_REL_H
#define KQ_PLATFORM_FK_REL_H

#include "fk.h"
#include "kqplat_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The curve, its definition, kind data and trim block. */
KQPLAT_API void FkCrvRelease(ycrvSP* crv);
/* The surface, its definition, kind data, degeneracy record, trimming
 * loops and their curves, and the inside-test and projection caches. */
KQPLAT_API void FkSrfRelease(ysrfSP* srf);

#ifdef __cplusplus
}
#endif

#endif
