// Surfaces connected to one surface through the adjacency list.
#include <climits>

#include "KQglbEdgInt.h"
#include "KQglbMem.h"

namespace {

constexpr RsTrcDsc kDsc{74592, "KQglbInqSfInf"};
constexpr int32_t kWorkStep = 1000;

// A set of surface ids: open addressing over a power-of-two table.
constexpr int64_t kFreeSlot = INT64_MIN;
struct IdSet {
    int64_t* slot;
    uint32_t mask;
    uint32_t home(int32_t id) const { return (static_cast<uint32_t>(id) * 2654435761u) & mask; }
    bool has(int32_t id) const {
        for (uint32_t i = home(id);; i = (i + 1) & mask) {
            if (slot[i] == kFreeSlot) return false;
            if (slot[i] == id) return true;
        }
    }
    void add(int32_t id) {
        uint32_t i = home(id);
        while (slot[i] != kFreeSlot && slot[i] != id) i = (i + 1) & mask;
        slot[i] = id;
    }
};

bool glbHas(int32_t n, const int32_t* ids, int32_t id) {
    for (int32_t i = 0; i < n; ++i)
        if (ids[i] == id) return true;
    return false;
}

void glbDumpIds(int32_t n, const int32_t* ids) {
    if (!kq::dbgOn()) return;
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

    // The usual case once a loop's first surface was asked for: the start
    // and its neighbours are listed already, so the walk would end at the
    // start and add nothing.
    bool done = glbHas(*numP, *idsP, start->srfId);
    for (int32_t k = 0; done && k < start->numNst; ++k)
        done = !start->nstsfInfSPP[k] || glbHas(*numP, *idsP, start->nstsfInfSPP[k]->srfId);
    if (done) {
        kq::dbgLine("<<< InqSfInf END >>>");
        glbDumpIds(*numP, *idsP);
        return frm.ret(SFINF_OK);
    }

    // Breadth-first walk over a work list that grows in steps. The same
    // area starts with a hash set of the ids in the caller's list, so that
    // a membership test does not scan the list: a walk over many
    // surfaces would otherwise cost the square of their number.
    const int32_t most = *numP + sfInf->numSrf;
    int32_t tsize = 16;
    while (tsize < 2 * most) tsize *= 2;
    int32_t cap = kWorkStep, nwk = 1;
    kq::RsPtr<int64_t> area(static_cast<int64_t*>(
        RsMemAlloc(kDsc.trcno, sizeof(int64_t) * static_cast<size_t>(tsize) + sizeof(srfInf*) * cap)));
    if (!area) return frm.ret(kq::oe::errIn(kDsc.name, SFINF_MEM, "RsMemCAlloc chkPP", 0));
    IdSet listed{area.get(), static_cast<uint32_t>(tsize - 1)};
    for (int32_t k = 0; k < tsize; ++k) area.get()[k] = kFreeSlot;
    for (int32_t i = 0; i < *numP; ++i) listed.add((*idsP)[i]);
    auto wk = [&]() { return reinterpret_cast<srfInf**>(area.get() + tsize); };
    wk()[0] = start;
    for (int32_t w = 0; w < nwk; ++w) {
        srfInf* r = wk()[w];
        // A later entry was not in the caller's list when it was queued;
        // it is there now exactly when an earlier entry of the same surface
        // was walked, so that entry is skipped. The start is always walked.
        const bool has = listed.has(r->srfId);
        if (w > 0 && has) continue;
        if (!has) {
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
            listed.add(r->srfId);
        }
        for (int32_t k = 0; k < r->numNst; ++k) {
            srfInf* nb = r->nstsfInfSPP[k];
            if (!nb || listed.has(nb->srfId)) continue;
            if (nwk == cap) {
                auto* g = static_cast<int64_t*>(RsMemRealloc(
                    area.get(), sizeof(int64_t) * static_cast<size_t>(tsize) +
                                    sizeof(srfInf*) * static_cast<size_t>(cap + kWorkStep)));
                if (!g) return frm.ret(kq::oe::errIn(kDsc.name, SFINF_MEM, "RsMemRealloc chkPP", 0));
                (void)area.release();
                area.reset(g);
                listed.slot = g;
                cap += kWorkStep;
            }
            wk()[nwk++] = nb;
        }
    }
    kq::dbgLine("<<< InqSfInf END >>>");
    glbDumpIds(*numP, *idsP);

    // The work list goes back; a failed release is a failure.
    if (RsMemFree(area.release()) != 0)
        return frm.ret(kq::oe::errIn(kDsc.name, SFINF_FREE, "RsMemFree chkPP", -2));
    return frm.ret(SFINF_OK);
}
