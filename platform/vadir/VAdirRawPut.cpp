/*
 * Passes its arguments unchanged to vadb::extPutGeo and returns that call's status.
 */
#include "vadir.h"
#include "vadir_ext.h"

extern "C" KQPLAT_API int32_t VAdirRawPut(int32_t fd, int32_t type, const double* slots,
                                          int32_t nslot) {
    return vadb::extPutGeo(fd, type, slots, nslot);
}
