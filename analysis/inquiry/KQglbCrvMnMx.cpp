// Box of a curve as its geometry record stores it.
#include "KQglbAna.h"
#include "KQglbInqGeo.h"
#include "KQglbTrc.h"
#include "KQglbUtlSjis.h"

namespace {
const RsTrcDsc kDsc = {75771, "KQglbCrvMnMx"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbCrvMnMx(int32_t crvid, double minA[3], double maxA[3]) {
    kq::Frame f(kDsc);
    int32_t sts = INQ_NOTYPE;
    {
        kq::InqGeo g(crvid, kq::utl::kSenJoho);
        // k is the first box slot for the type. It stays -1 for a type without a case, which
        // leaves both outputs untouched.
        int32_t k = -1;
        switch (g.type()) {
        case VADIR_TYP_CRV_UV:
        case VADIR_TYP_BSPL: k = 1; break;
        case VADIR_TYP_LINE:
        case VADIR_TYP_CIRCLE:
        case VADIR_TYP_ARC:
        case VADIR_TYP_ELLIPSE:
        case VADIR_TYP_ELPARC: k = 3; break;
        default: break;
        }
        // A null output pointer gives the same INQ_NOTYPE as a type without a case.
        if (k >= 0 && minA && maxA) {
            g.box(k, minA, maxA);
            sts = INQ_OK;
        }
    }
    return kq::inqRet(sts, "minA = ", minA, "maxA = ", maxA);
}
