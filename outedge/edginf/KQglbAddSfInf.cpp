// Links two surface records of the adjacency list as neighbours.
#include "KQglbEdgInt.h"

namespace {

constexpr RsTrcDsc kDsc{74590, "KQglbAddSfInf"};

// Appends nb to a's neighbours unless a surface of its id is listed.
int32_t glbAddNst(srfInf* a, srfInf* nb) {
    if (a->numNst <= 0 || !a->nstsfInfSPP) {
        auto* lst = static_cast<srfInf**>(RsMemAlloc(kDsc.trcno, sizeof(srfInf*)));
        if (!lst) return kq::oe::errIn(kDsc.name, SFINF_MEM, "RsMemAlloc nstsfInf", 0);
        lst[0] = nb;
        a->nstsfInfSPP = lst;
        a->numNst = 1;
        return SFINF_OK;
    }
    for (int32_t i = 0; i < a->numNst; ++i)
        if (a->nstsfInfSPP[i] && a->nstsfInfSPP[i]->srfId == nb->srfId) return SFINF_OK;
    auto* lst = static_cast<srfInf**>(
        RsMemRealloc(a->nstsfInfSPP, sizeof(srfInf*) * static_cast<size_t>(a->numNst + 1)));
    if (!lst) return kq::oe::errIn(kDsc.name, SFINF_MEM, "RsMemRealloc nstsfInf", 0);
    lst[a->numNst] = nb;
    a->nstsfInfSPP = lst;
    a->numNst++;
    return SFINF_OK;
}

}  // namespace

extern "C" int32_t KQglbAddSfInf(srfInf* a, srfInf* b) {
    kq::Frame frm(kDsc);
    if (!a || !b) return frm.ret(SFINF_OK);
    kq::dbgLine("srfId:%d, wsrfId:%d", a->srfId, b->srfId);
    int32_t sts = glbAddNst(a, b);
    if (sts == SFINF_OK) sts = glbAddNst(b, a);
    return frm.ret(sts);
}
