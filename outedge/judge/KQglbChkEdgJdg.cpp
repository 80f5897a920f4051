// Judgement of isolated candidates on the boundaries' point lists.
#include "KQglbJdg.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74577, "KQglbChkEdgJdg"};

}  // namespace

// Hands the runs found by jdgWalk to KQglbChkNeaPl, with the same early success on missing input
// as KQglbChkEdgFg.
extern "C" int32_t KQglbChkEdgJdg(int32_t numGrpSrf, edgGSfInf** grpSPP, double* tolA) {
    kq::Frame frm(kDsc);
    kq::dbgLine("numGrpSrf = %d", numGrpSrf);
    if (!grpSPP || !*grpSPP || !tolA || numGrpSrf <= 0) return frm.ret(CHKJDG_OK);
    edgGSfInf* gsf = *grpSPP;
    const int32_t rc = jdgWalk(numGrpSrf, gsf, [&](int32_t sf, int32_t ef, int32_t sNo, int32_t eNo, int32_t g,
                                                   int32_t l, edgLopInf** L) {
        const int32_t r = KQglbChkNeaPl(sf, ef, sNo, eNo, g, l, tolA, numGrpSrf, gsf, L);
        if (r >= 0) return 0;
        // Statuses -1 and -2 are reported through errCallee, other negative ones by the message
        // below; both carry CHKJDG_NEAR.
        if (r == -1 || r == -2) return errCallee(kDsc.name, CHKJDG_NEAR, "KQglbChkNeaPl", r);
        return kq::fail(CHKJDG_NEAR, "\n### %s ERROR(%d): %s return sts=%d\n", kDsc.name, CHKJDG_NEAR,
                        "KQglbChkNeaPl", r);
    });
    // A negative walk result becomes CHKJDG_NEAR, so the caller can't tell the judgement's own
    // status from it.
    return frm.ret(rc < 0 ? CHKJDG_NEAR : CHKJDG_OK);
}
