// Points of one model edge along its curve.
#include "KQglbEdgInt.h"
#include "dozur.h"
#include "entsup.h"
#include "fk.h"
#include "vadir.h"

namespace {

constexpr RsTrcDsc kDsc{579119, "KQglbChgCrvPt"};
constexpr double kTol[2] = {0.01, 0.0015};
constexpr int32_t kMaxPnt = 100000;

}  // namespace

extern "C" int32_t KQglbChgCrvPt(int32_t edgId, int32_t* npntP, double** pntsP) {
    kq::Frame frm(kDsc);
    if (npntP) *npntP = 0;
    if (pntsP) *pntsP = nullptr;
    if (!npntP || !pntsP) return frm.ret(CHGCRVPT_TOP, "status =");

    // Records, curve and points; the releases below always run.
    int32_t sts = CHGCRVPT_OK;
    VAdirRec *top = nullptr, *geo = nullptr;
    ycrvSP* crv = nullptr;
    double *pts = nullptr, *prm = nullptr;
    int32_t n = 0, unread = 0;
    if (VAdirGetTop(edgId, &top) != 0 || !top) {
        sts = CHGCRVPT_TOP;
    } else if (VAdirGetGeo(static_cast<const VAdirTopDat*>(top->data)->crvId, 1, &geo) != 0 || !geo) {
        sts = CHGCRVPT_GEO;
    } else if (DOzurChgCrvSY(geo, kTol, &crv) != 0 || !crv) {
        sts = CHGCRVPT_CONV;
    } else if (FkCrvPlyApx(crv, 1, 0.0, 0.0, 0, 0.0, 0, kTol, kMaxPnt, &unread, &n, &pts, &prm) != 0) {
        sts = CHGCRVPT_APX;
    }
    if (top && VAdirWkFree01(1, reinterpret_cast<void**>(&top)) != 0 && sts == 0) sts = CHGCRVPT_FREETOP;
    if (geo && VAdirWkFree01(1, reinterpret_cast<void**>(&geo)) != 0 && sts == 0) sts = CHGCRVPT_FREEGEO;
    EsFreeCrv(crv);
    if (prm) EsFreeWork(prm);
    // Points go to the caller only with success; a capped or failed line,
    // or a failed release, takes them back.
    if (sts != CHGCRVPT_OK) {
        if (pts) EsFreeWork(pts);
        return frm.ret(sts, "status =");
    }
    *npntP = n;
    *pntsP = pts;
    return frm.ret(sts, "status =");
}
