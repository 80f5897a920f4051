#include "pffault.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirGetGeo(int32_t id, int32_t sense, VAdirRec** rec) {
    int32_t sts = 0;
    if (PfFault("VAdirGetGeo", id, &sts)) {
        if (rec) *rec = nullptr;
        return sts;
    }
    if (!rec) return VADIR_ERR_ARG;
    *rec = nullptr;
    if (sense != 1 && sense != 2) return VADIR_ERR_ARG;

    // Faces and curves have geometry; loops, edges and vertices do not.
    vadb::Ent e = vadb::find(id);
    if (e.kind != vadb::Kind::Face && e.kind != vadb::Kind::Curve) return VADIR_ERR_NOREC;

    // The record with its slots, in one area.
    VAdirRec* r = vadb::geoRecord(e, sense);
    if (!r) return VADIR_ERR_MEM;
    *rec = r;
    return VADIR_OK;
}
