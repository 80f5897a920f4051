#include "pffault.h"
#include "vadir.h"
#include "vadir_db.h"
#include "vadir_ext.h"

extern "C" KQPLAT_API int32_t VAdirGetGeo(int32_t id, int32_t sense, VAdirRec** rec) {
    int32_t sts = 0;
    if (PfFault("VAdirGetGeo", id, &sts)) {
        if (rec) *rec = nullptr;
        return sts;
    }
    if (!rec) return VADIR_ERR_ARG;
    *rec = nullptr;
    if (sense != 1 && sense != 2) return VADIR_ERR_ARG;

    // Records kept beside the files: raw ones and stored entities.
    bool kept = false;
    if (VAdirRec* k = vadb::extRecord(id, &kept); kept) {
        if (!k) return VADIR_ERR_MEM;
        *rec = k;
        return VADIR_OK;
    }

    // Faces, curves, groups and the group list have geometry; loops, edges
    // and vertices do not.
    vadb::Ent e = vadb::find(id);
    if (e.kind == vadb::Kind::Group || e.kind == vadb::Kind::GroupList) {
        VAdirRec* g = vadb::groupRecord(e);
        if (!g) return VADIR_ERR_MEM;
        *rec = g;
        return VADIR_OK;
    }
    if (e.kind != vadb::Kind::Face && e.kind != vadb::Kind::Curve) return VADIR_ERR_NOREC;

    // The record with its slots, in one area.
    VAdirRec* r = vadb::geoRecord(e, sense);
    if (!r) return VADIR_ERR_MEM;
    *rec = r;
    return VADIR_OK;
}
