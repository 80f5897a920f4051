// Boundary insertion: every loop placed on the grid, carried across it,
// cleared of gouges, then the passage, boundary-line and boundary-point
// tables of the model.
#include "KQglbETrIfCre.h"

#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbSecWalk.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77780, "KQglbETrIfCre"};

// The working records of one call; their arrays go back to the pool
// whichever way the call ends.
struct Work {
    etmpPly ply1{}, ply15{}, ply2{}, ply3{};
    egauHdr gau{};
    fcTrcLst trc{};
    ~Work() {
        RsPoolFree(ply1.tpntSP);
        RsPoolFree(ply15.tpntSP);
        RsPoolFree(ply2.tpntSP);
        RsPoolFree(ply3.tpntSP);
        RsPoolFree(gau.infSP);
        RsPoolFree(trc.ftrcSP);
    }
};

// The stages of one loop.
int32_t glbLoop(RsPool* pool, int32_t srfid, ysrfSP* srf, plopSP* loops, mshRec* mesh, double* tolA,
                double* prjtolA, double pnttol, int32_t i, Work& w) {
    w.ply1.pntnum = 0;
    const int32_t s1 = KQglbETmpPly(pool, srfid, srf, mesh, &loops->lopSP[i], i, tolA, prjtolA, pnttol,
                                    &w.ply1);
    if (s1 < 0) return ETRIFCRE_PLY1;
    if (s1 == ETMPPLY_FEW) return ETRIFCRE_SMALL;
    w.ply1.lpno = i + 1;
    w.ply15.pntnum = 0;
    if (KQglbEPrjPol(pool, mesh, &w.ply1, &w.ply15) != EPRJPOL_OK) return ETRIFCRE_PLY15;
    w.ply2.pntnum = 0;
    if (KQglbEPrjPly(pool, mesh, &w.ply15, prjtolA, pnttol, &w.ply2) != EPRJPLY_OK) return ETRIFCRE_PLY2;
    w.ply3.bndnum += w.ply2.bndnum;
    if (KQglbEGauPly(pool, mesh, &w.ply2, &w.gau, prjtolA, &w.ply3) < 0) return ETRIFCRE_GAUGE;
    return ETRIFCRE_OK;
}

// A loop's end point left by the gouge removal takes the state its
// neighbour along the loop implies: outside, or the opening (closing) of
// the section the neighbour is in.
void glbFixEnds(mdlBpt* b, int32_t n) {
    if (n < 1) return;
    if (b[0].outflg == SEC_GOUGE) {
        for (int32_t i = 1; i < n; ++i) {
            const uint8_t c = b[i].outflg;
            if (c == SEC_GOUGE) continue;
            b[0].outflg = (c == SEC_OUT || c == SEC3_FIRST || c == SECO_FIRST) ? SEC_OUT
                          : (c == SECO_LAST || c == SECO_IN || c == SECO_TO_3 || c == SECO_VTX)
                              ? SECO_FIRST
                              : SEC3_FIRST;
            break;
        }
    }
    if (b[n - 1].outflg == SEC_GOUGE) {
        for (int32_t i = n - 2; i >= 0; --i) {
            const uint8_t c = b[i].outflg;
            if (c == SEC_GOUGE) continue;
            b[n - 1].outflg = (c == SEC_OUT || c == SEC3_LAST || c == SECO_LAST) ? SEC_OUT
                              : (c == SECO_FIRST || c == SECO_IN || c == SEC3_TO_O) ? SECO_LAST
                                                                                  : SEC3_LAST;
            break;
        }
    }
}

// Each loop is normalised on its own: a loop that ends inside a section
// must not carry its state into the next loop's first point.
void glbNormalise(mdlBpt* b, int32_t n) {
    for (int32_t s = 0; s < n;) {
        int32_t e = s + 1;
        while (e < n && b[e].seflg != 1) ++e;
        glbFixEnds(b + s, e - s);
        kq::sec::walk(b + s, e - s, s);
        s = e;
    }
}
}  // namespace

int32_t KQglbETrIfCre(RsPool* pool, int32_t srfid, ysrfSP* srf, plopSP* loops, mshRec* mesh,
                      int32_t OfsDir, double* tolA, double* prjtolA, int32_t* bptnum, mdlBpt** bptA,
                      int32_t* trcnum, mdlTrc** trcA, int32_t* blnnum, mdlBln** blnA, double OfsVal,
                      double pnttol) {
    using namespace kq::gau::sjis;
    kq::Frame f(kDsc);
    *bptnum = *trcnum = *blnnum = 0;
    *bptA = nullptr;
    *trcA = nullptr;
    *blnA = nullptr;
    if (!pool || !loops || !mesh) return f.ret(ETRIFCRE_PLY1);
    Work w;

    // Every loop in order, outer loop first.
    for (int32_t i = 0; i < loops->nlop; ++i) {
        const int32_t before = w.ply3.pntnum;
        const int32_t st = glbLoop(pool, srfid, srf, loops, mesh, tolA, prjtolA, pnttol, i, w);
        if (st != ETRIFCRE_OK) return f.ret(st);
        // Holes without their outer loop bound nothing: the face is as
        // good as gone.
        if (i == 0 && w.ply3.pntnum == before) return f.ret(ETRIFCRE_SMALL);
    }
    if (kq::dbgOn()) {
        KQglbETPlySnp(kPly3Ttl, &w.ply3);
        KQglbEWPlySnp(kPly3Ttl, &w.ply3);
    }
    if (w.ply3.pntnum < 1) return f.ret(ETRIFCRE_SMALL);

    // Passages, boundary lines, boundary points.
    if (KQglbETrFcCre(pool, mesh, &w.ply3, pnttol, &w.trc) != ETRFCCRE_OK) return f.ret(ETRIFCRE_TRACE);
    int32_t bln = 0, trc = 0, bpt = 0;
    mdlBln* blnP = nullptr;
    mdlTrc* trcP = nullptr;
    mdlBpt* bptP = nullptr;
    if (KQglbEBifCre(pool, &w.ply3, &bln, &blnP) != EBIFCRE_OK) return f.ret(ETRIFCRE_BLN);
    if (KQglbETrFcSrt(pool, mesh, &w.ply3, &w.trc, OfsDir, OfsVal, &bpt, &bptP, &trc, &trcP) !=
        ETRFCSRT_OK) {
        RsPoolFree(blnP);
        return f.ret(ETRIFCRE_TRACE);
    }

    // One consistent sequence of section states.
    glbNormalise(bptP, bpt);

    kq::dumpI("trcnum", trc);
    kq::dumpI("bptnum", bpt);
    if (kq::dbgOn()) {
        KQglbNTrcSnp(kTrcTtl, trc, trcP);
        KQglbNBptSnp(kBptTtl, bpt, bptP);
        KQglbEBlnSnp(kBlnTtl, bln, blnP);
    }
    *bptnum = bpt;
    *bptA = bptP;
    *trcnum = trc;
    *trcA = trcP;
    *blnnum = bln;
    *blnA = blnP;
    return f.ret(ETRIFCRE_OK);
}
