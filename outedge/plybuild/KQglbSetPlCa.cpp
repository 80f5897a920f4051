// Edge information of the groups' outer loops from the edges' stored
// polylines.
#include "KQglbBldLop.h"
#include "KQglbPlyBld.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74575, "KQglbSetPlCa"};

// Outer flag of an edge from the face beside it (right, else left).
int32_t glbFlag(int32_t edgId, int32_t fd, int32_t maxelt, const uint8_t* attrP, int32_t* flg) {
    *flg = EDG_OUT_CAND;
    if (maxelt == 0) return 0;
    int32_t rf = 0, o2 = 0, lf = 0, o4 = 0;
    if (int32_t rc = VAdirInqEdgFc(edgId, &rf, &o2, &lf, &o4); rc != 0)
        return errIn(kDsc.name, SETPL_FACES, "VAdirInqEdgFc", rc);
    kq::dumpI("entid:", edgId);
    kq::dbgLine("rsrfid: %d , lsrfid: %d", rf, lf);
    int32_t atr = 0;
    if (int32_t rc = KQglbInqAtrEt(rf != 0 ? rf : lf, fd, maxelt, attrP, &atr); rc != 0)
        return errIn(kDsc.name, SETPL_ATTR, rf != 0 ? "KQglbInqAtrEt rsrf" : "KQglbInqAtrEt lsrf", rc);
    *flg = atr == ATR_OUTEDGE ? EDG_OUT_CAND : EDG_OUT_NOT;
    kq::dumpI("flg:", *flg);
    return 0;
}

}  // namespace

extern "C" int32_t KQglbSetPlCa(int32_t numGrpSrf, const int32_t* grpIds, int32_t fd, int32_t maxelt,
                                const uint8_t* attrP, const void* unused, edgGSfInf* gsf) {
    kq::Frame frm(kDsc);
    (void)unused;
    // The group's outer loops as the database joins them (none: no loops).
    auto loops = [](int32_t grpId, int32_t* nlop, Area& nedg, Area& edg) {
        const int32_t rc = VAdirInqEdgOt(grpId, nlop, nedg.iaddr(), edg.iaddr());
        if (rc < 0) return errIn(kDsc.name, SETPL_OUTLOOP, "VAdirInqEdgOt", rc);
        if (rc == VADIR_NOTHING) *nlop = 0;
        return 0;
    };
    // Each edge's outer flag from the face beside it.
    auto flag = [&](int32_t id, int32_t* flg) { return glbFlag(id, fd, maxelt, attrP, flg); };
    const PlyCodes codes{SETPL_OUTLOOP, "VAdirInqEdgOt", SETPL_PLY, SETPL_FREE, "  lopNo=%d,numedg=%d"};
    return frm.ret(plyBuild(kDsc, codes, numGrpSrf, grpIds, fd, maxelt, attrP, gsf, loops, flag));
}
