// Pin-flag bytes of boundary lines for the plain-polyhedron outlines, read
// from the job's per-line flag array.
#ifndef KQGLB_PH_PIN_H
#define KQGLB_PH_PIN_H

#include <cstdint>

#include "KQglbMdl.h"

namespace kq {

// The job's per-line flags with the id range they cover.
struct PinFlags {
    const uint8_t* flg = nullptr;  // null: the job has none
    int32_t fd = 0;                // file of the lines
    int32_t maxlop = 0;            // element number base of the lines
    int32_t nbnd = 0;              // lines covered
};

// The flags of the current job (flg null when it has none).
PinFlags pinFlags();
// 1 when the line's byte is 1; 0 for other bytes and for ids of another
// file or outside the covered range.
uint8_t pinOf(const PinFlags& p, int32_t bndid);

}  // namespace kq

#endif
