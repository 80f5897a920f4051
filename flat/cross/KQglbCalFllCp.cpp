// Whether a boundary-loop segment and a flat-trace segment cross, and which
// loop a flat-area line follows after the crossing.
#include <cmath>

#include "KQglbFltWrk.h"

namespace {
// One pair of segments is tested for a crossing, and each half of the result gets its own status.
// Rejections by length and by box come first; then the way the ends meet picks one of four cases:
// both starts together, one start inside the other segment (two ways round), or a crossing inside
// both. Where a start is involved, the piece arriving there counts as well as the piece leaving
// it, so the point before the start is looked up. The result is written only when a crossing is
// found.
const RsTrcDsc kDsc = {FLT_TRC_CALFLLCP, "KQglbCalFllCp"};

using kq::flt::ori;

// (cpsts of half 1, of half 2), or none.
struct Res {
    // -1 means no crossing. The statuses given below are 0, 1 and 2, and 0 appears only in
    // branches where the two lines run along each other.
    int32_t c1 = -1, c2 = -1;
    bool any() const { return c1 >= 0; }
};
constexpr Res kNone{};
Res rs(int32_t a, int32_t b) { return {a, b}; }

// The point-on-segment tests of one pair; a kernel failure is kept.
struct On {
    const double* ftolA;
    // A failed test reads as false, so err has to be checked before the answers are acted on. A
    // later success does not clear it.
    int32_t err = 0;
    bool operator()(const double* x, const double* a, const double* b, double* t = nullptr) {
        const int32_t r = kq::flt::onSeg(x, a, b, ftolA, t);
        if (r < 0) err = r;
        return r == 1;
    }
};

// The nearest point before point s on its loop that is not within d of
// it; 0 when stepping back comes round to s or leaves the table.
int32_t glbPrePt(const mdlBpt* b, int32_t n, int32_t s, double d) {
    int32_t k = s;
    // The step count is bounded, so loop marks that never lead back to s cannot keep this running.
    for (int32_t m = 0; m <= n; ++m) {
        k = kq::flt::prevPt(b, n, k);
        if (k == 0 || k == s) return 0;
        // A point within d of s would give an arriving direction made mostly of noise, so it is
        // stepped over.
        if (!kq::flt::near(b[k - 1].pntA, b[s - 1].pntA, d)) return k;
    }
    return 0;
}

void glbPrt(const char* l, const double* p) {
    kq::dbgLine("%s(%12.6f,%12.6f,%12.6f)", l, p[0], p[1], p[2]);
}
void glbNrm(const char* l, const double* n) {
    kq::dbgLine("%s(%12.8f,%12.8f,%12.8f)", l, n[0], n[1], n[2]);
}

int32_t glbKernel(int32_t err, const char* op) {
    return kq::fail(CALFLLCP_KERNEL, "\n### %s ERROR(%d): %s Error (%d)\n", kDsc.name,
                    CALFLLCP_KERNEL, op, err);
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbCalFllCp(int32_t seg1, int32_t seg2, int32_t bpt1num,
                                           mdlBpt* bpt1SP, int32_t bpt2num, mdlBpt* bpt2SP,
                                           double* ftolA, crsInf* result) {
    kq::Frame f(kDsc);
    const double d = ftolA[0];
    auto line1 = [&]() {
        return f.ret(kq::fail(CALFLLCP_LINE1, "\n### %s ERROR(%d): LINE-1 JOUHOU Error \n",
                              kDsc.name, CALFLLCP_LINE1));
    };
    auto line2 = [&]() {
        return f.ret(kq::fail(CALFLLCP_LINE2, "\n### %s ERROR(%d): LINE-2 JOUHOU Error \n",
                              kDsc.name, CALFLLCP_LINE2));
    };
    // A segment is named by its 1-based start point and ends at the next entry, so the last point
    // of the table cannot name one.
    if (seg1 < 1 || seg1 >= bpt1num) return line1();
    if (seg2 < 1 || seg2 >= bpt2num) return line2();
    const double *sp1 = bpt1SP[seg1 - 1].pntA, *ep1 = bpt1SP[seg1].pntA;
    const double *sp2 = bpt2SP[seg2 - 1].pntA, *ep2 = bpt2SP[seg2].pntA;
    // Segments without length, and boxes apart, cross nothing
    if (kq::flt::near(sp1, ep1, d) || kq::flt::near(sp2, ep2, d)) return f.ret(CALFLLCP_NONE);
    for (int k = 0; k < 3; ++k) {
        const double lo1 = std::fmin(sp1[k], ep1[k]), hi1 = std::fmax(sp1[k], ep1[k]);
        const double lo2 = std::fmin(sp2[k], ep2[k]), hi2 = std::fmax(sp2[k], ep2[k]);
        // Both boxes grow by d, so a gap of up to 2d still passes. With d = 0.01, hi1 = 1 and lo2
        // = 1.015, 1.01 < 1.005 is false and the pair goes on; with lo2 = 1.03 it is rejected.
        if (hi1 + d < lo2 - d || hi2 + d < lo1 - d) return f.ret(CALFLLCP_NONE);
    }
    if (kq::dbgOn()) {
        glbPrt("sp1", sp1), glbPrt("ep1", ep1), glbPrt("sp2", sp2), glbPrt("ep2", ep2);
        glbNrm("ns1P", bpt1SP[seg1 - 1].nrmA), glbNrm("ns2P", bpt2SP[seg2 - 1].nrmA);
    }
    // The points before the two starts
    const int32_t p1 = glbPrePt(bpt1SP, bpt1num, seg1, d);
    if (!p1) return line1();
    const int32_t p2 = glbPrePt(bpt2SP, bpt2num, seg2, d);
    if (!p2) return line2();
    const double *pre1 = bpt1SP[p1 - 1].pntA, *pre2 = bpt2SP[p2 - 1].pntA;
    if (kq::dbgOn()) glbPrt("presp1P", pre1), glbPrt("presp2P", pre2);
    double V1[3], V2[3], P1[3], P2[3];
    // V1 and V2 leave the starts, P1 and P2 arrive at them. The cases compare these four
    // directions to tell a line that passes through from one that only touches.
    kq::vec::sub3(ep1, sp1, V1);
    kq::vec::sub3(ep2, sp2, V2);
    kq::vec::sub3(sp1, pre1, P1);
    kq::vec::sub3(sp2, pre2, P2);
    // N2 serves wherever the trace is the reference direction; N1 is used only in case C2, where
    // the boundary segment is.
    const double* N2 = bpt2SP[seg2 - 1].nrmA;
    const double* N1 = bpt1SP[seg1 - 1].nrmA;

    // Which ends meet, and which ends lie on the other segment: the four
    // of each that pick the case
    const bool s1s2 = kq::flt::near(sp1, sp2, d), s1e2 = kq::flt::near(sp1, ep2, d),
               e1s2 = kq::flt::near(ep1, sp2, d), e1e2 = kq::flt::near(ep1, ep2, d);
    kq::dbgLine("s1s2_samef:%d s1e2_samef:%d e1s2_samef:%d e1e2_samef:%d", s1s2, s1e2, e1s2, e1e2);
    On on{ftolA};
    double t1 = 0.0, t2 = 0.0;
    // t1 places sp1 along the trace segment and t2 places sp2 along the boundary segment; they
    // become the parameters of the inner halves in cases B and C2.
    const bool S1L2 = on(sp1, sp2, ep2, &t1), T1 = on(ep1, sp2, ep2), S2L1 = on(sp2, sp1, ep1, &t2),
               T2 = on(ep2, sp1, ep1);
    kq::dbgLine("s1l2_onf:%d e1l2_onf:%d s2l1_onf:%d e2l1_onf:%d", S1L2, T1, S2L1, T2);
    if (on.err) return f.ret(glbKernel(on.err, "FkPntOnSeg"));
    Res r;
    crsHalf h1{}, h2{};
    h1.seg = seg1;
    h2.seg = seg2;
    // crspos 1 ties the crossing to an existing point; KQglbInsFBpCr then adds no new point for
    // this half.
    auto startHalf = [](crsHalf& h, const double* p) {
        h.crspos = 1;
        h.par = 0.0;
        kq::vec::copy3(p, h.pntA);
    };
    // The point is rebuilt from the parameter: s = (2,0,0), v = (4,0,0) and t = 0.25 give (3,0,0).
    auto innerHalf = [](crsHalf& h, const double* s, const double* v, double t) {
        h.crspos = 0;
        h.par = t;
        for (int k = 0; k < 3; ++k) h.pntA[k] = s[k] + t * v[k];
    };
    if (s1s2) {
        // Case A: the two starts meet
        startHalf(h1, sp1);
        startHalf(h2, sp2);
        // A1 and A2 find the leaving boundary lying back on the arriving trace, A3 and A4 the
        // leaving trace lying back on the arriving boundary, and A5 and A6 the two arriving pieces
        // lying on each other. T1 and T2 do the same for the two leaving pieces. Each overlap
        // takes two tests, because either piece can be the shorter.
        const bool A1 = on(ep1, pre2, sp2), A2 = on(pre2, sp1, ep1), A3 = on(ep2, pre1, sp1),
                   A4 = on(pre1, sp2, ep2), A5 = on(pre2, pre1, sp1), A6 = on(pre1, pre2, sp2);
        // O1 to O4 place the boundary's arriving and leaving directions against both legs of the
        // trace; O5 is the turn of the trace itself at this point.
        const int32_t O1 = ori(P2, P1, N2), O2 = ori(V2, P1, N2), O3 = ori(P2, V1, N2),
                      O4 = ori(V2, V1, N2), O5 = ori(P2, V2, N2);
        kq::dbgLine("e1pre2_onf:%d pres2l1_onf:%d e2pre1_onf:%d pres1l2_onf:%d", A1, A2, A3, A4);
        kq::dbgLine("pres2pre1_onf:%d pres1pre2_onf:%d", A5, A6);
        kq::dbgLine("ore_pre2pre1=%d ore_l2pre1:%d ore_pre2l1:%d", O1, O2, O3);
        kq::dbgLine("ore_l2l1=%d ore_pre2l2:%d", O4, O5);
        // The lines overlap on both sides of the point. Only when they run the same way throughout
        // is it recorded, as 0 and 0; an overlap in opposite directions gives nothing.
        if ((A1 || A2 || T1 || T2) && (A3 || A4 || A5 || A6))
            r = (A1 || A2 || A4 || A3) ? kNone : rs(0, 0);
        else if (A1 || A2)
            r = O5 == 1 ? ((O1 == 2 && O2 == 2) ? rs(2, 1) : kNone)
                        : ((O1 == 2 || O2 == 2) ? rs(2, 1) : kNone);
        else if (T1 || T2)
            r = O5 == 1 ? ((O1 == 1 || O2 == 1) ? rs(1, 0) : rs(0, 1))
                        : ((O1 == 1 && O2 == 1) ? rs(1, 0) : rs(0, 1));
        else if (A5 || A6) {
            // The trace bends here, so its turn decides whether both legs must agree or one is
            // enough. On a trace going +x and then +y, the direction (1,1) is left of the first
            // leg but right of the second, and so is not on the inner, left side of the corner.
            // The branches below choose between "and" and "or" by O5 in the same way.
            const bool k1 = (O5 == 1 && O3 == 1 && O4 == 1) || (O5 == 2 && (O3 == 1 || O4 == 1));
            r = k1 ? rs(0, 2) : rs(2, 0);
        } else if (A3 || A4)
            r = O5 == 1 ? ((O3 == 1 && O4 == 1) ? rs(1, 2) : kNone)
                        : ((O3 == 1 || O4 == 1) ? rs(1, 2) : kNone);
        else if (O5 == 1)
            r = (O3 == 1 && O4 == 1) ? ((O1 == 1 || O2 == 1) ? rs(1, 2) : kNone)
                                     : ((O1 == 2 && O2 == 2) ? rs(2, 1) : kNone);
        else
            r = (O3 == 1 || O4 == 1) ? ((O1 == 1 && O2 == 1) ? rs(1, 2) : kNone)
                                     : ((O1 == 2 || O2 == 2) ? rs(2, 1) : kNone);
    } else if (S1L2 && !s1e2) {
        // Case B: the boundary loop's start lies inside the trace segment
        startHalf(h1, sp1);
        // A start that meets ep2 was kept out of this case, since that point is the start of the
        // following trace segment.
        innerHalf(h2, sp2, V2, t1);
        // B2 and B4 tell that the boundary arrives against the trace's direction, S and B5 that it
        // leaves against it. B1 and B3 find an arriving overlap without settling its direction,
        // which is why B4 is asked again below.
        const bool B1 = on(sp2, pre1, sp1), B2 = on(ep2, pre1, sp1), B3 = on(pre1, sp2, ep2),
                   B4 = on(pre1, sp1, ep2), B5 = on(ep1, sp2, sp1), S = S2L1;
        // The trace is straight at this point, so one side test for the leaving piece and one for
        // the arriving piece are enough. On a trace along +x, a boundary going up through it has
        // both directions on the same side and crosses; one that comes down and goes up again has
        // them on different sides and only touches.
        const int32_t Q1 = ori(V2, V1, N2), Q2 = ori(V2, P1, N2);
        kq::dbgLine("s2pre1_onf:%d e2pre1_onf:%d", B1, B2);
        kq::dbgLine("pres1l2_onf=%d pres1l2e_onf:%d e1l2s_onf:%d", B3, B4, B5);
        kq::dbgLine("ore_l2l1:%d ore_l2pre1:%d", Q1, Q2);
        if ((S || T1 || T2) && (B1 || B2 || B3))
            r = (S || B5 || B2 || B4) ? kNone : rs(0, 0);
        else if (B2)
            r = Q1 == 1 ? rs(1, 2) : kNone;
        else if ((B1 || B3) && !B4)
            r = Q1 == 1 ? rs(0, 2) : rs(2, 0);
        else if (B1 || B3)
            r = Q1 == 1 ? rs(1, 2) : kNone;
        else if (!S && !T1 && !T2)
            r = Q1 == 1 ? (Q2 == 1 ? rs(1, 2) : kNone) : (Q2 == 2 ? rs(2, 1) : kNone);
        else if (!S && !B5)
            r = Q2 == 1 ? rs(1, 0) : rs(0, 1);
        else
            r = Q2 == 2 ? rs(2, 1) : kNone;
    } else if (S2L1 && !e1s2) {
        // Case C2: the trace's start lies inside the boundary segment
        innerHalf(h1, sp1, V1, t2);
        startHalf(h2, sp2);
        // The same tests as in case B with the two lines exchanged: the boundary segment is now
        // the straight reference, and the trace arrives and leaves.
        const bool C1 = on(sp1, pre2, sp2), C2 = on(ep1, pre2, sp2), C3 = on(pre2, sp1, ep1),
                   C4 = on(pre2, sp2, ep1), C5 = on(ep2, sp1, sp2), R = S1L2;
        const int32_t U1 = ori(V1, V2, N1), U2 = ori(V1, P2, N1);
        kq::dbgLine("s1pre2_onf:%d e1pre2_onf:%d", C1, C2);
        kq::dbgLine("pres2l1_onf:%d pres2l1e_onf:%d e2l1s_onf=%d", C3, C4, C5);
        kq::dbgLine("ore_l1l2=%d ore_l1pre2=%d", U1, U2);
        // R can be true here only when sp1 meets ep2, as the earlier cases took the other
        // positions of sp1 on the trace. The trace then runs back along the boundary.
        if ((R || T1 || T2) && (C1 || C2 || C3))
            r = (R || C5 || C2 || C4) ? kNone : rs(0, 0);
        else if (C2)
            r = U1 == 1 ? rs(2, 1) : kNone;
        else if ((C1 || C3) && !C4)
            r = U1 == 1 ? rs(2, 0) : rs(1, 0);
        else if (C1 || C3)
            r = U1 == 1 ? rs(2, 1) : kNone;
        else if (!R && !T1 && !T2)
            r = U1 == 1 ? (U2 == 1 ? rs(2, 1) : kNone) : (U2 == 2 ? rs(1, 2) : kNone);
        else if (!R && !C5)
            r = U2 == 2 ? rs(1, 0) : rs(0, 1);
        else
            r = U2 == 2 ? rs(1, 2) : kNone;
    } else {
        // Case C1: a crossing inside both segments; touches at the ends are
        // decided at the pair whose start they are
        if (s1e2 || e1s2 || e1e2 || T1 || T2) return f.ret(CALFLLCP_NONE);
        double prm[2], pnt[2][3];
        const int32_t isc = FkLinLinIsc(3, sp1, ep1, sp2, ep2, d, ftolA[1], prm, pnt);
        if (isc < 0) return f.ret(glbKernel(isc, "FkLinLinIsc"));
        if (isc != FK_ISC_CROSS) return f.ret(CALFLLCP_NONE);
        h1.crspos = h2.crspos = 0;
        h1.par = prm[0];
        h2.par = prm[1];
        // Each half keeps the point on its own segment, as the two can pass each other at a small
        // distance in space.
        kq::vec::copy3(pnt[0], h1.pntA);
        kq::vec::copy3(pnt[1], h2.pntA);
        const int32_t W = ori(V2, V1, N2);
        kq::dbgLine("ore_l2l1:%d", W);
        r = W == 1 ? rs(1, 2) : rs(2, 1);
    }
    // The cases ran further on-segment tests; without this second check a kernel failure could
    // pass for "no crossing".
    if (on.err) return f.ret(glbKernel(on.err, "FkPntOnSeg"));
    if (!r.any()) return f.ret(CALFLLCP_NONE);
    h1.cpsts = r.c1;
    h2.cpsts = r.c2;
    *result = crsInf{};
    // Callers may read the result only after CALFLLCP_CROSS, since the other returns leave it
    // untouched.
    result->h[0] = h1;
    result->h[1] = h2;
    if (kq::dbgOn())
        for (int h = 0; h < 2; ++h)
            kq::dbgLine("%d) sts=%d pos=%d SegPar=%3d/%10.8f P:%12.6f,%12.6f,%12.6f", h + 1,
                        result->h[h].cpsts, result->h[h].crspos, result->h[h].seg, result->h[h].par,
                        result->h[h].pntA[0], result->h[h].pntA[1], result->h[h].pntA[2]);
    return f.ret(CALFLLCP_CROSS);
}
