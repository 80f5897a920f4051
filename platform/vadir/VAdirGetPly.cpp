/*
 * Hands out a copy of the polyline stored with an edge. Header and points go into two new areas,
 * the points are linked among themselves, and the header is reported to vadb::plyHandedOut before
 * the caller receives it.
 */
#include <cstring>

#include "pffault.h"
#include "rtsup.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirGetPly(int32_t edge, bndlinSP** ply) {
    int32_t sts = 0;
    if (ply) *ply = nullptr;
    if (PfFault("VAdirGetPly", edge, &sts)) return sts;
    if (!ply) return VADIR_ERR_ARG;

    vadb::Ent e = vadb::find(edge);
    if (e.kind != vadb::Kind::Edge) return VADIR_ERR_NOREC;
    const vadb::EdgeRec& er = e.f->edges[e.idx];
    if (!er.hasPly) return VADIR_NOTHING;

    // Header and point array as two areas, so that either release path
    // (through the database, or point array then header) frees both.
    auto* hdr = static_cast<bndlinSP*>(RsMemAlloc(VADIR_OWNER, sizeof(bndlinSP)));
    const size_t np = er.plyPts.size();
    auto* pts = static_cast<bndlinPnt*>(RsMemAlloc(VADIR_OWNER, np * sizeof(bndlinPnt)));
    // Both requests have been made by now, so one may have succeeded; RsMemFree accepts null,
    // which lets one branch cover every case.
    if (!hdr || !pts) {
        RsMemFree(hdr);
        RsMemFree(pts);
        return VADIR_ERR_MEM;
    }

    // The stored records, relinked in array order.
    std::memcpy(hdr, &er.plyHdr, sizeof(bndlinSP));
    if (np) std::memcpy(pts, er.plyPts.data(), np * sizeof(bndlinPnt));
    // The copied links do not refer to this array, so each is overwritten: with np = 3, point 1
    // links to 0 and 2, and the outer links are null.
    for (size_t i = 0; i < np; ++i) {
        pts[i].prev = i ? &pts[i - 1] : nullptr;
        pts[i].next = i + 1 < np ? &pts[i + 1] : nullptr;
    }
    hdr->npnt = static_cast<int32_t>(np);
    hdr->pntSP = pts;
    if (er.plyIds) {
        hdr->bndid = edge;
        hdr->svtxid = vadb::idOf(e.fd, vadb::Kind::Vertex, er.sv);
        hdr->evtxid = vadb::idOf(e.fd, vadb::Kind::Vertex, er.ev);
        // A negative face index means no face on that side and becomes id 0.
        hdr->lsfid = er.lface >= 0 ? vadb::idOf(e.fd, vadb::Kind::Face, er.lface) : 0;
        hdr->rsfid = er.rface >= 0 ? vadb::idOf(e.fd, vadb::Kind::Face, er.rface) : 0;
    }
    vadb::plyHandedOut(hdr);
    *ply = hdr;
    return VADIR_OK;
}
