#include "pffault.h"
#include "vadir.h"

// The working matrix is the only state of this operation; it belongs to the
// process like the database itself.
namespace {

double gMtx[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

extern "C" KQPLAT_API int32_t VAdirGetMtx02(double m[16]) {
    int32_t sts = 0;
    if (PfFault("VAdirGetMtx02", 0, &sts)) return sts;
    if (!m) return VADIR_ERR_ARG;
    for (int k = 0; k < 16; ++k) m[k] = gMtx[k];
    return VADIR_OK;
}

extern "C" KQPLAT_API void VAdirSetMtx02(const double m[16]) {
    for (int k = 0; k < 16; ++k) gMtx[k] = m ? m[k] : (k % 5 == 0 ? 1.0 : 0.0);
}
