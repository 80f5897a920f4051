// Entry of the loops of one set that cross nothing, when a point test
// finds them inside the other set's region.
#include <algorithm>

#include "KQglbFltWrk.h"
#include "KQglbMem.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_ENTFBPLN, "KQglbEntFBpLn"};
const RsTrcDsc kChkDsc = {FLT_TRC_ENTFBPLN, "glbChkFPtVld"};

// The first three values are also compared directly with the face bytes read from cfacSP, so they
// must match what that table holds. CHK_TABLE is negative so that the caller can test for failure
// with dec < 0.
enum { CHK_IN = 1, CHK_OUT = 2, CHK_UNDECIDED = 3, CHK_TABLE = -9 };

// The other set's loop data, for the point test.
struct Other {
    // trc holds runs of point numbers per face and bpt the points they refer to; both count from
    // 1, so point k is bpt[k - 1].
    int32_t trcnum;
    const mdlTrc* trc;
    int32_t bptnum;
    const mdlBpt* bpt;
};

int32_t glbTblErr() {
    std::printf("\n### SEN-TEN JOUHOU TABLE Error \n");
    std::fflush(stdout);
    return CHK_TABLE;
}

// Which side of the other set's loop P lies on, at the loop's nearest
// point in face fno: CHK_IN on its left (turning sense about the normal).
int32_t glbChkFPtVld1(const double* P, int32_t fno, const Other& o, const double* ftolA) {
    const double d = ftolA[0];
    const mdlBpt* b = o.bpt;
    const int32_t n = o.bptnum;
    kq::dbgLine("ptA:%12.6f,%12.6f,%12.6f fno=%5d", P[0], P[1], P[2], fno);
    // The nearest segment among the runs through this face (records sorted by face)
    const mdlTrc* lo = std::lower_bound(o.trc, o.trc + o.trcnum, fno,
                                        [](const mdlTrc& t, int32_t v) { return t.fno < v; });
    // Segment k joins points k and k + 1, and s = 0 means none has been found yet.
    int32_t s = 0;
    double best = 0.0, tb = 0.0, foot[3] = {0, 0, 0};
    for (const mdlTrc* t = lo; t < o.trc + o.trcnum && t->fno == fno; ++t) {
        // Keeps b[k] inside the table, as k stops one short of epno. A run of a single point adds
        // no segment.
        if (t->spno < 1 || t->epno > n) return glbTblErr();
        for (int32_t k = t->spno; k < t->epno; ++k) {
            double ft[3], tt = 0.0, dist = 0.0;
            int32_t endflg = 0;
            const int32_t r = FkPntNeaSeg(3, P, 3, b[k - 1].pntA, b[k].pntA, ftolA[0], ftolA[1], ft,
                                          &tt, &endflg, &dist);
            if (r < 0) return CHK_TABLE;
            // The strict comparison keeps the first of several equally near segments.
            if (s == 0 || dist < best) s = k, best = dist, tb = tt, kq::vec::copy3(ft, foot);
        }
    }
    // The other set has no segment in this face, so the caller goes on to another record or point.
    if (s == 0) return CHK_UNDECIDED;
    kq::dbgLine("chkseg=%5d chkprm=%12.8f nearpA(%12.6f,%12.6f,%12.6f)", s, tb, foot[0], foot[1], foot[2]);
    double nrm[3];
    // Blends the end normals by the position on the segment: tb = 0.25 takes 0.75 of the start
    // normal and 0.25 of the end normal.
    for (int q = 0; q < 3; ++q) nrm[q] = tb * b[s].nrmA[q] + (1.0 - tb) * b[s - 1].nrmA[q];
    kq::dbgLine("          nrmA:%12.6f,%12.6f,%12.6f", nrm[0], nrm[1], nrm[2]);
    // The corner the nearest point sits at, and the points either side of it
    int32_t c = s;
    // With s = 7 the segment's end is point 8. If the foot is there, the corner is 8, or the point
    // its seno names when 8 is the loop's last record, so that the search for neighbours carries
    // on round the loop.
    if (kq::flt::near(foot, b[s].pntA, d)) c = b[s].seflg == FSE_LAST ? b[s].seno : s + 1;
    if (c < 1 || c > n) return glbTblErr();
    // If the foot lies inside the segment, pv stays at c and prevec becomes zero, leaving nowvec
    // as the loop's only direction to compare with.
    int32_t pv = c;
    if (kq::flt::near(foot, b[c - 1].pntA, d)) {
        // Steps back over points within ftolA[0] of the corner, because a direction taken from
        // such a short step would be unreliable. Coming back to c means the whole loop lies that
        // close and gives no direction. The count m stops the walk if broken links never lead back
        // to c.
        for (int32_t k = c, m = 0;; ++m) {
            k = kq::flt::prevPt(b, n, k);
            if (k == 0 || m > n) return glbTblErr();
            if (k == c) return CHK_UNDECIDED;
            if (!kq::flt::near(b[k - 1].pntA, b[c - 1].pntA, d)) {
                pv = k;
                break;
            }
        }
    }
    int32_t nx = 0;
    // The same search forwards; it also runs when the foot is inside the segment, where it
    // normally finds the segment's end.
    for (int32_t k = c, m = 0;; ++m) {
        k = kq::flt::nextPt(b, n, k);
        if (k == 0 || m > n) return glbTblErr();
        if (k == c) return CHK_UNDECIDED;
        if (!kq::flt::near(b[k - 1].pntA, b[c - 1].pntA, d)) {
            nx = k;
            break;
        }
    }
    const double *pc = b[c - 1].pntA, *pp = b[pv - 1].pntA, *pn = b[nx - 1].pntA;
    if (kq::dbgOn()) {
        kq::dbgLine("<%5d> prespP:%12.6f,%12.6f,%12.6f", pv, pp[0], pp[1], pp[2]);
        kq::dbgLine("<%5d>    spP:%12.6f,%12.6f,%12.6f", c, pc[0], pc[1], pc[2]);
        kq::dbgLine("<%5d>    epP:%12.6f,%12.6f,%12.6f", nx, pn[0], pn[1], pn[2]);
    }
    double prevec[3], nowvec[3], chkvec[3];
    kq::vec::sub(pc, pp, prevec);
    kq::vec::sub(pn, pc, nowvec);
    // Taken from the foot, not from the corner, so it is the shortest way from the loop to P.
    kq::vec::sub(P, foot, chkvec);
    if (kq::dbgOn()) {
        kq::dbgLine("       prevecA:%12.6f,%12.6f,%12.6f", prevec[0], prevec[1], prevec[2]);
        kq::dbgLine("       nowvecA:%12.6f,%12.6f,%12.6f", nowvec[0], nowvec[1], nowvec[2]);
        kq::dbgLine("       chkvecA:%12.6f,%12.6f,%12.6f", chkvec[0], chkvec[1], chkvec[2]);
    }
    // On the loop itself, or the loop doubling back over P: undecided
    const int32_t o1 = kq::flt::onSeg(P, pc, pn, ftolA), o2 = kq::flt::onSeg(P, pp, pc, ftolA);
    // o1 and o2 find P on one of the two arms; o3 and o4 find a neighbouring point on the line
    // from the foot to P. In each case the turning senses below would not settle the side.
    const int32_t o3 = kq::flt::onSeg(pp, foot, P, ftolA), o4 = kq::flt::onSeg(pn, foot, P, ftolA);
    if (o1 < 0 || o2 < 0 || o3 < 0 || o4 < 0) return CHK_TABLE;
    kq::dbgLine("   cp_on_now=%d ep_on_chk=%d cp_on_pre=%d presp_on_chk=%d", o1, o4, o2, o3);
    if (o1 || o2 || o3 || o4) return CHK_UNDECIDED;
    const int32_t a = kq::flt::ori(prevec, nowvec, b[c - 1].nrmA);
    const int32_t bb = kq::flt::ori(prevec, chkvec, nrm);
    const int32_t e = kq::flt::ori(nowvec, chkvec, nrm);
    // At a left turn the inside is the narrow wedge, so P must be left of both arms; otherwise
    // left of one is enough. With normal z, prevec (1,0,0) and nowvec (0,1,0), chkvec (-1,1,0) is
    // left of both and gives CHK_IN, while (1,1,0) is right of nowvec and gives CHK_OUT.
    const int32_t cflg = a == 1 ? ((bb == 1 && e == 1) ? CHK_IN : CHK_OUT)
                                : ((bb == 1 || e == 1) ? CHK_IN : CHK_OUT);
    kq::dbgLine("   ore_PreNow=%d ore_PreChk=%d ore_NowChk=%d ==> cflg=%d", a, bb, e, cflg);
    return cflg;
}

// Wraps the test so that its many early returns all leave through one traced return.
int32_t glbChkFPtVld(const double* P, int32_t fno, const Other& o, const double* ftolA) {
    kq::Frame f(kChkDsc);
    return f.ret(glbChkFPtVld1(P, fno, o, ftolA), "cflg =");
}
}  // namespace

// Goes through the loops of lnpInfSP one by one. A loop with a crossing is passed over; for the
// others, points are tried in turn until one gives an answer, and only CHK_IN leads to the loop
// being copied, thinned and added to the lines in srfLnSP. One point can speak for the whole loop
// because a loop that crosses nothing lies on one side throughout.
extern "C" KQGLB_API int32_t KQglbEntFBpLn(int32_t srfNo, int32_t revflg, int32_t pflag,
                                           int32_t lnsts, int32_t numLnp, lnpInf* lnpInfSP,
                                           int32_t trcnum, mdlTrc* trcSP, mdlBpt* bptSP,
                                           const void* cfacSP, int32_t ctrcnum, mdlTrc* ctrcSP,
                                           int32_t cbptnum, mdlBpt* cbptSP, double* tolA,
                                           double* ftolA, int32_t* numSrfLnP, srfLn** srfLnSP) {
    kq::Frame f(kDsc);
    (void)bptSP;
    const double d2 = tolA[0] * tolA[0];
    // Remembers where the new lines begin, so that the closing snapshot leaves out those already
    // in the table.
    const int32_t from = *numSrfLnP;
    int32_t alc = *numSrfLnP;
    const auto* cfac = static_cast<const uint8_t*>(cfacSP);
    const Other other{ctrcnum, ctrcSP, cbptnum, cbptSP};
    const lnpInf* l = lnpInfSP;
    // Frees nothing, so it may be called only while ln holds no points, as is the case before the
    // copying starts.
    auto tableErr = [&](const lnpInf& p, int32_t k) {
        kq::dbgLine("ERROR %3d:orgpno=%5d crsno=%3d seflg=%d seno=%5d", k, p.orgpno, p.crsno, p.seflg,
                    p.seno);
        return f.ret(kq::fail(ENTFBPLN_TABLE, "\n### %s ERROR(%d): SEN-TEN JOUHOU TABLE Error \n",
                              kDsc.name, ENTFBPLN_TABLE));
    };

    // The own passage records of every point (a point shared by two runs
    // is in both), in record order
    kq::RsPtr<int32_t> first, recs;
    int32_t maxPt = 0;
    auto index = [&]() {
        // A point shared by two runs is counted twice, so the total can exceed the highest point
        // number.
        int64_t tot = 0;
        int32_t maxp = 0;
        for (int32_t i = 0; i < trcnum; ++i) {
            if (trcSP[i].spno < 1 || trcSP[i].epno < trcSP[i].spno) return false;
            tot += trcSP[i].epno - trcSP[i].spno + 1;
            maxp = std::max(maxp, trcSP[i].epno);
        }
        first = kq::rsAlloc<int32_t>(FLT_TRC_ENTFBPLN, size_t(maxp) + 2, true);
        // The extra element keeps the request above zero when there are no records.
        recs = kq::rsAlloc<int32_t>(FLT_TRC_ENTFBPLN, size_t(tot) + 1);
        auto fillA = kq::rsAlloc<int32_t>(FLT_TRC_ENTFBPLN, size_t(maxp) + 2);
        if (!first || !recs || !fillA) return false;
        int32_t* fill = fillA.get();
        int32_t* fs = first.get();
        // Counting point k at k + 1 makes the running sum give its start: the records of k are
        // recs[first[k]] up to, but not including, recs[first[k + 1]]. With runs 1..3 and 3..5,
        // first[3] = 2 and first[4] = 4, so point 3 has entries 2 and 3, which name records 0 and
        // 1.
        for (int32_t i = 0; i < trcnum; ++i)
            for (int32_t k = trcSP[i].spno; k <= trcSP[i].epno; ++k) ++fs[k + 1];
        for (int32_t k = 1; k <= maxp + 1; ++k) fs[k] += fs[k - 1];
        // Filling moves these cursors forward, so they are a copy; the starts in first must stay
        // as they are for the lookups.
        for (int32_t k = 0; k <= maxp + 1; ++k) fill[k] = fs[k];
        for (int32_t i = 0; i < trcnum; ++i)
            for (int32_t k = trcSP[i].spno; k <= trcSP[i].epno; ++k) recs.get()[fill[k]++] = i;
        maxPt = maxp;
        return true;
    };
    // The index is built at the first loop that needs a point test, and once only; if all loops
    // are crossed it is not built at all.
    bool indexed = false;

    blnInf ln{};
    int32_t alcPt = 0;
    for (int32_t k = 1; k <= numLnp;) {
        const int32_t e = l[k - 1].seno;
        // A loop must begin with its first record, and seno must name a last record inside the
        // table. This also makes k move forward at each turn.
        if (l[k - 1].seflg != FSE_FIRST || e < k || e > numLnp) return tableErr(l[k - 1], k);
        // A loop the walk has taken
        bool crossed = false;
        for (int32_t i = k; i <= e && !crossed; ++i) crossed = l[i - 1].crsno > 0;
        int32_t dec = CHK_UNDECIDED;
        // The last record is not tested, so a loop of one record stays undecided and is not
        // entered.
        for (int32_t i = k; i < e && !crossed && dec == CHK_UNDECIDED; ++i) {
            const int32_t o = l[i - 1].orgpno;
            if (o < 1) return tableErr(l[i - 1], i);
            if (!indexed) {
                if (!index()) {
                    RsMemFree(ln.pntSP);
                    return f.ret(kq::fail(ENTFBPLN_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n",
                                          kDsc.name, ENTFBPLN_NOMEM));
                }
                indexed = true;
            }
            // The point is in no run; going on would read past the end of first.
            if (o > maxPt) continue;
            for (int32_t j = first.get()[o]; j < first.get()[o + 1] && dec == CHK_UNDECIDED; ++j) {
                const mdlTrc& t = trcSP[recs.get()[j]];
                // Each face has 16 bytes, the first holding its class, so face 3 is read at byte
                // 32. The point test runs only when that class leaves the side open.
                dec = cfac[size_t(t.fno - 1) * 16];
                if (dec == CHK_UNDECIDED) {
                    dec = glbChkFPtVld(l[i - 1].pntA, t.fno, other, ftolA);
                    if (dec < 0) return tableErr(l[i - 1], i);
                }
                kq::dbgLine("trcno=%3d:orgpno=%5d fno=%4d cflg=%d", recs.get()[j] + 1, o, t.fno, dec);
            }
        }
        if (!crossed && dec == CHK_IN) {
            // Unlike the test above, the copy includes the last record.
            for (int32_t i = k; i <= e; ++i) {
                double p[3];
                kq::vec::copy3(l[i - 1].pntA, p);
                if (int32_t s = KQglbPutFBLPt(pflag, p, &alcPt, &ln); s < 0) {
                    RsMemFree(ln.pntSP);
                    return f.ret(kq::fail(ENTFBPLN_PUT, "\n### %s ERROR(%d): KQglbPutFBLPt Error (%d)\n",
                                          kDsc.name, ENTFBPLN_PUT, s));
                }
            }
            const int32_t er = KQglbEraFBpEq(&ln, d2);
            if (er == ERAFBPEQ_KEPT) {
                // Turned before the entry, so that the stored line already has its final
                // direction.
                if (revflg == 1) kq::flt::reverse(&ln);
                if (int32_t s = KQglbEntFSfLn(srfNo, lnsts, &ln, &alc, numSrfLnP, srfLnSP); s < 0) {
                    RsMemFree(ln.pntSP);
                    return f.ret(kq::fail(ENTFBPLN_ENTRY, "\n### %s ERROR(%d): KQglbEntFSfLn Error (%d)\n",
                                          kDsc.name, ENTFBPLN_ENTRY, s));
                }
            }
            ln = blnInf{};
        }
        k = e + 1;
    }
    // Runs even when no loop was added, as the table may have grown beyond the lines it holds.
    if (!kq::flt::shrinkLines(srfLnSP, alc, *numSrfLnP))
        return f.ret(kq::fail(ENTFBPLN_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              ENTFBPLN_NOMEM));
    kq::flt::snapLines(*srfLnSP, from, *numSrfLnP);
    return f.ret(ENTFBPLN_OK);
}
