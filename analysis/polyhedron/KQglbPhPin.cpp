#include "KQglbPhPin.h"

#include "dodad.h"
#include "vadir.h"

namespace kq {

PinFlags pinFlags() {
    PinFlags p;
    const camSet* cs = KQjobdCommon.camSetSP;
    const flgInf* fi = cs ? cs->flgInfSP : nullptr;
    if (!fi || !fi->pinFlgP || fi->fdNo < 1 || fi->fdNo > VADIR_MAXFILE) return p;
    const VAdirIdRow& row = KQapixIdTblBuf[fi->fdNo - 1];
    p.flg = fi->pinFlgP;
    p.fd = fi->fdNo;
    p.maxlop = row.facCnt + row.lopCnt;
    p.nbnd = row.edgCnt;
    return p;
}

// Checked as the attribute lookup checks its ids: the file first, then
// element 0, then the bound.
uint8_t pinOf(const PinFlags& p, int32_t bndid) {
    if (!p.flg) return 0;
    if (int32_t(uint32_t(bndid) >> 24) != p.fd) return 0;
    const int64_t elt = bndid & 0xffffff;
    if (elt == 0) return 0;
    const int64_t k = elt - p.maxlop - 1;
    if (k < 0 || k >= p.nbnd) return 0;
    return p.flg[k] == 1 ? 1 : 0;
}

}  // namespace kq
