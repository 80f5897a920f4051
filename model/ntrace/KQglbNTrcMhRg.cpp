// Append of one cell passage.
#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77750, "KQglbNTrcMhRg"};
constexpr int32_t kGrow = 1000;
}  // namespace

// After NTRCMHRG_MOVED the records sit in a new block and the old one is back in the pool, so
// pointers into the array taken before the call must be fetched again from lst->mtrcSP.
extern "C" KQGLB_API int32_t KQglbNTrcMhRg(RsPool* pool, int32_t uno, int32_t vno, int32_t sno,
                                           int32_t eno, int32_t spos, int32_t epos, double sprm,
                                           double eprm, mhTrcLst* lst) {
    kq::Frame f(kDsc);
    kq::dumpI("uno", uno);
    kq::dumpI("vno", vno);
    kq::dumpI("sno", sno);
    kq::dumpI("eno", eno);
    kq::dumpI("spos", spos);
    kq::dumpI("epos", epos);
    kq::dumpD("sprm", sprm);
    kq::dumpD("eprm", eprm);
    if (!pool || !lst || lst->trcnum < 0) return f.ret(NTRCMHRG_NOMEM);
    const int32_t g = kq::ntr::growPool(pool, lst->mtrcSP, lst->trcmax, lst->trcnum, kGrow);
    if (g < 0) return f.ret(NTRCMHRG_NOMEM);
    mhTrc& r = lst->mtrcSP[lst->trcnum++];
    // Fields not assigned below start from zero.
    r = mhTrc{};
    r.uno = uno;
    r.vno = vno;
    r.sno = sno;
    r.eno = eno;
    // Both end points count: sno 4 and eno 7 give 4 points.
    r.pnum = eno - sno + 1;
    // Positions are stored in one byte, so they must fit 0 to 255.
    r.spos = static_cast<uint8_t>(spos);
    r.epos = static_cast<uint8_t>(epos);
    r.sprm = sprm;
    r.eprm = eprm;
    return f.ret(g > 0 ? NTRCMHRG_MOVED : NTRCMHRG_OK);
}
