// Release of the surface adjacency list.
#include "KQglbEdgInt.h"

namespace {
constexpr RsTrcDsc kDsc{74593, "KQglbFreSfInf"};

int32_t glbFreeErr(const char* label, int32_t rc) {
    return kq::oe::errIn(kDsc.name, SFINF_FREE, label, rc);
}
}  // namespace

extern "C" int32_t KQglbFreSfInf(grpSrfInf* sfInf) {
    kq::Frame frm(kDsc);
    if (!sfInf) return frm.ret(SFINF_OK);
    // The trace first, while every neighbour still exists: a record's
    // neighbours may come before it in the list and be released already.
    for (int32_t i = 0; kq::dbgOn() && sfInf->srfInfSPP && i < sfInf->numSrf; ++i) {
        const srfInf* r = sfInf->srfInfSPP[i];
        if (!r) continue;
        kq::dbgLine("%d nstsfInfSPP:%p, srfId:%d", i, static_cast<void*>(r->nstsfInfSPP), r->srfId);
        for (int32_t k = 0; k < r->numNst; ++k)
            kq::dbgLine("%d/%d nstsfInfSPP:%p, srfId:%d", k, r->numNst,
                        static_cast<void*>(r->nstsfInfSPP[k]),
                        r->nstsfInfSPP[k] ? r->nstsfInfSPP[k]->srfId : 0);
        kq::dbgLine("%d srfInfSPP:%p", i, static_cast<const void*>(r));
    }
    // Every release is tried: a failing one keeps only its own area.
    int32_t sts = SFINF_OK;
    auto release = [&](void* p, const char* label) {
        if (int32_t rc = RsMemFree(p); rc != 0) sts = glbFreeErr(label, rc);
    };
    for (int32_t i = 0; sfInf->srfInfSPP && i < sfInf->numSrf; ++i) {
        srfInf* r = sfInf->srfInfSPP[i];
        if (!r) continue;
        release(r->nstsfInfSPP, "RsMemFree nstsfInf");
        r->nstsfInfSPP = nullptr;
        r->numNst = 0;
        release(r, "RsMemFree srfInf");
        sfInf->srfInfSPP[i] = nullptr;
    }
    release(sfInf->srfInfSPP, "RsMemFree srfInfPP");
    sfInf->srfInfSPP = nullptr;
    sfInf->numSrf = 0;
    release(sfInf, "RsMemFree grpSrfInf");
    return frm.ret(sts);
}
