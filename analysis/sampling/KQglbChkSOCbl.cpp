// Normal samples along the generating curve of a tabulated cylinder or a
// surface of revolution.
#include <algorithm>

#include "KQglbAna.h"
#include "KQglbChkSOStp.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77708, "KQglbChkSOCbl"};

// Curve forms (ltyp) the sampler knows.
enum { kFormCircle = 2, kFormEllipse = 4, kFormLine = 5, kFormBspl = 6 };

constexpr double kSgmFrac[3] = {0.1, 0.5, 0.9};
}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSOCbl(ysrfSP* srf, ycrvSP* crv, double uvA[2], double MaxNV[3],
                                           double MinNV[3], int32_t index, double* tolA,
                                           int32_t finflg) {
    kq::Frame f(kDsc);
    if (!crv || !crv->def || (index != 0 && index != 1) || !uvA)
        return f.ret(CHKSOCBL_ERR_FORM, "rtnv of KQglbChkSOCbl");
    kq::dumpI("ycrvSP->ltyp", crv->ltyp);
    int32_t sts = CHKSOCBL_OK;
    // A failed sample is remembered; the others are still taken.
    auto sample = [&](double t) {
        uvA[index] = t;
        if (kq::sampleAt(srf, uvA, MaxNV, MinNV, tolA, finflg) < 0) sts = CHKSOCBL_ERR_SAMPLE;
    };
    double ts = 0, te = 0;
    if (crv->trm_p) {
        ts = crv->trm_p->tsprm;
        te = crv->trm_p->teprm;
    }
    switch (crv->ltyp) {
    case kFormCircle:
    case kFormEllipse: {
        const kq::AngSteps st = kq::angSteps(ts, te);
        for (int32_t i = 0; i <= st.n; ++i) sample(st.s1 + i * kq::kAngStep);
        sample(st.last);
        break;
    }
    case kFormLine: sample(0.5 * (ts + te)); break;
    case kFormBspl: {
        if (crv->def->kind != FK_CRV_BSPL || !crv->def->data) {
            sts = CHKSOCBL_ERR_FORM;
            break;
        }
        const auto* b = static_cast<const FkBspCrvDat*>(crv->def->data);
        kq::dumpI("YCRVEXPNSGM(ycrvSP)", b->sgm);
        kq::dumpD("*YBSPLARYBRKP(ycrvSP)", b->brkA, b->sgm + 1);
        for (int32_t j = 0; j < b->sgm; ++j)
            for (double t : kSgmFrac) sample((1.0 - t) * b->brkA[j] + t * b->brkA[j + 1]);
        break;
    }
    default: sts = CHKSOCBL_ERR_FORM; break;
    }
    return f.ret(sts, "rtnv of KQglbChkSOCbl");
}
