// Release of the per-edge and per-loop tables.
#include "KQglbEdgInt.h"

using namespace kq::oe;

namespace {

// Frees the tables filled by KQglbSetEdgPl and KQglbSetEdgLp, inner arrays before the table that
// points to them. Null pointers are skipped, so partly built tables can be passed too. The first
// failing release ends the call with SETEDGPL_FREE.
constexpr RsTrcDsc kDsc{74572, "KQglbFreEdgPl"};

}  // namespace

extern "C" int32_t KQglbFreEdgPl(int32_t numEdg, edgpl* edgplP, uint8_t* vtxP, int32_t numLop, edgNoLop* lopP) {
    kq::Frame frm(kDsc);
    auto rel = [&](void* p, const char* label) -> int32_t {
        if (p && RsMemFree(p) != 0) return kq::fail(SETEDGPL_FREE, "\n### %s ERROR(%d): %s\n", kDsc.name, SETEDGPL_FREE, label);
        return 0;
    };
    // numEdg and numLop must not exceed the entries really present, as their inner pointers are
    // read.
    for (int32_t i = 0; i < numEdg && edgplP; ++i)
        if (int32_t rc = rel(edgplP[i].edgseg, "RsMemFree seginf"); rc != 0) return frm.ret(rc);
    if (int32_t rc = rel(edgplP, "RsMemFree edgpl"); rc != 0) return frm.ret(rc);
    if (int32_t rc = rel(vtxP, "RsMemFree vtxoutflg"); rc != 0) return frm.ret(rc);
    for (int32_t l = 0; l < numLop && lopP; ++l) {
        if (int32_t rc = rel(lopP[l].bndNo, "RsMemFree bnd"); rc != 0) return frm.ret(rc);
        if (int32_t rc = rel(lopP[l].segNo, "RsMemFree seg"); rc != 0) return frm.ret(rc);
    }
    if (int32_t rc = rel(lopP, "RsMemFree edglop"); rc != 0) return frm.ret(rc);
    return frm.ret(SETEDGPL_OK);
}
