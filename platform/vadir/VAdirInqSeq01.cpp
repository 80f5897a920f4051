/*
 * Answers the id of a file's group list, always index 0; any other kind asked for is an argument
 * error.
 */
#include "pffault.h"
#include "vadir.h"
#include "vadir_db.h"

extern "C" KQPLAT_API int32_t VAdirInqSeq01(int32_t fd, int32_t kind, int32_t* id) {
    int32_t sts = 0;
    if (id) *id = 0;
    if (PfFault("VAdirInqSeq01", fd, &sts)) return sts;
    if (!id || kind != VADIR_TYP_GRPLST) return VADIR_ERR_ARG;
    const vadb::FileRec* f = vadb::file(fd, false);
    if (!f || !f->hasGrpList) return VADIR_ERR_NOREC;
    *id = vadb::idOf(fd, vadb::Kind::GroupList, 0);
    return VADIR_OK;
}
