/*
 * Maps an id to its type code: stored with the record for faces, fixed for loops, edges and
 * vertices, and worked out from the curve's form for curves.
 */
#include "pffault.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirInqTyp(int32_t id, int32_t* type) {
    int32_t sts = 0;
    if (type) *type = 0;
    if (PfFault("VAdirInqTyp", id, &sts)) return sts;
    if (!type) return VADIR_ERR_ARG;

    vadb::Ent e = vadb::find(id);
    switch (e.kind) {
    case vadb::Kind::Face: *type = e.f->faces[e.idx].rectype; break;
    case vadb::Kind::Loop: *type = VADIR_TYP_LOOP; break;
    case vadb::Kind::Edge: *type = VADIR_TYP_EDGE; break;
    case vadb::Kind::Vertex: *type = VADIR_TYP_VERTEX; break;
    case vadb::Kind::Curve: {
        // Curve descriptions live in the edge records, under the same index.
        const vadb::CrvDesc& c = e.f->edges[e.idx].crv;
        switch (c.form) {
        case vadb::Form::Line: *type = VADIR_TYP_LINE; break;
        // The form does not tell a full circle from an arc; closed() decides, as it does for
        // ellipses below.
        case vadb::Form::Circle: *type = c.closed() ? VADIR_TYP_CIRCLE : VADIR_TYP_ARC; break;
        case vadb::Form::Ellipse: *type = c.closed() ? VADIR_TYP_ELLIPSE : VADIR_TYP_ELPARC; break;
        case vadb::Form::Bspline: *type = VADIR_TYP_BSPL; break;
        default: *type = VADIR_TYP_CRV_UV; break;
        }
        break;
    }
    // Groups and group lists end here too, with the same status as an unknown id.
    default: return VADIR_ERR_NOREC;
    }
    return VADIR_OK;
}
