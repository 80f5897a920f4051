// Conversion helpers shared by DOzurChgCrvSY and the surface conversions.
#ifndef KQ_PLATFORM_DOZUR_INT_H
#define KQ_PLATFORM_DOZUR_INT_H

#include <cstdint>

#include "fk.h"
#include "dozur_desc.h"
#include "vadir_geo.h"

// The surface behind a face record, as a status of the conversion:
// DOZUR_ERR_ARG for a null record, DOZUR_ERR_REC for any record that is
// not a face record of the database.
int32_t dozurRecordFace(const VAdirRec* rec, const ysrfSP** srf, int32_t* srfside);

// Untrimmed copy of a face's surface with srfside set; null on failure.
ysrfSP* dozurFaceSurface(const ysrfSP* srf, int32_t srfside);

#endif
