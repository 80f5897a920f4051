// One normal sample of the undercut check and the update of the extremes.
#include <cstdio>

#include "KQglbAna.h"
#include "KQglbTrc.h"
#include "KQglbVec.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77709, "KQglbChkSOPre"};

// The debug script file: one drawn segment of length 2 along each normal
// sampled inside the face. Closed on every path, so that rejected samples
// leave no descriptor behind.
class glbScript {
public:
    glbScript() : fp_(kq::dbgOn() ? std::fopen("T_S.sc", "a") : nullptr) {}
    ~glbScript() {
        if (fp_) std::fclose(fp_);
    }
    glbScript(const glbScript&) = delete;
    glbScript& operator=(const glbScript&) = delete;
    void put(const double p[3], const double n[3]) {
        if (!fp_) return;
        std::fprintf(fp_, "P1=PNT(%f, %f, %f)\n", p[0], p[1], p[2]);
        std::fprintf(fp_, "P2=PNT(%f, %f, %f)\n", p[0] + 2.0 * n[0], p[1] + 2.0 * n[1],
                     p[2] + 2.0 * n[2]);
        std::fputs("L=LIN(P1,P2)\n", fp_);
        std::fputs("PUT_GEO(L,$WODB)\n", fp_);
    }

private:
    FILE* fp_;
};

}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSOPre(ysrfSP* srf, double uvA[2], double MaxNV[3],
                                           double MinNV[3], double* tolA, int32_t inchkflg) {
    kq::Frame f(kDsc);
    if (!srf || !srf->bsrf_p || !uvA || !MaxNV || !MinNV || (inchkflg == 1 && !tolA))
        return f.ret(CHKSOPRE_ERR_EVAL, "rtnv of KQglbChkSOPre");
    glbScript script;

    // Inside test
    if (inchkflg == 1) {
        const double uvw[3] = {uvA[0], uvA[1], 0.0};
        const int32_t in = FkSrfUvInOut(srf, uvw, tolA);
        if (in != 0) return f.ret(in, "rtnv of FkSrfUvInOut");
    }

    // Point and unit normal
    FkSrfEvl e{};
    double n[3] = {0, 0, 0};
    const int32_t st = FkSrfEval(srf->bsrf_p, uvA, 1, &e, n);
    if (st < 0) return f.ret(CHKSOPRE_ERR_EVAL, "rtnv of KQglbChkSOPre");
    if (st != 0 && st != 3) return f.ret(st, "TRUE rtnv of KQglbChkSOPre");

    // Extremes: strict comparisons keep the first of equal samples
    if (n[2] > MaxNV[2]) kq::vec::copy3(n, MaxNV);
    if (n[2] < MinNV[2]) kq::vec::copy3(n, MinNV);
    kq::dbgLine("MaxNV[2]=%f MinNV[2]=%f", MaxNV[2], MinNV[2]);
    if (inchkflg == 1) script.put(e.pnt, n);
    return f.ret(CHKSOPRE_OK, "rtnv of KQglbChkSOPre");
}
