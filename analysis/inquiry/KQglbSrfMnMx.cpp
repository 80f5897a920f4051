// Box of a surface as its geometry record stores it.
#include "KQglbAna.h"
#include "KQglbInqGeo.h"
#include "KQglbTrc.h"
#include "KQglbUtlSjis.h"

namespace {
const RsTrcDsc kDsc = {75772, "KQglbSrfMnMx"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbSrfMnMx(int32_t srfid, double minA[3], double maxA[3]) {
    kq::Frame f(kDsc);
    int32_t sts = INQ_NOTYPE;
    {
        // The reader lives in this inner block, so the record is released before the trace output;
        // the box has been copied out by then.
        kq::InqGeo g(srfid, kq::utl::kMenJoho);
        // The first slot depends on the type: k = 1 reads slots 1 to 6, k = 4 reads slots 4 to 9.
        int32_t k = -1;
        switch (g.type()) {
        case VADIR_TYP_PLANE:
        case VADIR_TYP_FREE: k = 1; break;
        case VADIR_TYP_TABCYL:
        case VADIR_TYP_CONE:
        case VADIR_TYP_SPHERE: k = 2; break;
        case VADIR_TYP_REVOL:
        case VADIR_TYP_CYL: k = 4; break;
        default: break;
        }
        if (k >= 0 && minA && maxA) {
            g.box(k, minA, maxA);
            sts = INQ_OK;
        }
    }
    return kq::inqRet(sts, "minA = ", minA, "maxA = ", maxA);
}
