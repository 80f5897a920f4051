// One face of the model database as a trimmed kernel surface: the face
// record, its loops and their parameter-space data read, converted, and
// every list the database handed out released again. Callers map the step
// that failed to statuses of their own.
#ifndef KQGLB_ANA_FCCNV_H
#define KQGLB_ANA_FCCNV_H

#include <cstdint>

#include "fk.h"

namespace kq {

// The step of the conversion that failed.
enum class FcStep : int32_t {
    None = 0,    // converted
    GetGeo,      // VAdirGetGeo of the face
    InqFacLp,    // VAdirInqFacLp of the face
    AllocCnt,    // the per-loop item counts
    AllocDat,    // the per-loop data lists
    GetLop,      // VAdirGetLop of a loop
    ChgSrf       // DOzurChgSrfSY
};

// Converts face srfid with the tolerance pair tolA; the two per-loop
// arrays are areas of owner. On success *out holds the surface (released
// with EsFreeSrf); on failure *out is null and nothing is held.
FcStep anaFaceConv(int32_t srfid, const double tolA[2], uint32_t owner, ysrfSP** out);

}  // namespace kq

#endif
