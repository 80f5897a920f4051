// Release of an outer-edge result.
#include "KQglbEdgInt.h"
#include "entsup.h"

namespace {
// Frees an outer-edge result from the inside out: the curve and points of each boundary, the
// loop's boundary array and surface list, then the loop array and the record itself. Member
// pointers are nulled as they go, and a null record counts as released. The first RsMemFree that
// fails ends the walk with -2.
constexpr RsTrcDsc kDsc{74564, "KQglbFreOutEdg"};

int32_t glbFreeErr(const char* label) {
    return kq::fail(-2, "\n### %s ERROR(%d): %s\n", kDsc.name, -2, label);
}
}  // namespace

extern "C" int32_t KQglbFreOutEdg(OutEdg* oe) {
    kq::Frame frm(kDsc);
    if (!oe) return frm.ret(0);
    // A null array skips its loop whatever the count says, so a half-built result can be walked
    // too.
    for (int32_t l = 0; oe->lopSP && l < oe->numLop; ++l) {
        EdgLop& L = oe->lopSP[l];
        for (int32_t b = 0; L.bndSP && b < L.numBnd; ++b) {
            EdgBnd& B = L.bndSP[b];
            if (B.ycvSP) {
                EsFreeCrv(B.ycvSP);
                B.ycvSP = nullptr;
            }
            if (RsMemFree(B.pntsSP) != 0) return frm.ret(glbFreeErr("RsMemFree pntsSP"));
            B.pntsSP = nullptr;
        }
        if (RsMemFree(L.bndSP) != 0) return frm.ret(glbFreeErr("RsMemFree EdgBnd"));
        L.bndSP = nullptr;
        L.numBnd = 0;
        if (RsMemFree(L.srfId) != 0) return frm.ret(glbFreeErr("RsMemFree srfId"));
        L.srfId = nullptr;
        L.numSrf = 0;
    }
    if (RsMemFree(oe->lopSP) != 0) return frm.ret(glbFreeErr("RsMemFree EdgLop"));
    oe->lopSP = nullptr;
    oe->numLop = 0;
    if (RsMemFree(oe) != 0) return frm.ret(glbFreeErr("RsMemFree OutEdg"));
    return frm.ret(0);
}
