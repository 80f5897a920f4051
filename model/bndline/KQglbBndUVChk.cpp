// Parameter check of a boundary line: points are inserted where the
// line's path in a face's parameters bends more than the face's parameter
// tolerance allows.
#include <cmath>
#include <cstring>

#include "KQglbBnd.h"
#include "KQglbBndSjis.h"
#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77767, "KQglbBndUVChk"};

double glbCross2(const double* a, const double* b) { return a[0] * b[1] - a[1] * b[0]; }

void glbUnit2(const double* a, double* r) {
    double l = std::sqrt(a[0] * a[0] + a[1] * a[1]);
    r[0] = l > 1e-300 ? a[0] / l : 0.0;
    r[1] = l > 1e-300 ? a[1] / l : 0.0;
}

// Division count in parameter space of A-B with middle M.
int32_t glbBndUVDvNm(const double* A, const double* M, const double* B, double tol) {
    double ab[2] = {B[0] - A[0], B[1] - A[1]};
    double am[2] = {M[0] - A[0], M[1] - A[1]};
    double mb[2] = {B[0] - M[0], B[1] - M[1]};
    double lab = std::sqrt(ab[0] * ab[0] + ab[1] * ab[1]);
    // Without a chord the middle point's distance from the end stands in.
    double d = lab > 1e-300 ? glbCross2(ab, am) / lab : std::sqrt(am[0] * am[0] + am[1] * am[1]);
    int32_t num = 0;
    if (std::fabs(d) >= tol) {
        double u1[2], u2[2];
        glbUnit2(am, u1);
        glbUnit2(mb, u2);
        double f = std::sqrt((std::fabs(glbCross2(u1, ab)) + std::fabs(glbCross2(u2, ab))) / (8.0 * tol));
        // The count has no cap of its own; this only keeps the conversion
        // defined for values no real segment produces.
        num = f < 1e6 ? static_cast<int32_t>(f) + 1 : 1000000;
        if (num < 1) num = 1;
    }
    kq::dbgLine("Dist:%f   DivNum:%d", d, num);
    return num;
}

struct Side {
    ysrfSP* srf = nullptr;
    double t = 0.0;           // combined parameter tolerance of the face
    double pt[2] = {0.001, 0.001};  // its u and v tolerances
};

// Count of one side of segment P-Q; 0 when the side is not measured or
// the middle point cannot be found.
int32_t glbSideCnt(const Side& s, const bndlinPnt& P, const bndlinPnt& Q, bool leftSide,
                   ycrvSP* crv, double* tolA) {
    if (!s.srf) return 0;
    int32_t flg = leftSide ? P.lsflg : P.rsflg;
    int32_t nfP = leftSide ? P.lnrmflg : P.rnrmflg, nfQ = leftSide ? Q.lnrmflg : Q.rnrmflg;
    const double* nP = leftSide ? P.lsnrmA : P.rsnrmA;
    const double* nQ = leftSide ? Q.lsnrmA : Q.rsnrmA;
    if (flg != 1 || nfP == 1 || nfP == 2 || nfQ == 1 || nfQ == 2 || kq::bnd::dot3(nP, nQ) < 0.0)
        return 0;
    // A middle point that the kernel cannot give fails the check: left
    // unmeasured, the side would pass with a coarser line and a status 0.
    double C[3], D[3], M[2];
    if (FkCrvEval(crv->def, (P.prm + Q.prm) * 0.5, 1, C, D) != 0) return -1;
    // The middle point lies between the two ends on the face: the search
    // starts from the middle of their parameters. A foot off the curve's
    // point (a start in another basin, or across a seam) gives way to the
    // global search; the record (not its bare definition) lets the kernel
    // keep its projection start grid from one such point to the next.
    const double* a = leftSide ? P.lsprm : P.rsprm;
    const double* b = leftSide ? Q.lsprm : Q.rsprm;
    const double st[2] = {0.5 * (a[0] + b[0]), 0.5 * (a[1] + b[1])};
    double foot[3];
    if (FkPntPrjSrfSt(s.srf, C, st, tolA, M, foot) < 0 || !(kq::bnd::distSq3(foot, C) <= tolA[0] * tolA[0]))
        if (FkPntPrjSrf(s.srf, C, tolA, M) < 0) return -1;
    if (!std::isfinite(M[0]) || !std::isfinite(M[1])) return 0;
    return glbBndUVDvNm(leftSide ? P.lsprm : P.rsprm, M, leftSide ? Q.lsprm : Q.rsprm, s.t);
}

void glbList(const char* title, const bndlinSP* b) {
    if (!kq::dbgOn()) return;
    kq::dbgLine(title, b->npnt);
    for (int32_t i = 0; i < b->npnt; ++i) {
        const bndlinPnt& p = b->pntSP[i];
        kq::dbgLine("Pno[%d] Prm:[%f] Pnt:[%f %f %f]", i, p.prm, p.pntA[0], p.pntA[1], p.pntA[2]);
        kq::dbgLine("   lsprm:[%f %f]", p.lsprm[0], p.lsprm[1]);
        kq::dbgLine("   rsprm:[%f %f]", p.rsprm[0], p.rsprm[1]);
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbBndUVChk(bndlinSP* bndP, ycrvSP* crv, int32_t lrflg,
                                           ysrfSP* lysfSP, ysrfSP* rysfSP, int32_t ofsdir,
                                           double ofsval, double chktol, double dsttol,
                                           double* tolA) {
    kq::Frame frame(kDsc);
    kq::dumpD("chktol", chktol);
    if (ofsdir < BNDOFS_NONE || ofsdir > BNDOFS_BOTH || lrflg < BNDFACE_LEFT || lrflg > BNDFACE_BOTH)
        return frame.ret(BNDUVCHK_ARG);
    bool left = lrflg != BNDFACE_RIGHT, right = lrflg != BNDFACE_LEFT;
    if ((left && !lysfSP) || (right && !rysfSP)) return frame.ret(BNDUVCHK_ARG);

    // Parameter tolerance of each face.
    Side ls, rs;
    for (int s = 0; s < 2; ++s) {
        bool use = s == 0 ? left : right;
        if (!use) continue;
        Side& sd = s == 0 ? ls : rs;
        sd.srf = s == 0 ? lysfSP : rysfSP;
        if (KQglbNPrTolEx(sd.srf, tolA, 0.001, kq::bnd::ofsCode(ofsdir), ofsval, sd.pt) != 0)
            return frame.ret(BNDUVCHK_ARG);
        sd.t = std::sqrt(sd.pt[0] * sd.pt[0] + 0.5 * sd.pt[1] * sd.pt[1]);
    }
    glbList(kq::bndsjis::kPlyIn, bndP);

    // Counts per segment.
    int32_t n = bndP->npnt;
    if (n < 2) return frame.ret(BNDUVCHK_OK);
    auto cnt = kq::rsAlloc<int32_t>(kDsc.trcno, static_cast<size_t>(n - 1), true);
    if (!cnt) return frame.ret(BNDUVCHK_NOMEM);
    double dd = dsttol * dsttol;
    const bndlinPnt* p = bndP->pntSP;
    int64_t sum = 0;
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (kq::bnd::distSq3(p[i].pntA, p[i + 1].pntA) < dd) continue;
        int32_t c = glbSideCnt(ls, p[i], p[i + 1], true, crv, tolA);
        int32_t r = glbSideCnt(rs, p[i], p[i + 1], false, crv, tolA);
        if (c < 0 || r < 0) return frame.ret(BNDUVCHK_EVAL);
        cnt.get()[i] = c > r ? c : r;
        sum += cnt.get()[i];
    }
    if (sum == 0) {
        glbList(kq::bndsjis::kPlyOut, bndP);
        return frame.ret(BNDUVCHK_OK);
    }

    // Insert the points; one that cannot be evaluated fails the check and
    // leaves the line as it was.
    double box[6];
    std::memcpy(box, bndP->boxA, sizeof box);
    auto arr = kq::rsAlloc<bndlinPnt>(kDsc.trcno, static_cast<size_t>(sum + n) + 1, true);
    if (!arr) return frame.ret(BNDUVCHK_NOMEM);
    bndlinPnt* out = arr.get();
    int32_t m = 0;
    for (int32_t i = 0; i < n; ++i) {
        out[m++] = p[i];
        if (i == n - 1) break;
        int32_t k = cnt.get()[i];
        double step = std::fabs(p[i + 1].prm - p[i].prm) / (k + 1);
        double luv[2] = {p[i].lsprm[0], p[i].lsprm[1]}, ruv[2] = {p[i].rsprm[0], p[i].rsprm[1]};
        for (int32_t j = 1; j <= k; ++j) {
            bndlinPnt& q = out[m];
            std::memset(&q, 0, sizeof q);
            if (KQglbPlyDiv(p[i].prm + j * step, crv, lrflg, lysfSP, rysfSP, left ? 1 : 0, luv,
                            right ? 1 : 0, ruv, 1, tolA, ls.pt, rs.pt, &q) != 0) {
                std::memcpy(bndP->boxA, box, sizeof box);
                return frame.ret(BNDUVCHK_EVAL);
            }
            kq::bnd::boxAdd(bndP->boxA, q.pntA);
            std::memcpy(luv, q.lsprm, sizeof luv);
            std::memcpy(ruv, q.rsprm, sizeof ruv);
            ++m;
        }
    }
    kq::bnd::relink(out, m);
    RsMemFree(bndP->pntSP);
    bndP->pntSP = arr.release();
    bndP->npnt = m;
    glbList(kq::bndsjis::kPlyOut, bndP);
    return frame.ret(BNDUVCHK_OK);
}
