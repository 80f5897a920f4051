// Previous or next point of a point in its closed loop.
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77792, "KQglbEPlyFBPt"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbEPlyFBPt(etmpPly* ply, int32_t dir, int32_t* pntno, int32_t* toptyp,
                                           int32_t* topid, int32_t* nbno, int32_t* nbtyp,
                                           int32_t* nbid) {
    kq::Frame f(kDsc);
    *toptyp = *topid = *nbno = *nbtyp = *nbid = 0;
    const int32_t n = ply ? ply->pntnum : 0;
    int32_t no = *pntno;
    if (no < 1 || no > n) return f.ret(0);

    // A loop's first point stands for its closing point going backwards,
    // the closing point for the first going forwards.
    const etmpPnt* p = &ply->tpntSP[no - 1];
    if (dir == 0) {
        if (p->seflg == 1 && p->seno >= 1 && p->seno <= n) no = p->seno;
    } else if (p->seflg == 2 && p->seno >= 1 && p->seno <= n) {
        no = p->seno;
    }
    *pntno = no;
    p = &ply->tpntSP[no - 1];
    *toptyp = p->toptyp;
    *topid = p->topid;

    // The neighbour; one beyond the polyline's ends is none.
    const int32_t nb = dir == 0 ? no - 1 : no + 1;
    if (nb >= 1 && nb <= n) {
        *nbno = nb;
        *nbtyp = ply->tpntSP[nb - 1].toptyp;
        *nbid = ply->tpntSP[nb - 1].topid;
    }
    return f.ret(0);
}
