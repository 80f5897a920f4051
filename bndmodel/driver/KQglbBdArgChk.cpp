// Argument rules of the boundary-model entry; the first rule that refuses
// names itself in errtyp.
#include "KQglbBdInt.h"
#include "dodad.h"

namespace {
const RsTrcDsc kDsc = {78414, "KQglbBdArgChk"};

// Returns the number of the first rule that refuses, or 0. The order of the tests decides which
// number a caller sees when several rules are broken, and the numbers do not follow that order: 15
// is tested between 5 and 6.
int32_t glbRule(int32_t lsfid, int32_t rsfid, int32_t ofsdir, double ofsval, int32_t cretyp,
                int32_t cretyp2, int32_t cretyp3, int32_t prdflg, double uplval, double uprval,
                double chktol) {
    // A one-sided request needs its own face; a two-sided one gets by with either. With lsfid 0
    // and rsfid 7, BD_LEFT is refused and BD_BOTH passes.
    if ((lsfid == 0 && (rsfid == 0 || cretyp == BD_LEFT)) || (rsfid == 0 && cretyp == BD_RIGHT)) return 1;
    if (ofsdir < 1 || ofsdir > 3) return 2;
    // Written as a negation so that NaN is refused too. Direction 3 does not look at ofsval.
    if ((ofsdir == 1 || ofsdir == 2) && !(ofsval >= 0.0)) return 3;
    if (cretyp < 0 || cretyp > 2) return 4;
    if (cretyp2 != 0 && cretyp2 != 1) return 5;
    if (cretyp3 != 0 && cretyp3 != 1) return 15;
    if (prdflg < 0 || prdflg > 6) return 6;
    if (uplval > 0.0 && uprval > 0.0) return 7;
    // NaN refuses like any chord tolerance that is not above 0.
    if (!(chktol > 0.0)) return 8;
    if (cretyp2 == 1) {
        if (cretyp == BD_BOTH && lsfid != 0 && rsfid != 0) return 9;
        if (prdflg == 1) return 11;
        if (uplval > 0.0) return 12;
        if (uprval > 0.0) return 13;
    }
    const camSet* cs = KQjobdCommon.camSetSP;
    const bool noFlags = !cs || !cs->flgInfSP || !cs->flgInfSP->ofsFlgP;
    // Without offset, extension or drop there is work left only if faces may carry offset flags,
    // so the request is refused when no flag table exists.
    if (ofsdir == BD_OFS_NONE && noFlags && !(uplval > 0.0) && !(uprval > 0.0) && prdflg == 0) return 14;
    return 0;
}

}  // namespace

extern "C" int32_t KQglbBdArgChk(int32_t bndid, int32_t lsfid, int32_t rsfid, int32_t ofsdir,
                                 double ofsval, int32_t cretyp, int32_t cretyp2, int32_t cretyp3,
                                 int32_t prdflg, double prdpos, double uplval, double uprval,
                                 double chktol, int32_t* errtypP) {
    kq::Frame frm(kDsc);
    kq::dbgLine("bndid:%d lsfid:%d rsfid:%d ofsdir:%d ofsval:%f", bndid, lsfid, rsfid, ofsdir, ofsval);
    kq::dbgLine("cretyp:%d cretyp2:%d cretyp3:%d prdflg:%d prdpos:%f uplval:%f uprval:%f chktol:%f",
                cretyp, cretyp2, cretyp3, prdflg, prdpos, uplval, uprval, chktol);
    const int32_t e = glbRule(lsfid, rsfid, ofsdir, ofsval, cretyp, cretyp2, cretyp3, prdflg,
                              uplval, uprval, chktol);
    // Stored on success as well, where it is 0; errtypP may be null.
    if (errtypP) *errtypP = e;
    kq::dumpI("*errtypP = ", e);
    return frm.ret(e == 0 ? BDARGCHK_OK : BDARGCHK_REFUSED);
}
