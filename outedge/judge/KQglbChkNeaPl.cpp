// One judgement on point lists: does an end of the run come near another
// candidate?
#include <algorithm>
#include <cmath>

#include "KQglbJdg.h"
#include "KQglbMem.h"
#include "fk.h"

using namespace kq::oe;

namespace {

// Decides whether a run of candidates in one loop can be set not outer, by measuring in XY how
// near its start P and end Q come to other candidates. jdgLoop first turns away unsettled
// neighbours and invalid input, JdgRun gives the run, and jdgVisit feeds the candidates outside it
// to a lambda that measures with glbDist. A hit within 5 t ends the visit and leaves the flags
// alone; without one jdgSetRun marks the run. A negative code from the visit is returned with the
// flags unchanged.
constexpr RsTrcDsc kDsc{74570, "KQglbChkNeaPl"};

// Smallest XY distance of p from the n points at pts; -3 when the kernel
// fails (its result at *krc).
int32_t glbDist(int32_t n, const edgPnt* pts, const double* p, const double* tolA, double* dist, int32_t* krc) {
    double best = 1.0e9;
    for (int32_t i = 0; i + 1 < n; ++i) {
        double d = 0.0;
        *krc = FkPntNeaSeg(2, p, 2, pts[i].pnt, pts[i + 1].pnt, tolA[0], tolA[1], nullptr, nullptr, nullptr, &d);
        if (*krc < 0) return -3;
        best = std::min(best, d);
    }
    // A single point makes no segment: the loop above does nothing and *krc keeps its old value.
    if (n == 1) best = std::hypot(p[0] - pts[0].pnt[0], p[1] - pts[0].pnt[1]);
    *dist = best;
    return 0;
}

}  // namespace

extern "C" int32_t KQglbChkNeaPl(int32_t sOutFlg, int32_t eOutFlg, int32_t sNo, int32_t eNo, int32_t wgrpNo,
                                 int32_t wlopNo, double* tolA, int32_t numGrpSrf, edgGSfInf* grpSP,
                                 edgLopInf** lopPP) {
    kq::Frame frm(kDsc);
    kq::dbgLine("sOutFlg:%d, sNo:%d", sOutFlg, sNo);
    kq::dbgLine("eOutFlg:%d, eNo:%d", eOutFlg, eNo);
    kq::dbgLine("wgrpNo = %d, wlopNo = %d", wgrpNo, wlopNo);
    edgLopInf* Wp = jdgLoop(sOutFlg, eOutFlg, sNo, eNo, tolA, lopPP);
    if (!Wp) return frm.ret(CHKJDG_OK);
    edgLopInf& W = *Wp;
    const JdgRun run(W, sNo, eNo);
    const double t = tolA[0], d = 5.0 * t;
    int32_t krc = 0;
    constexpr int32_t kNear = 1;
    // The run may wrap: with 6 boundaries, sNo 4 and eNo 1 it is 5 and 0, and holds passes both
    // over. Without that the run would meet itself, since P and Q are its own ends.
    const int32_t rc = jdgVisit(numGrpSrf, grpSP, run, t, W, wgrpNo, wlopNo, [&](int32_t k) { return run.holds(k); },
                                [&](const edgBndInf& B) -> int32_t {
        if (B.numPnt < 1 || !B.pntsSP) return 0;
        const bool nearP = jdgInBox(run.P, B.box, d), nearQ = jdgInBox(run.Q, B.box, d);
        if (!nearP && !nearQ) return 0;
        // The valid interval: the whole list, or a work copy of it with
        // its ends moved to spnt and epnt.
        const edgPnt* pts = B.pntsSP;
        int32_t n = B.numPnt;
        kq::RsPtr<edgPnt> work;
        if (B.numValidPnt != 0) {
            // With 10 points, prm[0] 3.4 and numValidPnt 4, i0 is 3 and points 3 to 6 are copied,
            // 3 then becoming spnt and 6 epnt. The clamps keep the copy inside the list; if n is
            // 1, epnt overwrites spnt.
            const int32_t i0 = std::clamp(static_cast<int32_t>(std::floor(B.prm[0])), 0, B.numPnt - 1);
            n = std::clamp(B.numValidPnt, 1, B.numPnt - i0);
            work = kq::rsAlloc<edgPnt>(kDsc.trcno, static_cast<size_t>(n));
            if (!work) return errIn(kDsc.name, CHKJDG_MEM, "RsMemAlloc pntsSP", krc);
            std::copy(B.pntsSP + i0, B.pntsSP + i0 + n, work.get());
            copy3(work.get()[0].pnt, B.spnt);
            copy3(work.get()[n - 1].pnt, B.epnt);
            pts = work.get();
        }
        double dist = 1.0e9;
        bool near = false;
        if (nearP) {
            if (glbDist(n, pts, run.P, tolA, &dist, &krc) != 0) return errIn(kDsc.name, CHKJDG_NEAR, "FkPntNeaSeg sPnt", krc);
            kq::dbgLine("sPnt-Bnd Dist = %f", dist);
            near = dist <= d;
        }
        if (!near && nearQ) {
            if (glbDist(n, pts, run.Q, tolA, &dist, &krc) != 0) return errIn(kDsc.name, CHKJDG_NEAR, "FkPntNeaSeg ePnt", krc);
            kq::dbgLine("ePnt-Bnd Dist = %f", dist);
            near = dist <= d;
        }
        if (work && RsMemFree(work.release()) != 0) return errIn(kDsc.name, CHKJDG_FREE, "RsMemFree pntsSP", -2);
        return near ? kNear : 0;
    });
    if (rc < 0) return frm.ret(rc);
    if (rc == kNear) return frm.ret(CHKJDG_OK);  // the run stays a candidate
    kq::dbgLine("OUTEGOFF CASE1");
    jdgSetRun(W, sNo, eNo);
    return frm.ret(CHKJDG_OK);
}
