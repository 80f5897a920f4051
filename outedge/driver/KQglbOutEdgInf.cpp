// The refinement of the edge information: merge, judgement, loop closing
// and the surface-distance check.
#include "KQglbEdgInt.h"

using namespace kq::oe;

namespace {

// Runs the refinement stages in a fixed order on the same group records: merge, judgement, loop
// closing, then the optional distance check against the surfaces. A negative stage status ends the
// call as an error, while missing candidates or unclosed loops come back as ordinary results.
constexpr RsTrcDsc kDsc{74588, "KQglbOutEdgInf"};

int32_t glbErr(int32_t sts, const char* label, int32_t callee) { return errCallee(kDsc.name, sts, label, callee, "error"); }

}  // namespace

extern "C" int32_t KQglbOutEdgInf(int32_t* numGrpSrfP, edgGSfInf** grpSPP, double* tolA, double chkTol, double chkVal,
                                  double lopVal, int32_t* nolopP, grpSrfInf** sfInfSPP) {
    kq::Frame frm(kDsc);
    if (nolopP) *nolopP = 0;
    if (!numGrpSrfP || !grpSPP || !tolA || !nolopP) return frm.ret(glbErr(OUTEDGINF_MERGE, "KQglbChkEdgPl", 0));
    if (int32_t rc = KQglbChkEdgPl(*numGrpSrfP, tolA, grpSPP, sfInfSPP); rc < 0)
        return frm.ret(glbErr(OUTEDGINF_MERGE, "KQglbChkEdgPl", rc));
    glbSnpEdgGSf(*numGrpSrfP, *grpSPP);
    if (int32_t rc = KQglbChkEdgJdg(*numGrpSrfP, grpSPP, tolA); rc < 0)
        return frm.ret(glbErr(OUTEDGINF_JUDGE, "KQglbChkEdgJdg", rc));
    // A loop value of zero or less is replaced by 0.01 for both later stages.
    if (lopVal <= 0.0) lopVal = 0.01;
    int32_t sts = OUTEDGINF_OK;
    const int32_t lp = KQglbChkEdgLp(numGrpSrfP, grpSPP, lopVal, tolA, chkTol);
    if (lp < 0) return frm.ret(glbErr(OUTEDGINF_CLOSE, "KQglbChkEdgLp", lp));
    if (lp == CHKEDGLP_NOCAND) return frm.ret(OUTEDGINF_NOCAND);
    // Not an error: the flag tells the caller that no loop closed, and it also skips the distance
    // check below.
    if (lp == CHKEDGLP_NOLOOP) *nolopP = 1, sts = OUTEDGINF_NOLOOP;
    glbSnpEdgGSf(*numGrpSrfP, *grpSPP);
    if (chkTol > tolA[0] && *nolopP == 0) {
        // A chkVal not above tolA[0] is passed on as 0.0.
        const int32_t rc = KQglbChkSfDst(grpSPP, lopVal, tolA, chkTol, chkVal > tolA[0] ? chkVal : 0.0, sfInfSPP);
        if (rc < 0) return frm.ret(glbErr(OUTEDGINF_SFDST, "KQglbChkSfDst", rc));
        if (rc == CHKEDGLP_NOCAND) sts = OUTEDGINF_NOCAND;
        if (rc == CHKEDGLP_NOLOOP) *nolopP = 1, sts = OUTEDGINF_NOLOOP;
    }
    return frm.ret(sts);
}
