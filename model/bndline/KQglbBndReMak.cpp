// Repair of face parameters on a collapsed side of a face, where one of
// the two parameters is undefined: it is taken from the neighbours.
#include "KQglbMdl.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {75787, "KQglbBndReMak"};

// The surface's degeneracy record, null for kinds that have none or when
// the kernel keeps none (no side collapses then).
const dgnInf* glbDgn(const ysrfSP* srf) {
    const FkSrfDef* def = srf->bsrf_p;
    if (!def) return nullptr;
    switch (def->kind) {
    case FK_SRF_BSPL: return def->bsp ? def->bsp->dgn : nullptr;
    case FK_SRF_REVOL: return def->data ? static_cast<const FkRvlDat*>(def->data)->dgn : nullptr;
    case FK_SRF_CONE: return def->data ? static_cast<const FkConDat*>(def->data)->dgn : nullptr;
    case FK_SRF_SPHERE: return def->data ? static_cast<const FkSphDat*>(def->data)->dgn : nullptr;
    default: return nullptr;
    }
}

bool glbCollapses(int32_t code) { return code == DGN_START || code == DGN_END || code == DGN_BOTH; }

void glbRepair(bndlinSP* bndP, const ysrfSP* srf, bool leftSide) {
    const dgnInf* dg = glbDgn(srf);
    if (!dg) return;
    // A collapsing u side leaves v undefined there, and the other way round.
    bool cpv = glbCollapses(dg->ucode), cpu = glbCollapses(dg->vcode);
    if (!cpu && !cpv) return;
    bndlinPnt* p = bndP->pntSP;
    int32_t n = bndP->npnt;
    auto flg = [&](int32_t i) { return leftSide ? p[i].lsflg : p[i].rsflg; };
    auto nflg = [&](int32_t i) { return leftSide ? p[i].lnrmflg : p[i].rnrmflg; };
    auto uv = [&](int32_t i) { return leftSide ? p[i].lsprm : p[i].rsprm; };
    for (int32_t i = 0; i < n; ++i) {
        if (flg(i) != 1 || nflg(i) != 2) continue;
        int32_t from = -1;
        if (i == 0) {
            for (int32_t j = 1; j < n && from < 0; ++j)
                if (nflg(j) != 2) from = j;
        } else {
            from = i - 1;
        }
        if (from < 0) continue;
        if (cpu) uv(i)[0] = uv(from)[0];
        if (cpv) uv(i)[1] = uv(from)[1];
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbBndReMak(int32_t lrflg, ysrfSP* lysfSP, ysrfSP* rysfSP,
                                           double* tolA, bndlinSP* bndP) {
    kq::Frame frame(kDsc);
    (void)tolA;

    // Which sides have points on a collapsed side.
    bool lwork = false, rwork = false;
    for (int32_t i = 0; i < bndP->npnt; ++i) {
        const bndlinPnt& p = bndP->pntSP[i];
        if (p.lsflg == 1 && p.lnrmflg == 2) lwork = true;
        if (p.rsflg == 1 && p.rnrmflg == 2) rwork = true;
    }

    // Repair each side on its own.
    if (lwork && (lrflg == BNDFACE_LEFT || lrflg == BNDFACE_BOTH) && lysfSP) glbRepair(bndP, lysfSP, true);
    if (rwork && (lrflg == BNDFACE_RIGHT || lrflg == BNDFACE_BOTH) && rysfSP)
        glbRepair(bndP, rysfSP, false);
    return frame.ret(0);
}
