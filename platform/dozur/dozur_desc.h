// The conversion of one curve description of the model database
// (vadir_geo.h) without a record: the kernel curve DOzurChgCrvSY makes of
// the description's curve record, for the builders that fill the database
// and need the converted curve (its ends, its parameter range) before any
// record exists. Asks no fault injection.
#ifndef KQ_PLATFORM_DOZUR_DESC_H
#define KQ_PLATFORM_DOZUR_DESC_H

#include <cstdint>

#include "fk.h"
#include "kqplat_api.h"
#include "vadir_geo.h"

// reversed: the curve run backwards over the reflected range. uvSrf: the
// surface of the face a uv form is given in (not read for the other
// forms). 0 made (*out released with EsFreeCrv), DOZUR_DEGENERATE for a
// zero-length curve (nothing made), DOZUR_ERR_REC for a uv form without
// its surface, DOZUR_ERR_KERNEL when a kernel constructor fails.
KQPLAT_API int32_t dozurDescCurve(const vadb::CrvDesc& c, const ysrfSP* uvSrf, bool reversed,
                                  ycrvSP** out);

#endif
