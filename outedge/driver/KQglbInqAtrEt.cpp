// Attribute byte of one entity of a model file.
#include "KQglbOutEdg.h"
#include "KQglbTrc.h"

namespace {
constexpr RsTrcDsc kDsc{74554, "KQglbInqAtrEt"};
}

extern "C" int32_t KQglbInqAtrEt(int32_t entid, int32_t fd, int32_t maxelt, const uint8_t* attrP,
                                 int32_t* atrP) {
    kq::Frame frm(kDsc);
    if (atrP) *atrP = ATR_NONE;

    // The file number first, then element number 0, then the bound; both
    // comparisons unsigned, as ids of files from 128 on are negative.
    const uint32_t uid = static_cast<uint32_t>(entid);
    const uint32_t elem = uid & 0xFFFFFFu;
    auto idErr = [&] {
        return frm.ret(kq::fail(INQATRET_ID, "\n### %s ERROR(%d): %s\n", kDsc.name, INQATRET_ID,
                                "Atr-ID ERR"));
    };
    if ((uid >> 24) != static_cast<uint32_t>(fd)) return idErr();
    if (elem == 0)
        return frm.ret(kq::fail(INQATRET_TYPE, "\n### %s ERROR(%d): %s\n", kDsc.name,
                                INQATRET_TYPE, "Atr-type ERR"));
    // A negative count would pass every element as unsigned and read past
    // the array: it holds no bytes.
    if (maxelt < 0 || elem > static_cast<uint32_t>(maxelt)) return idErr();
    // A missing array or output is refused like an id out of range: there
    // is no byte to read.
    if (!attrP || !atrP) return idErr();

    // Read the byte.
    const int32_t idx = static_cast<int32_t>(elem) - 1;
    const uint8_t flg = attrP[idx];
    kq::dumpI("InqEdgFlg addr =", idx);
    kq::dumpI("attrP flg =", static_cast<int32_t>(flg));
    *atrP = (flg == ATR_OUTEDGE || flg == ATR_TARGET) ? static_cast<int32_t>(flg) : int32_t{ATR_NONE};
    return frm.ret(INQATRET_OK);
}
