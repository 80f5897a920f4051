// Offset surface models of the line's side faces, one work pool each, and
// the offset copy of a face flagged for the extra offset.
#include <cmath>
#include <cstdlib>

#include "KQglbBdInt.h"
#include "KQglbBdJob.h"

namespace {
// Fills one model slot per side, left before right, and stops at the first failing side. glbSide
// takes a mesh that VAdirGetMsh1 supplies, or else builds one and, for a flagged face, replaces it
// with a further offset copy.
const RsTrcDsc kDsc = {kq::bd::kOwnSrcMdl, "KQglbBdSrcMdl"};

// One side: 0, or the failure status given for that side.
int32_t glbSide(int32_t id, int32_t ofsdir, double ofsval, double chktol, mdlSP** slot,
                int32_t failMdl, int32_t failOfs) {
    // Face id 0 means no face and succeeds with an empty slot. A mesh found here is used as it is,
    // without the extra offset.
    if (id == 0 || VAdirGetMsh1(id, slot) == 0) return BDSRCMDL_OK;
    RsPool* pool = RsPoolCreate(kq::bd::kOwnSrcMdl, 40960);
    if (!pool) return BDSRCMDL_POOL;
    tolIn tol{};
    tol.tolA[0] = 0.01;
    tol.tolA[1] = 0.0002617993877991494;
    tol.segtol = 0.01;
    tol.chktol = chktol;
    tol.dia = 2.0 * std::fabs(ofsval);
    const int32_t OfsDir = ofsdir == BD_OFS_AGAINST ? OFS_AGAINST : OFS_ALONG;
    int32_t spare = 0, cadId = 0;
    struct VAdirRec* geo = nullptr;
    const int32_t st = KQglbNMdlSrf(pool, id, &tol, OfsDir, 0, slot, &spare, &cadId, &geo);
    // The pool serves the build alone; deleting it before the status test covers both outcomes.
    RsPoolDelete(pool);
    if (st < 0 || st == NMDLSRF_SMALL) {
        // A block the builder left behind is not a model of this request.
        std::free(*slot);
        *slot = nullptr;
        return failMdl;
    }
    const camSet* cs = KQjobdCommon.camSetSP;
    if (cs && cs->addOfsVal > 0.01 && kq::bd::ofsFlagged(id)) {
        mdlSP* copy = nullptr;
        // The extra offset follows the direction of the main one: addOfsVal 0.5 becomes -0.5
        // against it.
        const double v = OfsDir == OFS_AGAINST ? -cs->addOfsVal : cs->addOfsVal;
        if (KQglbOfsMsh(*slot, v, &copy) != 0 || !copy) {
            std::free(copy);
            // The slot still holds the model without the extra offset.
            return failOfs;
        }
        std::free(*slot);
        *slot = copy;
    }
    return BDSRCMDL_OK;
}

}  // namespace

extern "C" int32_t KQglbBdSrcMdl(bndlinSP* line, int32_t cretyp, int32_t ofsdir, double ofsval,
                                 double chktol, mdlSP** lftmdlSPP, mdlSP** rgtmdlSPP) {
    kq::Frame frm(kDsc);
    kq::dumpI("cretyp", cretyp);
    kq::dumpI("ofsdir", ofsdir);
    kq::dumpD("ofsval", ofsval);
    kq::dumpD("chktol", chktol);
    if (lftmdlSPP) *lftmdlSPP = nullptr;
    if (rgtmdlSPP) *rgtmdlSPP = nullptr;
    if (!line || !lftmdlSPP || !rgtmdlSPP || cretyp < 0 || cretyp > 2) return frm.ret(BDSRCMDL_ARG);
    // A side that is not requested gets id 0, which glbSide accepts as nothing to do.
    const int32_t lid = cretyp != BD_RIGHT ? line->lsfid : 0;
    const int32_t rid = cretyp != BD_LEFT ? line->rsfid : 0;
    int32_t st = glbSide(lid, ofsdir, ofsval, chktol, lftmdlSPP, BDSRCMDL_LEFT, BDSRCMDL_LEFTOFS);
    if (st == BDSRCMDL_OK)
        st = glbSide(rid, ofsdir, ofsval, chktol, rgtmdlSPP, BDSRCMDL_RIGHT, BDSRCMDL_RIGHTOFS);
    // A left model already made stays in its slot when the right side fails, so the caller still
    // owns it.
    if (st != BDSRCMDL_OK) return frm.ret(st);
    if (*lftmdlSPP) KQglbNMdlSnp("##### lftmdlSPP_OUT [KQglbfBdSrcMdl] #####", *lftmdlSPP);
    if (*rgtmdlSPP) KQglbNMdlSnp("##### rgtmdlSPP_OUT [KQglbfBdSrcMdl] #####", *rgtmdlSPP);
    return frm.ret(BDSRCMDL_OK);
}
