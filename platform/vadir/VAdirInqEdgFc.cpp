/*
 * Answers the ids of the faces to the right and left of an edge. The outputs out2 and out4 may be
 * null and receive nothing but 0.
 */
#include "pffault.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirInqEdgFc(int32_t edge, int32_t* right, int32_t* out2,
                                           int32_t* left, int32_t* out4) {
    int32_t sts = 0;
    // Clearing comes before the fault check, so a failed call leaves zeros behind.
    for (int32_t* p : {right, out2, left, out4})
        if (p) *p = 0;
    if (PfFault("VAdirInqEdgFc", edge, &sts)) return sts;
    if (!right || !left) return VADIR_ERR_ARG;

    vadb::Ent e = vadb::find(edge);
    if (e.kind != vadb::Kind::Edge) return VADIR_ERR_NOREC;

    // A missing side answers 0 (a free edge).
    const vadb::EdgeRec& er = e.f->edges[e.idx];
    if (er.rface >= 0) *right = vadb::idOf(e.fd, vadb::Kind::Face, er.rface);
    if (er.lface >= 0) *left = vadb::idOf(e.fd, vadb::Kind::Face, er.lface);
    return VADIR_OK;
}
