// Kind-2 model assembly: stations are the grid's columns, section points
// its rows, one boundary point per station from the base polyline.
#include "KQglbBdMdlBlk.h"

namespace {
const RsTrcDsc kDsc = {78412, "KQglbBdMdlChg"};
}

extern "C" int32_t KQglbBdMdlChg(itphdrSP* hdr, plylinSP* base, int32_t bndid, int32_t lsfid,
                                 int32_t rsfid, int32_t svtxid, int32_t evtxid, int32_t ofsdir,
                                 mdlSP** bndmdlSPP) {
    using namespace kq::bd;
    kq::Frame frm(kDsc);
    if (bndmdlSPP) *bndmdlSPP = nullptr;
    if (!hdr || !hdr->itpLinSP || !base || !bndmdlSPP || hdr->itpnum < 1 ||
        hdr->itpnum != base->npnt)
        return frm.ret(BDMDLCHG_ARG);
    KQglbBdItpSnp("##### itphdrSP_IN [KQglbBdMdlChg] #####", hdr);
    const int32_t S = hdr->itpnum, P = hdr->itpLinSP[0].npnt;
    // Every section must fill its grid column: a drop that lengthened some
    // sections only (positions 5 and 6) is refused, never read short.
    for (int32_t i = 0; i < S; ++i)
        if (hdr->itpLinSP[i].npnt != P || !hdr->itpLinSP[i].spntSP) return frm.ret(BDMDLCHG_ARG);
    if (P < 1) return frm.ret(BDMDLCHG_ARG);
    kq::dbgLine("bndid=%d ofsdir=%d", bndid, ofsdir);
    kq::dbgLine("    lsfid=%d rsfid=%d svtxid=%d evtxid=%d", lsfid, rsfid, svtxid, evtxid);
    kq::dbgLine("unum=%d vnum=%d mdlsiz=%d", S, P,
                int32_t(128 + 16 * 2 * (S - 1) * (P - 1) + 48 * S * P + 80 * S));
    Kind2 k2;
    if (!k2.alloc(S, P, S)) return frm.ret(BDMDLCHG_NOMEM);
    const double nz = ofsdir == BD_OFS_AGAINST ? -1.0 : 1.0;
    for (int32_t i = 0; i < S; ++i) {
        const itpPnt* q = hdr->itpLinSP[i].spntSP;
        for (int32_t j = 0; j < P && q; ++j, q = q->next) {
            mdlVtx& v = k2.vtx[j * S + i];
            copy3(q->pntA, v.pntA);
            set3(v.nrmA, 0, 0, nz);
        }
    }
    k2.faces();
    const plyPnt* b = base->spntSP;
    for (int32_t k = 0; k < S && b; ++k, b = b->next) k2.bptFrom(k, b, hdr->itpLinSP[k].gujFlg);
    mdlSP* m = k2.take(bndid, lsfid, rsfid, svtxid, evtxid);
    KQglbNMdlSnp("##### bndmdlSPP_OUT [KQglbfBdMdlChg] #####", m);
    *bndmdlSPP = m;
    return frm.ret(BDMDLCHG_OK);
}
