// Face information: neighbours across the sides, grid-border sides, and the
// side points where the flat boundary enters and leaves each face.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "KQglbFltWrk.h"
#include "KQglbMem.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_INIFLTFC, "KQglbIniFltFc"};

// Answers of the side-point placement.
enum { SIDE_NONE = 0, SIDE_LEAVES = 1, SIDE_ENTERS = 2, SIDE_FLAT = 3 };

// A bisection stops after this many halvings even when the tolerance is
// below what doubles can resolve over the side: 64 halvings take any side
// below 1e-19 of its length.
constexpr int kMaxHalvings = 64;

// The face across a side, from the grid numbering alone.
void glbAdjFFac(int32_t unum, int32_t vnum, int32_t face, int32_t side, int32_t* adj,
                int32_t* adjside) {
    const int32_t row = (face - 1) / (2 * unum) + 1;
    const int32_t pos = (face - 1) % (2 * unum) + 1;
    int32_t dr = 0, dp = 0, s = 0;
    if (face % 2 == 1) {
        if (side == 1) dp = 1, s = 3;               // diagonal: lower face of the cell
        else if (side == 2) dr = 1, dp = 1, s = 1;  // top: lower face of the cell above
        else dp = -1, s = 2;                        // left: lower face of the cell to the left
    } else {
        if (side == 1) dr = -1, dp = -1, s = 2;     // bottom: upper face of the cell below
        else if (side == 2) dp = 1, s = 3;          // right: upper face of the cell to the right
        else dp = -1, s = 1;                        // diagonal: upper face of the cell
    }
    const int32_t r2 = row + dr, p2 = pos + dp;
    *adjside = s;
    *adj = (r2 < 1 || r2 > vnum || p2 < 1 || p2 > 2 * unum) ? 0 : (r2 - 1) * 2 * unum + p2;
}

void glbMidNrm(const double* a, const double* b, double* r) {
    double s[3] = {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
    const double l = kq::vec::len3(s);
    for (int k = 0; k < 3; ++k) r[k] = l > 0.0 ? s[k] / l : 0.0;
}

// Where the flat boundary crosses the side a→b. Negative: kernel failure.
int32_t glbCalFSdBp(const mdlVtx& va, int32_t sa, const mdlVtx& vb, int32_t sb, const double* chk,
                    const double* ftolA, double* bpnt, double* bnrm, double epsang) {
    // Through a demoted vertex exactly
    if (sa == FVTX_DEMOTED && sb == FVTX_FLAT) {
        kq::vec::copy3(va.pntA, bpnt);
        kq::vec::copy3(va.nrmA, bnrm);
        return SIDE_ENTERS;
    }
    if (sa == FVTX_FLAT && sb == FVTX_DEMOTED) {
        kq::vec::copy3(vb.pntA, bpnt);
        kq::vec::copy3(vb.nrmA, bnrm);
        return SIDE_LEAVES;
    }
    if (sa == sb) return sa == FVTX_FLAT ? SIDE_FLAT : SIDE_NONE;
    if (sa != FVTX_FLAT && sb != FVTX_FLAT) return SIDE_NONE;
    // Bisection between the flat and the non-flat end
    const bool aflat = sa == FVTX_FLAT;
    double F[3], Fn[3], X[3], Xn[3];
    kq::vec::copy3(aflat ? va.pntA : vb.pntA, F);
    kq::vec::copy3(aflat ? va.nrmA : vb.nrmA, Fn);
    kq::vec::copy3(aflat ? vb.pntA : va.pntA, X);
    kq::vec::copy3(aflat ? vb.nrmA : va.nrmA, Xn);
    const double d2 = ftolA[0] * ftolA[0];
    for (int n = 0; n < kMaxHalvings && kq::vec::distSq3(F, X) >= d2; ++n) {
        double M[3], Mn[3];
        for (int k = 0; k < 3; ++k) M[k] = 0.5 * (F[k] + X[k]);
        glbMidNrm(Fn, Xn, Mn);
        const int32_t par = FkVecParChk(3, chk, Mn, epsang);
        if (par < 0) return par;
        if (par == 0)
            kq::vec::copy3(M, F), kq::vec::copy3(Mn, Fn);
        else
            kq::vec::copy3(M, X), kq::vec::copy3(Mn, Xn);
    }
    for (int k = 0; k < 3; ++k) bpnt[k] = 0.5 * (F[k] + X[k]);
    glbMidNrm(Fn, Xn, bnrm);
    return aflat ? SIDE_LEAVES : SIDE_ENTERS;
}

// One face's record: vertices with their states, neighbours with the
// border flags, and the inner boundary.
void glbPrtFace(int32_t fno, const facInf& a, const int32_t* fvtx) {
    kq::dbgLine("[%6d] vpnoA %6d(%d),%6d(%d),%6d(%d)", fno, a.vpnoA[0], fvtx[a.vpnoA[0] - 1],
                a.vpnoA[1], fvtx[a.vpnoA[1] - 1], a.vpnoA[2], fvtx[a.vpnoA[2] - 1]);
    kq::dbgLine("         adj/flag %6d:%d(%d) %6d:%d(%d) %6d:%d(%d) (in:%d)", a.adjfA[0],
                a.adjsA[0], a.sdflg[0], a.adjfA[1], a.adjsA[1], a.sdflg[1], a.adjfA[2], a.adjsA[2],
                a.sdflg[2], a.inBdflg);
    kq::dbgLine("         inBdDt(S:%6d:%d / E:%6d:%d)", a.inBdDt[0].pno, a.inBdDt[0].sd,
                a.inBdDt[1].pno, a.inBdDt[1].sd);
}

void glbSnap(int32_t facnum, const facInf* fi, const int32_t* fvtx, int32_t numBp,
             const fSdBp* bp) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("### facInfSP Table snap (facnum=%6d) ###", facnum);
    for (int32_t i = 0; i < facnum; ++i) glbPrtFace(i + 1, fi[i], fvtx);
    kq::dbgLine("### fSdBpSP Table snap (numBp=%6d) ###", numBp);
    for (int32_t i = 0; i < numBp; ++i) {
        kq::dbgLine("(%6d) pntA : %12.6f,%12.6f,%12.6f", i + 1, bp[i].pntA[0], bp[i].pntA[1],
                    bp[i].pntA[2]);
        kq::dbgLine("         nrmA : %12.8f,%12.8f,%12.8f", bp[i].nrmA[0], bp[i].nrmA[1],
                    bp[i].nrmA[2]);
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbIniFltFc(int32_t unum, int32_t vnum, int32_t facnum,
                                           ffac* ffacSP, int32_t vtxnum, mdlVtx* vtxSP,
                                           int32_t* fvtx, int32_t revflg, double* fltvecA,
                                           double epsang, double* ftolA, facInf** facInfP,
                                           int32_t* numBpP, fSdBp** fSdBpP) {
    kq::Frame f(kDsc);
    (void)vtxnum;
    *facInfP = nullptr;
    *fSdBpP = nullptr;
    *numBpP = 0;
    double chk[3];
    for (int k = 0; k < 3; ++k) chk[k] = revflg == 1 ? -fltvecA[k] : fltvecA[k];

    // The face table, from the standard library (the caller frees it)
    const size_t bytes = sizeof(facInf) * size_t(facnum);
    auto* fi = static_cast<facInf*>(kq::xmalloc(bytes, "malloc KQglbIniFltFc"));
    if (!fi)
        return f.ret(kq::fail(INIFLTFC_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n",
                              kDsc.name, INIFLTFC_NOMEM));
    std::memset(fi, 0, bytes);
    kq::dbgLine("face infomation table(%p) %lu byte memory alloc", static_cast<void*>(fi),
                static_cast<unsigned long>(bytes));
    auto failed = [&](int32_t sts) {
        kq::dbgLine("face infomation table(%p) memory free", static_cast<void*>(fi));
        std::free(fi);
        return f.ret(sts);
    };

    // Every side of every face, in order; sides shared with a lower-numbered
    // face take over that face's side point
    int32_t alc = 0;
    const bool dbg = kq::dbgOn();
    for (int32_t i = 1; i <= facnum; ++i) {
        facInf& a = fi[i - 1];
        const ffac& ff = ffacSP[i - 1];
        for (int k = 0; k < 3; ++k) a.vpnoA[k] = ff.vpnoA[k];
        for (int32_t k = 1; k <= 3; ++k) {
            int32_t adj = 0, adjs = 0;
            glbAdjFFac(unum, vnum, i, k, &adj, &adjs);
            a.adjfA[k - 1] = adj;
            a.adjsA[k - 1] = adjs;
            a.sdflg[k - 1] = adj == 0 ? 1 : 0;
            const bool reffg = (i % 2 == 1) ? k == 3 : (k == 1 || k == 3);
            if (dbg) kq::dbgLine("%6d:%d:reffg=%d", i, k, reffg ? 1 : 0);
            if (reffg && adj != 0) {
                const facInf& o = fi[adj - 1];
                if (o.inBdflg == 1 && o.inBdDt[0].sd == adjs) {
                    a.inBdDt[1] = {o.inBdDt[0].pno, k};
                    a.inBdflg = 1;
                } else if (o.inBdflg == 1 && o.inBdDt[1].sd == adjs) {
                    a.inBdDt[0] = {o.inBdDt[1].pno, k};
                    a.inBdflg = 1;
                }
                if (dbg) {
                    kq::dbgLine("(adj)%6d:%d adj_inBdflg=%d", adj, adjs, o.inBdflg);
                    kq::dbgLine("          adj_inBdDtSP(S:%6d:%d / E:%6d:%d)", o.inBdDt[0].pno,
                                o.inBdDt[0].sd, o.inBdDt[1].pno, o.inBdDt[1].sd);
                }
                continue;
            }
            if (dbg && reffg) kq::dbgLine("          ==> reffg=%d", 0);
            const int32_t va = a.vpnoA[k - 1], vb = a.vpnoA[k % 3];
            double bp[3], bn[3];
            const int32_t ans = glbCalFSdBp(vtxSP[va - 1], fvtx[va - 1], vtxSP[vb - 1],
                                            fvtx[vb - 1], chk, ftolA, bp, bn, epsang);
            if (dbg) kq::dbgLine("%6d:%d spno=%6d epno=%6d glbCalFSdBp=%d", i, k, va, vb, ans);
            if (ans < 0)
                return failed(kq::fail(INIFLTFC_KERNEL, "\n### %s ERROR(%d): FkVecParChk Error (%d)\n",
                                       kDsc.name, INIFLTFC_KERNEL, ans));
            if (ans == SIDE_LEAVES || ans == SIDE_ENTERS) {
                if (int32_t s = KQglbPutFSdBp(bp, bn, &alc, numBpP, fSdBpP); s < 0)
                    return failed(kq::fail(INIFLTFC_PUT, "\n### %s ERROR(%d): KQglbPutFSdBp Error (%d)\n",
                                           kDsc.name, INIFLTFC_PUT, s));
                a.inBdDt[ans == SIDE_LEAVES ? 0 : 1] = {*numBpP, k};
                a.inBdflg = 1;
                if (dbg) {
                    kq::dbgLine("(%6d) bpntA : %12.6f,%12.6f,%12.6f", *numBpP, bp[0], bp[1], bp[2]);
                    kq::dbgLine("         bnrmA : %12.8f,%12.8f,%12.8f", bn[0], bn[1], bn[2]);
                }
            } else if (ans == SIDE_NONE) {
                a.sdflg[k - 1] = 0;
            }
        }
        if (dbg) glbPrtFace(i, a, fvtx);
    }
    glbSnap(facnum, fi, fvtx, *numBpP, *fSdBpP);
    *facInfP = fi;
    return f.ret(INIFLTFC_OK);
}
