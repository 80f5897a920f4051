// Flatness along the line: where the two faces' offset points coincide.
#include "KQglbBdInt.h"

namespace {
const RsTrcDsc kDsc = {78422, "KQglbBdFltChk"};
}

extern "C" int32_t KQglbBdFltChk(bndlinSP* line, int32_t ofsdir, double ofsval, double* tolA,
                                 int32_t* chkflgP) {
    using namespace kq::bd;
    kq::Frame frm(kDsc);
    if (chkflgP) *chkflgP = BD_CHK_NONE;
    if (!line || !chkflgP || !tolA || line->lsfid == 0 || line->rsfid == 0 || !line->pntSP)
        return frm.ret(BDFLTCHK_ONESIDED);
    // Degenerate normals are looked for along the whole line first, so that one such point
    // outweighs any number of coinciding ones.
    for (int32_t i = 0; i < line->npnt; ++i) {
        const bndlinPnt& p = line->pntSP[i];
        if (p.lnrmflg == 2 || p.rnrmflg == 2) {
            kq::dbgLine("(%3d)pntA = %g %g %g", i, p.pntA[0], p.pntA[1], p.pntA[2]);
            *chkflgP = BD_CHK_DEGEN;
            return frm.ret(BDFLTCHK_OK);
        }
    }
    const double sg = ofsdir == BD_OFS_ALONG ? 1.0 : -1.0;
    int32_t cnt = 0;
    for (int32_t i = 0; i < line->npnt; ++i) {
        const bndlinPnt& p = line->pntSP[i];
        double d[3];
        // The boundary point cancels out of the difference of the two offset points. With ofsval 5
        // and normals 0.001 apart the distance is 0.005, which counts as coinciding under a limit
        // of 0.01. An offset of 0 makes every distance 0.
        for (int k = 0; k < 3; ++k) d[k] = sg * ofsval * (p.lsnrmA[k] - p.rsnrmA[k]);
        if (len(d) < tolA[0]) ++cnt;
    }
    *chkflgP = cnt == line->npnt ? BD_CHK_FLAT : cnt > 0 ? BD_CHK_SOME : BD_CHK_NONE;
    return frm.ret(BDFLTCHK_OK);
}
