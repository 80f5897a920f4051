// Line assembly of one surface: crossings of the face's boundary loops
// (set 1) with the flat traces (set 2), the walk, and the loops that cross
// nothing.
#include <cstring>

#include "KQglbFltWrk.h"
#include "KQglbMem.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_MAKFSFLN, "KQglbMakFSfLn"};

// Line points of a boundary-point table, one per point.
lnpInf* glbLnp(int32_t n, const mdlBpt* b) {
    auto* l = static_cast<lnpInf*>(RsMemCAlloc(FLT_TRC_MAKFSFLN, sizeof(lnpInf) * size_t(n)));
    if (!l) return nullptr;
    for (int32_t i = 0; i < n; ++i) {
        l[i].orgpno = i + 1;
        l[i].seflg = b[i].seflg;
        l[i].seno = b[i].seno;
        l[i].seg = i + 1;
        l[i].par = 0.0;
        kq::vec::copy3(b[i].pntA, l[i].pntA);
    }
    return l;
}

// The boundary points as the orientation tests read them. A model built
// without an offset has zero offset directions; there the normal of the
// passage face, interpolated at the point, stands in, so that the tests
// still see which side is which.
mdlBpt* glbSet1(int32_t bptnum, const mdlBpt* bpt, int32_t trcnum, const mdlTrc* trc,
                const mdlFac* fac, const mdlVtx* vtx) {
    auto* b = static_cast<mdlBpt*>(RsMemAlloc(FLT_TRC_MAKFSFLN, sizeof(mdlBpt) * size_t(bptnum)));
    if (!b) return nullptr;
    std::memcpy(b, bpt, sizeof(mdlBpt) * size_t(bptnum));
    for (int32_t i = 0; i < trcnum; ++i)
        for (int32_t k = trc[i].spno; k <= trc[i].epno; ++k) {
            mdlBpt& p = b[k - 1];
            if (p.nrmA[0] != 0.0 || p.nrmA[1] != 0.0 || p.nrmA[2] != 0.0) continue;
            kq::flt::faceNormal(fac, vtx, trc[i].fno, p.pntA, p.nrmA);
        }
    return b;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMakFSfLn(int32_t srfNo, int32_t revflg, mdlFac* facSP,
                                           mdlVtx* vtxSP, int32_t bptnum, mdlBpt* bptSP,
                                           int32_t trcnum, mdlTrc* trcSP, ffac* ffacSP,
                                           int32_t fbptnum, fbpt* fbptSP, int32_t ftrcnum,
                                           ftrc* ftrcSP, int32_t unum, int32_t vnum, double* tolA,
                                           double* ftolA, int32_t* numSrfLnP, srfLn** srfLnSP) {
    kq::Frame f(kDsc);
    const int32_t from = *numSrfLnP;
    if (kq::dbgOn()) {
        kq::dbgLine("unum:%6d vnum=%6d", unum, vnum);
        kq::dbgLine(" tolA:%12.8f,%12.8f", tolA[0], tolA[1]);
        kq::dbgLine("ftolA:%12.8f,%12.8f", ftolA[0], ftolA[1]);
    }
    // Without flat traces the surface gives no line
    if (!fbptSP || fbptnum <= 0) return f.ret(MAKFSFLN_OK);
    auto noMem = [&]() {
        return f.ret(kq::fail(MAKFSFLN_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              MAKFSFLN_NOMEM));
    };

    // Line-point tables of both sets
    kq::RsPtr<mdlBpt> set1(bptnum > 0 ? glbSet1(bptnum, bptSP, trcnum, trcSP, facSP, vtxSP) : nullptr);
    if (bptnum > 0 && !set1) return noMem();
    int32_t n1 = bptnum, n2 = fbptnum;
    kq::RsPtr<lnpInf> l1(glbLnp(bptnum, bptSP)), l2(glbLnp(fbptnum, fbptSP));
    if (!l1 || !l2) return noMem();

    // Crossings
    int32_t numCrs = 0;
    crsInf* crsRaw = nullptr;
    const int32_t cs = KQglbCalFBpCr(bptnum, set1.get(), trcnum, trcSP, fbptnum, fbptSP, ftrcnum,
                                     ftrcSP, unum, vnum, ftolA, &numCrs, &crsRaw);
    kq::RsPtr<crsInf> crs(crsRaw);
    if (cs < 0)
        return f.ret(kq::fail(MAKFSFLN_CROSS, "\n### %s ERROR(%d): KQglbCalFBpCr Error (%d)\n",
                              kDsc.name, MAKFSFLN_CROSS, cs));

    if (crs) {
        // Crossing points into both tables, each point knowing its crossing
        lnpInf* p1 = l1.release();
        int32_t s = KQglbInsFBpCr(1, numCrs, crs.get(), &n1, &p1);
        l1.reset(p1);
        if (s >= 0) {
            lnpInf* p2 = l2.release();
            s = KQglbInsFBpCr(2, numCrs, crs.get(), &n2, &p2);
            l2.reset(p2);
        }
        bool bad = false;
        for (int32_t c = 0; s >= 0 && c < numCrs; ++c) {
            const crsInf& x = crs.get()[c];
            if (x.lnpno1 < 1 || x.lnpno1 > n1 || x.lnpno2 < 1 || x.lnpno2 > n2) {
                bad = true;
                break;
            }
            l1.get()[x.lnpno1 - 1].crsno = c + 1;
            l2.get()[x.lnpno2 - 1].crsno = c + 1;
        }
        if (s < 0 || bad)
            return f.ret(kq::fail(MAKFSFLN_INSERT, "\n### %s ERROR(%d): KQglbInsFBpCr Error (%d)\n",
                                  kDsc.name, MAKFSFLN_INSERT, s < 0 ? s : INSFBPCR_NOMEM));
        // The walk
        s = KQglbMrgFBpLn(srfNo, revflg, numCrs, crs.get(), bptnum - 1, n1, l1.get(), fbptnum - 1,
                          n2, l2.get(), tolA, numSrfLnP, srfLnSP);
        if (s < 0)
            return f.ret(kq::fail(MAKFSFLN_WALK, "\n### %s ERROR(%d): KQglbMrgFBpLn Error (%d)\n",
                                  kDsc.name, MAKFSFLN_WALK, s));
        if (s > 0) {
            std::printf("\n### %s WARNING(%d):Flat-Area-polyline connected error\n", kDsc.name,
                        MAKFSFLN_SKIP);
            std::fflush(stdout);
            kq::flt::snapLines(*srfLnSP, from, *numSrfLnP);
            return f.ret(MAKFSFLN_SKIP);
        }
    }

    // Loops that cross nothing: boundary loops in the flat area, then flat
    // traces inside the face
    int32_t s = KQglbEntFBpLn(srfNo, revflg, FPT_BORDER, SRFLN_LOOP, n1, l1.get(), trcnum, trcSP,
                              bptSP, ffacSP, ftrcnum, ftrcSP, fbptnum, fbptSP, tolA, ftolA,
                              numSrfLnP, srfLnSP);
    if (s >= 0)
        s = KQglbEntFBpLn(srfNo, revflg, FPT_FLAT, SRFLN_INSIDE, n2, l2.get(), ftrcnum, ftrcSP,
                          fbptSP, facSP, trcnum, trcSP, bptnum, set1.get(), tolA, ftolA, numSrfLnP,
                          srfLnSP);
    if (s < 0)
        return f.ret(kq::fail(MAKFSFLN_ENTRY, "\n### %s ERROR(%d): KQglbEntFBpLn Error (%d)\n",
                              kDsc.name, MAKFSFLN_ENTRY, s));
    kq::flt::snapLines(*srfLnSP, from, *numSrfLnP);
    return f.ret(MAKFSFLN_OK);
}
