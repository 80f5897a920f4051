// Conversion helpers shared by DOzurChgCrvSY, the surface conversions and
// the database's own record filling.
#ifndef KQ_PLATFORM_DOZUR_INT_H
#define KQ_PLATFORM_DOZUR_INT_H

#include <cstdint>

#include "fk.h"
#include "vadir_db.h"

// Kernel curve of a stored curve description of file fd (reversed: the
// curve run backwards over the reflected range). 0 made, DOZUR_DEGENERATE
// for a zero-length curve (nothing made), negative on failure.
int32_t dozurDescCurve(int32_t fd, const vadb::CrvDesc& c, bool reversed, ycrvSP** out);

// Untrimmed copy of a face's surface with srfside set; null on failure.
ysrfSP* dozurFaceSurface(const vadb::Ent& e);

// Status of a conversion that found no usable record.
int32_t dozurRecordStatus(const VAdirRec* rec, vadb::Kind want, vadb::Ent* e, int32_t* sense);

#endif
