/*
 * Answers the ids of an edge's start and end vertex in the edge's own direction, whichever way a
 * loop runs through it; failures leave 0 in the outputs given.
 */
#include "pffault.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirInqEdgVx(int32_t edge, int32_t* svtx, int32_t* evtx) {
    int32_t sts = 0;
    if (svtx) *svtx = 0;
    if (evtx) *evtx = 0;
    if (PfFault("VAdirInqEdgVx", edge, &sts)) return sts;
    if (!svtx || !evtx) return VADIR_ERR_ARG;

    vadb::Ent e = vadb::find(edge);
    if (e.kind != vadb::Kind::Edge) return VADIR_ERR_NOREC;

    const vadb::EdgeRec& er = e.f->edges[e.idx];
    *svtx = vadb::idOf(e.fd, vadb::Kind::Vertex, er.sv);
    *evtx = vadb::idOf(e.fd, vadb::Kind::Vertex, er.ev);
    return VADIR_OK;
}
