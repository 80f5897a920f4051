// Surfaces a loop touches, recorded in the adjacency list.
#include "KQglbEdgInt.h"
#include "KQglbMrg.h"

using namespace kq::oe;

namespace {

// Links the surfaces that meet along a loop's boundaries, from two sources: the partner surface
// wsrfId of a boundary already set not outer, and the shared pieces of a divided one. Both go
// through glbLink, which looks up the two records and passes them to KQglbAddSfInf. The first
// failing link ends the loop, and links made before it stay.
constexpr RsTrcDsc kDsc{74591, "KQglbAddSfRlt"};

srfInf* glbFind(const grpSrfInf* l, int32_t id) {
    for (int32_t i = 0; i < l->numSrf; ++i)
        if (l->srfInfSPP[i] && l->srfInfSPP[i]->srfId == id) return l->srfInfSPP[i];
    return nullptr;
}

int32_t glbLink(const grpSrfInf* l, const SrfIndex* idx, int32_t a, int32_t b) {
    kq::dbgLine("srfId[%d] - [%d]", a, b);
    // Without an index the list is searched from the front. An id found in neither way makes no
    // link and is no error.
    srfInf* ra = idx ? idx->find(a) : glbFind(l, a);
    srfInf* rb = idx ? idx->find(b) : glbFind(l, b);
    if (!ra || !rb) return 0;
    return KQglbAddSfInf(ra, rb);
}

int32_t glbFail(int32_t rc) {
    if (rc == -1) {
        std::printf("\n### %s ERROR(%d): Memory Alloc in %s\n", kDsc.name, -1, "KQglbAddSfInf");
        std::fflush(stdout);
        RsTrcErrSts(ADDSFRLT_LINK);
        return ADDSFRLT_LINK;
    }
    return errIn(kDsc.name, ADDSFRLT_LINK, "KQglbAddSfInf", ADDSFRLT_LINK);
}

}  // namespace

namespace kq::oe {

int32_t addSfRlt(edgLopInf* lop, LopDiv* lopDiv, grpSrfInf** sfInfSPP, const SrfIndex* idx) {
    kq::Frame frm(kDsc);
    if (!lop || !lop->bndSP || !sfInfSPP || !*sfInfSPP || (*sfInfSPP)->numSrf <= 0 || !(*sfInfSPP)->srfInfSPP)
        return frm.ret(ADDSFRLT_OK);
    const grpSrfInf* l = *sfInfSPP;
    for (int32_t i = 0; i < lop->numBnd; ++i) {
        const edgBndInf& b = lop->bndSP[i];
        if (b.outFlg == EDG_OUT_NOT) {
            // Equal surfaces need no link; this also passes over the boundary's division pieces.
            if (b.srfId == b.wsrfId) continue;
            if (int32_t rc = glbLink(l, idx, b.srfId, b.wsrfId); rc != 0) return frm.ret(glbFail(rc));
        }
        const BndDiv* d = lopDiv && lopDiv->bndDivSP && i < lopDiv->numBnd ? &lopDiv->bndDivSP[i] : nullptr;
        // A divnum of 1 means undivided, so there are no pieces to look at.
        if (!d || d->divnum == 1 || !d->outflg) continue;
        for (int32_t j = 0; j < d->divnum; ++j)
            if (d->outflg[j] == DIV_SHARED && d->srfId[j] != b.srfId)
                if (int32_t rc = glbLink(l, idx, b.srfId, d->srfId[j]); rc != 0) return frm.ret(glbFail(rc));
    }
    return frm.ret(ADDSFRLT_OK);
}

}  // namespace kq::oe

extern "C" int32_t KQglbAddSfRlt(edgLopInf* lop, LopDiv* lopDiv, grpSrfInf** sfInfSPP) {
    return addSfRlt(lop, lopDiv, sfInfSPP, nullptr);
}
