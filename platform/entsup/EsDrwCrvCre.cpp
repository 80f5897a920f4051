/*
 * Records a curve entity from its header: attributes, curve kind, end points and, for a circle,
 * centre, radius, normal and swept angle. Both outputs receive the same entity number, and either
 * may be null.
 */
#include "es_drw.h"
#include "pffault.h"

// The entity is recorded with the geometry of its trimmed curve.
extern "C" KQPLAT_API int32_t EsDrwCrvCre(EsCrvHdr* hdr, int32_t a, int32_t b, int32_t c,
                                          int32_t d, int32_t e, int32_t* out1, int32_t* out2) {
    (void)a, (void)b, (void)c, (void)d, (void)e;
    int32_t sts = 0;
    if (PfFault("EsDrwCrvCre", 0, &sts)) return sts;
    if (!hdr || !hdr->crv || !hdr->crv->def) return -1;
    // Zero-filled, so the circle fields stay 0 for other curves.
    EsDrwEnt en{};
    en.what = 1;
    en.kind = hdr->kind;
    en.colour = hdr->colour;
    en.style1 = hdr->style1;
    en.style2 = hdr->style2;
    en.crvkind = hdr->crv->def->kind;
    FkCrvEndPnt(hdr->crv, 0, en.sp);
    FkCrvEndPnt(hdr->crv, 1, en.ep);
    if (en.crvkind == FK_CRV_CIRCLE && hdr->crv->def->data) {
        const auto* cd = static_cast<const FkCirDat*>(hdr->crv->def->data);
        for (int k = 0; k < 3; ++k) en.cen[k] = cd->cen[k];
        en.rad = cd->rad;
        // The arc turns about X × Y of its frame.
        en.nrm[0] = cd->xax[1] * cd->yax[2] - cd->xax[2] * cd->yax[1];
        en.nrm[1] = cd->xax[2] * cd->yax[0] - cd->xax[0] * cd->yax[2];
        en.nrm[2] = cd->xax[0] * cd->yax[1] - cd->xax[1] * cd->yax[0];
        double ts = 0.0, te = 0.0;
        FkCrvPrmRng(hdr->crv, &ts, &te);
        // The parameter of a circle is its angle, so a quarter arc from 0 gives π/2.
        en.sweep = te - ts;
    }
    const int32_t id = esint::drwRecord(en);
    if (out1) *out1 = id;
    if (out2) *out2 = id;
    return 0;
}
