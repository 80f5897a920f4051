/*
 * Stores a geometry record in file fd and answers its new id. The record's type decides how its
 * data is read, so the two must match.
 */
#include "pffault.h"
#include "vadir.h"
#include "vadir_ext.h"

// Group entities keep their curve ids; every other type its slots.
extern "C" KQPLAT_API int32_t VAdirPutGeo(int32_t fd, const VAdirRec* rec, int32_t* newId) {
    int32_t sts = 0;
    if (PfFault("VAdirPutGeo", 0, &sts)) return sts;
    if (!rec || !rec->data || !newId) return VADIR_ERR_ARG;
    int32_t id = 0;
    if (rec->type == VADIR_TYP_GROUP) {
        const auto* g = static_cast<const VAdirGrpDat*>(rec->data);
        // A count of 0 may come with null ids; a count of 3 may not.
        if (g->count < 0 || (g->count > 0 && !g->ids)) return VADIR_ERR_ARG;
        id = vadb::extPutGrp(fd, *g);
    } else {
        const auto* d = static_cast<const VAdirGeoDat*>(rec->data);
        id = vadb::extPutGeo(fd, rec->type, d->slot, VADIR_NSLOT);
    }
    // Both store calls report failure as id 0, and newId is then left untouched.
    if (id == 0) return VADIR_ERR_MEM;
    *newId = id;
    return VADIR_OK;
}
