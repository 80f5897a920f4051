// Start and end point of a curve as its geometry record stores them.
#include "KQglbAna.h"
#include "KQglbInqGeo.h"
#include "KQglbTrc.h"
#include "KQglbUtlSjis.h"

namespace {
const RsTrcDsc kDsc = {75770, "KQglbCrvStEt"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbCrvStEt(int32_t crvid, double spntA[3], double epntA[3]) {
    kq::Frame f(kDsc);
    int32_t sts = INQ_NOTYPE;
    {
        kq::InqGeo g(crvid, kq::utl::kSenJoho);
        // Types without a case, VADIR_TYP_CIRCLE and VADIR_TYP_ELLIPSE among them, keep -1 and are
        // answered with INQ_NOTYPE.
        int32_t k = -1;
        switch (g.type()) {
        case VADIR_TYP_LINE: k = 9; break;
        case VADIR_TYP_ARC: k = 16; break;
        case VADIR_TYP_ELPARC: k = 20; break;
        case VADIR_TYP_BSPL: k = 11; break;
        default: break;
        }
        if (k >= 0 && spntA && epntA) {
            g.vec(k, spntA);
            // The end point directly follows the start: VADIR_TYP_LINE has its start in slots 9 to
            // 11 and its end in 12 to 14.
            g.vec(k + 3, epntA);
            sts = INQ_OK;
        }
    }
    return kq::inqRet(sts, "spntA = ", spntA, "epntA = ", epntA);
}
