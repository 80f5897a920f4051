// Third step of the linking: the walk along union ranges, from line to
// line through their contact points, into closed outlines.
#include "KQglbLnkWrk.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_MAKFARLN, "KQglbMakFArLn"};

constexpr int32_t kJunction = -1;  // a union range's start contact point
constexpr int32_t kLeave = -2;     // its end contact point

}  // namespace

extern "C" KQGLB_API int32_t KQglbMakFArLn(int32_t numSrfLn, srfLn* srfLnSP, unRgMng* unRgMngSP,
                                           int32_t numTPt, tPt* tPtSP, int32_t* numAreaLnP,
                                           lnInf** areaLnSP) {
    kq::Frame f(kDsc);
    int32_t alcLn = *numAreaLnP, sts = FARLN_OK;
    blnInf pts{};
    lnInf out{};
    int32_t alcPt = 0, alcOut = 0;
    auto tableErr = [&] {
        return kq::fail(FARLN_TABLE, "\n### %s ERROR(%d): TOUGOU KUKAN JOUHOU Error \n", kDsc.name,
                        FARLN_TABLE);
    };
    auto tpOk = [&](int32_t no, int32_t ln) {
        if (no < 1 || no > numTPt) return false;
        const tPt& t = tPtSP[no - 1];
        return t.h[0].lnNo == ln || t.h[1].lnNo == ln;
    };
    auto putBl = [&](int32_t flag, const double* p) {
        if (KQglbPutFBLPt(flag, const_cast<double*>(p), &alcPt, &pts) < 0)
            return kq::fail(FARLN_PUTBL, "\n### %s ERROR(%d): KQglbPutFBLPt Error (%d)\n", kDsc.name,
                            FARLN_PUTBL, FLTPUT_NOMEM);
        return 0;
    };
    auto putOut = [&](const double* p) {
        if (KQglbPutFLnPt(const_cast<double*>(p), &alcOut, &out) < 0)
            return kq::fail(FARLN_PUTPT, "\n### %s ERROR(%d): KQglbPutFLnPt Error (%d)\n", kDsc.name,
                            FARLN_PUTPT, FLTPUT_NOMEM);
        return 0;
    };
    for (int32_t l0 = 1; l0 <= numSrfLn && sts == FARLN_OK; ++l0) {
        if (unRgMngSP[l0 - 1].flag != 1) continue;
        for (int32_t r0 = 1; r0 <= unRgMngSP[l0 - 1].numRng && sts == FARLN_OK; ++r0) {
            if (unRgMngSP[l0 - 1].rngSP[r0 - 1].flag != RNG_FREE) continue;
            kq::dbgLine("(start)LnNo=%3d RgNo=%3d", l0, r0);
            // The walk: along a range, across its end contact point, on along
            // the other line's range that starts there.
            int32_t L = l0, R = r0;
            for (;;) {
                rng& rg = unRgMngSP[L - 1].rngSP[R - 1];
                if (rg.flag != RNG_FREE) {
                    if (L == l0 && R == r0) break;
                    sts = tableErr();
                    break;
                }
                if (!tpOk(rg.sTpNo, L) || !tpOk(rg.eTpNo, L)) {
                    sts = tableErr();
                    break;
                }
                const srfLn& ln = srfLnSP[L - 1];
                const int32_t np = ln.numPnt;
                const tPtHalf& hs = kq::flt::half(tPtSP[rg.sTpNo - 1], L);
                const tPtHalf& he = kq::flt::half(tPtSP[rg.eTpNo - 1], L);
                if (hs.seg < 1 || hs.seg >= np || he.seg < 1 || he.seg >= np) {
                    sts = tableErr();
                    break;
                }
                const bool wraps = kq::flt::before({he.seg, he.par}, {hs.seg, hs.par});
                if ((sts = putBl(kJunction, &hs.pnt.x)) < 0) break;
                auto add = [&](int32_t a, int32_t b) {
                    for (int32_t k = a; k <= b; ++k)
                        if (int32_t r = putBl(ln.pntSP[k - 1].flag, &ln.pntSP[k - 1].x); r < 0) return r;
                    return 0;
                };
                if (wraps) {
                    if ((sts = add(hs.seg + 1, np - 1)) < 0 || (sts = add(1, he.seg - 1)) < 0) break;
                } else if ((sts = add(hs.seg + 1, he.seg - 1)) < 0) {
                    break;
                }
                // The vertex before E when E lies inside its segment; also
                // when the range wraps within one segment, whose vertex the
                // two runs above do not reach.
                if (he.par > 1e-14 && (hs.seg != he.seg || wraps))
                    if ((sts = putBl(ln.pntSP[he.seg - 1].flag, &ln.pntSP[he.seg - 1].x)) < 0) break;
                if ((sts = putBl(kLeave, &he.pnt.x)) < 0) break;
                rg.flag = RNG_WALKED;
                const tPt& te = tPtSP[rg.eTpNo - 1];
                const int32_t nl = te.h[0].lnNo == L ? te.h[1].lnNo : te.h[0].lnNo;
                int32_t nr = 0;
                if (nl >= 1 && nl <= numSrfLn && unRgMngSP[nl - 1].flag == 1)
                    for (int32_t k = 1; k <= unRgMngSP[nl - 1].numRng && !nr; ++k)
                        if (unRgMngSP[nl - 1].rngSP[k - 1].sTpNo == rg.eTpNo) nr = k;
                if (!nr) {
                    kq::dbgLine("(nxt)  LnNo=%3d RgNo=%3d", nl, nr);
                    sts = tableErr();
                    break;
                }
                L = nl;
                R = nr;
            }
            if (sts != FARLN_OK) break;
            // The collected points into the outline, each junction one point
            const int32_t n = pts.numPnt;
            const fpt* P = pts.pntSP;
            auto F = [&](int32_t i) { return i >= 1 && i <= n ? P[i - 1].flag : -100; };
            auto flat = [&](int32_t i) { return F(i) == FPT_FLAT || F(i) == FPT_MID; };
            auto border = [&](int32_t i) { return F(i) == FPT_BORDER; };
            auto X = [&](int32_t i) { return &P[i - 1].x; };
            auto mid = [&](int32_t i, int32_t j, double* m) {
                for (int k = 0; k < 3; ++k) m[k] = (X(i)[k] + X(j)[k]) / 2;
            };
            int32_t skip = 0, late = 0;
            for (int32_t J = 1; J <= n - 1 && sts == FARLN_OK; ++J) {
                if (skip > 0) {
                    --skip;
                    continue;
                }
                const int32_t fl = F(J);
                if (fl == kLeave || fl == FPT_MID) continue;
                if (fl != kJunction) {
                    sts = putOut(X(J));
                    continue;
                }
                const int32_t Q = J == 1 ? n : J - 1;
                const int32_t a = Q - 1, b = Q - 2, c = Q - 3, d = J + 1, e = J + 2, ff = J + 3;
                double m[3];
                if (Q >= 3 && flat(b) && border(a) && flat(d)) {
                    if (J == 1) late = 1;
                    else out.numPnt = out.numPnt > 1 ? out.numPnt - 1 : 0;
                    mid(a, J, m);
                    kq::dbgLine("   Entry Middle P%5d P%5d", a, J);
                    sts = putOut(m);
                } else if (J + 1 < n && border(d) && flat(e) && flat(a)) {
                    mid(Q, d, m);
                    sts = putOut(m);
                    skip = 1;
                } else if (Q > 3 && flat(c) && border(b) && border(a) && flat(d)) {
                    if (J == 1) late = 2;
                    else out.numPnt = out.numPnt > 2 ? out.numPnt - 2 : 0;
                    kq::dbgLine("   Entry Pre    P%5d", a);
                    sts = putOut(X(a));
                } else if (J + 2 < n && border(d) && border(e) && flat(ff) && flat(a)) {
                    kq::dbgLine("   Entry Next   P%5d", d);
                    sts = putOut(X(d));
                    skip = 2;
                } else {
                    mid(Q, J, m);
                    sts = putOut(m);
                }
            }
            if (sts != FARLN_OK) break;
            out.numPnt = out.numPnt > late ? out.numPnt - late : 0;
            pts.numPnt = 0;
            if (out.numPnt > 0) {
                double first[3] = {out.pntSP[0], out.pntSP[1], out.pntSP[2]};
                if ((sts = putOut(first)) < 0) break;
                if (KQglbEntFLn(&out, &alcLn, numAreaLnP, areaLnSP) < 0) {
                    sts = kq::fail(FARLN_ENTRY, "\n### %s ERROR(%d): KQglbEntFLn Error (%d)\n", kDsc.name,
                                   FARLN_ENTRY, FLTPUT_NOMEM);
                    break;
                }
                kq::dbgLine("%3d:[%3d] EntLn  numPnt=%5d", l0, *numAreaLnP, (*areaLnSP)[*numAreaLnP - 1].numPnt);
            }
            alcOut = 0;
            out = lnInf{};
        }
    }
    RsMemFree(pts.pntSP);
    RsMemFree(out.pntSP);
    if (sts == FARLN_OK && !kq::flt::shrink(areaLnSP, alcLn, *numAreaLnP))
        sts = kq::fail(FARLN_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name, FARLN_NOMEM);
    return f.ret(sts);
}
