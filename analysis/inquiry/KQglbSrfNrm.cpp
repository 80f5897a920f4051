// Normal or axis vector of a surface as its geometry record stores it.
#include "KQglbAna.h"
#include "KQglbInqGeo.h"
#include "KQglbTrc.h"
#include "KQglbUtlSjis.h"

namespace {
const RsTrcDsc kDsc = {75774, "KQglbSrfNrm"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbSrfNrm(int32_t srfid, double nrmA[3]) {
    kq::Frame f(kDsc);
    int32_t sts = INQ_NOTYPE;
    {
        kq::InqGeo g(srfid, kq::utl::kMenJoho);
        // k is the first of three consecutive slots, so VADIR_TYP_PLANE reads 13 to 15. The vector
        // is copied as stored and is not normalised here.
        int32_t k = -1;
        switch (g.type()) {
        case VADIR_TYP_PLANE: k = 13; break;
        case VADIR_TYP_TABCYL: k = 16; break;
        case VADIR_TYP_REVOL: k = 20; break;
        case VADIR_TYP_CYL: k = 26; break;
        case VADIR_TYP_CONE: k = 24; break;
        case VADIR_TYP_SPHERE: k = 25; break;
        case VADIR_TYP_FREE: k = 18; break;
        default: break;
        }
        if (k >= 0 && nrmA) {
            g.vec(k, nrmA);
            sts = INQ_OK;
        }
    }
    // There is only one vector; the null second label makes inqRet skip its second dump, so the
    // null v2 is not read.
    return kq::inqRet(sts, "nrmA = ", nrmA, nullptr, nullptr);
}
