/*
 * Builds the topology record of an edge: a zero-filled area holding the record header and, behind
 * it, the ids of the edge's curve and its two vertices. The data pointer leads into the same area,
 * so it must not be released by itself.
 */
#include "pffault.h"
#include "rtsup.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirGetTop(int32_t id, VAdirRec** rec) {
    int32_t sts = 0;
    if (PfFault("VAdirGetTop", id, &sts)) {
        if (rec) *rec = nullptr;
        return sts;
    }
    if (!rec) return VADIR_ERR_ARG;
    *rec = nullptr;

    // Only edges carry a topology record.
    vadb::Ent e = vadb::find(id);
    if (e.kind != vadb::Kind::Edge) return VADIR_ERR_NOREC;

    // Record and data in one area: curve id first, then the vertices.
    const size_t head = (sizeof(VAdirRec) + 7) & ~size_t{7};
    auto* r = static_cast<VAdirRec*>(RsMemCAlloc(VADIR_OWNER, head + sizeof(VAdirTopDat)));
    if (!r) return VADIR_ERR_MEM;
    auto* d = reinterpret_cast<VAdirTopDat*>(reinterpret_cast<unsigned char*>(r) + head);
    const vadb::EdgeRec& er = e.f->edges[e.idx];
    r->type = VADIR_TYP_EDGE;
    r->data = d;
    // A curve is numbered by its edge, so the edge index serves for both.
    d->crvId = vadb::idOf(e.fd, vadb::Kind::Curve, e.idx);
    d->svtxId = vadb::idOf(e.fd, vadb::Kind::Vertex, er.sv);
    d->evtxId = vadb::idOf(e.fd, vadb::Kind::Vertex, er.ev);
    *rec = r;
    return VADIR_OK;
}
