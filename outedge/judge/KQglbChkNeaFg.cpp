// One judgement on kernel curves.
#include "KQglbJdg.h"
#include "entsup.h"
#include "fk.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74562, "KQglbChkNeaFg"};

// Whether p lies in the kernel's curve box (min corner, max corner)
// widened by d; a curve whose box the kernel has not made yet is measured.
bool glbInCrvBox(const double* p, const ycrvSP* c, double d) {
    if (c->boxflg != 1) return true;
    for (int k = 0; k < 3; ++k)
        if (p[k] < c->boxA[k] - d || p[k] > c->boxA[3 + k] + d) return false;
    return true;
}

// Distance of p from the curve; the kernel's list released at once.
int32_t glbDist(const double* p, const ycrvSP* c, const double* tolA, double* dist) {
    FkNeaLst* lst = nullptr;
    int32_t endflg = 0;
    const int32_t rc = FkPntNeaCrvLst(3, p, c, tolA, dist, &endflg, &lst);
    if (lst) EsFreeNeaLst(lst);
    return rc;
}

}  // namespace

extern "C" int32_t KQglbChkNeaFg(int32_t sOutFlg, int32_t eOutFlg, int32_t sNo, int32_t eNo, int32_t wgrpNo,
                                 int32_t wlopNo, double* tolA, int32_t numGrpSrf, edgGSfInf* grpSP,
                                 edgLopInf** lopPP) {
    kq::Frame frm(kDsc);
    kq::dbgLine("sOutFlg:%d, sNo:%d", sOutFlg, sNo);
    kq::dbgLine("eOutFlg:%d, eNo:%d", eOutFlg, eNo);
    edgLopInf* Wp = jdgLoop(sOutFlg, eOutFlg, sNo, eNo, tolA, lopPP);
    if (!Wp) return frm.ret(CHKJDG_OK);
    edgLopInf& W = *Wp;
    const JdgRun run(W, sNo, eNo);
    const int32_t last = W.numBnd - 1;
    // The own loop passed over: with the judged boundary first or last
    // (sNo >= eNo) that is every boundary of it.
    auto skipOwn = [&](int32_t k) {
        if (sNo >= eNo) return (k >= run.s && k <= last) || (k >= 0 && k <= run.e);
        return k >= run.s && k <= run.e;
    };
    const double t = tolA[0];
    bool nearP = false, nearQ = false;
    const int32_t rc = jdgVisit(numGrpSrf, grpSP, run, t, W, wgrpNo, wlopNo, skipOwn, [&](const edgBndInf& B) -> int32_t {
        if (!B.ycvSP) return 0;
        double dist = 0.0;
        if (glbInCrvBox(run.P, B.ycvSP, t)) {
            if (glbDist(run.P, B.ycvSP, tolA, &dist) != 0)
                return errIn(kDsc.name, CHKJDG_MEM, "FkPntNeaCrvLst sPnt", CHKJDG_MEM);
            if (dist <= t) nearP = true;
        }
        if (glbInCrvBox(run.Q, B.ycvSP, t)) {
            if (glbDist(run.Q, B.ycvSP, tolA, &dist) != 0)
                return errIn(kDsc.name, CHKJDG_MEM, "FkPntNeaCrvLst ePnt", CHKJDG_MEM);
            if (dist <= t) nearQ = true;
        }
        return 0;
    });
    if (rc < 0) return frm.ret(rc);
    kq::dbgLine("setFlg:%d", !nearP && !nearQ);
    if (!nearP && !nearQ) jdgSetRun(W, sNo, eNo);
    return frm.ret(CHKJDG_OK);
}
