// Sections of an edge: the stretches of its curve that the stored
// outer-edge result names, with their flags, sorted by start.
#include <algorithm>
#include <cstdio>

#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"
#include "KQglbJobd.h"
#include "dozur.h"
#include "entsup.h"
#include "vadir.h"

namespace {
const RsTrcDsc kDsc = {74694, "KQglbGetEdgSc"};

// The usual job pair, for a job that has none set.
const double kTolDef[2] = {0.01, 0.0002617993877991494};

// A parameter within this of an edge end counts as reaching it.
constexpr double kEndTol = 0.001;

constexpr int32_t kGrow = 10;

// Pair and flag arrays that grow by ten sections.
struct Secs {
    kq::RsPtr<double> par;
    kq::RsPtr<int32_t> flg;
    int32_t num = 0, cap = 0;

    int32_t add(double s, double e, int32_t f) {
        if (num == cap) {
            if (cap == 0) {
                par = kq::rsAlloc<double>(kDsc.trcno, 2 * kGrow);
                if (!par) return GETEDGSC_NOMEM1;
                flg = kq::rsAlloc<int32_t>(kDsc.trcno, kGrow);
                if (!flg) return GETEDGSC_NOMEM2;
            } else {
                size_t nc = static_cast<size_t>(cap + kGrow);
                void* np = RsMemRealloc(par.get(), sizeof(double) * 2 * nc);
                if (!np) return GETEDGSC_NOMEM2;
                (void)par.release();
                par.reset(static_cast<double*>(np));
                void* nf = RsMemRealloc(flg.get(), sizeof(int32_t) * nc);
                if (!nf) return GETEDGSC_NOMEM2;
                (void)flg.release();
                flg.reset(static_cast<int32_t*>(nf));
            }
            cap += kGrow;
        }
        par.get()[2 * num] = s;
        par.get()[2 * num + 1] = e;
        flg.get()[num] = f;
        ++num;
        return GETEDGSC_OK;
    }

    // Exchange sort by start.
    void sort() {
        double* p = par.get();
        int32_t* f = flg.get();
        for (int32_t i = 0; i < num; ++i)
            for (int32_t j = i + 1; j < num; ++j)
                if (p[2 * j] < p[2 * i]) {
                    std::swap(p[2 * i], p[2 * j]);
                    std::swap(p[2 * i + 1], p[2 * j + 1]);
                    std::swap(f[i], f[j]);
                }
    }
};

int32_t glbScan(const OutEdg* oe, int32_t bndid, Secs& secs) {
    if (!oe || !oe->lopSP) return GETEDGSC_OK;
    for (int32_t l = 0; l < oe->numLop; ++l) {
        const EdgLop& lp = oe->lopSP[l];
        if (!lp.bndSP) continue;
        for (int32_t b = 0; b < lp.numBnd; ++b) {
            const EdgBnd& bd = lp.bndSP[b];
            // Separators carry id 0 and match no edge; a boundary without
            // its trimmed curve names no stretch.
            if (bd.bndId != bndid || bndid == 0 || !bd.ycvSP || !bd.ycvSP->trm_p) continue;
            double s = bd.ycvSP->trm_p->tsprm, e = bd.ycvSP->trm_p->teprm;
            int32_t st = secs.add(std::min(s, e), std::max(s, e), bd.outflg);
            if (st != GETEDGSC_OK) return st;
        }
    }
    return GETEDGSC_OK;
}

uint8_t glbCover(const Secs& secs, double sPrm, double ePrm) {
    if (secs.num == 0) return EDGSC_NONE;
    double sSec = secs.par.get()[0], eSec = secs.par.get()[2 * secs.num - 1];
    bool rs = sPrm + kEndTol > sSec;
    bool re = eSec > ePrm - kEndTol;
    if (rs && re) return secs.num == 1 ? EDGSC_WHOLE : EDGSC_BOTH;
    if (rs) return EDGSC_START;
    if (re) return EDGSC_END;
    return EDGSC_INSIDE;
}

int32_t glbFreeFail(int32_t sts) {
    return kq::fail(sts, "### KQglbGetEdgSc ERROR(%d): Memory Free\n", sts);
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbGetEdgSc(int32_t bndid, uint8_t* outFlg, int32_t* numSec,
                                           double** parAP, int32_t** secF) {
    kq::Frame frame(kDsc);
    *outFlg = 0;
    *numSec = 0;
    *parAP = nullptr;
    *secF = nullptr;
    const camSet* cs = KQjobdCommon.camSetSP;
    const OutEdg* oe = cs ? cs->outEdgSP : nullptr;
    const double* tol = cs && cs->tolAP ? cs->tolAP : kTolDef;

    // The edge's own curve: the range the sections are measured against.
    VAdirRec* top = nullptr;
    VAdirRec* geo = nullptr;
    if (VAdirGetTop(bndid, &top) < 0 || !top) return frame.ret(GETEDGSC_TOPO);
    int32_t sts = GETEDGSC_OK;
    ycrvSP* crv = nullptr;
    int32_t crvId = static_cast<const VAdirTopDat*>(top->data)->crvId;
    if (VAdirGetGeo(crvId, 1, &geo) < 0 || !geo)
        sts = GETEDGSC_GEO;
    else if (DOzurChgCrvSY(geo, tol, &crv) != 0 || !crv)
        sts = GETEDGSC_CURVE;
    Secs secs;
    double sPrm = 0.0, ePrm = 0.0;
    if (sts == GETEDGSC_OK) {
        sPrm = crv->trm_p->tsprm;
        ePrm = crv->trm_p->teprm;

        // Every boundary of every loop that names the edge.
        sts = glbScan(oe, bndid, secs);
        if (sts == GETEDGSC_OK) secs.sort();
    }

    // Release what was obtained; a record that will not go is reported,
    // the rest is still released.
    void* r1[1] = {top};
    void* r2[1] = {geo};
    int32_t f1 = VAdirWkFree01(1, r1);
    int32_t f2 = geo ? VAdirWkFree01(1, r2) : 0;
    EsFreeCrv(crv);
    if (f1 != 0) sts = glbFreeFail(GETEDGSC_FREETOP);
    else if (f2 != 0) sts = glbFreeFail(GETEDGSC_FREEGEO);

    // Nothing is handed out on failure: both arrays go back.
    if (sts != GETEDGSC_OK) {
        if (RsMemFree(secs.par.release()) < 0) sts = glbFreeFail(GETEDGSC_FREEPAR);
        return frame.ret(sts);
    }

    // Hand out the sections and how they cover the edge.
    kq::dumpI("numSec", secs.num);
    *outFlg = glbCover(secs, sPrm, ePrm);
    *numSec = secs.num;
    *parAP = secs.par.release();
    *secF = secs.flg.release();
    return frame.ret(GETEDGSC_OK);
}
