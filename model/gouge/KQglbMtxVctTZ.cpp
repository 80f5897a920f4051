// Frame whose third row is a given direction.
#include <cmath>

#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {75605, "KQglbMtxVctTZ"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbMtxVctTZ(double* vct, double* mtx) {
    using namespace kq::gau;
    kq::Frame f(kDsc);
    for (int i = 0; i < 16; ++i) mtx[i] = (i % 5 == 0) ? 1.0 : 0.0;
    if (std::fabs(vct[0]) < 1e-14 && std::fabs(vct[1]) < 1e-14 && std::fabs(vct[2]) < 1e-14)
        return f.ret(MTXVCTTZ_ZERO);

    // The test is on the unit vector: a longer vector along +z is still
    // the identity, and a shorter one off +z still gets its frame.
    double z[3];
    unit(vct, z);
    if (std::fabs(1.0 - z[2]) >= 1e-14) {
        double x[3], y[3];
        if (std::fabs(z[0] - 1.0) < 1e-14 || std::fabs(z[0] + 1.0) < 1e-14) {
            x[0] = z[2];
            x[1] = 0.0;
            x[2] = -z[0];
        } else {
            x[0] = 0.0;
            x[1] = -z[2];
            x[2] = z[1];
        }
        cross(z, x, y);
        unit(x, x);
        unit(y, y);
        for (int k = 0; k < 3; ++k) {
            mtx[k] = x[k];
            mtx[4 + k] = y[k];
            mtx[8 + k] = z[k];
        }
    }
    kq::dumpD(" Mtx = ", mtx, 16, 4);
    return f.ret(MTXVCTTZ_OK);
}
