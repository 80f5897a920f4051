// Whether two loops only touch: a short contact is given back.
#include <cstdio>

#include "KQglbEdgInt.h"
#include "rtsup.h"

using namespace kq::oe;

namespace {

// Measures the contact of two loops from both sides and gives it back when it is short on each.
// The run lists come from KQglbCreNonEg, the lengths against the other loop are summed, and
// qualifying runs are marked for KQglbChgNonEg. Both loops then go through KQglbAddSfRlt, after
// the flags of both have settled.
constexpr RsTrcDsc kDsc{74582, "KQglbChkMrgPl"};

int32_t glbErr(int32_t sts, const char* label, int32_t callee, bool freeForm) {
    // Only these callee codes are passed on to errCallee; -2 counts just where freeForm is set,
    // and other failures print the plain line with sts.
    if (callee == -1 || (freeForm && callee == -2)) return errCallee(kDsc.name, sts, label, callee);
    return kq::fail(sts, "\n### %s ERROR(%d): %s\n", kDsc.name, sts, label);
}

// Absorbed runs are skipped because their length was already added to the run that took them;
// counting them would double it.
double glbSum(int32_t n, const EdgSeg* s, int32_t partner) {
    double sum = 0.0;
    for (int32_t k = 0; k < n; ++k)
        if (s[k].posflg != EDGSEG_POS_ABSORBED && s[k].lopno == partner) sum += s[k].segdst;
    return sum;
}

// Uses the same filter as glbSum, so exactly the runs that were measured get marked.
void glbMark(int32_t n, EdgSeg* s, int32_t partner) {
    for (int32_t k = 0; k < n; ++k)
        if (s[k].posflg != EDGSEG_POS_ABSORBED && s[k].lopno == partner) s[k].mrgflg = 1;
}

// Both run lists, released on every way out.
struct Runs {
    int32_t n1 = 0, n2 = 0;
    EdgSeg* s1 = nullptr;
    EdgSeg* s2 = nullptr;
    ~Runs() {
        RsMemFree(s1);
        RsMemFree(s2);
    }
    int32_t release() {
        // The members are cleared before the releases so that the destructor cannot free the same
        // lists again. Both releases are tried even if the first fails.
        EdgSeg* a = s1;
        EdgSeg* b = s2;
        s1 = s2 = nullptr;
        const int32_t ra = a ? RsMemFree(a) : 0;
        const int32_t rb = b ? RsMemFree(b) : 0;
        return ra != 0 ? ra : rb;
    }
};

}  // namespace

extern "C" int32_t KQglbChkMrgPl(edgLopInf** lop1PP, edgLopInf** lop2PP, int32_t lopNo1, int32_t lopNo2, double tol,
                                 double chkTol, double chkVal, LopDiv** div1PP, LopDiv** div2PP, grpSrfInf* sfInf) {
    kq::Frame frm(kDsc);
    (void)chkTol;
    if (!lop1PP || !lop2PP || !*lop1PP || !*lop2PP) return frm.ret(NONEG_OK);
    LopDiv* d1 = div1PP ? *div1PP : nullptr;
    LopDiv* d2 = div2PP ? *div2PP : nullptr;
    Runs R;
    if (int32_t rc = KQglbCreNonEg(*lop1PP, d1, tol, &R.n1, &R.s1); rc != 0)
        return frm.ret(glbErr(CHKMRGPL_CRE, "KQglbCreNonEg", rc, true));
    if (int32_t rc = KQglbCreNonEg(*lop2PP, d2, tol, &R.n2, &R.s2); rc != 0)
        return frm.ret(glbErr(CHKMRGPL_CRE, "KQglbCreNonEg", rc, true));
    if (R.n1 > 0 && R.n2 > 0) {
        const double sum1 = glbSum(R.n1, R.s1, lopNo2), sum2 = glbSum(R.n2, R.s2, lopNo1);
        kq::dbgLine("sum1:%.16f, sum2:%.16f, chkVal:%f", sum1, sum2, chkVal);
        // Both sides must pass: with chkVal 0.5, sums of 0.3 and 0.6 mark nothing. A zero sum
        // means no run against that partner.
        if (sum1 > 0.0 && sum1 <= chkVal && sum2 > 0.0 && sum2 <= chkVal) {
            glbMark(R.n1, R.s1, lopNo2);
            glbMark(R.n2, R.s2, lopNo1);
        }
        // Called even when nothing was marked; mrgflg is then 0 throughout and the loop stays
        // unchanged.
        if (int32_t rc = KQglbChgNonEg(lop1PP, &d1, R.n1, R.s1); rc != 0)
            return frm.ret(glbErr(CHKMRGPL_CHG, "KQglbChgNonEg", rc, true));
        if (int32_t rc = KQglbChgNonEg(lop2PP, &d2, R.n2, R.s2); rc != 0)
            return frm.ret(glbErr(CHKMRGPL_CHG, "KQglbChgNonEg", rc, true));
        if (int32_t rc = KQglbAddSfRlt(*lop1PP, d1, &sfInf); rc != 0)
            return frm.ret(glbErr(CHKMRGPL_SFRLT, "KQglbAddSfRlt", rc, false));
        if (int32_t rc = KQglbAddSfRlt(*lop2PP, d2, &sfInf); rc != 0)
            return frm.ret(glbErr(CHKMRGPL_SFRLT, "KQglbAddSfRlt", rc, false));
    }
    // Released explicitly so that a failure can be returned, which the destructor cannot do.
    if (int32_t rc = R.release(); rc != 0) return frm.ret(glbErr(NONEG_FREE, "RsMemFree EdgSeg", rc, false));
    return frm.ret(NONEG_OK);
}
