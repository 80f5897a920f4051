// Building, copying and releasing kernel records.
#include <algorithm>

#include "fk_int.h"
#include "fk_rel.h"

namespace fkint {

// Every area of these records is obtained under FK_OWNER and goes back through freeArea.
void* alloc(size_t bytes) { return RsMemCAlloc(FK_OWNER, bytes); }

double* dupArr(const double* src, size_t count) {
    double* p = static_cast<double*>(alloc(count * sizeof(double)));
    // A count of 0 copies nothing, and a failed allocation is passed on as null for the caller to
    // test.
    if (p && count) std::memcpy(p, src, count * sizeof(double));
    return p;
}

// Null is accepted, so the clean-up paths below can release half-built records without testing
// each member.
void freeArea(void* p) {
    if (p) RsMemFree(p);
}

namespace {

void glbFreeBspCrvDat(FkBspCrvDat* b) {
    if (!b) return;
    freeArea(b->cpA);
    freeArea(b->brkA);
    freeArea(b->kntA);
    freeArea(b);
}

// Only the B-spline record owns further arrays; the other kinds are a single area.
void glbFreeCrvData(int32_t kind, void* data) {
    if (kind == FK_CRV_BSPL)
        glbFreeBspCrvDat(static_cast<FkBspCrvDat*>(data));
    else
        freeArea(data);
}

// Serves the flat copy in copyCrv, which asks only for lines, circles and ellipses. B-splines are
// copied array by array instead.
size_t glbCrvDataSize(int32_t kind) {
    switch (kind) {
        case FK_CRV_LINE: return sizeof(FkLinDat);
        case FK_CRV_CIRCLE: return sizeof(FkCirDat);
        case FK_CRV_ELLIPSE: return sizeof(FkElpDat);
        default: return sizeof(FkBspCrvDat);
    }
}

int32_t glbLtyp(int32_t kind) {
    switch (kind) {
        case FK_CRV_LINE: return 5;
        case FK_CRV_CIRCLE: return 2;
        case FK_CRV_ELLIPSE: return 4;
        default: return 6;
    }
}

}  // namespace

// Takes over data in every case: on failure it is released here, so the builders below return the
// result without any clean-up of their own. A null data gives null.
ycrvSP* newCrv(int32_t kind, void* data, double ts, double te) {
    if (!data) return nullptr;
    auto* crv = static_cast<ycrvSP*>(alloc(sizeof(ycrvSP)));
    auto* def = static_cast<FkCrvDef*>(alloc(sizeof(FkCrvDef)));
    auto* trm = static_cast<FkTrim*>(alloc(sizeof(FkTrim)));
    if (!crv || !def || !trm) {
        freeArea(crv);
        freeArea(def);
        freeArea(trm);
        glbFreeCrvData(kind, data);
        return nullptr;
    }
    trm->type = FK_TRM_WHOLE;
    trm->tsprm = ts;
    trm->teprm = te;
    def->kind = kind;
    def->data = data;
    // Definition and curve share this one trim record. freeCrv compares the two pointers so as not
    // to release it twice.
    def->trm = trm;
    crv->def = def;
    crv->ltyp = glbLtyp(kind);
    crv->trm_p = trm;
    crv->boxflg = 0;
    return crv;
}

ycrvSP* newLin(V3 p0, V3 p1) {
    auto* d = static_cast<FkLinDat*>(alloc(sizeof(FkLinDat)));
    if (!d) return nullptr;
    put(p0, d->spnt);
    put(p1, d->epnt);
    d->len = norm(p1 - p0);
    // The unit direction makes the parameter a length: from (0,0,0) to (3,4,0) the direction is
    // (0.6, 0.8, 0) and the range 0..5.
    put(unit(p1 - p0), d->dir);
    return newCrv(FK_CRV_LINE, d, 0.0, d->len);
}

// The axes are stored as given, so the caller has to supply unit vectors at right angles for a
// true circle. t0 and t1 are angles in radians.
ycrvSP* newCir(V3 cen, V3 xax, V3 yax, double rad, double t0, double t1) {
    auto* d = static_cast<FkCirDat*>(alloc(sizeof(FkCirDat)));
    if (!d) return nullptr;
    put(cen, d->cen);
    put(xax, d->xax);
    put(yax, d->yax);
    d->rad = rad;
    return newCrv(FK_CRV_CIRCLE, d, t0, t1);
}

ycrvSP* newElp(V3 cen, V3 xax, V3 yax, double r1, double r2, double t0, double t1) {
    auto* d = static_cast<FkElpDat*>(alloc(sizeof(FkElpDat)));
    if (!d) return nullptr;
    put(cen, d->cen);
    put(xax, d->xax);
    put(yax, d->yax);
    d->rad1 = r1;
    d->rad2 = r2;
    return newCrv(FK_CRV_ELLIPSE, d, t0, t1);
}

// Copies the control points and knots, so the caller keeps its own arrays. With wflg 1 each point
// has 4 doubles, the last being the weight; otherwise 3.
ycrvSP* newBspCrv(int32_t deg, int32_t ncp, const double* cpA, int32_t wflg, const double* kntA) {
    auto* b = static_cast<FkBspCrvDat*>(alloc(sizeof(FkBspCrvDat)));
    if (!b) return nullptr;
    const int32_t stride = wflg == 1 ? 4 : 3;
    // A cubic with 4 control points has 4 + 3 + 1 = 8 knots.
    const int32_t nknt = ncp + deg + 1;
    b->deg = deg;
    b->ncp = ncp;
    b->nknt = nknt;
    b->wflg = wflg == 1 ? 1 : 0;
    b->cpA = dupArr(cpA, static_cast<size_t>(ncp) * stride);
    b->kntA = dupArr(kntA, nknt);
    // There cannot be more distinct breaks than knots, so nknt places are enough.
    b->brkA = static_cast<double*>(alloc(sizeof(double) * nknt));
    if (!b->cpA || !b->kntA || !b->brkA) {
        glbFreeBspCrvDat(b);
        return nullptr;
    }
    // The segments are one fewer than the breaks. copyBspCrvDat counts on this when it copies sgm
    // + 1 of them.
    b->sgm = countBreaks(nknt, kntA, deg, b->brkA) - 1;
    return newCrv(FK_CRV_BSPL, b, kntA[deg], kntA[ncp]);
}

FkBspCrvDat* copyBspCrvDat(const FkBspCrvDat* s) {
    auto* b = static_cast<FkBspCrvDat*>(alloc(sizeof(FkBspCrvDat)));
    if (!b) return nullptr;
    *b = *s;
    const int32_t stride = s->wflg == 1 ? 4 : 3;
    // After the plain copy b still holds the pointers of the source. All three are replaced before
    // the test below, as its clean-up would otherwise release arrays of the source.
    b->cpA = dupArr(s->cpA, static_cast<size_t>(s->ncp) * stride);
    b->kntA = dupArr(s->kntA, s->nknt);
    b->brkA = dupArr(s->brkA, s->sgm + 1);
    if (!b->cpA || !b->kntA || !b->brkA) {
        glbFreeBspCrvDat(b);
        return nullptr;
    }
    return b;
}

// Releases the curve with everything it owns. A trim that belongs to the curve alone goes
// separately; a shared one goes with the definition.
void freeCrv(ycrvSP* crv) {
    if (!crv) return;
    FkCrvDef* def = crv->def;
    if (crv->trm_p && (!def || def->trm != crv->trm_p)) freeArea(crv->trm_p);
    if (def) {
        glbFreeCrvData(def->kind, def->data);
        freeArea(def->trm);
        freeArea(def);
    }
    freeArea(crv);
}

// Makes a copy that shares nothing with the source. Null comes back for an incomplete curve, an
// unknown kind or a failed allocation.
ycrvSP* copyCrv(const ycrvSP* crv) {
    if (!crv || !crv->def || !crv->def->data) return nullptr;
    const FkCrvDef* def = crv->def;
    void* data = nullptr;
    if (def->kind == FK_CRV_BSPL) {
        data = copyBspCrvDat(static_cast<const FkBspCrvDat*>(def->data));
    } else if (def->kind >= FK_CRV_LINE && def->kind <= FK_CRV_ELLIPSE) {
        size_t bytes = glbCrvDataSize(def->kind);
        data = alloc(bytes);
        if (data) std::memcpy(data, def->data, bytes);
    } else {
        return nullptr;
    }
    if (!data) return nullptr;
    ycrvSP* out = newCrv(def->kind, data, 0.0, 0.0);
    if (!out) return nullptr;
    // The copy gets the trim that is in force, the curve's own before that of the definition, in
    // the order crvTrimRange uses. Both its pointers then lead to this single record.
    const FkTrim* trm = crv->trm_p ? crv->trm_p : def->trm;
    if (trm) *out->trm_p = *trm;
    out->ltyp = crv->ltyp;
    out->boxflg = crv->boxflg;
    std::memcpy(out->boxA, crv->boxA, sizeof out->boxA);
    return out;
}

// ---- surfaces ------------------------------------------------------------------

FkBspSrfDat* newBspSrfDat(int32_t degU, int32_t degV, int32_t ncpU, int32_t ncpV,
                          const double* cpA, int32_t wflg, const double* kntU,
                          const double* kntV) {
    auto* b = static_cast<FkBspSrfDat*>(alloc(sizeof(FkBspSrfDat)));
    if (!b) return nullptr;
    const int32_t stride = wflg == 1 ? 4 : 3;
    b->degU = degU;
    b->degV = degV;
    b->ncpU = ncpU;
    b->ncpV = ncpV;
    b->nkntU = ncpU + degU + 1;
    b->nkntV = ncpV + degV + 1;
    b->wflg = wflg == 1 ? 1 : 0;
    // The cast comes first so that the whole product is formed in size_t and not in 32 bits.
    b->cpA = dupArr(cpA, static_cast<size_t>(ncpU) * ncpV * stride);
    b->kntU = dupArr(kntU, b->nkntU);
    b->kntV = dupArr(kntV, b->nkntV);
    b->brkU = static_cast<double*>(alloc(sizeof(double) * b->nkntU));
    b->brkV = static_cast<double*>(alloc(sizeof(double) * b->nkntV));
    if (!b->cpA || !b->kntU || !b->kntV || !b->brkU || !b->brkV) {
        // freeSrfData accepts null members, so it can take the record at whatever stage the
        // allocations stopped.
        freeSrfData(FK_SRF_BSPL, b);
        return nullptr;
    }
    b->sgmU = countBreaks(b->nkntU, kntU, degU, b->brkU) - 1;
    b->sgmV = countBreaks(b->nkntV, kntV, degV, b->brkV) - 1;
    return b;
}

// Releases a data record with what hangs on it: swept curve or profile, arrays and degeneracy
// record. The kind has to be the true one, as it decides how the area is read.
void freeSrfData(int32_t kind, void* data) {
    if (!data) return;
    switch (kind) {
        case FK_SRF_TABCYL: freeCrv(static_cast<FkTbcDat*>(data)->crv); break;
        case FK_SRF_REVOL: {
            auto* d = static_cast<FkRvlDat*>(data);
            freeCrv(d->prof);
            freeArea(d->dgn);
            break;
        }
        case FK_SRF_CONE: freeArea(static_cast<FkConDat*>(data)->dgn); break;
        case FK_SRF_SPHERE: freeArea(static_cast<FkSphDat*>(data)->dgn); break;
        case FK_SRF_BSPL: {
            auto* b = static_cast<FkBspSrfDat*>(data);
            freeArea(b->brkU);
            freeArea(b->brkV);
            freeArea(b->cpA);
            freeArea(b->kntU);
            freeArea(b->kntV);
            freeArea(b->dgn);
            break;
        }
        default: break;
    }
    freeArea(data);
}

void freeLoops(int32_t nlop, FkTrmLop* lopA) {
    if (!lopA) return;
    for (int32_t i = 0; i < nlop; ++i) {
        // A loop without a curve array is passed over, whatever its count says.
        if (!lopA[i].crvA) continue;
        for (int32_t k = 0; k < lopA[i].ncrv; ++k) freeCrv(lopA[i].crvA[k]);
        freeArea(lopA[i].crvA);
    }
    freeArea(lopA);
}

// The loops and the two caches go first, while the definition is still there; the surface record
// itself goes last.
void freeSrf(ysrfSP* srf) {
    if (!srf) return;
    freeLoops(srf->nlop, srf->lopA);
    if (srf->uvc && FkUvCacheFree) FkUvCacheFree(srf->uvc);
    prjCacheFree(srf);
    if (FkSrfDef* def = srf->bsrf_p) {
        if (def->kind == FK_SRF_BSPL) {
            freeSrfData(FK_SRF_BSPL, def->bsp);
            // newSrf sets data and bsp to the same record. Only when they differ is data an area
            // of its own that has to be released.
            if (def->data != def->bsp) freeArea(def->data);
        } else {
            freeSrfData(def->kind, def->data);
        }
        freeArea(def);
    }
    freeArea(srf->prmA);
    freeArea(srf);
}

namespace {

// Gives the place where the kind keeps its degeneracy record, or null for a kind that has none,
// such as planes, cylinders and swept curves.
dgnInf** glbDgnSlot(int32_t kind, void* data) {
    switch (kind) {
        case FK_SRF_REVOL: return &static_cast<FkRvlDat*>(data)->dgn;
        case FK_SRF_CONE: return &static_cast<FkConDat*>(data)->dgn;
        case FK_SRF_SPHERE: return &static_cast<FkSphDat*>(data)->dgn;
        case FK_SRF_BSPL: return &static_cast<FkBspSrfDat*>(data)->dgn;
        default: return nullptr;
    }
}

}  // namespace

// Takes over data as newCrv does: on failure it is released with the rest. Without an area the
// natural one is used, so a plane or a cylinder needs an area from the caller.
ysrfSP* newSrf(int32_t kind, void* data, const double area[4]) {
    if (!data) return nullptr;
    auto* srf = static_cast<ysrfSP*>(alloc(sizeof(ysrfSP)));
    auto* def = static_cast<FkSrfDef*>(alloc(sizeof(FkSrfDef)));
    auto* prm = static_cast<double*>(alloc(4 * sizeof(double)));
    dgnInf** slot = glbDgnSlot(kind, data);
    dgnInf* dgn = slot ? static_cast<dgnInf*>(alloc(sizeof(dgnInf))) : nullptr;
    if (!srf || !def || !prm || (slot && !dgn)) {
        freeArea(srf);
        freeArea(def);
        freeArea(prm);
        // The new record is not yet hung into data at this point, so freeSrfData would not reach
        // it.
        freeArea(dgn);
        freeSrfData(kind, data);
        return nullptr;
    }
    def->kind = kind;
    def->data = data;
    def->rsv = nullptr;
    def->bsp = kind == FK_SRF_BSPL ? static_cast<FkBspSrfDat*>(data) : nullptr;
    srf->bsrf_p = def;
    srf->mtype = kind;
    srf->prmA = prm;
    // From here on the surface owns all its parts, and the failure below needs only freeSrf.
    if (slot) *slot = dgn;
    if (area) {
        std::memcpy(prm, area, 4 * sizeof(double));
    } else if (!srfNatArea(def, prm)) {
        freeSrf(srf);
        return nullptr;
    }
    // This comes last because makeDgn evaluates the surface through def and reads the edges from
    // the filled area.
    if (dgn) makeDgn(def, prm, dgn);
    return srf;
}

}  // namespace fkint

// The release for callers outside, with C linkage. Null is accepted, and the curve's definition,
// data and trim go with it.
extern "C" KQPLAT_API void FkCrvRelease(ycrvSP* crv) { fkint::freeCrv(crv); }
// Also releases the trimming loops and caches of the surface, so no pointer into it may be used
// afterwards.
extern "C" KQPLAT_API void FkSrfRelease(ysrfSP* srf) { fkint::freeSrf(srf); }
