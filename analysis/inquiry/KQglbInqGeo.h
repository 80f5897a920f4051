// The geometry record of one entity read for the quick inquiries: the
// record, its type and its f64 slots, released when the reader goes.
#ifndef KQGLB_ANA_INQGEO_H
#define KQGLB_ANA_INQGEO_H

#include <cstdint>

#include "vadir.h"

namespace kq {

class InqGeo {
public:
    // Reads the record of id; while tracing dumps the id (hexadecimal) and
    // prints the record under title.
    InqGeo(int32_t id, const char* title);
    ~InqGeo();
    InqGeo(const InqGeo&) = delete;
    InqGeo& operator=(const InqGeo&) = delete;

    // Geometry type, 0 when no record was answered.
    int32_t type() const { return rec_ ? rec_->type : 0; }
    // Copies the box at slots k..k+5 (interleaved per axis) into min, max.
    void box(int32_t k, double mn[3], double mx[3]) const;
    // Copies three slots from k.
    void vec(int32_t k, double v[3]) const;

private:
    VAdirRec* rec_ = nullptr;
};

// Dumps two three-value outputs while tracing, then the status.
int32_t inqRet(int32_t sts, const char* l1, const double* v1, const char* l2, const double* v2);

}  // namespace kq

#endif
