// Edge information of the loops that part each group's target faces from
// the rest, from the edges' stored polylines.
#include "KQglbBldLop.h"
#include "KQglbPlyBld.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74574, "KQglbSetPlTar"};

}  // namespace

extern "C" int32_t KQglbSetPlTar(int32_t numGrpSrf, const int32_t* grpIds, int32_t fd, int32_t maxelt,
                                 const uint8_t* attrP, const void* unused, edgGSfInf* gsf) {
    kq::Frame frm(kDsc);
    (void)unused;
    kq::dumpI("numGrpSrf =", numGrpSrf);
    if (numGrpSrf <= 0 || !grpIds || !gsf || (maxelt != 0 && !attrP))
        return frm.ret(errIn(kDsc.name, SETPLTAR_LOOPS, "KQglbGetTarLp", VADIR_ERR_ARG));
    if (kq::dbgOn())
        for (int32_t i = 0; i < maxelt; ++i)
            kq::dbgLine("[%d] ID:%d flg:%d", i, static_cast<int32_t>((static_cast<uint32_t>(fd) << 24) | static_cast<uint32_t>(i + 1)),
                        attrP[i]);
    for (int32_t g = 0; g < numGrpSrf; ++g) {
        gsf[g] = {};
        // The loops around the group's target faces.
        int32_t nlop = 0;
        Area nedg, edg;
        const int32_t rc = KQglbGetTarLp(grpIds[g], fd, maxelt, attrP, &nlop, nedg.iaddr(), edg.iaddr());
        if (rc < 0) return frm.ret(errCallee(kDsc.name, SETPLTAR_LOOPS, "KQglbGetTarLp", rc));
        kq::dbgLine("grpNo=%d , numLop=%d", g, nlop);
        if (nlop == 0) continue;
        // One boundary per edge from its stored polyline, every one a
        // candidate.
        auto flag = [](int32_t, int32_t* flg) {
            *flg = EDG_OUT_CAND;
            return 0;
        };
        if (int32_t r = plyGroup(kDsc, SETPLTAR_PLY, "\tlopNo=%d,numedg=%d", nlop, nedg.ids(), edg.ids(), gsf[g], flag); r != 0)
            return frm.ret(r);
        if (int32_t r = releaseLists(kDsc, SETPLTAR_FREE, nedg, edg); r != 0) return frm.ret(r);
    }
    return frm.ret(SETPLTAR_OK);
}
