// The outer-edge call of the host: edge information, refinement, result.
#include <cstdio>

#include "KQglbEdgInt.h"

using namespace kq::oe;

namespace {

// Carries one host call from the attribute bytes to the finished OutEdg: KQglbCreEdgInf builds the
// edge information, KQglbOutEdgInf refines it and KQglbSetEdgInf turns it into the result. A Work
// object holds the intermediate data on all paths. *out is written only at the very end, so on any
// earlier return it keeps the caller's value.
constexpr RsTrcDsc kDsc{74586, "KQglbSetEdgOt"};

void glbWarn(int32_t n, const char* what) {
    std::printf("\n### %s WARNING(%d): %s Nothing\n", kDsc.name, n, what);
    std::fflush(stdout);
}

// The edge information and the adjacency list of one call, released on
// every way out.
struct Work {
    int32_t num = 0;
    edgGSfInf* gsf = nullptr;
    grpSrfInf* sf = nullptr;
    ~Work() {
        if (gsf) KQglbFreEdgInf(num, gsf);
        if (sf) KQglbFreSfInf(sf);
    }
    int32_t release() {
        // The fields are cleared before the release, so the destructor cannot free the same data
        // again, whether or not the release succeeds.
        edgGSfInf* g = gsf;
        grpSrfInf* s = sf;
        gsf = nullptr;
        sf = nullptr;
        if (KQglbFreEdgInf(num, g) != 0) {
            KQglbFreSfInf(s);
            return errIn(kDsc.name, SETEDGOT_FREE, "KQglbFreEdgInf", -2, "error");
        }
        if (KQglbFreSfInf(s) != 0) return errIn(kDsc.name, SETEDGOT_FREE, "KQglbFreSfInf", -2, "error");
        return 0;
    }
};

}  // namespace

extern "C" int32_t KQglbSetEdgOt(int32_t fd, int32_t maxelt, const uint8_t* attrP, double* tolA, double tolLen,
                                 double chkTol, double chkVal, double lopVal, int32_t outegflg, OutEdg** out) {
    kq::Frame frm(kDsc);
    kq::dbgLine("outegflg:%d, lopVal:%f", outegflg, lopVal);
    kq::dbgLine("chkTol:%f, chkVal:%f", chkTol, chkVal);
    if (!tolA || !out) return frm.ret(errIn(kDsc.name, SETEDGOT_EDGINF, "KQglbCreEdgInf", CREEDGINF_LIST, "error"));
    kq::dbgLine("tolLen:%f, tolA:%f", tolLen, tolA[0]);
    Work W;
    const int32_t ce = KQglbCreEdgInf(&W.num, &W.gsf, fd, maxelt, attrP, tolA, tolLen, &W.sf);
    if (ce < 0) return frm.ret(errIn(kDsc.name, SETEDGOT_EDGINF, "KQglbCreEdgInf", ce, "error"));
    if (ce == CREEDGINF_NOLOOP) {
        glbWarn(1, "OUTEDG");
        return SETEDGOT_NOEDGE;
    }
    if (ce == CREEDGINF_NOGROUP) {
        glbWarn(2, "GRPSRF");
        return frm.ret(SETEDGOT_NOGROUP);
    }

    // The refinement works with a private copy whose first tolerance is raised to tolLen if that
    // is larger: 0.01 with tolLen 0.05 becomes 0.05. The caller's array stays unchanged and is
    // what KQglbSetEdgInf receives.
    double edgtolA[2] = {tolA[0], tolA[1]};
    if (tolLen > tolA[0]) edgtolA[0] = tolLen;
    kq::dbgLine("edgtolA[0]:%f, edgtolA[1]:%f", edgtolA[0], edgtolA[1]);
    int32_t nolop = 0;
    int32_t sts = SETEDGOT_OK;
    // Count and arrays go in by address, so everything after this call must read them from W
    // again.
    const int32_t rf = KQglbOutEdgInf(&W.num, &W.gsf, edgtolA, chkTol, chkVal, lopVal, &nolop, &W.sf);
    if (rf < 0) return frm.ret(errCallee(kDsc.name, SETEDGOT_REFINE, "KQglbOutEdgInf", rf, "error"));
    if (rf == OUTEDGINF_NOCAND) {
        glbWarn(1, "OUTEDG");
        if (int32_t rc = W.release(); rc != 0) return frm.ret(rc);
        return SETEDGOT_NOEDGE;
    }
    if (rf == OUTEDGINF_NOLOOP) {
        glbWarn(3, "OUTLOP");
        sts = SETEDGOT_NOLOOP;
    }
    glbSnpEdgGSf(W.num, W.gsf);

    // The result goes to the host only once everything is released.
    OutEdg* res = nullptr;
    // Without a closed loop no result is built, and the host gets a null *out together with
    // SETEDGOT_NOLOOP.
    if (!nolop) {
        const int32_t setegflg = maxelt != 0 ? outegflg + SETEDG_EXPAND : outegflg;
        kq::dumpI("setegflg:", setegflg);
        const int32_t rc = KQglbSetEdgInf(W.num, W.gsf, W.sf, setegflg, tolA, &res);
        if (rc < 0) return frm.ret(errCallee(kDsc.name, SETEDGOT_RESULT, "KQglbSetEdgInf", rc, "error"));
    }
    // A failed release turns the whole call into an error, so the result is freed here instead of
    // being handed out.
    if (int32_t rc = W.release(); rc != 0) {
        KQglbFreOutEdg(res);
        return frm.ret(rc);
    }
    *out = res;
    return sts == SETEDGOT_OK ? frm.ret(sts) : sts;
}
