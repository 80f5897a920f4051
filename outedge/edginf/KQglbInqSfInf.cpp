// Surfaces connected to one surface through the adjacency list.
#include "KQglbEdgInt.h"
#include "KQglbMem.h"

namespace {

constexpr RsTrcDsc kDsc{74592, "KQglbInqSfInf"};
constexpr int32_t kWorkStep = 1000;

bool glbHas(int32_t n, const int32_t* ids, int32_t id) {
    for (int32_t i = 0; i < n; ++i)
        if (ids[i] == id) return true;
    return false;
}

void glbDumpIds(int32_t n, const int32_t* ids) {
    for (int32_t i = 0; i < n; ++i) kq::dbgLine("[%d/%d]:srfId = %d", i, n, ids[i]);
}

}  // namespace

extern "C" int32_t KQglbInqSfInf(int32_t srfId, const grpSrfInf* sfInf, int32_t* numP,
                                 int32_t** idsP) {
    kq::Frame frm(kDsc);
    if (!sfInf || sfInf->numSrf == 0 || !numP || !idsP) return frm.ret(SFINF_OK);
    kq::dbgLine("<<< InqSfInf START >>>");
    kq::dbgLine("srfId:%d", srfId);
    glbDumpIds(*numP, *idsP);

    // The start record.
    srfInf* start = nullptr;
    for (int32_t i = 0; i < sfInf->numSrf && !start; ++i)
        if (sfInf->srfInfSPP[i] && sfInf->srfInfSPP[i]->srfId == srfId) start = sfInf->srfInfSPP[i];
    if (!start) return frm.ret(SFINF_OK);

    // Breadth-first walk over a work list that grows in steps.
    int32_t cap = kWorkStep, nwk = 1;
    kq::RsPtr<srfInf*> wk(static_cast<srfInf**>(RsMemCAlloc(kDsc.trcno, sizeof(srfInf*) * cap)));
    if (!wk) return frm.ret(kq::oe::errIn(kDsc.name, SFINF_MEM, "RsMemCAlloc chkPP", 0));
    wk.get()[0] = start;
    for (int32_t w = 0; w < nwk; ++w) {
        srfInf* r = wk.get()[w];
        bool seen = false;
        for (int32_t k = 0; k < w && !seen; ++k) seen = wk.get()[k]->srfId == r->srfId;
        if (seen) continue;
        if (!glbHas(*numP, *idsP, r->srfId)) {
            int32_t* ids = *idsP
                               ? static_cast<int32_t*>(RsMemRealloc(
                                     *idsP, sizeof(int32_t) * static_cast<size_t>(*numP + 1)))
                               : static_cast<int32_t*>(RsMemCAlloc(kDsc.trcno, sizeof(int32_t)));
            if (!ids)
                return frm.ret(kq::oe::errIn(kDsc.name, SFINF_MEM,
                                             *idsP ? "RsMemRealloc srfId" : "RsMemCAlloc srfId", 0));
            ids[*numP] = r->srfId;
            *idsP = ids;
            ++*numP;
        }
        for (int32_t k = 0; k < r->numNst; ++k) {
            srfInf* nb = r->nstsfInfSPP[k];
            if (!nb || glbHas(*numP, *idsP, nb->srfId)) continue;
            if (nwk == cap) {
                auto* g = static_cast<srfInf**>(
                    RsMemRealloc(wk.get(), sizeof(srfInf*) * static_cast<size_t>(cap + kWorkStep)));
                if (!g) return frm.ret(kq::oe::errIn(kDsc.name, SFINF_MEM, "RsMemRealloc chkPP", 0));
                (void)wk.release();
                wk.reset(g);
                cap += kWorkStep;
            }
            wk.get()[nwk++] = nb;
        }
    }
    kq::dbgLine("<<< InqSfInf END >>>");
    glbDumpIds(*numP, *idsP);

    // The work list goes back; a failed release is a failure.
    if (RsMemFree(wk.release()) != 0)
        return frm.ret(kq::oe::errIn(kDsc.name, SFINF_FREE, "RsMemFree chkPP", -2));
    return frm.ret(SFINF_OK);
}
