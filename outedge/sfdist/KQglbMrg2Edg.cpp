// Two-boundary merge test within the check distance, on the boundaries'
// valid intervals.
#include <cmath>

#include "KQglbEdgInt.h"
#include "KQglbSfDst.h"
#include "fk.h"

using namespace kq::oe;

namespace {

// Decides whether two boundaries run along each other within chkTol and records the shared stretch
// for both. glbPrj first projects the ends of each boundary on the other, telling whether an end
// divides it, meets one of its ends or falls beyond. KQglbChkAdjEg then classes the overlap from
// either side, and a chain of tests rejects pairs that are too far apart, touch too little or
// contradict their division counts. Only a pair that passes them all changes the boundaries or
// gets entries, which take lopno from the boundaries, so callers set it beforehand.
constexpr RsTrcDsc kDsc{74581, "KQglbMrg2Edg"};

// One end point projected on the other boundary. The parameter is the segment's index plus the
// fraction along it, so 2.25 lies a quarter of the way from record 2 to record 3. With div and on
// both 0 the end fits nowhere.
struct Prj {
    double foot[3] = {0, 0, 0};
    double prm = 0.0;
    int32_t div = 0;  // 1: divides the boundary
    int32_t on = 0;   // 1 on its start, 2 on its end, 3 beyond its start, 4 beyond its end
};

// The stretch of the point list a boundary counts by: the numValidPnt
// records from floor(prm[0]), or the whole list. Indices stay those of the
// whole list, so that parameters and the overlap walk agree.
struct Span {
    int32_t first = 0, count = 0;
};
Span glbSpan(const edgBndInf& b) {
    Span s;
    if (b.numValidPnt > 0) {
        // For ten records, prm[0] = 2.4 and numValidPnt = 4 the span covers records 2 to 5. With
        // numValidPnt = 9 the count would pass the list and is cut to 8.
        s.first = static_cast<int32_t>(std::floor(b.prm[0]));
        if (s.first < 0) s.first = 0;
        s.count = b.numValidPnt;
        if (s.first + s.count > b.numPnt) s.count = b.numPnt - s.first;
    } else {
        s.count = b.numPnt;
    }
    return s;
}
// This length is the measure for a whole cover: over a span of 40, a shared stretch shorter than
// 10 is refused as a mere touch.
double glbSpanLen(const edgBndInf& b, const Span& s) {
    double L = 0.0;
    for (int32_t i = s.first; i + 1 < s.first + s.count; ++i) L += dist3(b.pntsSP[i].pnt, b.pntsSP[i + 1].pnt);
    return L;
}

double glbD2(const double* a, const double* c) {
    return (a[0] - c[0]) * (a[0] - c[0]) + (a[1] - c[1]) * (a[1] - c[1]) + (a[2] - c[2]) * (a[2] - c[2]);
}

// Projection of q on boundary b over its valid interval.
int32_t glbPrj(const edgBndInf& b, const Span& s, const double* q, const double* tolA, double chkTol, Prj* r) {
    double best = 1.0e9;
    bool beyond = false;
    const bool valid = b.numValidPnt > 0;
    for (int32_t j = s.first; j + 1 < s.first + s.count; ++j) {
        double f[3], t = 0.0, d = 0.0;
        int32_t e = 0;
        if (FkPntNeaSeg(3, q, 3, b.pntsSP[j].pnt, b.pntsSP[j + 1].pnt, tolA[0], tolA[1], f, &t, &e, &d) < 0)
            return -3;
        double prm = j + t;
        bool out = e == 1;
        // A projection outside the interval is replaced by the interval's end, with foot and
        // distance to suit. With prm[0] = 1.3, a hit at 1.1 becomes 1.3 at spnt and counts as
        // beyond.
        if (valid && prm < b.prm[0]) prm = b.prm[0], copy3(f, b.spnt), d = dist3(q, b.spnt), out = true;
        else if (valid && prm > b.prm[1]) prm = b.prm[1], copy3(f, b.epnt), d = dist3(q, b.epnt), out = true;
        if (d < best) best = d, r->prm = prm, copy3(r->foot, f), beyond = out;
    }
    // A single record has no segment to project on, so the start point stands for the whole
    // boundary.
    if (s.count == 1) best = dist3(q, b.spnt), r->prm = b.prm[0], copy3(r->foot, b.spnt), beyond = best > chkTol;
    // Feet within 0.01 of an end, in parameter and in distance (1.0e-4 is the square), are set
    // exactly to that end. The equality tests below depend on this; without it a foot just inside
    // the end would divide the boundary there.
    if (std::fabs(r->prm - b.prm[0]) < 0.01 && glbD2(r->foot, b.spnt) <= 1.0e-4) r->prm = b.prm[0];
    else if (std::fabs(b.prm[1] - r->prm) < 0.01 && glbD2(r->foot, b.epnt) <= 1.0e-4) r->prm = b.prm[1];
    kq::dbgLine("dist = %.16f prm = %.16f", best, r->prm);
    // With chkTol = 0.5, a foot inside the interval at distance 0.3 divides, while one at 0.8
    // leaves both flags at 0 unless it fell beyond an end.
    if (r->prm == b.prm[0] && best <= chkTol) r->on = 1;
    else if (r->prm > b.prm[0] && r->prm < b.prm[1] && best <= chkTol) r->div = 1;
    else if (r->prm == b.prm[1] && best <= chkTol) r->on = 2;
    else if (beyond) r->on = r->prm == b.prm[0] ? 3 : r->prm == b.prm[1] ? 4 : 0;
    return 0;
}

// Classes 5 to 8 become 1 or 3 without the division flag they drop.
void glbFold(int32_t* cls, int32_t* sdiv, int32_t* ediv) {
    switch (*cls) {
        case 5: *cls = MRG_START, *sdiv = 0; break;
        case 6: *cls = MRG_START, *ediv = 0; break;
        case 7: *cls = MRG_END, *sdiv = 0; break;
        case 8: *cls = MRG_END, *ediv = 0; break;
        default: break;
    }
}

// An end that neither divides nor belongs to an end of the other boundary is too far off, and one
// such end rules out the pair.
bool glbLoose(const Prj& s, const Prj& e) { return (s.div == 0 && s.on == 0) || (e.div == 0 && e.on == 0); }

}  // namespace

extern "C" int32_t KQglbMrg2Edg(edgLopInf* lop1, edgLopInf* lop2, edgBndInf* b1, edgBndInf* b2, int32_t idx1,
                                int32_t idx2, double* tolA, double chkTol, bndMrgInf** mrg1, bndMrgInf** mrg2) {
    kq::Frame frm(kDsc);
    (void)lop1, (void)lop2;
    // Missing or empty input is answered as no merge and not as a failure.
    if (!b1 || !b2 || !tolA || !mrg1 || !mrg2 || !*mrg1 || !*mrg2 || b1->numPnt < 1 || b2->numPnt < 1 ||
        !b1->pntsSP || !b2->pntsSP)
        return frm.ret(MRG2EDG_NOT);
    kq::dbgLine("[%d] - [%d] bndId:[%d] - [%d]", idx1, idx2, b1->bndId, b2->bndId);
    const Span w1 = glbSpan(*b1), w2 = glbSpan(*b2);
    Prj s1, e1, s2, e2;  // 1: b2's ends on b1; 2: b1's ends on b2
    if (glbPrj(*b1, w1, b2->spnt, tolA, chkTol, &s1) != 0 || glbPrj(*b2, w2, b1->spnt, tolA, chkTol, &s2) != 0)
        return frm.ret(errIn(kDsc.name, MRG2EDG_NEAR, "FkPntNeaSeg stPnt", -3));
    if (glbPrj(*b1, w1, b2->epnt, tolA, chkTol, &e1) != 0 || glbPrj(*b2, w2, b1->epnt, tolA, chkTol, &e2) != 0)
        return frm.ret(errIn(kDsc.name, MRG2EDG_NEAR, "FkPntNeaSeg edPnt", -3));
    const int32_t divcnt1 = s1.div + e1.div, divcnt2 = s2.div + e2.div;
    if (glbLoose(s1, e1) || glbLoose(s2, e2)) return frm.ret(MRG2EDG_NOT);
    // Equal parameters mean that both ends fall on one spot, for example when one boundary lies
    // wholly past the end of the other, so there is no shared stretch.
    if ((divcnt1 != 2 && s1.prm == e1.prm) || (divcnt2 != 2 && s2.prm == e2.prm)) return frm.ret(MRG2EDG_NOT);

    double o1[2] = {0, 0}, o2[2] = {0, 0};
    int32_t cls1 = 0, cls2 = 0;
    // The first call classes b1 by means of its ends' feet on b2; the second does the same with
    // the roles exchanged.
    int32_t rc = KQglbChkAdjEg(b1, b1->numPnt, b1->pntsSP, b2, b2->numPnt, b2->pntsSP, s2.foot, e2.foot, s2.prm,
                               e2.prm, s2.div, e2.div, s1.div, e1.div, s2.on, e2.on, tolA, o1, &cls1);
    if (rc == 0)
        rc = KQglbChkAdjEg(b2, b2->numPnt, b2->pntsSP, b1, b1->numPnt, b1->pntsSP, s1.foot, e1.foot, s1.prm,
                           e1.prm, s1.div, e1.div, s2.div, e2.div, s1.on, e1.on, tolA, o2, &cls2);
    if (rc != 0) return frm.ret(errIn(kDsc.name, MRG2EDG_ADJ, "KQglbChkAdjEg", rc));
    const double dist1 = o1[0], len1 = o1[1], dist2 = o2[0], len2 = o2[1];
    kq::dbgLine("dist1:%.16f, dist2:%.16f", dist1, dist2);
    kq::dbgLine("outflg1:%d, outflg2:%d", cls1, cls2);
    if (dist1 > chkTol || dist2 > chkTol) return frm.ret(MRG2EDG_NOT);
    // A stretch in the middle needs two dividing points, and one at the start or end needs at
    // least one. The folding comes later, so classes 5 to 8 are not held to these counts.
    if ((cls1 == MRG_MIDDLE && divcnt1 != 2) || (cls2 == MRG_MIDDLE && divcnt2 != 2)) return frm.ret(MRG2EDG_NOT);
    if (((cls1 == MRG_START || cls1 == MRG_END) && divcnt1 == 0) ||
        ((cls2 == MRG_START || cls2 == MRG_END) && divcnt2 == 0))
        return frm.ret(MRG2EDG_NOT);
    // A whole cover by a mere touch is no cover.
    if ((cls1 == MRG_WHOLE && 0.25 * glbSpanLen(*b1, w1) > len1) ||
        (cls2 == MRG_WHOLE && 0.25 * glbSpanLen(*b2, w2) > len2))
        return frm.ret(MRG2EDG_NOT);

    const int32_t w1old = b1->wsrfId, w2old = b2->wsrfId;
    // A boundary already marked out keeps the partner surface it was given then.
    if (!(b1->outFlg == EDG_OUT_NOT && w1old != 0)) b1->wsrfId = b2->srfId;
    if (!(b2->outFlg == EDG_OUT_NOT && w2old != 0)) b2->wsrfId = b1->srfId;
    const char* label = nullptr;
    if (cls1 != MRG_NONE) {
        // The flags are copied because glbFold may clear one for the entry.
        int32_t sd = s1.div, ed = e1.div;
        glbFold(&cls1, &sd, &ed);
        if (mrgAppend(kDsc.trcno, *mrg1, sd, ed, s1.foot, e1.foot, s1.prm, e1.prm, dist2, cls1, b1->lopno, b2->srfId,
                      *mrg2, &label) != 0)
            return frm.ret(errIn(kDsc.name, MRG2EDG_MEM, label, 0));
    }
    if (cls2 != MRG_NONE) {
        int32_t sd = s2.div, ed = e2.div;
        glbFold(&cls2, &sd, &ed);
        if (mrgAppend(kDsc.trcno, *mrg2, sd, ed, s2.foot, e2.foot, s2.prm, e2.prm, dist1, cls2, b2->lopno, b1->srfId,
                      *mrg1, &label) != 0)
            return frm.ret(errIn(kDsc.name, MRG2EDG_MEM, label, 0));
    }
    // The pair counts as merged even when both classes are MRG_NONE and no entry was added.
    return frm.ret(MRG2EDG_OK);
}
