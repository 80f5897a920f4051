/*
 * Duplicates a surface together with its kind data, curves, degeneracy values and trimming loops.
 * The kind data is copied first and a new surface record is built around it; the side, box,
 * degeneracy values and loops follow, because they are written into that record. A failed step
 * gives null instead of a partly filled surface, and the source is only read.
 */
#include "fk_int.h"

using namespace fkint;

namespace {

// The copy is bitwise, so a pointer inside the record still leads to the source's data until the
// caller replaces or clears it.
template <class T>
T* glbDupRec(const void* src) {
    auto* d = static_cast<T*>(alloc(sizeof(T)));
    if (d) std::memcpy(d, src, sizeof(T));
    return d;
}

// A copy of the kind data with its curves and arrays; the dgnInf pointer
// is left null for the record builder to fill.
void* glbCopyData(const FkSrfDef* def) {
    switch (def->kind) {
        case FK_SRF_PLANE: return glbDupRec<FkPlnDat>(def->data);
        case FK_SRF_CYL: return glbDupRec<FkCylDat>(def->data);
        case FK_SRF_TABCYL: {
            auto* d = glbDupRec<FkTbcDat>(def->data);
            if (!d) return nullptr;
            d->crv = copyCrv(d->crv);
            if (!d->crv) {
                // Here d->crv is already null and the source keeps its own curve, so only the
                // record itself is released.
                freeArea(d);
                return nullptr;
            }
            return d;
        }
        case FK_SRF_REVOL: {
            auto* d = glbDupRec<FkRvlDat>(def->data);
            if (!d) return nullptr;
            d->dgn = nullptr;
            d->prof = copyCrv(d->prof);
            if (!d->prof) {
                freeArea(d);
                return nullptr;
            }
            return d;
        }
        case FK_SRF_CONE: {
            auto* d = glbDupRec<FkConDat>(def->data);
            if (d) d->dgn = nullptr;
            return d;
        }
        case FK_SRF_SPHERE: {
            auto* d = glbDupRec<FkSphDat>(def->data);
            if (d) d->dgn = nullptr;
            return d;
        }
        case FK_SRF_BSPL: {
            // def->bsp wins over def->data when both are set; glbDgnOf makes the same choice, so
            // net and degeneracy values come from one record.
            const FkBspSrfDat* b = def->bsp ? def->bsp : static_cast<const FkBspSrfDat*>(def->data);
            return newBspSrfDat(b->degU, b->degV, b->ncpU, b->ncpV, b->cpA, b->wflg, b->kntU,
                                b->kntV);
        }
        default: return nullptr;
    }
}

const dgnInf* glbDgnOf(const FkSrfDef* def) {
    switch (def->kind) {
        case FK_SRF_REVOL: return static_cast<const FkRvlDat*>(def->data)->dgn;
        case FK_SRF_CONE: return static_cast<const FkConDat*>(def->data)->dgn;
        case FK_SRF_SPHERE: return static_cast<const FkSphDat*>(def->data)->dgn;
        case FK_SRF_BSPL: return (def->bsp ? def->bsp : static_cast<const FkBspSrfDat*>(def->data))->dgn;
        default: return nullptr;
    }
}

dgnInf* glbDgnOf(FkSrfDef* def) { return const_cast<dgnInf*>(glbDgnOf(const_cast<const FkSrfDef*>(def))); }

// An untrimmed source counts as success and leaves dst untouched. Loops without curves keep their
// place, so loop numbers agree: three loops with an empty second one still give nlop 3.
int32_t glbCopyLoops(const ysrfSP* src, ysrfSP* dst) {
    if (src->nlop <= 0 || !src->lopA) return kOk;
    auto* lopA = static_cast<FkTrmLop*>(alloc(sizeof(FkTrmLop) * src->nlop));
    if (!lopA) return kErrMem;
    for (int32_t i = 0; i < src->nlop; ++i) {
        const FkTrmLop& s = src->lopA[i];
        if (s.ncrv <= 0 || !s.crvA) continue;
        lopA[i].crvA = static_cast<ycrvSP**>(alloc(sizeof(ycrvSP*) * s.ncrv));
        if (!lopA[i].crvA) {
            // The count i + 1 takes in the loop being filled, not just the finished ones.
            freeLoops(i + 1, lopA);
            return kErrMem;
        }
        lopA[i].ncrv = s.ncrv;
        for (int32_t k = 0; k < s.ncrv; ++k) {
            lopA[i].crvA[k] = copyCrv(s.crvA[k]);
            if (!lopA[i].crvA[k]) {
                freeLoops(i + 1, lopA);
                return kErrMem;
            }
        }
    }
    // dst receives the array only once it is complete, so after a failure the caller's freeSrf
    // does not meet loops already released here.
    dst->nlop = src->nlop;
    dst->lopA = lopA;
    return kOk;
}

}  // namespace

extern "C" ysrfSP* FkSrfCopy(const ysrfSP* srf) {
    int32_t sts = 0;
    if (PfFault("FkSrfCopy", 0, &sts)) return nullptr;
    if (!srf || !srf->bsrf_p || !srf->bsrf_p->data) return nullptr;
    const FkSrfDef* def = srf->bsrf_p;
    // Kind data and the record around it.
    void* data = glbCopyData(def);
    if (!data) return nullptr;
    ysrfSP* out = newSrf(def->kind, data, srf->prmA);
    if (!out) return nullptr;
    // Fields of the record and the degeneracy record as they stand.
    out->srfside = srf->srfside;
    out->boxflg = srf->boxflg;
    std::memcpy(out->boxA, srf->boxA, sizeof out->boxA);
    const dgnInf* sd = glbDgnOf(def);
    dgnInf* od = glbDgnOf(out->bsrf_p);
    // The values go into the new surface's own record; sharing the pointer would tie the two
    // surfaces together.
    if (sd && od) *od = *sd;
    // Trimming loops.
    if (glbCopyLoops(srf, out) != kOk) {
        freeSrf(out);
        return nullptr;
    }
    return out;
}
