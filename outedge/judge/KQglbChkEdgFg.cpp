// Judgement of isolated candidates on the boundaries' kernel curves.
#include "KQglbJdg.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74561, "KQglbChkEdgFg"};

}  // namespace

// Passes each run that jdgWalk offers to KQglbChkNeaFg, which marks it only when neither end lies
// within tolA[0] of a curve it measures. Missing input or no surfaces counts as success, with
// nothing judged.
extern "C" int32_t KQglbChkEdgFg(int32_t numGrpSrf, edgGSfInf** grpSPP, double* tolA) {
    kq::Frame frm(kDsc);
    kq::dbgLine("numGrpSrf = %d", numGrpSrf);
    if (!grpSPP || !*grpSPP || !tolA || numGrpSrf <= 0) return frm.ret(CHKJDG_OK);
    edgGSfInf* gsf = *grpSPP;
    const int32_t rc = jdgWalk(numGrpSrf, gsf, [&](int32_t sf, int32_t ef, int32_t sNo, int32_t eNo, int32_t g,
                                                   int32_t l, edgLopInf** L) {
        const int32_t r = KQglbChkNeaFg(sf, ef, sNo, eNo, g, l, tolA, numGrpSrf, gsf, L);
        // Only a negative status is a failure; the walk gets 0 for the others.
        if (r >= 0) return 0;
        return kq::fail(CHKJDG_MEM, "\n### %s ERROR(%d): %s return sts=%d\n", kDsc.name, CHKJDG_MEM, "KQglbChkNeaFg",
                        r);
    });
    return frm.ret(rc < 0 ? CHKJDG_MEM : CHKJDG_OK);
}
