// Edge information of the loops that part each group's target faces from
// the rest, from the edges' stored polylines.
#include "KQglbBldLop.h"
#include "KQglbPlyBld.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74574, "KQglbSetPlTar"};

}  // namespace

extern "C" int32_t KQglbSetPlTar(int32_t numGrpSrf, const int32_t* grpIds, int32_t fd, int32_t maxelt,
                                 const uint8_t* attrP, const void* unused, edgGSfInf* gsf) {
    kq::Frame frm(kDsc);
    (void)unused;
    // The loops around the group's target faces.
    auto loops = [&](int32_t grpId, int32_t* nlop, Area& nedg, Area& edg) {
        const int32_t rc = KQglbGetTarLp(grpId, fd, maxelt, attrP, nlop, nedg.iaddr(), edg.iaddr());
        if (rc < 0) return errCallee(kDsc.name, SETPLTAR_LOOPS, "KQglbGetTarLp", rc);
        return 0;
    };
    // Every boundary a candidate.
    auto flag = [](int32_t, int32_t* flg) {
        *flg = EDG_OUT_CAND;
        return 0;
    };
    const PlyCodes codes{SETPLTAR_LOOPS, "KQglbGetTarLp", SETPLTAR_PLY, SETPLTAR_FREE, "\tlopNo=%d,numedg=%d"};
    return frm.ret(plyBuild(kDsc, codes, numGrpSrf, grpIds, fd, maxelt, attrP, gsf, loops, flag));
}
