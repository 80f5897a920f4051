// The walk from crossing to crossing along the boundary loops and the flat
// traces; every closed walk becomes a line.
#include "KQglbFltWrk.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_MRGFBPLN, "KQglbMrgFBpLn"};

// The start of the next walk: the first unused crossing that leaves along
// the boundary loop, else the last unused undecided one; 0 for none.
int32_t glbStart(int32_t numCrs, const crsInf* c) {
    for (int32_t i = 0; i < numCrs; ++i)
        if (c[i].flag == 0 && (c[i].h[0].cpsts == CPS_THIS || c[i].h[1].cpsts == CPS_OTHER))
            return i + 1;
    for (int32_t i = numCrs - 1; i >= 0; --i)
        if (c[i].flag == 0 && c[i].h[0].cpsts == CPS_UNDECIDED && c[i].h[1].cpsts == CPS_UNDECIDED)
            return i + 1;
    return 0;
}

// The set-1 segment before the one a crossing lies on, when it lies at
// that segment's start. The segment before a loop's first point ends at
// the loop's closing point, which its seno names, so holes get theirs.
int32_t glbSegBefore(const crsInf& c, int32_t n1, const lnpInf* l1, int32_t numSeg1) {
    const int32_t s = c.h[0].seg;
    if (c.h[0].crspos != 1) return s;
    const int32_t k = c.lnpno1;
    if (k >= 1 && k <= n1 && l1[k - 1].seflg == FSE_FIRST) {
        const int32_t e = l1[k - 1].seno;
        if (e >= 1 && e <= n1) return l1[e - 1].orgpno - 1;
    }
    return s < 2 ? s + numSeg1 - 1 : s - 1;
}

void glbSnapCrs(int32_t numCrs, const crsInf* c) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("### crsInfSP Table snap ###");
    for (int32_t i = 0; i < numCrs; ++i) {
        const crsHalf &a = c[i].h[0], &b = c[i].h[1];
        kq::dbgLine("%4d:1) sts%d pos%d S.P.%3d/%10.8f P:%12.6f,%12.6f,%12.6f pno%4d", i + 1, a.cpsts,
                    a.crspos, a.seg, a.par, a.pntA[0], a.pntA[1], a.pntA[2], c[i].lnpno1);
        kq::dbgLine("     2) sts%d pos%d S.P.%3d/%10.8f P:%12.6f,%12.6f,%12.6f pno%4d", b.cpsts,
                    b.crspos, b.seg, b.par, b.pntA[0], b.pntA[1], b.pntA[2], c[i].lnpno2);
        kq::dbgLine("%4d:flag=%d", i + 1, c[i].flag);
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMrgFBpLn(int32_t srfNo, int32_t revflg, int32_t numCrs,
                                           crsInf* crsInfSP, int32_t numSeg1, int32_t numLnp1,
                                           lnpInf* l1pInfSP, int32_t numSeg2, int32_t numLnp2,
                                           lnpInf* l2pInfSP, double* tolA, int32_t* numSrfLnP,
                                           srfLn** srfLnSP) {
    kq::Frame f(kDsc);
    kq::dumpI("numSeg2", numSeg2);
    if (!crsInfSP || numCrs <= 0) return f.ret(MRGFBPLN_OK);
    glbSnapCrs(numCrs, crsInfSP);
    const double d2 = tolA[0] * tolA[0];
    const int32_t from = *numSrfLnP;
    int32_t alc = *numSrfLnP;
    const int32_t nl[2] = {numLnp1, numLnp2};
    lnpInf* const lt[2] = {l1pInfSP, l2pInfSP};
    const int32_t setFlag[2] = {FPT_BORDER, FPT_FLAT};

    blnInf ln{};
    int32_t alcPt = 0;
    auto dropLine = [&]() {
        RsMemFree(ln.pntSP);
        ln = blnInf{};
    };
    auto failed = [&](int32_t sts, const char* what, int32_t cs) {
        dropLine();
        return f.ret(kq::fail(sts, "\n### %s ERROR(%d): %s Error (%d)\n", kDsc.name, sts, what, cs));
    };
    auto badTable = [&]() {
        dropLine();
        return f.ret(kq::fail(MRGFBPLN_TABLE, "\n### %s ERROR(%d): SEN-TEN JOUHOU TABLE Error \n",
                              kDsc.name, MRGFBPLN_TABLE));
    };
    auto put = [&](int32_t flag, double* p) { return KQglbPutFBLPt(flag, p, &alcPt, &ln); };

    for (int32_t start; (start = glbStart(numCrs, crsInfSP)) != 0;) {
        // One walk, beginning on the boundary loop
        int32_t set = 0, c = start;
        for (;;) {
            crsInf& x = crsInfSP[c - 1];
            if (int32_t s = put(FPT_BORDER, x.h[0].pntA); s < 0)
                return failed(MRGFBPLN_PUT, "KQglbPutFBLPt", s);
            kq::dbgLine("<L%2d P%4d Crs%4d> Put %5d:%12.6f,%12.6f,%12.6f", set + 1,
                        set ? x.lnpno2 : x.lnpno1, c, ln.numPnt, x.h[0].pntA[0], x.h[0].pntA[1],
                        x.h[0].pntA[2]);
            if (c == start && x.flag == 1) break;
            if (x.flag == 1) {
                // A crossing reached twice: this surface's lines cannot be trusted
                std::printf("\n### %s WARNING(%d):POINT(%12.6f,%12.6f,%12.6f)\n", kDsc.name,
                            MRGFBPLN_SKIP, x.h[0].pntA[0], x.h[0].pntA[1], x.h[0].pntA[2]);
                std::fflush(stdout);
                kq::flt::dropLines(*srfLnSP, from, numSrfLnP);
                dropLine();
                return f.ret(MRGFBPLN_SKIP);
            }
            x.flag = 1;
            if (x.h[set].cpsts == CPS_OTHER || x.h[1 - set].cpsts == CPS_THIS) set = 1 - set;
            // Along the current set to the next crossing (starting after this one)
            const lnpInf* t = lt[set];
            const int32_t n = nl[set];
            int32_t k = set ? x.lnpno2 : x.lnpno1;
            if (k < 1 || k > n) return badTable();
            int32_t added = 0, steps = 0;
            for (;;) {
                k = kq::flt::nextPt(t, n, k);
                if (k == 0 || ++steps > n + 1) return badTable();
                if (t[k - 1].crsno > 0) break;
                double p[3];
                kq::vec::copy3(t[k - 1].pntA, p);
                if (int32_t s = put(setFlag[set], p); s < 0) return failed(MRGFBPLN_PUT, "KQglbPutFBLPt", s);
                kq::dbgLine("(L%2d P%4d Crs%4d) Put %5d:%12.6f,%12.6f,%12.6f [%d]", set + 1, k, c,
                            ln.numPnt, p[0], p[1], p[2], setFlag[set]);
                ++added;
            }
            const int32_t nc = t[k - 1].crsno;
            if (nc > numCrs) return badTable();
            // Two crossings next to each other on a trace but on different
            // boundary segments: a midpoint keeps the line off the corner
            if (set == 1 && added == 0) {
                const crsInf& y = crsInfSP[nc - 1];
                const int32_t ps = x.h[0].seg;
                const int32_t cs = glbSegBefore(y, numLnp1, l1pInfSP, numSeg1);
                kq::dbgLine("L%2d pre(CRS%4d):OLseg:%5d cur(CRS%4d):OLseg:%5d", set + 1, c, ps, nc, cs);
                if (ps != cs) {
                    double m[3];
                    for (int q = 0; q < 3; ++q) m[q] = 0.5 * (x.h[0].pntA[q] + y.h[0].pntA[q]);
                    if (int32_t s = put(FPT_MID, m); s < 0) return failed(MRGFBPLN_PUT, "KQglbPutFBLPt", s);
                    kq::dbgLine("(L%2d Crs(%4d/%4d) MP %5d:%12.6f,%12.6f,%12.6f [%d]", set + 1, c, nc,
                                ln.numPnt, m[0], m[1], m[2], FPT_MID);
                }
            }
            c = nc;
        }
        // The closed walk
        const int32_t e = KQglbEraFBpEq(&ln, d2);
        if (e < 0) return failed(MRGFBPLN_ERASE, "KQglbEraFBpEq", e);
        if (e == ERAFBPEQ_VANISHED) {
            ln = blnInf{};
            continue;
        }
        int32_t real = 0;
        for (int32_t i = 0; i < ln.numPnt; ++i)
            if (ln.pntSP[i].flag != FPT_MID) ++real;
        if (real < 4) {
            dropLine();
            continue;
        }
        if (revflg == 1) kq::flt::reverse(&ln);
        if (int32_t s = KQglbEntFSfLn(srfNo, SRFLN_WALKED, &ln, &alc, numSrfLnP, srfLnSP); s < 0)
            return failed(MRGFBPLN_ENTRY, "KQglbEntFSfLn", s);
        ln = blnInf{};
    }
    if (!kq::flt::shrinkLines(srfLnSP, alc, *numSrfLnP))
        return f.ret(kq::fail(MRGFBPLN_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              MRGFBPLN_NOMEM));
    kq::flt::snapLines(*srfLnSP, from, *numSrfLnP);
    return f.ret(MRGFBPLN_OK);
}
